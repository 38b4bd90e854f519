#pragma once

#include "core/cardterminal/SerialLine.h"

#include <functional>
#include <memory>

namespace velmira {

// Makes the card terminal's serial line. The program's lines drive the
// device (QtSerialLine on Velmira.ini of the current home); tests and
// benchmarks install a maker of their own to put a line without a device
// in its place.
class SerialLineFactory {
public:
    using Maker = std::function<std::unique_ptr<SerialLine>()>;

    // A new, closed line of the kind in use.
    static std::unique_ptr<SerialLine> Create();
    // Makes maker the one in use and returns the previous one; an empty
    // maker restores the device lines.
    static Maker Install(Maker maker);
};

}  // namespace velmira
