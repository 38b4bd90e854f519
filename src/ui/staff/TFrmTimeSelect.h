#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace velmira {

class DateEdit;
class Dm;

// "시간 선택": the date and time of a forgotten clock-in or clock-out.
// "적         용" records it for the member and closes; a date or time that
// cannot be used is refused with its message and the dialog stays open.
// Closing it records nothing.
class TFrmTimeSelect : public QDialog {
    Q_OBJECT

public:
    enum class Missing { ClockIn, ClockOut };

    TFrmTimeSelect(Dm& dm, int staffCode, Missing missing, QWidget* parent = nullptr);

    DateEdit* DateField() const { return m_date; }
    QLineEdit* TimeField() const { return m_time; }
    QPushButton* ApplyButton() const { return m_apply; }

public slots:
    void BitBtn1Click();

private:
    Dm& m_dm;
    int m_staffCode;
    Missing m_missing;
    DateEdit* m_date;
    QLineEdit* m_time;
    QPushButton* m_apply;
};

}  // namespace velmira
