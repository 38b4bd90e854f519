#pragma once

#include <QHeaderView>

class QTableView;

namespace velmira {

// A grid header whose size hint measures one section instead of up to two
// hundred. The table asks for it at every change of its geometry, and the
// stock hint lays out the text of the first and last hundred sections each
// time it was invalidated — for the workspace's grids that was a tenth of
// opening it. Captions on one line are all as high as the first; row
// numbers are widest at the last row.
class GridHeader : public QHeaderView {
    Q_OBJECT

public:
    // A model showing part of a longer list answers this header role with
    // the widest label of the whole list; the vertical header is measured
    // by it, so its width does not change as the part moves.
    static constexpr int WidestLabelRole = Qt::UserRole + 0x4748;

    explicit GridHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // Gives the view both headers; call before the view gets its model.
    static void Install(QTableView* view);

protected:
    void changeEvent(QEvent* event) override;

private:
    QSize Measure() const;

    // The last hint and what it was measured on: the table asks again at
    // every change of its geometry.
    mutable QString m_measuredText;
    mutable QSize m_hint;
};

}  // namespace velmira
