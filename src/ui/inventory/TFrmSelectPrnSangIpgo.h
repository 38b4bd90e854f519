#pragma once

#include <QDialog>

class QRadioButton;

namespace velmira {

class DateEdit;
class Dm;

// "출력 선택": the period (this month when the dialog opens) and which
// ledger report to print; "출력" shows it and closes the dialog. The
// by-supplier report covers every date, so the period does not apply to it.
class TFrmSelectPrnSangIpgo : public QDialog {
    Q_OBJECT

public:
    explicit TFrmSelectPrnSangIpgo(Dm& dm, QWidget* parent = nullptr);

    DateEdit* StartEdit() const { return m_start; }
    DateEdit* EndEdit() const { return m_end; }
    QRadioButton* PeriodChoice() const { return m_period; }
    QRadioButton* SupplierChoice() const { return m_supplier; }

    void FormActivate();
    void btnPrintClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Dm& m_dm;
    DateEdit* m_start;
    DateEdit* m_end;
    QRadioButton* m_period;
    QRadioButton* m_supplier;
};

}  // namespace velmira
