#include "ui/common/GridColumns.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace velmira {

void GridColumns::Fit(QTableView* view)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    QHeaderView* header = view->horizontalHeader();
    const int rows = std::min(model->rowCount(), MeasuredRows);
    for (int c = 0; c < model->columnCount(); ++c) {
        int width = header->sectionSizeHint(c);
        for (int r = 0; r < rows && width < MaxWidth; ++r)
            width = std::max(width, view->sizeHintForIndex(model->index(r, c)).width());
        view->setColumnWidth(c, std::min(width, MaxWidth));
    }
}

}  // namespace velmira
