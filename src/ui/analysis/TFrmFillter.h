#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace velmira {

// "조건지정 [ caption ]": the two bounds of a range condition on one column,
// the lower pre-filled with the current cell's text. Enter and Down move to
// the next field, Up to the previous one; "적용" accepts, "취소" rejects.
// The texts come back as typed: what they mean depends on the column and is
// decided by the caller.
class TFrmFillter : public QDialog {
    Q_OBJECT

public:
    TFrmFillter(const QString& columnCaption, const QString& lowText, QWidget* parent = nullptr);

    QString LowText() const;
    QString HighText() const;

    QLineEdit* LowEdit() const { return m_low; }
    QLineEdit* HighEdit() const { return m_high; }
    QPushButton* ApplyButton() const { return m_apply; }
    QPushButton* CancelButton() const { return m_cancel; }

private:
    QLineEdit* m_low;
    QLineEdit* m_high;
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace velmira
