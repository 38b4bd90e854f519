/*
 * Looks up the first password of a fresh database; the overload without arguments passes in the
 * current ini file.
 */
#include "core/shell/LoginSettings.h"

#include "core/common/IniFile.h"

namespace velmira {

using namespace Qt::StringLiterals;

QString LoginSettings::InitialPassword(const IniFile& ini)
{
    return ini.TextValue(u"Login"_s, u"InitialPassword"_s, u"0000"_s);
}

QString LoginSettings::InitialPassword()
{
    return InitialPassword(IniFile::Velmira());
}

}  // namespace velmira
