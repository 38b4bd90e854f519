/*
 * Decides which kind of port Create hands out: the installed factory's, or a QtTerminalPort when
 * none is installed.
 */
#include "ui/cardterminal/TerminalPort.h"

#include "ui/cardterminal/QtTerminalPort.h"

namespace velmira {

namespace {
TerminalPort::Factory& InstalledFactory()
{
    // Constructed on first use, so a factory can be installed at any point, even during static
    // initialisation.
    static TerminalPort::Factory factory;
    return factory;
}
}  // namespace

std::unique_ptr<TerminalPort> TerminalPort::Create()
{
    if (const Factory& f = InstalledFactory())
        return f();
    return std::make_unique<QtTerminalPort>();
}

TerminalPort::Factory TerminalPort::InstallFactory(Factory f)
{
    Factory previous = std::move(InstalledFactory());
    InstalledFactory() = std::move(f);
    return previous;
}

}  // namespace velmira
