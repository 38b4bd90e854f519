/*
 * Extends the payment form into a deposit form by adding a staff member and an incentive. The base
 * class still runs the checks and the closing; this class supplies only the extra fields through
 * CollectExtra() and sends the finished input to PostDeposit() instead of PostPayment().
 */
#include "ui/visits/TFrmPreInPay.h"

#include "core/staff/StaffNames.h"
#include "ui/common/DateEdit.h"
#include "ui/common/FormKeys.h"
#include "ui/common/NumberEdit.h"

#include <QComboBox>
#include <QFormLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmPreInPay::TFrmPreInPay(Dm& dm, qint64 customerNo, QWidget* parent)
    : TFrmInPay(dm, customerNo, Mode::Deposit, parent), m_staff(new QComboBox(this)), m_incentive(new NumberEdit(this))
{
    // The blank first entry is the initial choice, so a deposit names no staff member unless one
    // is picked.
    m_staff->addItems(QStringList{QString()} + StaffNames(dm));
    m_incentive->SetCaption(u"인센티브"_s);
    m_incentive->SetWholeNumbers(true);
    m_fields->addRow(u"담당자"_s, m_staff);
    m_fields->addRow(u"인센티브"_s, m_incentive);
    // The staff fields come last in the Enter order, before the buttons.
    setTabOrder(BonusEdit(), m_staff);
    setTabOrder(m_staff, m_incentive);
    new FormKeys(this);
    PayDateEdit()->setFocus();
}

bool TFrmPreInPay::CollectExtra(PaymentInput& input)
{
    Won incentive;
    // WholeWon() has already shown the message by now; returning false makes the base accept()
    // stop before Post().
    if (!WholeWon(m_incentive, &incentive))
        return false;
    input.staff = m_staff->currentText();
    input.incentive = Points(double(incentive.Value()));
    return true;
}

VisitResult TFrmPreInPay::Post(const PaymentInput& input)
{
    return PaymentPosting::PostDeposit(m_dm, m_customerNo, input);
}

}  // namespace velmira
