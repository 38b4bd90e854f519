#pragma once

#include <QString>

#include <optional>

namespace velmira {

class Dm;

// The checks the main menu makes before it opens a form.
class MainMenuRules {
public:
    // "분     석" is closed to restricted operators only; an operator saved
    // without a level may use it.
    static bool AnalysisAllowed(const QString& level);
    // Attendance needs staff, stock movements need products; the refusal
    // text when they are missing.
    static std::optional<QString> AttendanceRefusal(Dm& dm);
    static std::optional<QString> StockRefusal(Dm& dm);
};

}  // namespace velmira
