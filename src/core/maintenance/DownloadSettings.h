#pragma once

#include <QString>
#include <QUrl>

namespace velmira {

class IniFile;

// Section "Download" of Velmira.ini.
class DownloadSettings {
public:
    // The download server (key "Server"): a base URL such as
    // "http://files.example.com" or "http://10.0.0.5:8080/velmira", or a bare
    // host taken as plain HTTP. Empty when missing: no server is known, and
    // every download fails with its usual message.
    static QString Server(const IniFile& ini);
    static QString Server();  // from the current home's Velmira.ini

    // The address of a file of the server: the base with its trailing "/"
    // dropped, then the path. An empty or unusable base gives an empty URL.
    static QUrl FileUrl(const QString& server, const QString& path);
};

}  // namespace velmira
