#include "core/messaging/MessagingCodes.h"
#include "support/core/QStringPrinter.h"

#include <gtest/gtest.h>

namespace velmira {
namespace {

using namespace Qt::StringLiterals;

struct CodeCase {
    int code;
    QString text;
};

TEST(MessagingCodes, EveryLibraryCodeHasItsTextAndUnknownOnesShareOne)
{
    const QString unknown = u"FUNCTION CALL : 알수 없는 에러"_s;
    const CodeCase cases[] = {
        {1, u"FUNCTION CALL : 성공"_s},
        {2, u"FUNCTION CALL : Xroshot에 인증 실패"_s},
        {3, u"FUNCTION CALL : 크로샷 데이타 전송 에러"_s},
        {4, u"FUNCTION CALL : 아직 지원되지 않는 함수"_s},
        {5, u"FUNCTION CALL : Xroshot 접속 에러"_s},
        {6, u"FUNCTION CALL : Xroshot 응답 없음"_s},
        {7, u"FUNCTION CALL : FTP/HTTP 전송 에러"_s},
        {8, u"FUNCTION CALL : 착신자수 초과"_s},
        {9, u"FUNCTION CALL : 첨부파일 갯수 초과"_s},
        {16, u"FUNCTION CALL : 첨부파일 없음"_s},
        {153, u"FUNCTION CALL : 기타 에러"_s},
        // The gaps and the ends of the table.
        {0, unknown},
        {-1, unknown},
        {10, unknown},
        {15, unknown},
        {17, unknown},
        {152, unknown},
        {154, unknown},
    };
    for (const CodeCase& c : cases)
        EXPECT_EQ(MessagingCodes::LibraryText(c.code), c.text) << "code " << c.code;
}

TEST(MessagingCodes, EveryServiceCodeHasItsTextAndUnknownOnesShareOne)
{
    const QString unknown = u"XROSHOT RESULT : 알수 없는 에러"_s;
    const CodeCase cases[] = {
        {0, u"XROSHOT RESULT : 성공"_s},
        {1, u"XROSHOT RESULT : 잘못된 메시지 종류"_s},
        {2, u"XROSHOT RESULT : 크로샷 미가입자"_s},
        {3, u"XROSHOT RESULT : 데이타 길이 오류"_s},
        {4, u"XROSHOT RESULT : 첨부파일 없음, FTP 실패"_s},
        {5, u"XROSHOT RESULT : 메시지 큐 FULL"_s},
        {6, u"XROSHOT RESULT : 데이타 오류 혹은 일반적인 실패"_s},
        {7, u"XROSHOT RESULT : 크로샷 머니 부족"_s},
        {8, u"XROSHOT RESULT : 크로샷 프로 가입자가 아님"_s},
        {16, u"XROSHOT RESULT : 등록안된 ID(BIND)"_s},
        {17, u"XROSHOT RESULT : 잘못된 비밀번호(BIND)"_s},
        {18, u"XROSHOT RESULT : TTS 변환 실패"_s},
        {19, u"XROSHOT RESULT : TTF 변환 실패"_s},
        {20, u"XROSHOT RESULT : 이미 등록되어 있는 가입자"_s},
    };
    for (const CodeCase& c : cases)
        EXPECT_EQ(MessagingCodes::ServiceText(c.code), c.text) << "code " << c.code;
    for (const int code : {-1, 9, 10, 11, 12, 13, 14, 15, 21, 100})
        EXPECT_EQ(MessagingCodes::ServiceText(code), unknown) << "code " << code;
}

}  // namespace
}  // namespace velmira
