#pragma once

#include "core/db/Schema.h"

#include <QString>
#include <QStringList>

namespace velmira {

// Statement text built from a table's definition. Every table and column
// name is checked against the schema (an unknown one throws AppError) and
// quoted as the schema spells it; values are always bound ("?"), never
// part of the text. where and tail are further text from the caller, built
// with Equals() and SqlDialect, never from typed input.
class SqlBuilder {
public:
    static QString Select(const TableDef& table, const QStringList& fields, const QString& where = {},
                          const QString& tail = {});
    // One computed value: expression is built from Column() and SqlDialect
    // ("count(*)", "max(...)").
    static QString SelectValue(const TableDef& table, const QString& expression, const QString& where = {},
                               const QString& tail = {});
    static QString Insert(const TableDef& table, const QStringList& fields);
    static QString Update(const TableDef& table, const QStringList& fields, const QString& where);
    static QString Delete(const TableDef& table, const QString& where);

    // The quoted column of a field; throws AppError when the table has none.
    static QString Column(const TableDef& table, const QString& field);
    // "Field" = ?
    static QString Equals(const TableDef& table, const QString& field);
};

}  // namespace velmira
