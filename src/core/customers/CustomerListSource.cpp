/*
 * Turns list positions into index seeks and back. ExtendTo() records the key of each 1000th row by
 * seeking on from the last one; Page() starts from the sample at or before the wanted row, and
 * PositionOf() counts from the sample at or before the customer. Both depend on Compare() sorting
 * keys exactly as the SQL order does. Refresh() must run after a change, because samples and
 * prepared statements are kept between calls.
 */
#include "core/customers/CustomerListSource.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "core/db/Schema.h"
#include "core/db/SqlDialect.h"
#include "core/db/SqlRun.h"

#include <QSqlError>

#include <algorithm>
#include <cstring>
#include <limits>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Every value of Name and Gono that is not NULL is text (the columns have
// text affinity), and no text sorts before the empty one: "value >= ''"
// selects them as a range of the index, where "IS NOT NULL" would scan.

// Text as SQLite's NOCASE compares it: UTF-8 bytes with only A-Z folded.
QByteArray FoldNoCase(const QVariant& value)
{
    QByteArray bytes = value.toString().toUtf8();
    for (char& c : bytes)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return bytes;
}

int CompareBytes(const QByteArray& a, const QByteArray& b)
{
    // When one text is the start of the other, the shorter comes first: "ab" before "abc".
    const int n = std::min(a.size(), b.size());
    const int c = n > 0 ? std::memcmp(a.constData(), b.constData(), size_t(n)) : 0;
    if (c != 0)
        return c;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int CompareNo(qint64 a, qint64 b)
{
    // Compared rather than subtracted, since the difference of two qint64 values can overflow.
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

CustomerListSource::CustomerListSource(Dm& dm, Order order, const QStringList& columns)
    : m_dm(dm), m_order(order), m_columns(columns)
{
    // Column names become part of the statement text and cannot be bound as values, so an unknown
    // one is refused here.
    const TableDef& gomast = Schema::Require(u"Gomast"_s);
    for (const QString& c : m_columns)
        if (!gomast.Field(c))
            throw AppError(u"알 수 없는 항목입니다: Gomast.%1"_s.arg(c));
}

// ---------------------------------------------------------------- statements

QString CustomerListSource::KeySql() const
{
    // Meant for the name and number orders only; callers deal with entry order before they ask for
    // it.
    return SqlDialect::NoCase(m_order == Order::Name ? u"\"Name\""_s : u"\"Gono\""_s);
}

QString CustomerListSource::OrderSql() const
{
    // No breaks ties between equal names or numbers. Without it their order would be open, and a
    // stored sample could stand for a different row each time.
    return m_order == Order::Entry ? u" ORDER BY \"No\""_s : u" ORDER BY %1, \"No\""_s.arg(KeySql());
}

QString CustomerListSource::Select(bool keysOnly) const
{
    // No is always value 0. With keysOnly the order's column follows as value 1, except in entry
    // order, where No is the whole key.
    QStringList select{u"\"No\""_s};
    if (keysOnly) {
        if (m_order != Order::Entry)
            select << (m_order == Order::Name ? u"\"Name\""_s : u"\"Gono\""_s);
    } else {
        for (const QString& c : m_columns)
            select << Schema::Quote(c);
    }
    return u"SELECT %1 FROM \"Gomast\""_s.arg(select.join(u", "_s));
}

QSqlQuery& CustomerListSource::Prepared(const QString& sql)
{
    // Statements are kept by their text, so values must be bound and not written into it. The
    // reference leads into the hash and may not survive the next insertion: finish with one result
    // before running another statement.
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        QSqlQuery q(m_dm.Db());
        if (!q.prepare(sql))
            throw AppError(u"데이터베이스 오류: %1"_s.arg(q.lastError().text()));
        it = m_statements.insert(sql, std::move(q));
    }
    return it.value();
}

QSqlQuery& CustomerListSource::Exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery& q = Prepared(sql);
    // Values are bound by position and must come in the order of the question marks.
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw AppError(u"데이터베이스 오류: %1"_s.arg(q.lastError().text()));
    return q;
}

namespace {

std::vector<QVariantList> Drain(QSqlQuery& q, int width)
{
    return SqlDrainRows(q, width);
}

qint64 Single(QSqlQuery& q)
{
    // No row counts as 0. Finishing ends the read but keeps the statement prepared for its next
    // use.
    const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    return n;
}

}  // namespace

// ---------------------------------------------------------------- keys

CustomerListSource::Key CustomerListSource::MakeKey(qint64 no, const QVariant& value) const
{
    Key k{no, value, {}};
    // folded stays empty for NULL and in entry order; Compare() does not look at it in those
    // cases.
    if (m_order != Order::Entry && !value.isNull())
        k.folded = FoldNoCase(value);
    return k;
}

int CustomerListSource::Compare(const Key& a, const Key& b) const
{
    if (m_order != Order::Entry) {
        const bool an = a.value.isNull(), bn = b.value.isNull();
        if (an != bn)
            return an ? -1 : 1;  // empty values first
        if (!an)
            if (const int c = CompareBytes(a.folded, b.folded); c != 0)
                return c;
    }
    return CompareNo(a.no, b.no);
}

// ---------------------------------------------------------------- seeking

std::vector<QVariantList> CustomerListSource::Seek(const Key& anchor, qint64 skip, int limit, bool keysOnly)
{
    // Rows from the anchor on form two index ranges: those sharing its value with No from the
    // anchor's up, then those with a greater value. They are read one after the other, the second
    // only if the first leaves the limit unfilled. Take an anchor with three rows left in its
    // group, skip 5 and limit 2: the first range gives nothing, the count finds 3, and the second
    // range skips the other 2.
    const int width = keysOnly ? (m_order == Order::Entry ? 1 : 2) : int(m_columns.size()) + 1;
    const QString select = Select(keysOnly);
    // In entry order No alone is the key, so one range is enough.
    if (m_order == Order::Entry)
        return Drain(
            Exec(select + u" WHERE \"No\" >= ?"_s + OrderSql() + u" LIMIT ? OFFSET ?"_s, {anchor.no, limit, skip}),
            width);

    const bool empty = anchor.value.isNull();
    const QString key = KeySql();
    const QString group =
        empty ? u" WHERE %1 IS NULL AND \"No\" >= ?"_s.arg(key) : u" WHERE %1 = ? AND \"No\" >= ?"_s.arg(key);
    QVariantList groupValues;
    if (!empty)
        groupValues << anchor.value;
    groupValues << anchor.no;

    std::vector<QVariantList> rows = Drain(
        Exec(select + group + OrderSql() + u" LIMIT ? OFFSET ?"_s, groupValues + QVariantList{limit, skip}), width);
    if (int(rows.size()) >= limit)
        return rows;
    // If the first range gave some rows, the skip was used up inside it and the second starts at
    // its beginning. With limit 64 and 10 rows found, it is asked for 54.
    qint64 skipAfter = 0;
    if (rows.empty()) {
        // The skip may reach past the anchor's value: how far it got there.
        const qint64 inGroup = Single(Exec(u"SELECT count(*) FROM (SELECT 1 FROM \"Gomast\""_s + group + u" LIMIT ?)"_s,
                                           groupValues + QVariantList{skip}));
        skipAfter = skip - inGroup;
    }
    // After the NULL group come all texts, the empty one included, hence >=. After a text its own
    // group is already done, hence the strict >.
    const QString after = empty ? u" WHERE %1 >= ''"_s.arg(key) : u" WHERE %1 > ?"_s.arg(key);
    QVariantList afterValues;
    if (!empty)
        afterValues << anchor.value;
    afterValues << int(limit - int(rows.size())) << skipAfter;
    for (QVariantList& row : Drain(Exec(select + after + OrderSql() + u" LIMIT ? OFFSET ?"_s, afterValues), width))
        rows.push_back(std::move(row));
    return rows;
}

qint64 CustomerListSource::CountFrom(const Key& from, const Key& to)
{
    // Expects from not to lie after to. The count has three parts: the rest of from's group, the
    // values strictly between, and the start of to's group. From ("Kim", 7) to ("Lee", 3) that is
    // each Kim with No 7 or more, the names between, and each Lee with No below 3.
    const QString count = u"SELECT count(*) FROM \"Gomast\""_s;
    if (m_order == Order::Entry)
        return Single(Exec(count + u" WHERE \"No\" >= ? AND \"No\" < ?"_s, {from.no, to.no}));
    const QString key = KeySql();
    const bool fromEmpty = from.value.isNull();
    // The value's question mark comes before those of noTest, so callers append their No values
    // after the returned ones.
    auto groupOf = [&](const Key& k, const QString& noTest) {
        QVariantList values;
        if (!k.value.isNull())
            values << k.value;
        QString where = k.value.isNull() ? u" WHERE %1 IS NULL AND "_s.arg(key) : u" WHERE %1 = ? AND "_s.arg(key);
        return std::make_pair(where + noTest, values);
    };
    // Compared folded, as the index does, so "kim" and "KIM" are one group. One group needs one
    // range with both bounds; adding its two ends separately would count rows twice.
    const bool sameValue = fromEmpty == to.value.isNull() && (fromEmpty || from.folded == to.folded);
    if (sameValue) {
        auto [where, values] = groupOf(from, u"\"No\" >= ? AND \"No\" < ?"_s);
        return Single(Exec(count + where, values + QVariantList{from.no, to.no}));
    }
    auto [fromWhere, fromValues] = groupOf(from, u"\"No\" >= ?"_s);
    qint64 n = Single(Exec(count + fromWhere, fromValues + QVariantList{from.no}));
    // Here to.value cannot be NULL: NULL sorts first, and two NULLs were handled as the same
    // value.
    if (fromEmpty)
        n += Single(Exec(count + u" WHERE %1 >= '' AND %1 < ?"_s.arg(key), {to.value}));
    else
        n += Single(Exec(count + u" WHERE %1 > ? AND %1 < ?"_s.arg(key), {from.value, to.value}));
    auto [toWhere, toValues] = groupOf(to, u"\"No\" < ?"_s);
    n += Single(Exec(count + toWhere, toValues + QVariantList{to.no}));
    return n;
}

bool CustomerListSource::ExtendTo(size_t index)
{
    auto keyOf = [this](const QVariantList& row) {
        return MakeKey(row.at(0).toLongLong(), m_order == Order::Entry ? QVariant() : row.at(1));
    };
    // The first sample stands before every row (an empty value and the
    // smallest No), so even the first page is a seek in the index.
    if (m_samples.empty())
        m_samples.push_back(MakeKey(std::numeric_limits<qint64>::min(), QVariant()));
    // Sample i is the key of row i * 1000, counting from 0. The starting sample stands for no row,
    // so skipping 1000 from it gives row 1000; a later sample is itself the first row skipped, so
    // the next is again 1000 further.
    while (m_samples.size() <= index) {
        if (m_samplesComplete)
            return false;
        const auto next = Seek(m_samples.back(), SampleStride, 1, true);
        // Nothing that far down means the last sample is known; later calls beyond it return at
        // once, without a query.
        if (next.empty()) {
            m_samplesComplete = true;
            return false;
        }
        m_samples.push_back(keyOf(next.front()));
    }
    return true;
}

bool CustomerListSource::FindMoreSamples(int steps)
{
    // The index of the last sample wanted: with 3 held and 2 steps, index 4. On an empty list the
    // first step only places the starting sample.
    if (!m_samplesComplete && steps > 0)
        ExtendTo(m_samples.size() + size_t(steps) - 1);
    return m_samplesComplete;
}

// ---------------------------------------------------------------- the list

void CustomerListSource::Refresh()
{
    // Dropped even when the stamp is unchanged, because prepared queries belong to the connection
    // they were made on.
    m_statements.clear();
    const std::optional<CustomerCounter::Stamp> stamp = CustomerCounter::CurrentStamp(m_dm);
    // Without a counter nothing tells a change apart: find the samples anew.
    if (!stamp || stamp != m_stamp) {
        m_samples.clear();
        m_samplesComplete = false;
    }
    m_stamp = stamp;
}

qint64 CustomerListSource::Count()
{
    // Without a counter the whole table is counted.
    if (const std::optional<qint64> n = CustomerCounter::Count(m_dm))
        return *n;
    return m_dm.Scalar(u"SELECT count(*) FROM \"Gomast\""_s).toLongLong();
}

std::vector<QVariantList> CustomerListSource::Page(qint64 first, int limit)
{
    if (first < 0 || limit <= 0)
        return {};
    // Position 2130 uses sample 2 and skips 130 rows. A position whose sample lies past the end
    // gives an empty page.
    const size_t index = size_t(first / SampleStride);
    if (!ExtendTo(index))
        return {};
    const qint64 skip = first - qint64(index) * SampleStride;
    // Two seeks: the first reads only keys to find the No of the page's first row, the second
    // reads whole rows from that No without skipping.
    if (m_order == Order::Entry && skip > 0) {
        // Skipping in the narrow index, not through the rows themselves.
        const auto start = Seek(m_samples[index], skip, 1, true);
        if (start.empty())
            return {};
        return Seek(MakeKey(start.front().at(0).toLongLong(), QVariant()), 0, limit, false);
    }
    return Seek(m_samples[index], skip, limit, false);
}

qint64 CustomerListSource::PositionOf(qint64 no)
{
    const auto found = Drain(Exec(Select(true) + u" WHERE \"No\" = ?"_s, {no}), m_order == Order::Entry ? 1 : 2);
    if (found.empty())
        return -1;
    const Key key = MakeKey(no, m_order == Order::Entry ? QVariant() : found.front().at(1));
    // Samples up to the first one past the customer.
    ExtendTo(0);
    // Each round adds one sample or sets the complete flag, so the loop ends.
    while (!m_samplesComplete && Compare(m_samples.back(), key) <= 0)
        ExtendTo(m_samples.size());
    // Finds the first sample past the customer; the one before it is the nearest at or before
    // them. With sample 2 and 37 rows between, the position is 2037.
    auto after = std::upper_bound(m_samples.begin(), m_samples.end(), key,
                                  [this](const Key& k, const Key& s) { return Compare(k, s) < 0; });
    if (after == m_samples.begin())
        return -1;
    const size_t index = size_t(std::distance(m_samples.begin(), after)) - 1;
    return qint64(index) * SampleStride + CountFrom(m_samples[index], key);
}

QStringList CustomerListSource::StatementsRun() const
{
    // Statement texts with their question marks, each once and in no particular order.
    return m_statements.keys();
}

}  // namespace velmira
