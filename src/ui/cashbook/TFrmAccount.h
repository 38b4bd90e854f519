#pragma once

#include <QDialog>
#include <QHash>

class QLabel;
class QProgressBar;
class QPushButton;

namespace velmira {

class AmountDelegate;
class DateEdit;
class Dm;
class RecordGrid;

// "금전출납부": the cash-book lines of a period with the period's totals.
// The view is read again on "열기", when the second date changes, whenever
// the window becomes active and after every change made from here. In the
// grid Insert adds a line, Enter edits it, Delete deletes it and Esc closes.
class TFrmAccount : public QDialog {
    Q_OBJECT

public:
    // The period starts as today to today.
    explicit TFrmAccount(Dm& dm, QWidget* parent = nullptr);

    DateEdit* Date1() const { return m_date1; }
    DateEdit* Date2() const { return m_date2; }
    RecordGrid* Grid() const { return m_grid; }
    QPushButton* Button(const QString& caption) const { return m_buttons.value(caption); }
    QLabel* IncomeLabel() const { return m_income; }
    QLabel* ExpenseLabel() const { return m_expense; }
    QLabel* DifferenceLabel() const { return m_difference; }
    QWidget* ProgressPanel() const { return m_progressPanel; }
    QProgressBar* ProgressBar() const { return m_progressBar; }

    // Reads the period's lines and totals again, keeping the current line.
    void CashBookView();

    void btnOpenClick();
    void btnGaejungClick();
    void btnCalcClick();
    void btnPrintClick();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnRebuildClick();
    void btnCloseClick();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The grid's line, or 0 when it has none.
    qint64 CurrentNo() const;
    void ShowTotals(const QString& first, const QString& last);

    Dm& m_dm;
    DateEdit* m_date1;
    DateEdit* m_date2;
    RecordGrid* m_grid;
    AmountDelegate* m_amounts;
    QHash<QString, QPushButton*> m_buttons;
    QLabel* m_income;
    QLabel* m_expense;
    QLabel* m_difference;
    QWidget* m_progressPanel;
    QProgressBar* m_progressBar;
};

}  // namespace velmira
