/*
 * Loads the [Messaging] section into a settings object and judges it in a separate step. Read()
 * never refuses anything: a missing price or time gets its default, and an unreadable one becomes
 * -1, which lies outside every range Problem() accepts. Problem() then returns a message for the
 * first bad key, or an empty text when all pass, so it has to be asked before the settings are
 * used.
 */
#include "core/messaging/MessagingSettings.h"

#include "core/common/IniFile.h"

#include <QHostAddress>
#include <QUrl>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"Messaging"_s;

// Accepts ASCII digits only; QChar::isDigit() would also let through digits of other scripts.
bool AllDigits(const QString& text, qsizetype length)
{
    if (text.size() != length)
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// A whole number of won; the fallback when the key is missing; -1 (refused
// by Problem()) when it is there but not a plain non-negative number.
Won PriceValue(const IniFile& ini, const QString& key, qint64 fallback)
{
    const QString text = ini.TextValue(kSection, key).trimmed();
    // A value of blanks counts as missing, because the text was trimmed.
    if (text.isEmpty())
        return Won(fallback);
    const std::optional<Won> value = Won::Parse(text);
    // "-5" and "abc" both end as -1, while 0 is a valid price.
    return value && *value >= Won(0) ? *value : Won(-1);
}

// An empty value gives the fallback and "5000ms" gives -1. A negative number such as -20 is
// returned as it is and fails the same range check in Problem().
int MsValue(const IniFile& ini, const QString& key, int fallback)
{
    const QString text = ini.TextValue(kSection, key).trimmed();
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : -1;
}

QString KeyMessage(const QString& key, const QString& what)
{
    // Both texts go into one arg() call, so a "%1" inside them would not be replaced again.
    return u"Velmira.ini [Messaging] %1: %2"_s.arg(key, what);
}

}  // namespace

MessagingSettings MessagingSettings::Read(const IniFile& ini)
{
    MessagingSettings s;
    s.endpoint = ini.TextValue(kSection, u"Endpoint"_s).trimmed();
    s.serverName = ini.TextValue(kSection, u"ServerName"_s).trimmed();
    s.domain = ini.TextValue(kSection, u"Domain"_s).trimmed();
    s.agentId = ini.TextValue(kSection, u"AgentId"_s).trimmed();
    s.partnerCode = ini.TextValue(kSection, u"PartnerCode"_s).trimmed();
    s.webBase = ini.TextValue(kSection, u"WebBase"_s).trimmed();
    s.textPrice = PriceValue(ini, u"TextPrice"_s, DefaultTextPrice);
    s.voicePrice = PriceValue(ini, u"VoicePrice"_s, DefaultVoicePrice);
    s.timeoutMs = MsValue(ini, u"TimeoutMs"_s, DefaultTimeoutMs);
    s.reportPollMs = MsValue(ini, u"ReportPollMs"_s, DefaultReportPollMs);
    return s;
}

MessagingSettings MessagingSettings::Read()
{
    return Read(IniFile::Velmira());
}

bool MessagingSettings::IsLoopbackHost(const QString& host)
{
    if (host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Trims the text itself, so it can also judge an address that did not come through Read().
QString MessagingSettings::EndpointProblem(const QString& endpoint)
{
    if (endpoint.trimmed().isEmpty())
        return KeyMessage(u"Endpoint"_s, u"메시지 서비스 주소가 설정되지 않았습니다."_s);
    const QUrl url(endpoint.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"https"_s && scheme != u"http"_s))
        return KeyMessage(u"Endpoint"_s, u"메시지 서비스 주소가 올바르지 않습니다. (예: https://서버/경로)"_s);
    if (scheme == u"http"_s && !IsLoopbackHost(url.host()))
        return KeyMessage(u"Endpoint"_s, u"메시지 서비스는 https 주소로만 접속할 수 있습니다."_s);
    return {};
}

QString MessagingSettings::Problem() const
{
    // The order of the checks decides which message the user sees when several keys are wrong.
    if (const QString endpointProblem = EndpointProblem(endpoint); !endpointProblem.isEmpty())
        return endpointProblem;
    if (serverName.isEmpty())
        return KeyMessage(u"ServerName"_s, u"서버 이름이 설정되지 않았습니다."_s);
    if (!AllDigits(agentId, 12))
        return KeyMessage(u"AgentId"_s, u"에이전트 번호는 숫자 12자리여야 합니다."_s);
    if (!AllDigits(partnerCode, 8))
        return KeyMessage(u"PartnerCode"_s, u"제휴사 코드는 숫자 8자리여야 합니다."_s);
    if (domain.isEmpty())
        return KeyMessage(u"Domain"_s, u"도메인이 설정되지 않았습니다."_s);
    if (!webBase.isEmpty()) {
        const QUrl url(webBase, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty() || (scheme != u"https"_s && scheme != u"http"_s))
            return KeyMessage(u"WebBase"_s, u"웹 페이지 주소가 올바르지 않습니다."_s);
    } else {
        return KeyMessage(u"WebBase"_s, u"웹 페이지 주소가 설정되지 않았습니다."_s);
    }
    if (textPrice < Won(0))
        return KeyMessage(u"TextPrice"_s, u"문자 요금은 0 이상의 정수(원)여야 합니다."_s);
    if (voicePrice < Won(0))
        return KeyMessage(u"VoicePrice"_s, u"음성 요금은 0 이상의 정수(원)여야 합니다."_s);
    // Both ends are allowed: 100 and 600000 pass, 99 does not, and neither does the -1 from
    // MsValue().
    if (timeoutMs < 100 || timeoutMs > 600000)
        return KeyMessage(u"TimeoutMs"_s, u"응답 대기 시간은 100에서 600000 사이(밀리초)여야 합니다."_s);
    if (reportPollMs < 100 || reportPollMs > 600000)
        return KeyMessage(u"ReportPollMs"_s, u"전송결과 조회 간격은 100에서 600000 사이(밀리초)여야 합니다."_s);
    return {};
}

}  // namespace velmira
