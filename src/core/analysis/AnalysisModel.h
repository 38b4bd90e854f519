#pragma once

#include "core/analysis/AnalysisRows.h"

#include <QAbstractTableModel>
#include <QVariantList>

#include <map>
#include <memory>
#include <vector>

namespace velmira {

class Dm;

// The analysis grid's rows: every column of the data set in query order
// (the grid hides the hidden ones). The first page shows at once; the grid
// grows by a page as it scrolls to the end (fetchMore), and pages far from
// where the grid looks are forgotten and read again when needed, so the
// rows held stay few however far it scrolls. The number of rows of the
// whole data set ("자료수:") is the database's count, asked for separately.
// An empty model (nothing run) has no columns and no rows.
class AnalysisModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int PageSize = 200;

    explicit AnalysisModel(Dm& dm, QObject* parent = nullptr);

    // Runs the request (AppError when refused, the model then unchanged).
    void Run(const AnalysisRequest& request);
    // Shows nothing (the shared query closed).
    void Clear();
    bool IsOpen() const { return m_rows != nullptr; }
    const AnalysisRows* Rows() const { return m_rows.get(); }
    const AnalysisColumn* Column(int section) const;
    // The database's count of the whole data set (read once per run).
    qint64 TotalCount() const;
    // Pages held in memory now (at most a fixed few).
    int PagesHeld() const { return int(m_pages.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: the display text; EditRole: the value; TextAlignmentRole:
    // numbers to the right.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    const QVariantList* Row(int row) const;

    Dm& m_dm;
    std::unique_ptr<AnalysisRows> m_rows;
    qint64 m_count = 0;   // rows the grid has been given so far
    bool m_more = false;  // the last page read was full
    mutable qint64 m_total = -1;
    mutable std::map<qint64, std::vector<QVariantList>> m_pages;
};

}  // namespace velmira
