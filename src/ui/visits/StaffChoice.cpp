/*
 * Builds the staff drop-down from a blank entry plus StaffNames, with current preselected.
 */
#include "ui/visits/StaffChoice.h"

#include "core/staff/StaffNames.h"

#include <QComboBox>

#include <algorithm>

namespace velmira {

QComboBox* NewStaffChoice(Dm& dm, const QString& current, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->addItem(QString());
    combo->addItems(StaffNames(dm));
    if (!current.isEmpty() && combo->findText(current) < 0)
        combo->addItem(current);
    // findText gives -1 for no match; the lower bound turns that into the blank entry.
    combo->setCurrentIndex(std::max(0, combo->findText(current)));
    return combo;
}

}  // namespace velmira
