#include "core/common/IniFile.h"
#include "core/messaging/MessagingSettings.h"
#include "support/core/QStringPrinter.h"
#include "support/core/TempHome.h"

#include <gtest/gtest.h>

namespace velmira {
namespace {

using namespace Qt::StringLiterals;

const QByteArray kGoodSection =
    "[Messaging]\r\n"
    "Endpoint=https://msg.example.kr/gateway\r\n"
    "ServerName=xs1\r\n"
    "Domain=example.kr\r\n"
    "AgentId=000000000123\r\n"
    "PartnerCode=12345678\r\n"
    "WebBase=https://www.example.kr\r\n";

MessagingSettings ReadSettings(const test::TempHome& home, const QByteArray& text)
{
    const QString path = home.File(u"Velmira.ini"_s);
    test::WriteFileBytes(path, text);
    return MessagingSettings::Read(IniFile(path));
}

TEST(MessagingSettings, ReadsEveryKeyAndDefaultsTheOptionalOnes)
{
    test::TempHome home;
    MessagingSettings s = ReadSettings(home, kGoodSection);
    EXPECT_EQ(s.Problem(), QString());
    EXPECT_EQ(s.endpoint, u"https://msg.example.kr/gateway"_s);
    EXPECT_EQ(s.serverName, u"xs1"_s);
    EXPECT_EQ(s.domain, u"example.kr"_s);
    EXPECT_EQ(s.agentId, u"000000000123"_s);  // a numeric text: leading zeros stay
    EXPECT_EQ(s.partnerCode, u"12345678"_s);
    EXPECT_EQ(s.webBase, u"https://www.example.kr"_s);
    EXPECT_EQ(s.textPrice, Won(MessagingSettings::DefaultTextPrice));
    EXPECT_EQ(s.voicePrice, Won(MessagingSettings::DefaultVoicePrice));
    EXPECT_EQ(s.timeoutMs, MessagingSettings::DefaultTimeoutMs);
    EXPECT_EQ(s.reportPollMs, MessagingSettings::DefaultReportPollMs);

    s = ReadSettings(home, kGoodSection + "TextPrice=1,200\r\nVoicePrice=0\r\nTimeoutMs=500\r\nReportPollMs=250\r\n");
    EXPECT_EQ(s.Problem(), QString());
    EXPECT_EQ(s.Price(MessageKind::Text), Won(1200));
    EXPECT_EQ(s.Price(MessageKind::Voice), Won(0));
    EXPECT_EQ(s.timeoutMs, 500);
    EXPECT_EQ(s.reportPollMs, 250);
}

TEST(MessagingSettings, BadValuesAreNamedInKorean)
{
    struct Case {
        const char* lines;  // appended to the good section; a later key does not override the first
        const char* key;    // the key the message must name
        QString words;      // and the words it must hold
    };
    const Case cases[] = {
        {"", nullptr, {}},
        {"[Other]\r\n", nullptr, {}},
        {"TextPrice=abc\r\n", "TextPrice", u"문자 요금"_s},
        {"TextPrice=-5\r\n", "TextPrice", u"문자 요금"_s},
        {"VoicePrice=1.5\r\n", "VoicePrice", u"음성 요금"_s},
        {"TimeoutMs=0\r\n", "TimeoutMs", u"응답 대기 시간"_s},
        {"ReportPollMs=x\r\n", "ReportPollMs", u"전송결과 조회 간격"_s},
    };
    for (const Case& c : cases) {
        test::TempHome home;
        const QString problem = ReadSettings(home, kGoodSection + c.lines).Problem();
        if (!c.key) {
            EXPECT_EQ(problem, QString()) << c.lines;
            continue;
        }
        EXPECT_TRUE(problem.contains(QString::fromLatin1(c.key))) << problem;
        EXPECT_TRUE(problem.contains(c.words)) << problem;
    }

    // Keys whose first value is the bad one.
    struct Replace {
        QByteArray from, to;
        const char* key;
        QString words;
    };
    const Replace replaced[] = {
        {"AgentId=000000000123", "AgentId=12345678901", "AgentId", u"12자리"_s},
        {"AgentId=000000000123", "AgentId=00000000012a", "AgentId", u"12자리"_s},
        {"PartnerCode=12345678", "PartnerCode=1234567", "PartnerCode", u"8자리"_s},
        {"PartnerCode=12345678", "PartnerCode=123456789", "PartnerCode", u"8자리"_s},
        {"ServerName=xs1", "ServerName=", "ServerName", u"서버 이름"_s},
        {"Domain=example.kr", "Domain= ", "Domain", u"도메인"_s},
        {"WebBase=https://www.example.kr", "WebBase=www.example.kr", "WebBase", u"웹 페이지 주소"_s},
        {"Endpoint=https://msg.example.kr/gateway", "Endpoint=", "Endpoint", u"설정되지 않았습니다"_s},
        {"Endpoint=https://msg.example.kr/gateway", "Endpoint=ftp://msg.example.kr", "Endpoint",
         u"올바르지 않습니다"_s},
        {"Endpoint=https://msg.example.kr/gateway", "Endpoint=http://msg.example.kr/gateway", "Endpoint", u"https"_s},
    };
    for (const Replace& r : replaced) {
        test::TempHome home;
        QByteArray text = kGoodSection;
        text.replace(r.from, r.to);
        const QString problem = ReadSettings(home, text).Problem();
        EXPECT_TRUE(problem.contains(QString::fromLatin1(r.key))) << r.to.constData() << ": " << problem;
        EXPECT_TRUE(problem.contains(r.words)) << r.to.constData() << ": " << problem;
    }
}

TEST(MessagingSettings, PlainHttpOnlyToThisComputer)
{
    struct Case {
        QString endpoint;
        bool allowed;
    };
    const Case cases[] = {
        {u"https://msg.example.kr/gateway"_s, true},
        {u"http://127.0.0.1:8080/gateway"_s, true},
        {u"http://localhost:8080/gateway"_s, true},
        {u"http://LOCALHOST/gateway"_s, true},
        {u"http://[::1]:8080/gateway"_s, true},
        {u"http://msg.example.kr/gateway"_s, false},
        {u"http://192.168.0.10/gateway"_s, false},
        {u"http://127.0.0.1.example.kr/gateway"_s, false},
        {u"http://localhost.example.kr/gateway"_s, false},
        {u"https:///gateway"_s, false},
        {u"msg.example.kr/gateway"_s, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessagingSettings::EndpointProblem(c.endpoint).isEmpty(), c.allowed) << c.endpoint;
}

}  // namespace
}  // namespace velmira
