/*
 * Moves the mail settings between the ini file and memory, and turns the typed server text into a
 * host and port. An endpoint that cannot be parsed comes back with an empty host, which IsValid
 * reports.
 */
#include "core/messaging/SmtpSettings.h"

#include "core/common/IniFile.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {
const QString Section = u"SMTP"_s;
}

SmtpSettings SmtpSettings::Load(const IniFile& ini)
{
    SmtpSettings s;
    s.server = ini.TextValue(Section, u"0"_s);
    s.user = ini.TextValue(Section, u"1"_s);
    s.senderName = ini.TextValue(Section, u"2"_s);
    s.senderAddress = ini.TextValue(Section, u"3"_s);
    s.caFile = ini.TextValue(Section, u"CaFile"_s);
    return s;
}

bool SmtpSettings::Save(IniFile& ini) const
{
    bool ok = ini.SetValue(Section, u"0"_s, server);
    // The call stands left of && so that the remaining keys are still written after one has
    // failed.
    ok = ini.SetValue(Section, u"1"_s, user) && ok;
    ok = ini.SetValue(Section, u"2"_s, senderName) && ok;
    ok = ini.SetValue(Section, u"3"_s, senderAddress) && ok;
    return ok;
}

bool SmtpEndpoint::IsLoopback() const
{
    // Names other than localhost are not looked up; they fail setAddress and count as remote.
    if (host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

QString SmtpEndpoint::Url() const
{
    const QString shownHost = host.contains(u':') ? u"[%1]"_s.arg(host) : host;
    return u"%1://%2:%3"_s.arg(ImplicitTls() ? u"smtps"_s : u"smtp"_s, shownHost).arg(port);
}

SmtpEndpoint SmtpEndpoint::Parse(const QString& text)
{
    static const QRegularExpression form(
        uR"(^(?:\[([0-9A-Fa-f:.]+)\]|([A-Za-z0-9](?:[A-Za-z0-9.\-]*[A-Za-z0-9])?))(?::([0-9]{1,5}))?$)"_s);
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    SmtpEndpoint e;
    e.host = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    // "[::1]:465" gives ::1 and 465, a bare host keeps port 25, and "host:70000" fits the pattern
    // but is refused by the range.
    if (m.hasCaptured(3) && !m.captured(3).isEmpty()) {
        const int port = m.captured(3).toInt();
        if (port < 1 || port > 65535)
            return {};
        e.port = port;
    }
    return e;
}

}  // namespace velmira
