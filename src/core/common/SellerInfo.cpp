/*
 * Reads the contact texts of one INI section through IniFile; the form without a path takes it
 * from HomeFolders.
 */
#include "core/common/SellerInfo.h"

#include "core/common/HomeFolders.h"
#include "core/common/IniFile.h"

namespace velmira {

using namespace Qt::StringLiterals;

SellerInfo SellerInfo::Read(const QString& iniPath)
{
    const IniFile ini(iniPath);
    const QString section = u"SalesInfo"_s;
    SellerInfo info;
    // IniFile trims before it removes the quotes, so this second trim drops blanks that stood
    // inside them.
    info.home = ini.TextValue(section, u"Home"_s).trimmed();
    info.email = ini.TextValue(section, u"Email"_s).trimmed();
    info.name = ini.TextValue(section, u"Name"_s).trimmed();
    info.tel = ini.TextValue(section, u"Tel"_s).trimmed();
    return info;
}

SellerInfo SellerInfo::Read()
{
    return Read(HomeFolders::SaleInfoIniPath());
}

}  // namespace velmira
