/*
 * Edits one cash-book line held in m_line. ShowLine copies the line into the fields, eventFilter
 * moves the user through them by keyboard, and SaveLine builds a new CashLine from m_line and the
 * fields and passes it to CashBook. The account code and its name take another path: text typed in
 * the code field only moves the code grid, and TakeCode copies the grid's current row into m_line.
 * A failed save leaves the form open with what was entered.
 */
#include "ui/cashbook/TFrmAccountInPut.h"

#include "core/cashbook/AccountCode.h"
#include "core/cashbook/AccountCodes.h"
#include "core/cashbook/CashBook.h"
#include "core/common/AppError.h"
#include "ui/common/DateEdit.h"
#include "ui/common/FormKeys.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/WonEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

// Only a reference to dm is kept, so dm has to outlive the form.
TFrmAccountInPut::TFrmAccountInPut(Dm& dm, const CashLine& line, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_line(line),
      m_date(new DateEdit(this)),
      m_code(new QLineEdit(this)),
      m_name(new QLineEdit(this)),
      m_text(new QLineEdit(this)),
      m_inpay(new WonEdit(this)),
      m_outpay(new WonEdit(this)),
      m_continue(new QPushButton(u"계속F8"_s, this)),
      m_save(new QPushButton(u"저장F9"_s, this)),
      m_cancel(new QPushButton(u"취소"_s, this)),
      m_codes(new RecordGrid(dm, this))
{
    setObjectName(u"FrmAccountInPut"_s);
    setWindowTitle(u"출납"_s);
    m_date->SetCaption(u"월  일"_s);
    m_code->setMaxLength(4);
    // The name comes with the code; it is shown, not typed.
    m_name->setReadOnly(true);
    m_name->setFocusPolicy(Qt::NoFocus);
    m_text->setMaxLength(30);
    m_inpay->SetCaption(u"수입금액"_s);
    m_outpay->SetCaption(u"지출금액"_s);
    m_codes->SetSource(AccountCodes::FindByCode());
    m_codes->setMinimumWidth(300);

    auto* fields = new QFormLayout;
    fields->addRow(u"월  일"_s, m_date);
    fields->addRow(u"계정코드"_s, m_code);
    fields->addRow(u"계정명"_s, m_name);
    fields->addRow(u"내    용"_s, m_text);
    fields->addRow(u"수입금액"_s, m_inpay);
    fields->addRow(u"지출금액"_s, m_outpay);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_continue);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addStretch();
    left->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(m_codes, 1);
    resize(760, 360);

    // The name field is left out of the chain, as it takes no focus.
    setTabOrder(m_date, m_code);
    setTabOrder(m_code, m_text);
    setTabOrder(m_text, m_inpay);
    setTabOrder(m_inpay, m_outpay);
    setTabOrder(m_outpay, m_continue);
    setTabOrder(m_continue, m_save);
    setTabOrder(m_save, m_cancel);
    setTabOrder(m_cancel, m_codes);

    connect(m_continue, &QPushButton::clicked, this, &TFrmAccountInPut::btnContinueClick);
    connect(m_save, &QPushButton::clicked, this, &TFrmAccountInPut::btnSaveClick);
    connect(m_cancel, &QPushButton::clicked, this, &TFrmAccountInPut::btnCancelClick);
    connect(m_code, &QLineEdit::textEdited, this, &TFrmAccountInPut::FindTypedCode);
    // The signal's index argument is dropped; TakeCode reads the grid's current row instead.
    connect(m_codes, &QAbstractItemView::doubleClicked, this, &TFrmAccountInPut::TakeCode);

    (new FormKeys(this))
        ->Bind(Qt::Key_F8, [this] { btnContinueClick(); })
        .Bind(Qt::Key_F9, [this] { btnSaveClick(); })
        .OnEnter(m_codes, [this] { TakeCode(); });
    // Installed after FormKeys, so these fields' own paths come first.
    for (QWidget* w : std::initializer_list<QWidget*>{m_code, m_text, m_inpay, m_outpay})
        w->installEventFilter(this);

    ShowLine(line);
    // setText does not emit textEdited, so ShowLine alone would leave the grid off the line's
    // code. LeaveText reads the kind from that row, so the grid has to be placed here.
    FindTypedCode(line.gaejungCode);
    m_code->setFocus();
}

// Replaces m_line as a whole, its no included, so the next SaveLine writes this line and not the
// one shown before.
void TFrmAccountInPut::ShowLine(const CashLine& line)
{
    m_line = line;
    m_date->SetDateText(line.gDate);
    m_code->setText(line.gaejungCode);
    m_name->setText(line.gaejungName);
    m_text->setText(line.inOutText);
    m_inpay->SetValue(line.inpay);
    m_outpay->SetValue(line.outpay);
}

// When no code lies at or after the typed text, the grid stays on its row. The grid is keyed by
// the record's no, not by the code text, hence the lookup first. An error is shown and typing can
// go on.
void TFrmAccountInPut::FindTypedCode(const QString& typed)
{
    try {
        if (const std::optional<AccountCode> code = AccountCodes::NearestAtOrAfter(m_dm, typed))
            m_codes->SelectKey(code->no);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

// What counts is the grid's row, not the typed text, which is overwritten with the full code. With
// no row to take, m_line keeps the code it had and the focus still moves on.
void TFrmAccountInPut::TakeCode()
{
    if (!m_codes->IsEmpty() && m_codes->CurrentRow() >= 0) {
        m_line.gaejungCode = m_codes->CurrentValue(u"GaejungCode"_s).toString();
        m_line.gaejungName = m_codes->CurrentValue(u"GaejungName"_s).toString();
        m_code->setText(m_line.gaejungCode);
        m_name->setText(m_line.gaejungName);
    }
    m_text->setFocus(Qt::TabFocusReason);
}

// The kind comes from the grid's current row. If it is neither expense nor income, the focus stays
// in the text field.
void TFrmAccountInPut::LeaveText()
{
    const QString kind = m_codes->CurrentValue(u"InorOut"_s).toString();
    if (kind == AccountCode::Expense)
        m_outpay->setFocus(Qt::TabFocusReason);
    else if (kind == AccountCode::Income)
        m_inpay->setFocus(Qt::TabFocusReason);
}

// Tests whether the field holds a readable amount, not whether it is above zero: 0 passes. On
// failure the text is selected so that typing replaces it.
bool TFrmAccountInPut::CheckAmount(WonEdit* amount)
{
    if (amount->Value())
        return true;
    Prompter::Current().Warning(amount->ErrorText(), this);
    amount->setFocus(Qt::OtherFocusReason);
    amount->selectAll();
    return false;
}

// Skips the other amount: Enter in the income field goes straight to the button, while Tab still
// stops at the expense field. SaveLine checks both amounts again.
void TFrmAccountInPut::LeaveAmount(WonEdit* amount)
{
    if (CheckAmount(amount))
        m_continue->setFocus(Qt::TabFocusReason);
}

// Returning true ends the key's handling here; returning false lets the later filters and the
// field itself have it.
bool TFrmAccountInPut::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the number pad arrives with KeypadModifier set, so that bit is masked out and the
    // key counts as plain. Shift, Ctrl or Alt combinations are passed on.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const bool forward = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Down;
    const bool back = key->key() == Qt::Key_Up;
    if (watched == m_code && forward) {
        TakeCode();
        return true;
    }
    if (watched == m_text && forward) {
        LeaveText();
        return true;
    }
    if (watched == m_text && back) {
        m_code->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    if ((watched == m_inpay || watched == m_outpay) && forward) {
        LeaveAmount(static_cast<WonEdit*>(watched));
        return true;
    }
    // Up goes back to the text from either amount, also from the expense field, and without
    // checking the amount.
    if ((watched == m_inpay || watched == m_outpay) && back) {
        m_text->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

// The checks run in order and stop at the first failure, so the user gets one message at a time.
bool TFrmAccountInPut::SaveLine()
{
    if (!DateEdit::CheckAll(this) || !CheckAmount(m_inpay) || !CheckAmount(m_outpay))
        return false;
    // Works on a copy, so a failed save leaves m_line as it was.
    CashLine line = m_line;
    line.gDate = m_date->DateText();
    line.inOutText = m_text->text();
    // The dereferences rely on the two CheckAmount calls above; an unreadable amount has no value
    // to read.
    line.inpay = *m_inpay->Value();
    line.outpay = *m_outpay->Value();
    try {
        CashBook::SaveCashLine(m_dm, line);
    } catch (const AppError& e) {
        Prompter::Current().Warning(e.message(), this);
        // The error is recognized by its text, so this works only while CashBook throws
        // DateMessage unchanged. Other errors leave the focus alone.
        if (e.message() == CashBook::DateMessage)
            m_date->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m_line = line;
    // Read after the save, because a new line goes in with no 0, which LastSavedNo uses for
    // nothing saved.
    m_lastSavedNo = line.no;
    return true;
}

// Goes on with a new line even when the form was opened to edit an existing one. Nothing here
// moves the code grid, so Enter in the code field without typing takes the grid's current code
// again.
void TFrmAccountInPut::btnContinueClick()
{
    if (!SaveLine())
        return;
    // The next line keeps the day: lines are mostly entered day by day.
    CashLine next = CashBook::NewLine();
    next.gDate = m_date->DateText();
    ShowLine(next);
    m_code->setFocus(Qt::OtherFocusReason);
}

void TFrmAccountInPut::btnSaveClick()
{
    if (SaveLine())
        accept();
}

// Lines already stored with the continue button stay stored. The caller then gets Rejected
// although LastSavedNo is not 0.
void TFrmAccountInPut::btnCancelClick()
{
    reject();
}

}  // namespace velmira
