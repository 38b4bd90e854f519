#pragma once

#include <QStringList>

namespace velmira {

class Dm;

// The staff register's names in code order, for the "담당자" choices.
QStringList StaffNames(Dm& dm);

}  // namespace velmira
