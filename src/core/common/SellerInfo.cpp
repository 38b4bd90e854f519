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
    info.home = ini.TextValue(section, u"Home"_s, u"https://velmira.example.com"_s);
    info.email = ini.TextValue(section, u"Email"_s, u"support@velmira.example.com"_s);
    info.name = ini.TextValue(section, u"Name"_s, u"벨미라 고객지원"_s);
    info.tel = ini.TextValue(section, u"Tel"_s, u"1588-0000"_s);
    return info;
}

SellerInfo SellerInfo::Read()
{
    return Read(HomeFolders::SaleInfoIniPath());
}

}  // namespace velmira
