/*
 * Loads one customer's name and two yearly dates and passes them, with the two window settings, to
 * Greetings::CheckGreetings, which picks the greeting. A number without a row ends in nullopt
 * before the settings are loaded.
 */
#include "core/customers/CustomerGreeting.h"

#include "core/db/RowSource.h"
#include "core/shell/SetupSettings.h"

namespace velmira {

using namespace Qt::StringLiterals;

std::optional<Greeting> CustomerGreeting(Dm& dm, qint64 customerNo, const QDate& today)
{
    const auto rows =
        RowSource(u"Gomast"_s, {u"Name"_s, u"ybirthDay"_s, u"yMarryday"_s}).Where(u"No"_s, customerNo).Read(dm, 0, 1);
    if (rows.empty())
        return std::nullopt;
    const QVariantList& c = rows.front();
    const std::optional<SetupSettings> setup = SetupSettings::Load(dm);
    const int birthChk = setup ? setup->birthChk : 1;
    const int marryChk = setup ? setup->marryChk : 1;
    // The three requested fields are at 1 to 3, in the order they were named above; position 0 is
    // not one of them.
    return Greetings::CheckGreetings(c.at(1).toString(), c.at(2).toString(), c.at(3).toString(), birthChk, marryChk,
                                     today);
}

}  // namespace velmira
