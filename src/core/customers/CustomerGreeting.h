#pragma once

#include "core/customers/Greetings.h"

#include <QDate>

#include <optional>

namespace velmira {

class Dm;

// The congratulation due for a stored customer today: their name and this
// year's birthday and anniversary against the windows of the shop settings
// (one day either side when the settings are missing). Nothing when neither
// is due or the customer does not exist.
std::optional<Greeting> CustomerGreeting(Dm& dm, qint64 customerNo, const QDate& today);

}  // namespace velmira
