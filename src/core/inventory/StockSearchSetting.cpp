/*
 * Loads and saves the product search mode; the overloads without an IniFile open Velmira's own and
 * pass it on.
 */
#include "core/inventory/StockSearchSetting.h"

#include "core/common/IniFile.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {
const QString kSection = u"FindSangpum"_s;
const QString kKey = u"0"_s;
}  // namespace

StockSearchSetting::Mode StockSearchSetting::Read(const IniFile& ini)
{
    return ini.IntValue(kSection, kKey, 1) == 0 ? Mode::ByBarcode : Mode::ByName;
}

StockSearchSetting::Mode StockSearchSetting::Read()
{
    return Read(IniFile::Velmira());
}

bool StockSearchSetting::Write(IniFile& ini, Mode mode)
{
    // The enum's numbers are what the file stores, so renumbering Mode would change the meaning of
    // settings already saved.
    return ini.SetValue(kSection, kKey, static_cast<int>(mode));
}

bool StockSearchSetting::Write(Mode mode)
{
    IniFile ini = IniFile::Velmira();
    return Write(ini, mode);
}

}  // namespace velmira
