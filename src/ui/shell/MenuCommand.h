#pragma once

namespace velmira {

// The commands of the main menu, one per item, plus the help download that
// the help command offers when there is no help file.
enum class MenuCommand {
    Customer,      // "회원관리"
    Check,         // "근태관리"
    Import,        // "상품관리"
    Account,       // "출납관리"
    Reports,       // "분     석"
    LogOff,        // "로그오프"
    Quit,          // "종     료"
    Setup,         // "기초 설정"
    Company,       // "거래처 등록"
    Goods,         // "상품 등록"
    Clinics,       // "크리닉 종류 등록"
    Damdang,       // "담당자 등록"
    UserList,      // "관리자 등록"
    Zipcode,       // "우편번호 등록"
    User,          // "사용자 정보"
    Backup,        // "자료 백업"
    Rebuild,       // "자료 정리"
    Event,         // "금년 생일/기념 정리"
    Restore,       // "자료 복구"
    About,         // "About"
    Help,          // "도움말"
    Update,        // "프로그램 업데이트"
    DownUtil,      // "유틸리티 다운로드"
    DownZipcode,   // "우편번호 다운로드"
    HelpDownload,  // no menu item: offered by "도움말"
};

}  // namespace velmira
