/*
 * Translates the two sets of result numbers into Korean texts, each with a prefix naming its
 * table. The sets overlap but disagree: 1 is success for the library and a wrong message kind for
 * the service, whose success is 0. A caller must therefore know where a number came from before
 * choosing the function.
 */
#include "core/messaging/MessagingCodes.h"

namespace velmira {

using namespace Qt::StringLiterals;

QString MessagingCodes::LibraryText(int code)
{
    QString text;
    switch (code) {
        case 1:
            text = u"성공"_s;
            break;
        case 2:
            text = u"Xroshot에 인증 실패"_s;
            break;
        case 3:
            text = u"크로샷 데이타 전송 에러"_s;
            break;
        case 4:
            text = u"아직 지원되지 않는 함수"_s;
            break;
        case 5:
            text = u"Xroshot 접속 에러"_s;
            break;
        case 6:
            text = u"Xroshot 응답 없음"_s;
            break;
        case 7:
            text = u"FTP/HTTP 전송 에러"_s;
            break;
        case 8:
            text = u"착신자수 초과"_s;
            break;
        case 9:
            text = u"첨부파일 갯수 초과"_s;
            break;
        case 16:
            text = u"첨부파일 없음"_s;
            break;
        case 153:
            text = u"기타 에러"_s;
            break;
        // 0 and 10 to 15 also end here. The number itself is not part of the text, so a caller
        // that needs it must show it separately.
        default:
            text = u"알수 없는 에러"_s;
            break;
    }
    return u"FUNCTION CALL : "_s + text;
}

// For 16 this gives the text for an unregistered ID, where LibraryText() gives the one for a
// missing attachment.
QString MessagingCodes::ServiceText(int code)
{
    QString text;
    switch (code) {
        case 0:
            text = u"성공"_s;
            break;
        case 1:
            text = u"잘못된 메시지 종류"_s;
            break;
        case 2:
            text = u"크로샷 미가입자"_s;
            break;
        case 3:
            text = u"데이타 길이 오류"_s;
            break;
        // The Service enum has no name for 4, so it is matched by number alone.
        case 4:
            text = u"첨부파일 없음, FTP 실패"_s;
            break;
        case 5:
            text = u"메시지 큐 FULL"_s;
            break;
        case 6:
            text = u"데이타 오류 혹은 일반적인 실패"_s;
            break;
        case 7:
            text = u"크로샷 머니 부족"_s;
            break;
        case 8:
            text = u"크로샷 프로 가입자가 아님"_s;
            break;
        case 16:
            text = u"등록안된 ID(BIND)"_s;
            break;
        case 17:
            text = u"잘못된 비밀번호(BIND)"_s;
            break;
        case 18:
            text = u"TTS 변환 실패"_s;
            break;
        case 19:
            text = u"TTF 변환 실패"_s;
            break;
        case 20:
            text = u"이미 등록되어 있는 가입자"_s;
            break;
        default:
            text = u"알수 없는 에러"_s;
            break;
    }
    return u"XROSHOT RESULT : "_s + text;
}

}  // namespace velmira
