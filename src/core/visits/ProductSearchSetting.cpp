/*
 * Keeps the visit form's choice of product search in an ini file; the overloads without a file
 * argument open Velmira.ini and pass it on.
 */
#include "core/visits/ProductSearchSetting.h"

#include "core/common/IniFile.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {
const QString kSection = u"FindSangpum"_s;
const QString kKey = u"0"_s;
}  // namespace

ProductSearchSetting::Mode ProductSearchSetting::Read(const IniFile& ini)
{
    return ini.IntValue(kSection, kKey, 0) == 1 ? Mode::ByBarcode : Mode::ByName;
}

ProductSearchSetting::Mode ProductSearchSetting::Read()
{
    return Read(IniFile::Velmira());
}

bool ProductSearchSetting::Write(IniFile& ini, Mode mode)
{
    // Stores the enum's number, so ByBarcode has to stay 1, the value Read compares with.
    return ini.SetValue(kSection, kKey, static_cast<int>(mode));
}

bool ProductSearchSetting::Write(Mode mode)
{
    IniFile ini = IniFile::Velmira();
    return Write(ini, mode);
}

}  // namespace velmira
