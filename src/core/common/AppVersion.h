#pragma once

#include <QString>

namespace velmira {

// The program's version as "major.minor.release.build".
QString FileVersionText();

}  // namespace velmira
