#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

namespace velmira {

// What "I" writes on a new card. The lines are CP949 bytes; each is fitted
// to 50 bytes before it goes into the print block.
struct Tp3700IssueRecord {
    int cardType = 1;  // 1 normal card
    int issueDigit = 0;
    qint64 customerId = 0;  // wider than the wire so out-of-range values can be refused
    qint64 sum = 0;
    std::array<QByteArray, 6> lines;
};

}  // namespace velmira
