#pragma once

namespace velmira {

class IniFile;

// How the visit form finds a product: section "FindSangpum", key "0" of
// Velmira.ini. The stock screens keep their own choice under the same key
// with the opposite numbering, so each screen reads it as its own bare
// radio index; a value this form does not know reads as by name.
class ProductSearchSetting {
public:
    enum class Mode { ByName = 0, ByBarcode = 1 };

    static Mode Read(const IniFile& ini);
    static Mode Read();  // the current home's Velmira.ini
    // False when the file could not be written.
    static bool Write(IniFile& ini, Mode mode);
    static bool Write(Mode mode);
};

}  // namespace velmira
