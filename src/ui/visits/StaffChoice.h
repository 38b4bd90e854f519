#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace velmira {

class Dm;

// The "담당자" drop-down of the visit line dialogs: nobody first, then the
// staff register's names. A name no longer in the register (a package sold
// by someone who has left) is kept as a choice, so applying the dialog
// never drops it silently.
QComboBox* NewStaffChoice(Dm& dm, const QString& current, QWidget* parent);

}  // namespace velmira
