#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace velmira {

// One "P" line. line is the line printed last; PrintCard writes the new
// line number back.
struct Tp3700PrintRecord {
    int line = 0;
    qint64 sum = 0;
    QByteArray text;  // CP949
};

}  // namespace velmira
