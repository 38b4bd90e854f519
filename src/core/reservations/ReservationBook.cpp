/*
 * Reads and changes bookings in the Yeyak table. Add and Edit check a copy of the booking, write
 * it in a transaction and hand the copy back only after the commit; Cancel deletes by number in
 * the same pattern. List and Recipients share one period condition and order, so both give the
 * same bookings in the same sequence.
 */
#include "core/reservations/ReservationBook.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/common/DateText.h"
#include "core/db/Dm.h"
#include "core/db/RowStore.h"
#include "core/db/SqlBuilder.h"
#include "core/db/SqlDialect.h"
#include "core/reservations/ReservationTime.h"

#include <limits>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Must name the same table as Reservation::Binding: change notices and Find use this constant, the
// other booking statements the binding.
const QString kTable = u"Yeyak"_s;

// By day, then time, then entry: the day and time index serves both the
// range and the order, so a day is read without a sort.
const RowOrder& ByDayAndTime()
{
    static const RowOrder order{"day and time", {{"YDate"}, {"YTime"}}};
    return order;
}

// The period condition and order as the index compares them.
QString PeriodWhere()
{
    // Both ends are included. Days are stored as "YYYY-MM-DD" text, which sorts in date order.
    return SqlDialect::NoCase(SqlDialect::Quote(u"YDate"_s)) + u" BETWEEN ? AND ?"_s;
}

QString PeriodOrder()
{
    // The number settles the order of bookings at the same day and time.
    return u"ORDER BY %1, %2, %3"_s.arg(SqlDialect::OrderNoCase(SqlDialect::Quote(u"YDate"_s)),
                                        SqlDialect::OrderNoCase(SqlDialect::Quote(u"YTime"_s)),
                                        SqlDialect::Quote(u"No"_s));
}

// Rejects an invalid day or time, then rewrites the time in its normal form and derives the
// weekday from the day, so a weekday set by the caller is overwritten.
void Check(Reservation& r)
{
    const QDate day = QDate::fromString(r.yDate, u"yyyy-MM-dd"_s);
    if (!day.isValid())
        throw AppError(ReservationBook::DateMessage);
    const std::optional<QString> time = ReservationTime::Normalise(r.yTime);
    if (!time)
        throw AppError(ReservationBook::TimeMessage);
    r.yTime = *time;
    r.yWeek = WeekdayName(day);
}

}  // namespace

RowSource ReservationBook::Find(const QString& sDate, const QString& eDate)
{
    return RowSource(kTable).Between(u"YDate"_s, sDate, eDate).OrderBy(ByDayAndTime());
}

std::vector<Reservation> ReservationBook::List(Dm& dm, const QString& sDate, const QString& eDate)
{
    const RowBinding<Reservation>& b = Reservation::Binding();
    QSqlQuery q = dm.Run(SqlBuilder::Select(b.Table(), RowStore<Reservation>::Fields(b), PeriodWhere(), PeriodOrder()),
                         {sDate, eDate});
    std::vector<Reservation> rows = RowStore<Reservation>::ReadAll(q);
    return rows;
}

Reservation ReservationBook::NewReservation()
{
    Reservation r;
    r.gDate = r.yDate = Clock::Today().toString(u"yyyy-MM-dd"_s);
    return r;
}

std::optional<Reservation> ReservationBook::Load(Dm& dm, qint64 no)
{
    return RowStore<Reservation>::Load(dm, no);
}

qint64 ReservationBook::Add(Dm& dm, Reservation& reservation)
{
    // Work on a copy: if the check or the database throws, the caller's booking keeps its old
    // values and number.
    Reservation r = reservation;
    Check(r);
    Dm::Transaction t(dm);
    r.no = RowStore<Reservation>::Insert(dm, r);
    dm.NotifyTableChanged(kTable);
    t.Commit();
    reservation = r;
    return r.no;
}

void ReservationBook::Edit(Dm& dm, Reservation& reservation)
{
    Reservation r = reservation;
    Check(r);
    Dm::Transaction t(dm);
    // Looked up inside the transaction, so a booking cancelled meanwhile is reported instead of
    // updating no row.
    if (!Load(dm, r.no))
        throw AppError(GoneMessage);
    RowStore<Reservation>::Update(dm, r.no, r);
    dm.NotifyTableChanged(kTable);
    t.Commit();
    reservation = r;
}

void ReservationBook::Cancel(Dm& dm, qint64 no)
{
    Dm::Transaction t(dm);
    const TableDef& table = Reservation::Binding().Table();
    QSqlQuery q = dm.Run(SqlBuilder::Delete(table, SqlBuilder::Equals(table, u"No"_s)), {no});
    // No row deleted means the booking was already gone.
    if (q.numRowsAffected() < 1)
        throw AppError(GoneMessage);
    dm.NotifyTableChanged(kTable);
    t.Commit();
}

std::vector<ReservationRecipient> ReservationBook::Recipients(Dm& dm, const QString& sDate, const QString& eDate)
{
    const TableDef& table = Reservation::Binding().Table();
    QSqlQuery q = dm.Run(SqlBuilder::Select(table, {u"Name"_s, u"Tel"_s, u"Handphone"_s}, PeriodWhere(), PeriodOrder()),
                         {sDate, eDate});
    std::vector<ReservationRecipient> people;
    while (q.next())
        people.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), u"발송함"_s});
    // Ends the read before the possible throw below.
    q.finish();
    if (people.empty())
        throw AppError(NoRecipientsMessage);
    return people;
}

QStringList ReservationBook::ClinicNames(Dm& dm)
{
    static const RowOrder byCode{"code", {{"code"}}};
    QStringList names;
    // Reads from the first row with no practical limit. The name is at index 1, although it is the
    // only column asked for, because each row carries another value before it.
    for (const QVariantList& row :
         RowSource(u"Clinicstyle"_s, {u"Name"_s}).OrderBy(byCode).Read(dm, 0, std::numeric_limits<int>::max()))
        names << row.at(1).toString();
    return names;
}

}  // namespace velmira
