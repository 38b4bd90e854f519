/*
 * Creates lines through one process-wide maker, or a QtSerialLine while none is installed.
 */
#include "core/cardterminal/SerialLineFactory.h"

#include "core/cardterminal/QtSerialLine.h"

#include <utility>

namespace velmira {

namespace {
// The static is built on first use, so the order of static initialisation does not matter.
SerialLineFactory::Maker& Installed()
{
    static SerialLineFactory::Maker maker;
    return maker;
}
}  // namespace

std::unique_ptr<SerialLine> SerialLineFactory::Create()
{
    if (const Maker& maker = Installed())
        return maker();
    return std::make_unique<QtSerialLine>();
}

SerialLineFactory::Maker SerialLineFactory::Install(Maker maker)
{
    return std::exchange(Installed(), std::move(maker));
}

}  // namespace velmira
