#pragma once

#include "ui/visits/TFrmInPay.h"

namespace velmira {

// "정액 등록": a stored-value deposit. The payment form's fields with the
// staff member and their incentive; the same rule that nothing is written
// before "적용".
class TFrmPreInPay : public TFrmInPay {
    Q_OBJECT

public:
    TFrmPreInPay(Dm& dm, qint64 customerNo, QWidget* parent = nullptr);

    QComboBox* StaffBox() const { return m_staff; }
    NumberEdit* IncentiveEdit() const { return m_incentive; }

protected:
    bool CollectExtra(PaymentInput& input) override;
    VisitResult Post(const PaymentInput& input) override;

private:
    QComboBox* m_staff;
    NumberEdit* m_incentive;
};

}  // namespace velmira
