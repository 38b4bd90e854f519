/*
 * Exercises the reservation book on a real database in a temporary home, and the reading of typed
 * times on its own. Rows get in either through Add, which checks and completes them, or by a plain
 * INSERT when a test needs a time stored unchanged. Periods are read back both through the grid's
 * row source and as a typed list, and the two must agree. Refused actions are followed by a look
 * at the table, to show that nothing changed. The last test asks SQLite for its query plan and
 * reopens the home to see a dropped index return.
 */
#include "support/core/TempHome.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/reservations/ReservationBook.h"
#include "core/reservations/ReservationTime.h"

#include <gtest/gtest.h>

#include <limits>

using namespace velmira;
using namespace velmira::test;
using namespace Qt::StringLiterals;

namespace {

// gtest builds a new fixture object for each test, so a test starts with its own home and sees
// none of another's rows.
class ReservationBookTest : public ::testing::Test {
protected:
    void SetUp() override { db = home.Open(); }
    // The fixed time is set through a static call and would outlive the test, so it is released
    // here even for tests that never fixed it.
    void TearDown() override { Clock::Fix(std::nullopt); }

    // Goes through db on each call, so it follows the new connection when a test reopens the home.
    Dm& dm() { return *db.dm; }
    // A row as an older release may have stored it (times kept as typed).
    void Stored(const QString& name, const QString& day, const QString& time)
    {
        // Bypasses ReservationBook on purpose: Add would turn " 9:30" into "09:30". The columns
        // not named here, such as the weekday, are not filled in.
        dm().Run(u"INSERT INTO \"Yeyak\" (Name, YDate, YTime) VALUES (?, ?, ?)"_s, {name, day, time});
    }
    int Count() { return dm().Scalar(u"SELECT count(*) FROM \"Yeyak\""_s).toInt(); }
    // Names as the list's grid reads them, and as the typed list gives them.
    QStringList GridNames(const QString& from, const QString& to)
    {
        // The column is found by field name and not by a fixed position, so reordering the grid
        // does not break the tests.
        const RowSource source = ReservationBook::Find(from, to);
        int nameColumn = -1;
        for (size_t i = 0; i < source.Fields().size(); ++i)
            if (source.Fields()[i]->Name() == u"Name"_s)
                nameColumn = int(i) + 1;  // the key comes first
        QStringList names;
        // Offset 0 and the largest int as the limit read the period as a single page.
        for (const QVariantList& row : source.Read(dm(), 0, std::numeric_limits<int>::max()))
            names << row.at(nameColumn).toString();
        return names;
    }
    QStringList ListNames(const QString& from, const QString& to)
    {
        QStringList names;
        for (const Reservation& r : ReservationBook::List(dm(), from, to))
            names << r.name;
        return names;
    }
    // The day the booking was taken is fixed and differs from the booked days used here, so mixing
    // up gDate and yDate would show.
    Reservation Booking(const QString& name, const QString& day, const QString& time)
    {
        Reservation r;
        r.name = name;
        r.gDate = u"2026-02-20"_s;
        r.yDate = day;
        r.yTime = time;
        return r;
    }

    // Members are destroyed in reverse order, so db must stay below home: the connection closes
    // before its home goes away.
    TempHome home;
    OpenedDatabase db;
};

}  // namespace

// Five characters are required. Only the first may be a blank or an underscore, read as 0: "_9:30"
// gives "09:30", while "9:30" is too short and "09: 5" lacks a minute digit. Hours run to 23 and
// minutes to 59.
TEST(ReservationTime, TheTimeBoxIsReadAsHoursAndMinutes)
{
    const struct {
        const char* typed;
        const char* stored;  // nullptr: refused
    } cases[] = {
        {"09:30", "09:30"}, {" 9:30", "09:30"}, {"_9:30", "09:30"}, {"00:00", "00:00"}, {"23:59", "23:59"},
        {" 0:05", "00:05"}, {"24:00", nullptr}, {"12:60", nullptr}, {"99:99", nullptr}, {"  :  ", nullptr},
        {"__:__", nullptr}, {"9 :30", nullptr}, {"09: 5", nullptr}, {"09:3 ", nullptr}, {"", nullptr},
        {"9:30", nullptr},  {"0930", nullptr},  {"09.30", nullptr}, {"ab:cd", nullptr}, {"09:301", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<QString> t = ReservationTime::Normalise(QString::fromUtf8(c.typed));
        // Compares presence first, so a wrongly refused time ends the test here; the check below
        // then reads the value only when there is one.
        ASSERT_EQ(t.has_value(), c.stored != nullptr);
        if (t) {
            EXPECT_EQ(*t, QString::fromUtf8(c.stored));
        }
    }
}

TEST_F(ReservationBookTest, APeriodIncludesBothEndsAndListsByDayThenTimeText)
{
    // Stored out of order, so the expected order can only come from the query. The first and last
    // rows lie one day outside March on either side.
    Stored(u"4월"_s, u"2026-04-01"_s, u"09:00"_s);
    Stored(u"말일"_s, u"2026-03-31"_s, u"23:00"_s);
    Stored(u"열시"_s, u"2026-03-01"_s, u"10:00"_s);
    Stored(u"한자리"_s, u"2026-03-01"_s, u" 9:30"_s);  // a blank sorts before every digit
    Stored(u"보름"_s, u"2026-03-15"_s, u"12:00"_s);
    Stored(u"여덟시"_s, u"2026-03-01"_s, u"08:00"_s);
    Stored(u"2월"_s, u"2026-02-28"_s, u"18:00"_s);

    // Times compare as text within a day: " 9:30" stands before "08:00" although it is the later
    // hour.
    const QStringList march{u"한자리"_s, u"여덟시"_s, u"열시"_s, u"보름"_s, u"말일"_s};
    EXPECT_EQ(GridNames(u"2026-03-01"_s, u"2026-03-31"_s), march);
    EXPECT_EQ(ListNames(u"2026-03-01"_s, u"2026-03-31"_s), march);

    // The same day as start and end is a period of one day, not an empty one.
    const QStringList oneDay{u"한자리"_s, u"여덟시"_s, u"열시"_s};
    EXPECT_EQ(GridNames(u"2026-03-01"_s, u"2026-03-01"_s), oneDay);
    EXPECT_EQ(ListNames(u"2026-03-01"_s, u"2026-03-01"_s), oneDay);

    // A reversed period is not swapped round; it simply matches nothing.
    EXPECT_TRUE(GridNames(u"2026-03-31"_s, u"2026-03-01"_s).isEmpty()) << "start after end";
    EXPECT_TRUE(ListNames(u"2026-03-31"_s, u"2026-03-01"_s).isEmpty());
}

TEST_F(ReservationBookTest, GridShowsEveryFieldButTheNumberWithItsCaption)
{
    QStringList captions;
    // The captions come from the source's field list without reading a row, so an empty table is
    // enough and the period does not matter. The comparison also fixes the column order.
    const RowSource source = ReservationBook::Find(u"2026-03-01"_s, u"2026-03-01"_s);
    for (const FieldDef* f : source.Fields())
        captions << f->Caption();
    EXPECT_EQ(captions, (QStringList{u"성명"_s, u"전화번호"_s, u"이동전화"_s, u"접수일"_s, u"크리닉명"_s, u"담당자"_s,
                                     u"예약일"_s, u"예약시간"_s, u"요일"_s, u"비고"_s}));
}

TEST_F(ReservationBookTest, ANewBookingIsTakenAndBookedToday)
{
    // Fixing the clock makes "today" a known day, whatever day the tests run on.
    Clock::Fix(QDateTime(QDate(2026, 3, 4), QTime(15, 0)));
    const Reservation r = ReservationBook::NewReservation();
    EXPECT_EQ(r.no, 0);
    EXPECT_EQ(r.gDate, u"2026-03-04"_s);
    EXPECT_EQ(r.yDate, u"2026-03-04"_s);
    EXPECT_TRUE(r.yTime.isEmpty());
}

TEST_F(ReservationBookTest, AddStoresTwoDigitHoursAndTheWeekday)
{
    Reservation r = Booking(u"김하나"_s, u"2026-03-01"_s, u" 9:30"_s);
    r.bigo = u"창가 자리로 부탁합니다. 음료는 따뜻한 차로 준비해 주세요."_s;  // longer than the field
    // Add also writes to the reservation passed in: the new number and the tidied time are there
    // afterwards, so the caller's copy matches the stored row.
    const qint64 no = ReservationBook::Add(dm(), r);
    EXPECT_EQ(r.no, no);
    EXPECT_EQ(r.yTime, u"09:30"_s);
    const std::optional<Reservation> stored = ReservationBook::Load(dm(), no);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->yTime, u"09:30"_s);
    // The weekday was never set by the test; it is worked out from the booked day.
    EXPECT_EQ(stored->yWeek, u"일"_s);  // 2026-03-01 is a Sunday
    EXPECT_EQ(stored->gDate, u"2026-02-20"_s);
    // The note has 33 characters, so the last three are cut and the booking is still accepted.
    EXPECT_EQ(stored->bigo.size(), 30);
}

TEST_F(ReservationBookTest, AnImpossibleDayOrTimeWritesNothing)
{
    Reservation kept = Booking(u"김하나"_s, u"2026-03-01"_s, u"10:00"_s);
    ReservationBook::Add(dm(), kept);
    // A case has just one impossible part, day or time, so the expected message is unambiguous.
    const struct {
        QString day, time, message;
    } cases[] = {
        {u"2026-03-01"_s, u"  :  "_s, ReservationBook::TimeMessage},
        {u"2026-03-01"_s, u"1 :00"_s, ReservationBook::TimeMessage},
        {u"2026-03-01"_s, u"24:00"_s, ReservationBook::TimeMessage},
        {u"2026-03-01"_s, u"10:75"_s, ReservationBook::TimeMessage},
        {u"    -  -  "_s, u"10:00"_s, ReservationBook::DateMessage},
        {u"2026-02-30"_s, u"10:00"_s, ReservationBook::DateMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.day + u' ' + c.time).toStdString());
        Reservation added = Booking(u"이두리"_s, c.day, c.time);
        try {
            ReservationBook::Add(dm(), added);
            ADD_FAILURE() << "added";
        } catch (const AppError& e) {
            // The handler only runs if Add threw; otherwise ADD_FAILURE has recorded the miss and
            // the loop goes on to the next case.
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(added.yTime, c.time) << "the dialog keeps what was typed";
        // Starts from the stored row with its valid number, so Edit can only object to the day or
        // time and not to a missing row.
        Reservation edited = kept;
        edited.yDate = c.day;
        edited.yTime = c.time;
        EXPECT_THROW(ReservationBook::Edit(dm(), edited), AppError);
    }
    // One row, the first booking: no refused Add left anything behind. Its day and time below show
    // that no refused Edit got through either.
    EXPECT_EQ(Count(), 1);
    const std::optional<Reservation> stored = ReservationBook::Load(dm(), kept.no);
    EXPECT_EQ(stored->yDate, u"2026-03-01"_s);
    EXPECT_EQ(stored->yTime, u"10:00"_s);
}

TEST_F(ReservationBookTest, EditAndCancelActOnTheRowByNumberAndReportARowDeletedMeanwhile)
{
    Reservation a = Booking(u"김하나"_s, u"2026-03-01"_s, u"10:00"_s);
    Reservation b = Booking(u"이두리"_s, u"2026-03-02"_s, u"11:00"_s);
    ReservationBook::Add(dm(), a);
    ReservationBook::Add(dm(), b);

    a.yDate = u"2026-03-03"_s;
    a.yTime = u" 8:05"_s;
    a.clinicName = u"두피 케어"_s;
    // Edit applies the same rules as Add: " 8:05" is stored as "08:05", and the weekday moves with
    // the day, from Sunday the 1st to Tuesday the 3rd.
    ReservationBook::Edit(dm(), a);
    const std::optional<Reservation> edited = ReservationBook::Load(dm(), a.no);
    EXPECT_EQ(edited->yTime, u"08:05"_s);
    EXPECT_EQ(edited->yWeek, u"화"_s);
    EXPECT_EQ(edited->clinicName, u"두피 케어"_s);
    EXPECT_EQ(ReservationBook::Load(dm(), b.no)->name, u"이두리"_s) << "the other row is untouched";

    ReservationBook::Cancel(dm(), a.no);
    EXPECT_FALSE(ReservationBook::Load(dm(), a.no));
    EXPECT_EQ(Count(), 1);

    // The list still showed it; somebody else deleted it first.
    for (const std::function<void()>& act : std::vector<std::function<void()>>{
             [&] { ReservationBook::Cancel(dm(), a.no); }, [&] { ReservationBook::Edit(dm(), a); }}) {
        // Both actions must throw on the vanished number. A silent success would leave the user
        // believing that the change was made.
        try {
            act();
            ADD_FAILURE() << "no message";
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), ReservationBook::GoneMessage);
        }
    }
    EXPECT_EQ(Count(), 1);
    EXPECT_FALSE(ReservationBook::Load(dm(), a.no)) << "an edit of a deleted row does not bring it back";
}

TEST_F(ReservationBookTest, RecipientsAreThePeopleOfThePeriod)
{
    Reservation r = Booking(u"김하나"_s, u"2026-03-01"_s, u"10:00"_s);
    r.tel = u"02-555-0101"_s;
    r.handphone = u"010-1234-5678"_s;
    ReservationBook::Add(dm(), r);
    Stored(u"다음달"_s, u"2026-04-01"_s, u"10:00"_s);

    const std::vector<ReservationRecipient> people =
        ReservationBook::Recipients(dm(), u"2026-03-01"_s, u"2026-03-31"_s);
    // Only the March booking counts; the row stored for April 1 lies outside the period.
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people[0].name, u"김하나"_s);
    EXPECT_EQ(people[0].tel1, u"02-555-0101"_s);
    EXPECT_EQ(people[0].handphone, u"010-1234-5678"_s);
    EXPECT_EQ(people[0].dmyn, u"발송함"_s);
    // A period without bookings is an error with its own message, not an empty result the caller
    // has to check for.
    try {
        ReservationBook::Recipients(dm(), u"2026-05-01"_s, u"2026-05-31"_s);
        ADD_FAILURE() << "an empty list";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), u"발송할 명단이 없습니다."_s);
    }
}

TEST_F(ReservationBookTest, TheDayAndTimeIndexServesTheListWithoutASort)
{
    // Column 3 of SQLite's plan output holds the description of a step; joined, the steps can be
    // searched as one text. The query ends with the lambda, so no open statement stands in the way
    // when the index is dropped below.
    auto plan = [this](const QString& sql, const QVariantList& values) {
        QSqlQuery q = dm().Run(u"EXPLAIN QUERY PLAN "_s + sql, values);
        QStringList steps;
        while (q.next())
            steps << q.value(3).toString();
        return steps.join(u" | "_s);
    };
    const RowSource day = ReservationBook::Find(u"2026-03-01"_s, u"2026-03-01"_s);
    // Explains the very statement and values the grid uses for its first page of 256 rows, not a
    // copy that could drift from it.
    const QString listPlan = plan(day.PageSql(), day.PageValues(0, 256));
    EXPECT_TRUE(listPlan.contains(u"Yeyak_IYDATE"_s)) << listPlan.toStdString();
    // SQLite reports a separate sort as a temporary B-tree, so its absence shows that the index
    // already delivers the rows in order.
    EXPECT_FALSE(listPlan.contains(u"TEMP B-TREE"_s)) << listPlan.toStdString();

    // An existing home without the index gets it at the next start.
    dm().Run(u"DROP INDEX \"Yeyak_IYDATE\""_s);
    // Lets go of the old connection before opening the home again, so the reopening is a real
    // restart and not a second connection beside the first.
    db = {};
    db = home.Open();
    EXPECT_EQ(dm().Scalar(u"SELECT count(*) FROM sqlite_master WHERE name = 'Yeyak_IYDATE'"_s).toInt(), 1);
}
