#pragma once

#include <QtGlobal>

class QWidget;

namespace velmira {

class Dm;

// Before a visit is entered: shows the congratulation window when the
// customer's birthday or anniversary of this year is near (Setup's windows).
// Returns true when it was shown.
bool CheckGreetings(Dm& dm, qint64 customerNo, QWidget* parent = nullptr);

}  // namespace velmira
