#pragma once

#include <QStringList>
#include <QTableView>

namespace velmira {

class AnalysisModel;
struct AnalysisColumn;

// The analysis screen's grid: the columns of whatever data set its model
// shows, with a layout per data set (order, widths, visibility) kept in
// Velmira.ini. Every run of a data set rebuilds the columns, so a layout
// not saved is lost at the next run, as the operator expects from "고정".
// Shift+F10 and the menu key ask for the popup menu at the current cell.
class AnalysisGrid : public QTableView {
    Q_OBJECT

public:
    AnalysisGrid(AnalysisModel* model, QWidget* parent = nullptr);

    AnalysisModel* Model() const { return m_model; }

    // Stores the layout under the data set's section; false when the file
    // cannot be written. Nothing is stored while no data set is shown.
    bool SaveLayout(const QString& itemText) const;
    // Applies the stored layout of the data set, or the default columns
    // (the data set's hidden ones hidden, widths fitted to the text).
    void RestoreLayout(const QString& itemText);

    // The column the cursor is in, also in a grid without rows (the column
    // last chosen, else the first one shown); nullptr when none is shown.
    const AnalysisColumn* CurrentColumn() const;
    int CurrentColumnIndex() const;
    // Makes the column of this field current, as a click on its head does.
    void SetCurrentColumn(const QString& field);
    // A new data set starts in its first column.
    void ForgetColumn() { m_column = -1; }
    QString CurrentText() const;
    // The fields shown, in the order they stand on screen.
    QStringList VisibleFields() const;

    void HideCurrentColumn();
    void ShowHiddenColumns();

signals:
    void popupRequested(const QPoint& globalPos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void RequestPopup(const QPoint& viewportPos);
    void ChooseColumn(int logical);

    AnalysisModel* m_model;
    int m_column = -1;  // logical index of the column last chosen
};

}  // namespace velmira
