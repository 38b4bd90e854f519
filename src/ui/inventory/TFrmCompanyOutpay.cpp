/*
 * Books a payment to one supplier, given by code. Each time the dialog is shown, the date goes
 * back to today and the amount gets the focus. The event filter keeps unwanted characters out
 * while typing, and accept() checks amount and date again before it calls StockProcessing. The
 * dialog closes as accepted only once the payment is booked; until then each failure leaves it
 * open with the input intact.
 */
#include "ui/inventory/TFrmCompanyOutpay.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/inventory/StockProcessing.h"
#include "core/inventory/SupplierRegister.h"
#include "ui/common/ApplyCancelLayout.h"
#include "ui/common/DateEdit.h"
#include "ui/common/FormKeys.h"
#include "ui/common/Prompter.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmCompanyOutpay::TFrmCompanyOutpay(Dm& dm, int supplierCode, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_supplierCode(supplierCode),
      m_supplier(new QLineEdit(this)),
      m_date(new DateEdit(this)),
      m_amount(new QLineEdit(this))
{
    setObjectName(u"FrmCompanyOutpay"_s);
    setWindowTitle(u"거래처 결제"_s);
    m_supplier->setReadOnly(true);
    m_supplier->setFocusPolicy(Qt::NoFocus);
    // An unknown code leaves the name blank; the payment itself uses m_supplierCode, not this
    // text.
    if (const auto supplier = SupplierRegister::FindByCode(dm, supplierCode))
        m_supplier->setText(supplier->sangho);
    m_date->SetCaption(u"결  제  일"_s);
    m_amount->setObjectName(u"SumPay"_s);
    m_amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_amount->setInputMethodHints(Qt::ImhDigitsOnly);
    m_amount->setText(u"0"_s);
    m_amount->installEventFilter(this);

    auto* fields = new QFormLayout;
    fields->addRow(u"거  래  처"_s, m_supplier);
    fields->addRow(u"결  제  일"_s, m_date);
    fields->addRow(u"결제 금액"_s, m_amount);
    ApplyCancelLayout::Install(this, fields);  // "적용" ends in accept(), "취소" in reject()
    new FormKeys(this);
}

void TFrmCompanyOutpay::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_date->SetDate(Clock::Today());
    m_amount->setFocus();
    // The amount is selected so that the first digit typed replaces the 0.
    m_amount->selectAll();
}

bool TFrmCompanyOutpay::eventFilter(QObject* watched, QEvent* event)
{
    // The amount takes the digits 0 to 9 and Backspace; other characters
    // are dropped (moving keys keep their meaning).
    if (watched == m_amount && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Arrow keys have no text, and Backspace and Enter give control characters, so they pass.
        // A 7 passes as a digit, while a minus sign or a point is swallowed.
        if (!text.isEmpty() && text.at(0).isPrint() && (text.at(0).unicode() < u'0' || text.at(0).unicode() > u'9'))
            return true;
    }
    if (watched == m_amount && event->type() == QEvent::InputMethod)
        return true;  // no composed (Korean) text in an amount
    return QDialog::eventFilter(watched, event);
}

void TFrmCompanyOutpay::BitBtn1Click()
{
    // Runs this class's accept(), so the checks and the booking apply here too.
    accept();
}

void TFrmCompanyOutpay::accept()
{
    const QString typed = m_amount->text().trimmed();
    const std::optional<Won> amount = Won::Parse(typed);
    // Pasted text doesn't go through the key filter, so the digits are checked again: "1,000" or
    // "-500" is refused whatever Parse() makes of it. An empty text passes this loop and is left
    // to Parse().
    bool digitsOnly = true;
    for (QChar c : typed)
        digitsOnly = digitsOnly && c.unicode() >= u'0' && c.unicode() <= u'9';
    if (!amount || !digitsOnly) {
        Prompter::Current().Warning(u"결제 금액에는 숫자만 입력할 수 있습니다."_s, this);
        m_amount->setFocus();
        return;
    }
    if (!m_date->Date().isValid()) {
        Prompter::Current().Warning(m_date->ErrorText(), this);
        m_date->setFocus();
        return;
    }
    try {
        StockProcessing::PaySupplier(m_dm, m_supplierCode, m_date->Date(), *amount);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        return;
    }
    QDialog::accept();
}

void TFrmCompanyOutpay::BitBtn2Click()
{
    reject();
}

}  // namespace velmira
