#pragma once

#include <QDialog>

class QDateEdit;
class QRadioButton;

namespace velmira {

class Dm;

// "근태 보고서 출력": one of the three attendance reports for the month or
// day of a reference date, shown in the print preview.
class TFrmInoutChkPrnSelect : public QDialog {
    Q_OBJECT

public:
    enum class Choice { Day, Person, Month };

    // staffName: the member selected on the attendance screen, offered as
    // the name of the personal book.
    TFrmInoutChkPrnSelect(Dm& dm, const QString& staffName, QWidget* parent = nullptr);

    static QString NoRowsText();

    QRadioButton* ChoiceButton(Choice choice) const;
    QDateEdit* ReferenceDate() const { return m_date; }

public slots:
    void btnPrintClick();
    void btnCloseClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Choice Chosen() const;

    Dm& m_dm;
    QString m_staffName;
    QRadioButton* m_choices[3];
    QDateEdit* m_date;
};

}  // namespace velmira
