#pragma once

#include "core/inventory/Product.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace velmira {

class Dm;
class NumberEdit;
class WonEdit;

// "상품등록" / "상품수정": one product. Leaving an empty "바코드" offers the
// shop's own EAN-13 barcode. "적용" checks the numbers and writes the
// product; "취소" writes nothing.
class TFrmSangpumInput : public QDialog {
    Q_OBJECT

public:
    // isNew: a product from ProductRegister::NewEntry, added on "적용".
    TFrmSangpumInput(Dm& dm, const Product& entry, bool isNew, QWidget* parent = nullptr);

    const Product& Entry() const { return m_entry; }

    QLineEdit* CodeEdit() const { return m_code; }
    QLineEdit* NameEdit() const { return m_name; }
    QLineEdit* BarcodeEdit() const { return m_barcode; }
    WonEdit* LastInPayEdit() const { return m_lastInPay; }
    WonEdit* OutPayEdit() const { return m_outPay; }
    NumberEdit* JaegoEdit() const { return m_jaego; }
    NumberEdit* JukjungEdit() const { return m_jukjung; }
    QComboBox* PrnStatusCombo() const { return m_prnStatus; }

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BarcodeExit();

    Dm& m_dm;
    Product m_entry;
    bool m_isNew;
    bool m_asking = false;
    QLineEdit* m_code;
    QLineEdit* m_name;
    QLineEdit* m_barcode;
    WonEdit* m_lastInPay;
    WonEdit* m_outPay;
    NumberEdit* m_jaego;
    NumberEdit* m_jukjung;
    QComboBox* m_prnStatus;
};

}  // namespace velmira
