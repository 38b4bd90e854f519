/*
 * Assembles statements as text around "?" marks, whose order fixes the order in which the caller
 * must bind its values. Field names pass through Column() on their way into the text, while
 * conditions, expressions and tails go in as given. In an Update the marks of the SET list come
 * before those of the condition.
 */
#include "core/db/SqlBuilder.h"

#include "core/common/AppError.h"
#include "core/db/SqlDialect.h"

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

QStringList Columns(const TableDef& table, const QStringList& fields)
{
    QStringList out;
    for (const QString& f : fields)
        out << SqlBuilder::Column(table, f);
    return out;
}

// An empty condition adds no WHERE, so Update() and Delete() then cover every row of the table.
QString WithWhere(QString sql, const QString& where)
{
    if (!where.isEmpty())
        sql += u" WHERE "_s + where;
    return sql;
}

}  // namespace

QString SqlBuilder::Column(const TableDef& table, const QString& field)
{
    const FieldDef* f = table.Field(field);
    if (!f)
        throw AppError(u"%1 테이블에 없는 항목입니다: %2"_s.arg(table.Name(), field));
    return SqlDialect::Quote(f->Name());
}

QString SqlBuilder::Equals(const TableDef& table, const QString& field)
{
    return Column(table, field) + u" = ?"_s;
}

QString SqlBuilder::Select(const TableDef& table, const QStringList& fields, const QString& where, const QString& tail)
{
    return SelectValue(table, Columns(table, fields).join(u", "_s), where, tail);
}

QString SqlBuilder::SelectValue(const TableDef& table, const QString& expression, const QString& where,
                                const QString& tail)
{
    // Both texts go into one arg() call, so a "%1" inside the expression is not taken for a place
    // mark.
    QString sql = WithWhere(u"SELECT %1 FROM %2"_s.arg(expression, SqlDialect::Quote(table.Name())), where);
    if (!tail.isEmpty())
        sql += u' ' + tail;
    return sql;
}

QString SqlBuilder::Insert(const TableDef& table, const QStringList& fields)
{
    QStringList marks;
    // One mark per field: Gono and GDate give VALUES (?, ?). An empty list gives "()", which
    // SQLite rejects.
    for (qsizetype i = 0; i < fields.size(); ++i)
        marks << u"?"_s;
    return u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(SqlDialect::Quote(table.Name()),
                                                    Columns(table, fields).join(u", "_s), marks.join(u", "_s));
}

QString SqlBuilder::Update(const TableDef& table, const QStringList& fields, const QString& where)
{
    QStringList sets;
    for (const QString& c : Columns(table, fields))
        sets << c + u" = ?"_s;
    return WithWhere(u"UPDATE %1 SET %2"_s.arg(SqlDialect::Quote(table.Name()), sets.join(u", "_s)), where);
}

QString SqlBuilder::Delete(const TableDef& table, const QString& where)
{
    return WithWhere(u"DELETE FROM %1"_s.arg(SqlDialect::Quote(table.Name())), where);
}

}  // namespace velmira
