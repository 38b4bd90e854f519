#pragma once

#include "core/cashbook/CashBookReports.h"

#include <QDialog>

class QRadioButton;

namespace velmira {

class DateEdit;
class Dm;

// "인쇄": one of the three cash-book reports of a period, shown in the
// print preview.
class TFrmAccountPrint : public QDialog {
    Q_OBJECT

public:
    // first, last: the cash book's period, "YYYY-MM-DD" (blank when not set).
    TFrmAccountPrint(Dm& dm, const QString& first, const QString& last, QWidget* parent = nullptr);

    DateEdit* FromDate() const { return m_from; }
    DateEdit* ToDate() const { return m_to; }
    QRadioButton* Choice(CashBookReports::Kind kind) const;

    void btnPrintClick();
    void btnCloseClick();

private:
    Dm& m_dm;
    DateEdit* m_from;
    DateEdit* m_to;
    QRadioButton* m_cashBook;
    QRadioButton* m_totals;
    QRadioButton* m_ledger;
};

}  // namespace velmira
