/*
 * Builds and runs the paged SELECT behind a grid. The constructor resolves table and column names
 * to schema definitions, Where, Between and OrderBy add conditions and order, and Read runs
 * PageSql with PageValues. Those two must stay in step: the placeholders and the values both go
 * filter, range, limit, offset. Names are checked when they are set, so PageSql can use them
 * unchecked.
 */
#include "core/db/RowSource.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "core/db/Schema.h"
#include "core/db/SqlDialect.h"
#include "core/db/SqlRun.h"

#include <QSqlQuery>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const FieldDef& RequireField(const TableDef& table, const QString& name)
{
    const FieldDef* f = table.Field(name);
    if (!f)
        throw AppError(u"알 수 없는 항목입니다: %1.%2"_s.arg(table.Name(), name));
    return *f;
}

// Text compares ignoring letter case, so that the secondary indexes (built
// the same way) serve the comparison and the order.
QString Operand(const FieldDef& f)
{
    const QString s = Schema::Quote(f.Name());
    if (f.type == FieldType::String || f.type == FieldType::Memo)
        return SqlDialect::NoCase(s);
    return s;
}

}  // namespace

RowSource::RowSource(const QString& table, const QStringList& columns)
{
    const TableDef& def = Schema::Require(table);
    if (columns.isEmpty()) {
        for (const FieldDef& f : def.fields)
            if (f.Visible())
                m_fields.push_back(&f);
    } else {
        // A field without a caption can still be shown when it is chosen by name.
        for (const QString& c : columns)
            m_fields.push_back(&RequireField(def, c));
    }
    m_table = &def;
    m_keyColumn = u"rowid"_s;  // tables without a key of their own
    if (def.primaryKey) {
        m_keyColumn = Schema::Quote(QString::fromLatin1(def.primaryKey));
    } else {
        // With no declared key, the first AutoInc field identifies the row; only a table lacking
        // both keeps rowid.
        for (const FieldDef& f : def.fields)
            if (f.type == FieldType::AutoInc) {
                m_keyColumn = Schema::Quote(f.Name());
                break;
            }
    }
}

RowSource& RowSource::Where(const QString& field, const QVariant& value)
{
    if (!m_table)
        throw AppError(u"행의 출처가 정해지지 않았습니다."_s);
    // One filter is held, so a second call replaces the first.
    m_filterField = &RequireField(*m_table, field);
    m_filterValue = value;
    return *this;
}

RowSource& RowSource::Between(const QString& field, const QVariant& from, const QVariant& to)
{
    if (!m_table)
        throw AppError(u"행의 출처가 정해지지 않았습니다."_s);
    m_rangeField = &RequireField(*m_table, field);
    m_rangeFrom = from;
    m_rangeTo = to;
    return *this;
}

RowSource& RowSource::OrderBy(const RowOrder& order)
{
    if (!m_table)
        throw AppError(u"행의 출처가 정해지지 않았습니다."_s);
    // Checked before the order is stored, because PageSql dereferences the result of Field without
    // a test. The stored order copies only the pointers to the field names, so those texts must
    // outlive this source.
    for (const OrderPart& p : order.parts)
        RequireField(*m_table, QString::fromLatin1(p.field));
    m_order = order;
    return *this;
}

QString RowSource::PageSql() const
{
    if (!m_table)
        throw AppError(u"행의 출처가 정해지지 않았습니다."_s);
    // The key comes first even when it is also a chosen column, so chosen field i is always at
    // position i + 1 of a row.
    QStringList select{m_keyColumn};
    for (const FieldDef* f : m_fields)
        select << Schema::Quote(f->Name());
    QString sql = u"SELECT %1 FROM %2"_s.arg(select.join(u", "_s), Schema::Quote(m_table->Name()));
    QStringList where;
    if (m_filterField)
        where << u"%1 = ?"_s.arg(Operand(*m_filterField));
    if (m_rangeField)
        where << u"%1 BETWEEN ? AND ?"_s.arg(Operand(*m_rangeField));
    if (!where.isEmpty())
        sql += u" WHERE "_s + where.join(u" AND "_s);
    QStringList order;
    for (const OrderPart& p : m_order.parts)
        order << Operand(*m_table->Field(QString::fromLatin1(p.field))) + (p.descending ? u" DESC"_s : QString());
    // With no order parts this is the whole order. Otherwise it settles ties, without which rows
    // of equal value could change places between two pages and be shown twice or missed.
    order << m_keyColumn;
    sql += u" ORDER BY "_s + order.join(u", "_s) + u" LIMIT ? OFFSET ?"_s;
    return sql;
}

QVariantList RowSource::PageValues(qint64 offset, int limit) const
{
    QVariantList values;
    // The field is tested, not the value, so a null value still fills its placeholder; "= NULL"
    // then matches no row.
    if (m_filterField)
        values << m_filterValue;
    if (m_rangeField)
        values << m_rangeFrom << m_rangeTo;
    // Limit 50 with offset 100 reads the 101st to the 150th row.
    values << limit << offset;
    return values;
}

std::vector<QVariantList> RowSource::Read(Dm& dm, qint64 offset, int limit) const
{
    QSqlQuery q = dm.Run(PageSql(), PageValues(offset, limit));
    return SqlDrainRows(q, int(m_fields.size()) + 1);
}

}  // namespace velmira
