#pragma once

#include <QString>

namespace velmira {

class IniFile;

// Section "Login" of Velmira.ini.
class LoginSettings {
public:
    // The master operator's password when a fresh database creates it
    // (key "InitialPassword", "0000" when missing). Never shown.
    static QString InitialPassword(const IniFile& ini);
    static QString InitialPassword();  // from the current home's Velmira.ini
};

}  // namespace velmira
