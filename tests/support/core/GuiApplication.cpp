#include "support/core/GuiApplication.h"

namespace velmira::test {

namespace {
// Constant-initialised, so it is set before main however the objects that
// set it are ordered.
constinit bool requested = false;
}  // namespace

UseGuiApplication::UseGuiApplication()
{
    requested = true;
}

bool GuiApplicationRequested()
{
    return requested;
}

}  // namespace velmira::test
