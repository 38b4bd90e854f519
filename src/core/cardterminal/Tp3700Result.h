#pragma once

#include <QByteArray>

namespace velmira {

// The outcome of a TP3700 link operation: the result code (0 done, else a
// refusal; see Tp3700Link::ResultLogText) and the bytes to send, empty
// whenever the code is not 0.
struct Tp3700Result {
    int code = 0;
    QByteArray bytes;

    bool Ok() const { return code == 0; }
};

}  // namespace velmira
