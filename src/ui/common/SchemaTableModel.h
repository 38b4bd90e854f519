#pragma once

#include "core/db/RowSource.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QVariantList>

#include <vector>

namespace velmira {

class Dm;

// Rows of one table for a read-only grid: columns, captions and display
// formats come from the table's definition in the schema.
//
// Rows are read a page at a time, and every page's statement is finished
// before the page is shown, so an open grid never holds a read statement
// that would make a write elsewhere fail.
class SchemaTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // A few screens of a grid; further rows are read, in pages that grow, as
    // the grid scrolls.
    static constexpr int PageSize = 100;

    explicit SchemaTableModel(Dm& dm, QObject* parent = nullptr);

    // The rows to show, as core names them (table, columns, filter, order).
    void SetSource(const RowSource& source);
    // Reads the rows again from the start.
    void Reload();

    const TableDef* Table() const { return m_source.Table(); }
    // The row's key: the table's primary key or counter, else SQLite's rowid.
    QVariant KeyAt(int row) const;
    // The row of a key, reading further pages when needed; -1 when absent.
    int RowOfKey(const QVariant& key);
    // A shown field's stored value.
    QVariant Value(int row, const QString& field) const;
    const FieldDef* ColumnField(int column) const;
    // The column of a shown field; -1 when it is not shown.
    int ColumnOf(const QString& field) const;
    // A caption of this grid's own instead of the schema's (a form that
    // tells apart two kinds of the same field).
    void SetCaption(const QString& field, const QString& caption);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    // Reads the next page into rows; returns how many were read.
    int ReadPage(std::vector<QVariantList>* rows);

    Dm& m_dm;
    RowSource m_source;
    std::vector<const FieldDef*> m_fields;
    std::vector<QVariantList> m_rows;  // key first, then the shown fields
    bool m_atEnd = true;
    QHash<QString, QString> m_captions;  // by lower-case field name
};

}  // namespace velmira
