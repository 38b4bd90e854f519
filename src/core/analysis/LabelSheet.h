#pragma once

#include "core/reports/PreparedReport.h"

#include <functional>

namespace velmira {

class RecipientList;

// The address-label sheet: A4, two columns of 33.9 mm labels (16 a sheet),
// filled left to right, then down. blanks empty labels come first, so a
// partly used sheet can be used up; then one label per recipient with the
// home address when Dmto is "자택", otherwise the work address.
class LabelSheet {
public:
    // Progress: blanks done, customers done (walk of the list). Returning
    // false cancels (AppError "취소되었습니다.").
    using Progress = std::function<bool(int blanksDone, qint64 customersDone)>;

    static PreparedReport Build(const RecipientList& recipients, int blanks, const Progress& progress = {});
};

}  // namespace velmira
