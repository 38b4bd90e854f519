#pragma once

#include <QDialog>

namespace velmira {

class Dm;
class RecordGrid;

// "클리닉 종류 ": the treatment catalogue with add, edit and delete.
class TFrmClinicStyle : public QDialog {
    Q_OBJECT

public:
    explicit TFrmClinicStyle(Dm& dm, QWidget* parent = nullptr);

    RecordGrid* Grid() const { return m_grid; }

public slots:
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnCloseClick();

private:
    Dm& m_dm;
    RecordGrid* m_grid;
};

}  // namespace velmira
