#pragma once

#include <QDialog>

class QPushButton;

namespace velmira {

class Dm;
class RecordGrid;
struct OperatorEntry;

// The operator list ("관리자"): add, edit and delete operators under the
// rules of the operator logged in.
class TFrmUserList : public QDialog {
    Q_OBJECT

public:
    explicit TFrmUserList(Dm& dm, QWidget* parent = nullptr);

    RecordGrid* Grid() const { return m_grid; }

public slots:
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnCloseClick();

private:
    OperatorEntry Selected() const;
    void OpenInput(const OperatorEntry& entry, bool nameLocked, bool levelLocked);

    Dm& m_dm;
    RecordGrid* m_grid;
};

}  // namespace velmira
