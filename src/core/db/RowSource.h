#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace velmira {

class Dm;
struct FieldDef;
struct TableDef;

// One step of a list order: a field of the table, ascending or descending.
// Text fields compare ignoring letter case, as the indexes do.
struct OrderPart {
    const char* field;
    bool descending = false;
};

// A list order with a name, defined in core beside the rows it orders, so a
// form chooses an order by name and never writes one. No parts: the order of
// the table's key. The key always ends the order, so equal values keep a
// fixed order from page to page.
struct RowOrder {
    const char* name = "";
    std::vector<OrderPart> parts;
};

// The rows of one table that a grid shows: chosen columns (every field with
// a caption when none are chosen), optional filters "field = value" and
// "from <= field <= to", and a named order. Statements are built from the schema and bind the value;
// unknown tables and fields fail at once with AppError.
class RowSource {
public:
    RowSource() = default;
    explicit RowSource(const QString& table, const QStringList& columns = {});

    RowSource& Where(const QString& field, const QVariant& value);
    // Rows whose field lies between from and to, both included (texts
    // compare as the indexes do); from after to gives no rows.
    RowSource& Between(const QString& field, const QVariant& from, const QVariant& to);
    RowSource& OrderBy(const RowOrder& order);

    bool IsNull() const { return m_table == nullptr; }
    const TableDef* Table() const { return m_table; }
    const std::vector<const FieldDef*>& Fields() const { return m_fields; }
    const RowOrder& Order() const { return m_order; }

    // Up to limit rows from position offset, each the row's key followed by
    // the chosen fields. The statement is finished before this returns, so
    // no read stays open to block a write.
    std::vector<QVariantList> Read(Dm& dm, qint64 offset, int limit) const;

    // The page statement and its values (for reading its plan).
    QString PageSql() const;
    QVariantList PageValues(qint64 offset, int limit) const;

private:
    const TableDef* m_table = nullptr;
    std::vector<const FieldDef*> m_fields;
    QString m_keyColumn;
    const FieldDef* m_filterField = nullptr;
    QVariant m_filterValue;
    const FieldDef* m_rangeField = nullptr;
    QVariant m_rangeFrom;
    QVariant m_rangeTo;
    RowOrder m_order;
};

}  // namespace velmira
