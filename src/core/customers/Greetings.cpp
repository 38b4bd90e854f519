/*
 * Decides whether a visiting customer gets a birthday or anniversary greeting and builds its two
 * lines. Each date is tested against its own window, and the texts follow from which of them are
 * due.
 */
#include "core/customers/Greetings.h"

#include "core/common/DateText.h"

#include <cstdlib>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {
bool Due(const QString& dateText, int window, const QDate& today)
{
    // QDate::daysTo gives 0 for an invalid date, which would count as due, so text that is not a
    // date has to stop here.
    if (!IsDateText(dateText))
        return false;
    const QDate date = QDate::fromString(dateText, u"yyyy-MM-dd"_s);
    // With a window of 3 and today May 10, May 7 to May 13 are due; a window of 0 leaves only the
    // day itself.
    return std::llabs(today.daysTo(date)) <= window;
}
}  // namespace

std::optional<Greeting> Greetings::CheckGreetings(const QString& name, const QString& yBirthDay,
                                                  const QString& yMarryDay, int birthChk, int marryChk,
                                                  const QDate& today)
{
    const bool birthday = Due(yBirthDay, birthChk, today);
    const bool anniversary = Due(yMarryDay, marryChk, today);
    // Must come before the single cases, or the anniversary would be dropped when both are due.
    if (birthday && anniversary)
        return Greeting{name + u"님의 "_s + yBirthDay + u"일 생일과"_s,
                        yMarryDay + u"일 "_s + u"기념일를 축하드립니다."_s};
    if (birthday)
        return Greeting{name + u"님의 "_s + yBirthDay + u"일"_s, u"생일을 축하드립니다."_s};
    if (anniversary)
        return Greeting{name + u"님의 "_s + yMarryDay + u"일 "_s, u"기념일을 축하드립니다."_s};
    return std::nullopt;
}

}  // namespace velmira
