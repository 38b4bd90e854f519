#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

namespace velmira {

// Prepares and runs one statement with positional values bound ("?");
// throws AppError with the database's message on failure. The statement
// text never carries a value of its own.
QSqlQuery SqlRun(QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// The first column of the first row, or an invalid QVariant when no row.
QVariant SqlScalar(QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

}  // namespace velmira
