/*
 * Supplies SQL fragments and whole statements as text; nothing here runs them or keeps state.
 * Expressions go in as given, so a "?" inside one remains a mark for the caller to bind.
 */
#include "core/db/SqlDialect.h"

#include "core/db/Schema.h"

namespace velmira {

using namespace Qt::StringLiterals;

QStringList SqlDialect::ConnectionSettings()
{
    // The journal mode stays with the file, but the other two settings belong to the connection
    // and are lost when it closes. The wait is 5000 ms.
    return {u"PRAGMA journal_mode=WAL"_s, u"PRAGMA synchronous=FULL"_s, u"PRAGMA busy_timeout=5000"_s};
}

QString SqlDialect::ProbeDatabase()
{
    return u"SELECT count(*) FROM sqlite_master"_s;
}

QString SqlDialect::BeginWrite()
{
    return u"BEGIN IMMEDIATE"_s;
}

QString SqlDialect::Commit()
{
    return u"COMMIT"_s;
}

QString SqlDialect::Rollback()
{
    return u"ROLLBACK"_s;
}

QString SqlDialect::ColumnType(const FieldDef& field)
{
    switch (field.type) {
        case FieldType::String:
            return u"VARCHAR(%1)"_s.arg(field.size);
        case FieldType::AutoInc:
        case FieldType::Integer:
        case FieldType::Boolean:
            return u"INTEGER"_s;
        case FieldType::Float:
            return u"REAL"_s;
        case FieldType::Blob:
            return u"BLOB"_s;
        case FieldType::Memo:
            return u"TEXT"_s;
    }
    return u"TEXT"_s;
}

QString SqlDialect::AutoIncrementKey()
{
    return u"INTEGER PRIMARY KEY AUTOINCREMENT"_s;
}

QString SqlDialect::AddColumn(const QString& table, const QString& columnName, const QString& columnType)
{
    // The column name goes in unquoted, exactly as the caller spells it.
    return u"ALTER TABLE %1 ADD COLUMN %2 %3"_s.arg(Quote(table), columnName, columnType);
}

QString SqlDialect::ListObjects()
{
    return u"SELECT name FROM sqlite_master WHERE type = ?"_s;
}

QString SqlDialect::TableColumns()
{
    return u"SELECT name FROM pragma_table_info(?)"_s;
}

QString SqlDialect::IntegrityCheck()
{
    return u"PRAGMA integrity_check"_s;
}

QString SqlDialect::QuickCheck()
{
    return u"PRAGMA quick_check"_s;
}

QString SqlDialect::TableIntegrityCheck(const QString& table)
{
    return u"PRAGMA integrity_check(%1)"_s.arg(Quote(table));
}

QString SqlDialect::Reindex(const QString& table)
{
    return u"REINDEX %1"_s.arg(Quote(table));
}

QString SqlDialect::SnapshotInto()
{
    // SQLite refuses this inside an open transaction or when the target file already exists with
    // content.
    return u"VACUUM INTO ?"_s;
}

QString SqlDialect::Compact()
{
    return u"VACUUM"_s;
}

QString SqlDialect::NoCase(const QString& expression)
{
    return expression + u" COLLATE NOCASE"_s;
}

QString SqlDialect::EqualsNoCase(const QString& column)
{
    // COLLATE binds tighter than "=", so it attaches to the "?"; an explicit collation on either
    // side governs the whole comparison.
    return NoCase(column + u" = ?"_s);
}

QString SqlDialect::OrderNoCase(const QString& column, bool descending)
{
    return NoCase(column) + (descending ? u" DESC"_s : QString());
}

QString SqlDialect::Contains(const QString& haystack, const QString& needle)
{
    // instr() compares plain text: no pattern characters to escape.
    return u"instr(%1, %2) > 0"_s.arg(haystack, needle);
}

QString SqlDialect::IsAllDigits(const QString& expression)
{
    // The GLOB pattern matches text holding at least one non-digit, so '12a' fails and '12'
    // passes. The expression appears twice, so a "?" in it needs two bound values.
    return u"(%1 <> '' AND %1 NOT GLOB '*[^0-9]*')"_s.arg(expression);
}

QString SqlDialect::AsWholeNumber(const QString& expression)
{
    // CAST reads leading digits: '12a' gives 12 and 'abc' gives 0, so test with IsAllDigits()
    // where that matters.
    return u"CAST(%1 AS INTEGER)"_s.arg(expression);
}

QString SqlDialect::ZeroIfNull(const QString& expression)
{
    return u"ifnull(%1, 0)"_s.arg(expression);
}

QString SqlDialect::LimitBound()
{
    return u"LIMIT ?"_s;
}

QString SqlDialect::LimitOne()
{
    return u"LIMIT 1"_s;
}

QString SqlDialect::Quote(const QString& identifier)
{
    QString q = identifier;
    // A quote inside the name is doubled, or it would end the identifier early.
    q.replace(u'"', u"\"\""_s);
    return u'"' + q + u'"';
}

}  // namespace velmira
