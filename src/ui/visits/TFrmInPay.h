#pragma once

#include "core/visits/PaymentPosting.h"
#include "core/visits/VisitResult.h"

#include <QDialog>

class QComboBox;
class QFormLayout;
class QLineEdit;

namespace velmira {

class DateEdit;
class Dm;
class NumberEdit;

// "미수금 입금처리": a payment of the customer's outstanding balance. The
// fields start as the workspace presets them (today, nothing paid, cash, no
// bonus); nothing is written before "적용", and every other way out ("취소",
// Esc, the title bar) leaves the customer as they were.
class TFrmInPay : public QDialog {
    Q_OBJECT

public:
    TFrmInPay(Dm& dm, qint64 customerNo, QWidget* parent = nullptr);

    // What the form wrote; visitPosted is false unless "적용" succeeded.
    const VisitResult& Result() const { return m_result; }

    QLineEdit* GonoEdit() const { return m_gono; }
    QLineEdit* NameEdit() const { return m_name; }
    DateEdit* PayDateEdit() const { return m_date; }
    QLineEdit* DescriptionEdit() const { return m_description; }
    NumberEdit* AmountEdit() const { return m_amount; }
    QComboBox* KindBox() const { return m_kind; }
    NumberEdit* BonusEdit() const { return m_bonus; }

public slots:
    // "적용": checks the kind, the date and the amounts, then posts.
    void accept() override;

protected:
    enum class Mode { Payment, Deposit };
    TFrmInPay(Dm& dm, qint64 customerNo, Mode mode, QWidget* parent);

    Dm& m_dm;
    qint64 m_customerNo;
    QFormLayout* m_fields;

    // The deposit form adds its staff fields here and posts its own way.
    virtual bool CollectExtra(PaymentInput& input);
    virtual VisitResult Post(const PaymentInput& input);
    // A typed amount in whole won; a message naming the field otherwise.
    bool WholeWon(NumberEdit* edit, Won* won);

private:
    VisitResult m_result;
    QLineEdit* m_gono;
    QLineEdit* m_name;
    DateEdit* m_date;
    QLineEdit* m_description;
    NumberEdit* m_amount;
    QComboBox* m_kind;
    NumberEdit* m_bonus;
};

}  // namespace velmira
