#pragma once

#include <QDialog>

class QLineEdit;

namespace velmira {

class DateEdit;
class Dm;

// "거래처 결제": a payment to a supplier. Nothing is written before "적용",
// which books the payment row and lowers the balance in one step; "취소"
// or closing the dialog leaves everything as it was.
class TFrmCompanyOutpay : public QDialog {
    Q_OBJECT

public:
    TFrmCompanyOutpay(Dm& dm, int supplierCode, QWidget* parent = nullptr);

    QLineEdit* SupplierEdit() const { return m_supplier; }
    DateEdit* DateField() const { return m_date; }
    QLineEdit* AmountEdit() const { return m_amount; }

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Dm& m_dm;
    int m_supplierCode;
    QLineEdit* m_supplier;
    DateEdit* m_date;
    QLineEdit* m_amount;
};

}  // namespace velmira
