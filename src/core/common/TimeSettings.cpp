#include "core/common/TimeSettings.h"

#include "core/common/IniFile.h"

namespace velmira {

QString TimeSettings::Server(const IniFile&)
{
    return DefaultServer;
}
QString TimeSettings::Server()
{
    return DefaultServer;
}
bool TimeSettings::SplitServer(const QString&, QString*, quint16*, quint16)
{
    return false;
}

}  // namespace velmira
