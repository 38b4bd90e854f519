/*
 * Reads the download server's base address from the ini file and joins it with a path into an http
 * or https URL.
 */
#include "core/maintenance/DownloadSettings.h"

#include "core/common/IniFile.h"

namespace velmira {

using namespace Qt::StringLiterals;

QString DownloadSettings::Server(const IniFile& ini)
{
    return ini.TextValue(u"Download"_s, u"Server"_s);
}

QString DownloadSettings::Server()
{
    return Server(IniFile::Velmira());
}

QUrl DownloadSettings::FileUrl(const QString& server, const QString& path)
{
    QString base = server.trimmed();
    if (base.isEmpty())
        return {};
    if (!base.contains(u"://"_s))
        base.prepend(u"http://"_s);
    while (base.endsWith(u'/'))
        base.chop(1);
    const QUrl url(base + path, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != u"http"_s && url.scheme() != u"https"_s))
        return {};
    return url;
}

}  // namespace velmira
