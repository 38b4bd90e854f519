#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

#include <vector>

namespace velmira {

// Prepares and runs one statement with positional values bound ("?");
// throws AppError with the database's message on failure. The statement
// text never carries a value of its own.
QSqlQuery SqlRun(QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// The first column of the first row, or an invalid QVariant when no row.
QVariant SqlScalar(QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// Reads every remaining row's first width columns and finishes the
// statement, so no open read is left to block a write elsewhere.
std::vector<QVariantList> SqlDrainRows(QSqlQuery& q, int width);

// A write statement prepared once and run for each row of a batch in one
// transaction: preparing dominates a small statement's cost, so a batch
// of a hundred rows prepares twice instead of two hundred times.
class SqlWrite {
public:
    SqlWrite(QSqlDatabase& db, const QString& sql);
    // Binds the values in order and runs it; throws AppError on failure.
    void Exec(const QVariantList& values);

private:
    QSqlQuery m_q;
    QVariantList m_bound;  // what each position holds since the last run
};

}  // namespace velmira
