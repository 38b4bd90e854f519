#pragma once

namespace velmira {

class IniFile;

// How the stock-in and store-issue forms find a product: section
// "FindSangpum", key "0" of Velmira.ini, 0 = by barcode, 1 = by name. The
// visit form keeps its own choice under the same key with the opposite
// numbering; each screen reads the key as its own radio index. Anything
// but 0 (a missing or unreadable file or key included) reads as by name.
class StockSearchSetting {
public:
    enum class Mode { ByBarcode = 0, ByName = 1 };

    static Mode Read(const IniFile& ini);
    static Mode Read();  // the current home's Velmira.ini
    // False when the file could not be written.
    static bool Write(IniFile& ini, Mode mode);
    static bool Write(Mode mode);
};

}  // namespace velmira
