#pragma once

#include <QtGlobal>

namespace velmira {

// What a TP3700 card reports about itself ("g" and "r" responses).
struct Tp3700CardInfo {
    int cardType = 0;    // 1 normal, 3 mark card
    int issueDigit = 0;  // the customer's issue count modulo 10 when it was issued
    qint64 customerId = 0;
    int line = 0;  // the stored line number minus 4: the line printed last
    qint64 sum = 0;
};

}  // namespace velmira
