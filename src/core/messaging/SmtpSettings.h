#pragma once

#include <QString>

namespace velmira {

class IniFile;

// Section "SMTP" of Velmira.ini: "0" server, "1" user name, "2" sender name,
// "3" sender address. The password is typed for each run and never stored.
// "CaFile" (read only) names extra certificates to trust, for a shop server
// with its own certificate authority.
class SmtpSettings {
public:
    QString server;
    QString user;
    QString senderName;
    QString senderAddress;
    QString caFile;

    static SmtpSettings Load(const IniFile& ini);
    // Writes the four keys; false when the file cannot take them.
    bool Save(IniFile& ini) const;
};

// Where "SMTP 계정" points: host or host:port, port 25 by default; port 465
// speaks TLS from the first byte.
struct SmtpEndpoint {
    QString host;
    int port = 25;

    bool ImplicitTls() const { return port == 465; }
    bool IsLoopback() const;
    // "smtp://host:port" or "smtps://host:465".
    QString Url() const;

    // The trimmed server text; nullopt-like invalid (empty host) when the
    // text is not a host with an optional port 1..65535.
    static SmtpEndpoint Parse(const QString& text);
    bool IsValid() const { return !host.isEmpty(); }
};

}  // namespace velmira
