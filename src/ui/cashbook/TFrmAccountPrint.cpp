/*
 * Lets the user pick a report and a period, builds that report from the cash book and hands it to
 * the preview. The period is checked before anything is built. Printing does not close the dialog,
 * so several reports can be shown in turn, with the choice and dates kept between them.
 */
#include "ui/cashbook/TFrmAccountPrint.h"

#include "core/cashbook/CashBook.h"
#include "core/common/AppError.h"
#include "ui/common/DateEdit.h"
#include "ui/common/Prompter.h"
#include "ui/reports/ReportPreview.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmAccountPrint::TFrmAccountPrint(Dm& dm, const QString& first, const QString& last, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_from(new DateEdit(this)),
      m_to(new DateEdit(this)),
      m_cashBook(new QRadioButton(u"현금 출납부"_s, this)),
      m_totals(new QRadioButton(u"계정별 합계"_s, this)),
      m_ledger(new QRadioButton(u"계정별 원장"_s, this))
{
    setObjectName(u"FrmAccountPrint"_s);
    setWindowTitle(u"인쇄"_s);
    m_from->SetCaption(u"에서"_s);
    m_to->SetCaption(u"까지"_s);
    m_from->SetDateText(first);
    m_to->SetDateText(last);
    // One button is checked from the start, so there is a chosen report at each print.
    m_cashBook->setChecked(true);

    auto* choice = new QGroupBox(u"[출력물 선택]"_s, this);
    auto* choiceLayout = new QVBoxLayout(choice);
    // Adding the buttons to this layout makes the group box their parent. Radio buttons with the
    // same parent exclude each other, so they need no button group.
    for (QRadioButton* r : {m_cashBook, m_totals, m_ledger})
        choiceLayout->addWidget(r);
    auto* period = new QGroupBox(u"[기간 설정]"_s, this);
    auto* periodLayout = new QFormLayout(period);
    periodLayout->addRow(u"에서"_s, m_from);
    periodLayout->addRow(u"까지"_s, m_to);

    auto* print = new QPushButton(u"인쇄"_s, this);
    auto* close = new QPushButton(u"닫기"_s, this);
    // Makes this the button that Enter presses when the focused field does not use the key itself.
    print->setDefault(true);
    connect(print, &QPushButton::clicked, this, &TFrmAccountPrint::btnPrintClick);
    connect(close, &QPushButton::clicked, this, &TFrmAccountPrint::btnCloseClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choice);
    layout->addWidget(period);
    layout->addLayout(buttons);
}

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// later. The return after it serves values outside the enum.
QRadioButton* TFrmAccountPrint::Choice(CashBookReports::Kind kind) const
{
    switch (kind) {
        case CashBookReports::Kind::CashBook:
            return m_cashBook;
        case CashBookReports::Kind::AccountTotals:
            return m_totals;
        case CashBookReports::Kind::AccountLedger:
            return m_ledger;
    }
    return m_cashBook;
}

// A period that IsPeriod refuses ends in a warning, and the dialog stays open for correcting the
// dates.
void TFrmAccountPrint::btnPrintClick()
{
    const QString first = m_from->DateText();
    const QString last = m_to->DateText();
    if (!CashBook::IsPeriod(first, last)) {
        Prompter::Current().Warning(CashBook::PeriodMessage, this);
        return;
    }
    // The cash book is the fallback and is not tested itself. A fourth report would need its own
    // test here as well as a case in Choice.
    const CashBookReports::Kind kind = m_ledger->isChecked()   ? CashBookReports::Kind::AccountLedger
                                       : m_totals->isChecked() ? CashBookReports::Kind::AccountTotals
                                                               : CashBookReports::Kind::CashBook;
    try {
        // Build runs inside the try together with Show, so an AppError from either is reported
        // over this dialog.
        ReportPreview::Current().Show(CashBookReports::Build(m_dm, kind, first, last), this);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

// Closes with Accepted whether or not anything was printed, so the result tells the caller nothing
// about printing.
void TFrmAccountPrint::btnCloseClick()
{
    accept();
}

}  // namespace velmira
