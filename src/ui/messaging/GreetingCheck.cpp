/*
 * Looks up today's greeting for one customer; if there is one, shows its two lines in a modal
 * window and returns after it closes.
 */
#include "ui/messaging/GreetingCheck.h"

#include "core/common/Clock.h"
#include "core/customers/CustomerGreeting.h"
#include "ui/messaging/TFrmMessage.h"

namespace velmira {

bool CheckGreetings(Dm& dm, qint64 customerNo, QWidget* parent)
{
    const std::optional<Greeting> greeting = CustomerGreeting(dm, customerNo, Clock::Today());
    if (!greeting)
        return false;
    TFrmMessage window(greeting->line1, greeting->line2, parent);
    window.exec();
    return true;
}

}  // namespace velmira
