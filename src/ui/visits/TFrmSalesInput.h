#pragma once

#include "core/inventory/Product.h"
#include "core/visits/ProductLine.h"

#include <QDialog>

class QComboBox;

namespace velmira {

class Dm;
class WonEdit;

// "상품 판매": the kind and amount of one unit of a product. "적용" checks
// the amount (whole won), adds the line to gono's visit and closes; "취소",
// Esc or the title bar's close adds nothing.
class TFrmSalesInput : public QDialog {
    Q_OBJECT

public:
    TFrmSalesInput(Dm& dm, const QString& gono, const Product& product, QWidget* parent = nullptr);

    // The line as added (no == 0 until "적용" succeeded).
    const ProductLine& Line() const { return m_line; }

    QComboBox* GjongCombo() const { return m_gjong; }
    WonEdit* AmountEdit() const { return m_outPay; }

public slots:
    void accept() override;

private:
    Dm& m_dm;
    QString m_gono;
    Product m_product;
    ProductLine m_line;
    QComboBox* m_gjong;
    WonEdit* m_outPay;
};

}  // namespace velmira
