/*
 * Finds the text that names the time server and splits it into host and port. Server passes a
 * malformed setting on as it is; the mistake only shows when SplitServer returns false.
 */
#include "core/common/TimeSettings.h"

#include "core/common/IniFile.h"

namespace velmira {

using namespace Qt::StringLiterals;

QString TimeSettings::Server(const IniFile& ini)
{
    const QString server = ini.TextValue(u"Time"_s, u"Server"_s).trimmed();
    return server.isEmpty() ? DefaultServer : server;
}

QString TimeSettings::Server()
{
    return Server(IniFile::Velmira());
}

// host and port are written only on success, so after false they keep the caller's values.
bool TimeSettings::SplitServer(const QString& server, QString* host, quint16* port, quint16 defaultPort)
{
    const QString text = server.trimmed();
    QString h = text;
    QString p;
    bool hasPort = false;
    if (text.startsWith(u'[')) {  // "[v6]" or "[v6]:port"
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return false;
        // "[::1]:123" has close = 4, which gives h = "::1" and rest = ":123".
        h = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':'))
                return false;
            p = rest.mid(1);
            hasPort = true;
        }
    } else if (text.count(u':') == 1) {  // "host:port"; more colons: a bare IPv6 address
        const qsizetype colon = text.indexOf(u':');
        h = text.left(colon);
        p = text.mid(colon + 1);
        hasPort = true;
    }
    h = h.trimmed();
    if (h.isEmpty() || h.contains(u' '))
        return false;
    quint16 number = defaultPort;
    // hasPort decides here, not p: "host:" has a colon but no number, so it fails rather than
    // taking the default port.
    if (hasPort) {
        bool ok = false;
        const uint value = p.trimmed().toUInt(&ok);
        if (!ok || value == 0 || value > 65535)
            return false;
        number = quint16(value);
    }
    *host = h;
    *port = number;
    return true;
}

}  // namespace velmira
