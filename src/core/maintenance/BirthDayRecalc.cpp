/*
 * Refreshes the dates that customers' birthdays and wedding days fall on this year, and the age of
 * some of them. RecalcBirthDays reads the rows of Gomast into memory, converts them through
 * ThisYearSolarDate and writes the results with one prepared update, inside a single transaction.
 * A database error leaves by exception before Commit, while a customer whose dates can't be
 * converted is just counted as skipped.
 */
#include "core/maintenance/BirthDayRecalc.h"

#include <QSqlError>
#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/customers/ThisYearSolarDate.h"

#include <algorithm>
#include <vector>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

struct CustomerDates {
    qint64 no = 0;
    QString birthDay;
    QString bEm;
    QString marryDay;
    QString mEm;
};

std::vector<CustomerDates> ReadCustomers(Dm& dm)
{
    std::vector<CustomerDates> rows;
    QSqlQuery q =
        dm.Run(u"SELECT \"No\", \"BirthDay\", \"bEm\", \"MarryDay\", \"mEm\" FROM \"Gomast\" ORDER BY \"No\""_s);
    while (q.next())
        rows.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).toString()});
    q.finish();
    return rows;
}

// An empty optional becomes a typed NULL, which COALESCE in the update turns into the stored
// value.
QVariant OrNull(const std::optional<QString>& text)
{
    return text ? QVariant(*text) : QVariant(QMetaType::fromType<QString>());
}

}  // namespace

BirthDayRecalcResult RecalcBirthDays(Dm& dm, const BirthDayRecalcProgress& progress)
{
    const int year = Clock::Today().year();
    Dm::Transaction transaction(dm);
    const std::vector<CustomerDates> rows = ReadCustomers(dm);

    BirthDayRecalcResult result;
    result.customers = int(rows.size());
    if (rows.empty())
        return result;
    if (progress)
        progress(0, result.customers);
    // 1,000 customers give a step of 5; under 200 the division gives 0, and max keeps the modulo
    // below from dividing by zero.
    const int progressStep = std::max(1, result.customers / 200);

    // One calendar for the whole walk: customers share few distinct lunar
    // month-days, and each is converted once.
    LunarCalendar calendar;

    // A field given as NULL keeps its stored value.
    QSqlQuery update(dm.Db());
    if (!update.prepare(
            u"UPDATE \"Gomast\" SET \"ybirthDay\" = COALESCE(?, \"ybirthDay\"), "
            "\"yMarryday\" = COALESCE(?, \"yMarryday\"), \"Nai\" = COALESCE(?, \"Nai\") WHERE \"No\" = ?"_s))
        throw AppError(u"데이터베이스 명령을 준비할 수 없습니다: %1"_s.arg(update.lastError().text()));

    for (int i = 0; i < result.customers; ++i) {
        const CustomerDates& c = rows[size_t(i)];
        std::optional<QString> birthDay;
        std::optional<QString> marryDay;
        QVariant age(QMetaType::fromType<int>());
        bool converted = true;
        try {
            birthDay = ThisYearSolarDate(c.birthDay, c.bEm, year, calendar);
            // The age counts the birth year as 1: born in 1960, it is 65 in 2024. For other marks
            // age stays NULL and the stored Nai is kept.
            if (birthDay && c.bEm.trimmed() == u"음"_s)
                age = year - c.birthDay.left(4).toInt() + 1;
            marryDay = ThisYearSolarDate(c.marryDay, c.mEm, year, calendar);
        } catch (const AppError&) {
            // Also drops a birthday already converted when the wedding day fails, since both share
            // this try.
            converted = false;  // this customer keeps last year's dates
        }
        // A customer with neither date counts as neither skipped nor updated.
        if (!converted) {
            ++result.skipped;
        } else if (birthDay || marryDay) {
            // Values bind by position, in the order of the placeholders.
            update.addBindValue(OrNull(birthDay));
            update.addBindValue(OrNull(marryDay));
            update.addBindValue(age);
            update.addBindValue(c.no);
            if (!update.exec())
                throw AppError(u"고객 자료를 저장할 수 없습니다: %1"_s.arg(update.lastError().text()));
            ++result.updated;
        }
        if (progress && ((i + 1) % progressStep == 0 || i + 1 == result.customers))
            progress(i + 1, result.customers);
    }
    update.finish();
    dm.NotifyTableChanged(u"Gomast"_s);
    transaction.Commit();
    return result;
}

}  // namespace velmira
