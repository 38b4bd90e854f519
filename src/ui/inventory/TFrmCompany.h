#pragma once

#include <QDialog>

namespace velmira {

class Dm;
class RecordGrid;

// "거래처 등록": the supplier register with add, change and delete. Its
// current row is the program's current supplier, so the stock screen that
// opened it stands on the same one afterwards.
class TFrmCompany : public QDialog {
    Q_OBJECT

public:
    explicit TFrmCompany(Dm& dm, QWidget* parent = nullptr);

    RecordGrid* Grid() const { return m_grid; }

public slots:
    void btnInputClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnQuitClick();

private:
    void SelectCurrentSupplier();

    Dm& m_dm;
    RecordGrid* m_grid;
};

}  // namespace velmira
