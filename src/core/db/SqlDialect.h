#pragma once

#include <QString>
#include <QStringList>

namespace velmira {

struct FieldDef;

// Every piece of SQL text that only SQLite understands, by what it is for.
// Rules and stores ask for these by name and never spell them out, so a
// second database server means a second set of answers here, not a hunt
// through the rules. Identifiers given here must come from the schema.
class SqlDialect {
public:
    // ---- connection and transactions
    // Run once per opened connection: write-ahead journal, every commit on
    // disk, wait for a busy file instead of failing at once.
    static QStringList ConnectionSettings();
    // A statement whose success proves the file is a readable database.
    static QString ProbeDatabase();
    // Starts a write transaction that takes the write lock at once.
    static QString BeginWrite();
    static QString Commit();
    static QString Rollback();

    // ---- table layout
    static QString ColumnType(const FieldDef& field);
    // The column clause of the row identity (numbered by the database).
    static QString AutoIncrementKey();
    // Adds one column to an existing table (one statement per column).
    static QString AddColumn(const QString& table, const QString& columnName, const QString& columnType);
    // Lists the tables (type "table") or indexes ("index"): one bound value, the type.
    static QString ListObjects();
    // The column names of a table: one bound value, the table name.
    static QString TableColumns();
    // The file's own integrity check; one row "ok" when sound.
    static QString IntegrityCheck();
    // The structure check without the index contents: fast enough to vet a
    // whole file before it replaces the live one.
    static QString QuickCheck();
    // The check of one table and its indexes; rows of messages, "ok" when sound.
    static QString TableIntegrityCheck(const QString& table);
    // Rebuilds every index of one table from its rows.
    static QString Reindex(const QString& table);
    // A consistent copy of the committed data into a new file: one bound
    // value, the target file name.
    static QString SnapshotInto();
    // Rewrites the file without the space of deleted rows.
    static QString Compact();

    // ---- comparisons and order
    // Text comparisons that ignore the letter case of Latin letters, the way
    // the secondary indexes compare (so the index serves them).
    static QString NoCase(const QString& expression);  // expression COLLATE NOCASE
    // column = ?, ignoring case.
    static QString EqualsNoCase(const QString& column);
    // An order term, ignoring case: column COLLATE NOCASE [DESC].
    static QString OrderNoCase(const QString& column, bool descending = false);
    // True when haystack contains needle as plain text ("%" and "_" mean
    // themselves); both are expressions, usually a column and "?".
    static QString Contains(const QString& haystack, const QString& needle);
    // True when the text is made of decimal digits only (and not empty).
    static QString IsAllDigits(const QString& expression);
    // The text read as a 64-bit whole number.
    static QString AsWholeNumber(const QString& expression);
    // NULL read as zero, for arithmetic on columns that may be empty.
    static QString ZeroIfNull(const QString& expression);
    // The tail that keeps at most n rows (n is bound: one "?").
    static QString LimitBound();
    // The tail that keeps at most one row.
    static QString LimitOne();

    // Quotes an identifier (table, column, index name) known to the schema.
    static QString Quote(const QString& identifier);
};

}  // namespace velmira
