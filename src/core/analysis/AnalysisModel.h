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
// (the grid hides the hidden ones), rows read a page at a time when shown
// and forgotten when far away, the count from the database. An empty model
// (nothing run) has no columns and no rows.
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
    qint64 TotalCount() const { return m_count; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: the display text; EditRole: the value; TextAlignmentRole:
    // numbers to the right.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const QVariantList* Row(int row) const;

    Dm& m_dm;
    std::unique_ptr<AnalysisRows> m_rows;
    qint64 m_count = 0;
    mutable std::map<qint64, std::vector<QVariantList>> m_pages;
};

}  // namespace velmira
