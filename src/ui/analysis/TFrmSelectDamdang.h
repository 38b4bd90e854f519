#pragma once

#include <QDialog>

class QComboBox;

namespace velmira {

class Dm;

// "담당자 선택": the staff member whose incentives are listed. The drop-down
// is filled with the staff register's names each time the dialog shows; a
// typed name is taken as well. "적용" with an empty name counts as "취소",
// so an accepted dialog always has a name.
class TFrmSelectDamdang : public QDialog {
    Q_OBJECT

public:
    explicit TFrmSelectDamdang(Dm& dm, QWidget* parent = nullptr);

    // The chosen name, trimmed.
    QString StaffName() const;
    QComboBox* StaffBox() const { return m_staff; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Dm& m_dm;
    QComboBox* m_staff;
};

}  // namespace velmira
