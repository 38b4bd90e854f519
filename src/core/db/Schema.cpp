/*
 * Finds tables and fields by name and writes the CREATE statements from their definitions, leaving
 * quoting, column types and case rules to SqlDialect. Lookups return pointers into the list from
 * Tables(), and RowSource and RowBinding keep them, so that list must stay in place while they are
 * in use.
 */
#include "core/db/Schema.h"

#include "core/common/AppError.h"
#include "core/db/SqlDialect.h"

namespace velmira {

using namespace Qt::StringLiterals;

const FieldDef* TableDef::Field(const QString& fieldName) const
{
    for (const FieldDef& f : fields) {
        if (fieldName.compare(QLatin1StringView(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

QStringList TableDef::FieldNames() const
{
    QStringList names;
    for (const FieldDef& f : fields)
        names << f.Name();
    return names;
}

QString TableDef::PhysicalIndexName(const IndexDef& index) const
{
    // An index ByName on Gomast becomes Gomast_ByName, so two tables may use the same short index
    // name.
    return Name() + u'_' + index.Name();
}

const TableDef* Schema::Table(const QString& name)
{
    for (const TableDef& t : Tables()) {
        if (name.compare(QLatin1StringView(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

const TableDef& Schema::Require(const QString& name)
{
    if (const TableDef* t = Table(name))
        return *t;
    throw AppError(u"알 수 없는 테이블입니다: %1"_s.arg(name));
}

QString Schema::Quote(const QString& identifier)
{
    return SqlDialect::Quote(identifier);
}

QString Schema::SqlType(const FieldDef& field)
{
    return SqlDialect::ColumnType(field);
}

QString Schema::CreateTableSql(const TableDef& table)
{
    QStringList columns;
    for (const FieldDef& f : table.fields) {
        QString col = Quote(f.Name()) + u' ' + SqlType(f);
        // The AutoInc text replaces the column type instead of following it. Because this case is
        // tested first, a primaryKey naming the same field adds no second key clause.
        if (f.type == FieldType::AutoInc)
            col = Quote(f.Name()) + u' ' + SqlDialect::AutoIncrementKey();
        else if (table.primaryKey && f.Name().compare(QLatin1StringView(table.primaryKey), Qt::CaseInsensitive) == 0)
            col += u" PRIMARY KEY"_s;
        columns << col;
    }
    // Unlike the index statement, this one fails when the table already exists, so the caller must
    // know that it is missing.
    return u"CREATE TABLE %1 (%2)"_s.arg(Quote(table.Name()), columns.join(u", "_s));
}

QString Schema::CreateIndexSql(const TableDef& table, const IndexDef& index)
{
    QStringList parts;
    for (const IndexPart& p : index.parts) {
        const FieldDef* f = table.Field(QString::fromLatin1(p.field));
        QString part = Quote(f ? f->Name() : QString::fromLatin1(p.field));
        // Secondary indexes ignore letter case in their text parts.
        if (f && f->type == FieldType::String)
            part = SqlDialect::NoCase(part);
        // The direction has to follow the case rule, as SQL expects the collation before DESC.
        if (p.descending)
            part += u" DESC"_s;
        parts << part;
    }
    // Running this again is harmless, but an existing index of that name is kept even if its parts
    // have changed; it must be dropped first to take a new layout.
    return u"CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)"_s.arg(Quote(table.PhysicalIndexName(index)), Quote(table.Name()),
                                                             parts.join(u", "_s));
}

}  // namespace velmira
