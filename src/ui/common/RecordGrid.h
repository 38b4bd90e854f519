#pragma once

#include <QStringList>
#include <QTableView>
#include <QVariant>

namespace velmira {

class Dm;
class RowSource;
class SchemaTableModel;

// A read-only grid that selects whole rows of one table, with the columns,
// captions and display formats of the schema. It reloads itself when a
// committed change touches its table, keeping the current row.
class RecordGrid : public QTableView {
    Q_OBJECT

public:
    explicit RecordGrid(Dm& dm, QWidget* parent = nullptr);

    // See SchemaTableModel::SetSource.
    void SetSource(const RowSource& source);
    // Reads the rows again; the current row stays current when it still
    // exists, otherwise the nearest row is.
    void Refresh();

    // Shows only these fields, in this order (every field of the source
    // when empty); kept across sources and reloads.
    void ShowColumns(const QStringList& fields);

    SchemaTableModel* Model() const { return m_model; }
    bool IsEmpty() const;
    int RowCount() const;
    int CurrentRow() const;
    QVariant CurrentKey() const;
    QVariant CurrentValue(const QString& field) const;
    // Makes the row with this key current; false when there is none.
    bool SelectKey(const QVariant& key);
    void SelectRow(int row);

signals:
    void currentRowChanged(int row);

private:
    void OnTableChanged(const QString& table);
    void ApplyColumnWidths();

    Dm& m_dm;
    SchemaTableModel* m_model;
    QStringList m_shown;
};

}  // namespace velmira
