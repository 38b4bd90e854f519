#pragma once

#include "core/inventory/ProductRegister.h"

#include <QDialog>

class QMenu;

namespace velmira {

class Dm;
class RecordGrid;

// "상품등록": the product register with add, change, delete and find, and
// the popup "자료 정렬" that orders the grid.
class TFrmSangpum : public QDialog {
    Q_OBJECT

public:
    explicit TFrmSangpum(Dm& dm, QWidget* parent = nullptr);

    RecordGrid* Grid() const { return m_grid; }
    QMenu* OrderMenu() const { return m_orderMenu; }
    void SetOrder(ProductRegister::Order order);

public slots:
    void btnInputClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnFindClick();
    void btnQuitClick();

private:
    Dm& m_dm;
    RecordGrid* m_grid;
    QMenu* m_orderMenu;
};

}  // namespace velmira
