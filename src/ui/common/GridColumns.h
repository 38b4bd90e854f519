#pragma once

class QAbstractItemModel;
class QTableView;

namespace velmira {

// Column widths of a read-only grid: each column as wide as its caption and
// the widest text among the first rows, up to a cap, so dates, numbers and
// names show whole while one long address cannot push every other column
// out of sight.
class GridColumns {
public:
    static constexpr int MaxWidth = 320;
    // Two screens of rows: enough to see what a column usually holds, and
    // a longer text further down is cut at the cap anyway.
    static constexpr int MeasuredRows = 60;

    // Sets the widths from the rows the model holds now (at most
    // MeasuredRows of them).
    static void Fit(QTableView* view);
    // The same, measured on the first rows of rows, a longer list the view
    // shows a part of.
    static void Fit(QTableView* view, const QAbstractItemModel* rows);
};

}  // namespace velmira
