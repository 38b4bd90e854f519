/*
 * Turns a CSV text of lunar months into a checked, ordered list of rows and finds rows in it by
 * binary search. Parse compares each row with the one before it, so a single vector ends up sorted
 * both by first day and by year, month and leap flag. MonthOfDay searches by the first order and
 * FindMonth by the second, and neither sorts anything itself. Published parses the embedded table
 * on first use and hands out that one object from then on.
 */
#include "core/customers/LunarMonthTable.h"

#include "core/common/AppError.h"
#include "core/customers/CalendarDays.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <tuple>

// Outside the namespace: the resource's registration function is global.
static void InitLunarMonthsResource()
{
    // Resources linked in from a static library may not register themselves, so Published calls
    // this before it opens the file.
    Q_INIT_RESOURCE(LunarMonths);
}

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString kHeader = u"LunarYear,Month,Leap,FirstDay,Days"_s;

// The flag is cleared on failure but not set on success, so a caller can pass one flag through
// several fields and test it once. A failed field yields 0.
int Number(const QString& field, bool& ok)
{
    bool fine = false;
    const int n = field.trimmed().toInt(&fine);
    ok = ok && fine;
    return n;
}

// "YYYY-MM-DD" as a day number; false when it is no such date.
bool ParseDate(const QString& text, qint64& dayNumber)
{
    const QString t = text.trimmed();
    // The length test comes first, which keeps the two index accesses inside the text.
    if (t.size() != 10 || t[4] != u'-' || t[7] != u'-')
        return false;
    bool ok = true;
    const int y = Number(t.left(4), ok);
    const int m = Number(t.mid(5, 2), ok);
    const int d = Number(t.mid(8, 2), ok);
    if (!ok || y < 1 || !CalendarDays::IsValid(y, m, d))
        return false;
    dayNumber = CalendarDays::DayNumber(y, m, d);
    return true;
}

// False sorts before true, so an ordinary month comes ahead of its leap month: (2023, 2, false) <
// (2023, 2, true) < (2023, 3, false). This is the order Follows enforces and FindMonth searches
// by.
auto Key(const LunarMonthRow& r)
{
    return std::tuple(r.year, r.month, r.leap);
}

// The month that may follow `prev` in a lunar calendar: the next ordinary
// month, or the leap month of the same number right after its ordinary one.
bool Follows(const LunarMonthRow& prev, const LunarMonthRow& row)
{
    if (row.leap)
        return !prev.leap && row.year == prev.year && row.month == prev.month;
    if (prev.month == 12)
        return row.month == 1 && row.year == prev.year + 1;
    // This also covers a leap month before it, which carries the same number: after month 2 either
    // leap 2 or 3 may come, after leap 2 just 3.
    return row.year == prev.year && row.month == prev.month + 1;
}

QString MonthName(const LunarMonthRow& r)
{
    return u"%1년 %2%3월"_s.arg(r.year).arg(r.leap ? u"윤"_s : QString()).arg(r.month);
}

}  // namespace

LunarMonthTable LunarMonthTable::Parse(const QByteArray& csv, const QString& source)
{
    LunarMonthTable table;
    const QList<QByteArray> lines = csv.split('\n');
    bool headerSeen = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also takes off the carriage return of a CRLF file.
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Throws on every call, so the code after a check can rely on it having passed. The line
        // number starts at 1 and counts notes and blank lines too.
        const auto fail = [&](const QString& what) {
            throw AppError(
                u"음력 월 표(%1) %2번째 줄이 잘못되었습니다: %3 [%4]"_s.arg(source).arg(i + 1).arg(what, line));
        };
        if (!headerSeen) {
            if (line != kHeader)
                fail(u"첫 줄은 %1 이어야 합니다"_s.arg(kHeader));
            headerSeen = true;
            continue;
        }
        const QStringList fields = line.split(u',');
        if (fields.size() != 5)
            fail(u"항목이 5개가 아닙니다"_s);
        LunarMonthRow row;
        bool ok = true;
        row.year = Number(fields[0], ok);
        row.month = Number(fields[1], ok);
        const int leap = Number(fields[2], ok);
        row.days = Number(fields[4], ok);
        if (!ok)
            fail(u"숫자가 아닌 항목이 있습니다"_s);
        if (row.month < 1 || row.month > 12)
            fail(u"월은 1부터 12까지입니다"_s);
        if (leap != 0 && leap != 1)
            fail(u"윤달 표시는 0 또는 1입니다"_s);
        row.leap = leap == 1;
        if (!ParseDate(fields[3], row.firstDay))
            fail(u"첫날이 YYYY-MM-DD 형식의 날짜가 아닙니다"_s);
        if (row.days != 29 && row.days != 30)
            fail(u"한 달은 29일 또는 30일입니다"_s);
        // The first row has no predecessor, so the table may begin at any month.
        if (!table.m_rows.empty()) {
            const LunarMonthRow& prev = table.m_rows.back();
            if (!Follows(prev, row))
                fail(u"%1 다음에 올 달이 아닙니다"_s.arg(MonthName(prev)));
            // A month starting on day 100 with 29 days expects the next at 129: 130 would leave a
            // gap, 128 would overlap.
            const qint64 expected = prev.firstDay + prev.days;
            if (row.firstDay > expected)
                fail(u"앞 달과의 사이에 빈 날이 있습니다 (%1이어야 합니다)"_s.arg(CalendarDays::DateText(expected)));
            if (row.firstDay < expected)
                fail(u"앞 달과 날짜가 겹칩니다 (%1이어야 합니다)"_s.arg(CalendarDays::DateText(expected)));
        }
        table.m_rows.push_back(row);
    }
    // FirstDay and EndDay read the first and last row unchecked, so an empty table must not leave
    // here.
    if (table.m_rows.empty())
        throw AppError(u"음력 월 표(%1)에 달이 하나도 없습니다."_s.arg(source));
    table.m_rows.shrink_to_fit();
    return table;
}

const LunarMonthTable& LunarMonthTable::Published()
{
    // A throwing initialiser leaves the static uninitialised: every later
    // use reports the same fault again instead of converting without it.
    static const LunarMonthTable table = [] {
        InitLunarMonthsResource();
        const QString path = u":/lunar/korean-lunar-months.csv"_s;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw AppError(u"프로그램에 음력 월 표가 없습니다: %1"_s.arg(path));
        return Parse(file.readAll(), u"korean-lunar-months.csv"_s);
    }();
    return table;
}

const LunarMonthRow* LunarMonthTable::MonthOfDay(qint64 dayNumber) const
{
    // Inside this range the first row starts on or before the day, so the search below cannot
    // return begin() and stepping back one row is valid.
    if (dayNumber < FirstDay() || dayNumber >= EndDay())
        return nullptr;
    // Finds the first month that starts after the day; the one before it holds the day. With
    // months starting on 100, 129 and 159, day 129 finds 159 and steps back to 129.
    const auto it = std::upper_bound(m_rows.begin(), m_rows.end(), dayNumber,
                                     [](qint64 day, const LunarMonthRow& r) { return day < r.firstDay; });
    return &*(it - 1);
}

const LunarMonthRow* LunarMonthTable::FindMonth(int year, int month, bool leap) const
{
    // The zeros for first day and length play no part, as Key leaves both out.
    const LunarMonthRow probe{0, year, month, leap, 0};
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), probe,
                                     [](const LunarMonthRow& a, const LunarMonthRow& b) { return Key(a) < Key(b); });
    // The search stops at the first row not below the probe, which is a later month when the
    // wanted one is missing, such as a leap month that year does not have.
    if (it == m_rows.end() || Key(*it) != Key(probe))
        return nullptr;
    // Points into m_rows, so the result must not outlive this table.
    return &*it;
}

}  // namespace velmira
