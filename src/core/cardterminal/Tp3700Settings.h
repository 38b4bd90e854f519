#pragma once

#include <QByteArray>
#include <QDateTime>

namespace velmira {

// The TP3700's initial settings record, sent with "S".
struct Tp3700Settings {
    int idMode = 0;                                       // 0: seven-digit customer IDs, 1: nine-digit
    int printMode = 0;                                    // 1: whole lines, 2: half lines; 0 until set
    int downloadId = 0;                                   // 1 to 999
    QDateTime clock;                                      // the terminal's clock
    QByteArray password = QByteArrayLiteral("00000000");  // 8 digits
};

}  // namespace velmira
