#pragma once

#include "core/inventory/StockSearchSetting.h"

#include <QGroupBox>

#include <functional>

class QLineEdit;
class QRadioButton;

namespace velmira {

class Dm;
class RecordGrid;

// The product search of the stock entry forms: the radio group "검색 조건"
// ("바코드 사용" / "상품명 사용") and the text field edtFind, working on the
// form's product grid. By name, typing moves the grid to the nearest name
// and Enter goes to the grid; by barcode, Enter adds the product with
// exactly that barcode or says there is none.
class ProductSearchPanel : public QGroupBox {
    Q_OBJECT

public:
    using AddProduct = std::function<void(int code)>;

    ProductSearchPanel(Dm& dm, RecordGrid* products, AddProduct add, QWidget* parent = nullptr);

    QLineEdit* FindEdit() const { return m_find; }
    QRadioButton* ByBarcodeRadio() const { return m_byBarcode; }
    QRadioButton* ByNameRadio() const { return m_byName; }

    StockSearchSetting::Mode Mode() const;
    // Checks the radio button; the grid's order follows.
    void SetMode(StockSearchSetting::Mode mode);
    // Adds the product with exactly this barcode; otherwise shows
    // "등록된 상품이 없습니다." and adds nothing.
    void AddByBarcode(const QString& barcode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ModeChanged();
    void FindEdited(const QString& text);
    void FindEnter();

    Dm& m_dm;
    RecordGrid* m_products;
    AddProduct m_add;
    QLineEdit* m_find;
    QRadioButton* m_byBarcode;
    QRadioButton* m_byName;
};

}  // namespace velmira
