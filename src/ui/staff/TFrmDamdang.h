#pragma once

#include <QDialog>

namespace velmira {

class Dm;
class RecordGrid;

// "담당자 등록": the staff register with add, edit and delete. In the grid
// Insert adds, Enter edits, Delete deletes and Esc closes.
class TFrmDamdang : public QDialog {
    Q_OBJECT

public:
    explicit TFrmDamdang(Dm& dm, QWidget* parent = nullptr);

    RecordGrid* Grid() const { return m_grid; }

public slots:
    void btnInputClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnCloseClick();

private:
    Dm& m_dm;
    RecordGrid* m_grid;
};

}  // namespace velmira
