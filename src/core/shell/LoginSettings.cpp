#include "shell/LoginSettings.h"

#include "common/IniFile.h"

namespace velmira {

using namespace Qt::StringLiterals;

QString LoginSettings::InitialPassword(const IniFile& ini)
{
    const QVariant value = ini.Value(u"Login"_s, u"InitialPassword"_s, u"0000"_s);
    // An INI value with a comma reads as a list; the password is the whole text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

QString LoginSettings::InitialPassword()
{
    return InitialPassword(IniFile::Velmira());
}

}  // namespace velmira
