/*
 * Takes a payment from a customer and serves as the base of the deposit form. The protected
 * constructor builds the fields both forms share; accept() checks them one by one, stops at the
 * first problem with the focus on or near it, and only then posts. Two virtual steps let a derived
 * form change the outcome: CollectExtra() adds its own input before posting, and Post() decides
 * what is written. An AppError from posting keeps the dialog open, and m_result is set only when
 * Post() returns.
 */
#include "ui/visits/TFrmInPay.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/customers/CustomerStore.h"
#include "core/db/Schema.h"
#include "ui/common/ApplyCancelLayout.h"
#include "ui/common/DateEdit.h"
#include "ui/common/FormKeys.h"
#include "ui/common/NumberEdit.h"
#include "ui/common/Prompter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace velmira {

using namespace Qt::StringLiterals;

// The key handling and first focus are set here and not in the shared constructor, because a
// derived form still has rows to add after that one returns and does both itself.
TFrmInPay::TFrmInPay(Dm& dm, qint64 customerNo, QWidget* parent) : TFrmInPay(dm, customerNo, Mode::Payment, parent)
{
    new FormKeys(this);
    m_date->setFocus();
}

TFrmInPay::TFrmInPay(Dm& dm, qint64 customerNo, Mode mode, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_customerNo(customerNo),
      m_fields(new QFormLayout),
      m_gono(new QLineEdit(this)),
      m_name(new QLineEdit(this)),
      m_date(new DateEdit(this)),
      m_description(new QLineEdit(this)),
      m_amount(new NumberEdit(this)),
      m_kind(new QComboBox(this)),
      m_bonus(new NumberEdit(this))
{
    setWindowTitle(mode == Mode::Deposit ? u"정액 등록"_s : u"미수금 입금처리"_s);
    // A customer that cannot be found yields an empty record, so the form still opens, with number
    // and name blank.
    const Customer customer = CustomerStore::Load(dm, customerNo).value_or(Customer{});
    for (QLineEdit* shown : {m_gono, m_name}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    m_gono->setText(customer.gono);
    m_name->setText(customer.name);
    m_date->SetCaption(u"입 금 일"_s);
    m_date->SetDate(Clock::Today());
    m_description->setMaxLength(Schema::Require(u"Sales"_s).Field(u"SangpumName"_s)->size);
    m_amount->SetCaption(u"입금액"_s);
    m_bonus->SetCaption(u"적립금"_s);
    for (NumberEdit* amount : {m_amount, m_bonus})
        amount->SetWholeNumbers(true);
    // Typing is allowed, so a kind can be missing or wrong; "적용" says so.
    m_kind->setEditable(true);
    m_kind->addItems({u"현금"_s, u"카드"_s});
    m_kind->setCurrentIndex(0);

    m_fields->addRow(u"고객번호"_s, m_gono);
    m_fields->addRow(u"고객성명"_s, m_name);
    m_fields->addRow(u"입 금 일"_s, m_date);
    m_fields->addRow(u"내    용"_s, m_description);
    m_fields->addRow(u"입금액"_s, m_amount);
    m_fields->addRow(u"입금구분"_s, m_kind);
    m_fields->addRow(u"적립금"_s, m_bonus);

    ApplyCancelLayout::Install(this, m_fields);
}

// Succeeds only if the field accepts its own text and that text also parses as Won. On failure
// *won is left untouched and the field is focused with its text selected, ready to be retyped.
bool TFrmInPay::WholeWon(NumberEdit* edit, Won* won)
{
    double checked = 0;
    std::optional<Won> parsed;
    if (edit->Value(&checked))
        parsed = Won::Parse(edit->text());
    if (!parsed) {
        Prompter::Current().Warning(edit->ErrorText(), this);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return false;
    }
    *won = *parsed;
    return true;
}

bool TFrmInPay::CollectExtra(PaymentInput&)
{
    return true;
}

VisitResult TFrmInPay::Post(const PaymentInput& input)
{
    return PaymentPosting::PostPayment(m_dm, m_customerNo, input);
}

void TFrmInPay::accept()
{
    PaymentInput input;
    // Trimming comes before the check, so a typed "현금 " with a trailing space counts as "현금", and
    // the trimmed text is what gets posted.
    input.kind = m_kind->currentText().trimmed();
    if (!PaymentPosting::IsPaymentKind(input.kind)) {
        Prompter::Current().Warning(u"입금구분을 선택하세요"_s, this);
        m_kind->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_date->IsEmpty()) {
        Prompter::Current().Warning(u"%1: 날짜를 입력하세요"_s.arg(m_date->Caption()), this);
        m_date->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!DateEdit::CheckAll(this))
        return;
    Won bonus;
    // The second check is skipped when the first fails, so the user gets one message at a time,
    // the amount before the bonus.
    if (!WholeWon(m_amount, &input.amount) || !WholeWon(m_bonus, &bonus))
        return;
    input.date = m_date->DateText();
    input.description = m_description->text();
    // The bonus is read as whole won and carried over one to one: 500 typed becomes 500 points.
    input.bonus = Points(double(bonus.Value()));
    if (!CollectExtra(input))
        return;
    try {
        m_result = Post(input);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        return;
    }
    QDialog::accept();
}

}  // namespace velmira
