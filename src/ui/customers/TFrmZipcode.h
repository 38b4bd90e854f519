#pragma once

#include <QDialog>

namespace velmira {

class Dm;
class RecordGrid;

// "우편번호 ": the zip-code book, corrected by hand.
class TFrmZipcode : public QDialog {
    Q_OBJECT

public:
    explicit TFrmZipcode(Dm& dm, QWidget* parent = nullptr);

    RecordGrid* Grid() const { return m_grid; }

    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnSearchClick();

private:
    void ShowByDong();

    Dm& m_dm;
    RecordGrid* m_grid;
};

}  // namespace velmira
