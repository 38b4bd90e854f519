#pragma once

#include "core/db/RowSource.h"

#include <QStringList>
#include <QTableView>
#include <QVariant>

namespace velmira {

class Dm;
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
    // A grid on a page that is often hidden (a tab behind another) reads
    // the rows of a source given while it is hidden only when it is shown
    // or asked about its rows, so changing the record costs nothing there.
    void SetDeferWhileHidden(bool defer) { m_deferWhileHidden = defer; }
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

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Load(const RowSource& source);
    // Reads a source given while hidden; a no-op otherwise.
    void LoadPending() const;
    void OnTableChanged(const QString& table);
    void ApplyColumnWidths();

    Dm& m_dm;
    SchemaTableModel* m_model;
    QStringList m_shown;
    bool m_deferWhileHidden = false;
    mutable bool m_pending = false;
    RowSource m_pendingSource;
};

}  // namespace velmira
