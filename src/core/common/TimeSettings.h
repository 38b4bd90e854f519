#pragma once

#include <QString>

namespace velmira {

class IniFile;

// Section "Time" of Velmira.ini.
class TimeSettings {
public:
    static inline const QString DefaultServer = QStringLiteral("kr.pool.ntp.org");

    // The time server (key "Server"): "host" or "host:port"; the default
    // when missing or blank.
    static QString Server(const IniFile& ini);
    static QString Server();  // from the current home's Velmira.ini

    // Splits "host" or "host:port" (also "[v6]:port"); the default port when
    // none is given. False for an empty host or an unusable port.
    static bool SplitServer(const QString& server, QString* host, quint16* port, quint16 defaultPort = 123);
};

}  // namespace velmira
