#pragma once

#include <QDialog>
#include <QHash>

#include <functional>

class QLineEdit;
class QPushButton;

namespace velmira {

class DateEdit;
class Dm;
class ProductSearchPanel;
class RecordGrid;
class WonEdit;

// "상품입고": stock-in and returns to the current supplier. Lines wait in the
// working list (SangpumInTmp) until "상품 입고 처리" or "상품 반품 처리" books
// them or "입 고  취 소" drops them; closed by the close box, the list stays
// for the next time, also across a restart.
class TFrmSangpumipgo : public QDialog {
    Q_OBJECT

public:
    // openBarcodeLabels: what " 바코드 인쇄" opens for a list with lines
    // (nothing when unset).
    TFrmSangpumipgo(Dm& dm, std::function<void()> openBarcodeLabels = {}, QWidget* parent = nullptr);

    RecordGrid* ProductGrid() const { return m_products; }
    RecordGrid* LineGrid() const { return m_lines; }
    ProductSearchPanel* Search() const { return m_search; }
    QLineEdit* FindEdit() const;
    QLineEdit* SupplierEdit() const { return m_supplier; }
    DateEdit* DateField() const { return m_date; }
    WonEdit* TotalEdit() const { return m_total; }
    QLineEdit* SuEdit() const { return m_suEdit; }
    QPushButton* Button(const QString& caption) const { return m_buttons.value(caption); }
    int Su() const { return m_su; }

    // The scanner's key buffer of the product grid (kept while the program runs).
    static QString& ScanBuffer();

public slots:
    void btnInputClick();
    void btnDeleteClick();
    void btn_OkClick();
    void btnOkClick();
    void btnBanpumClick();
    void FlatSpeedButton14Click();
    void FlatSpeedButton15Click();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* AddButton(const QString& caption, QWidget* parent);
    void AddLine(int productCode);
    void RecalcTotal();
    void SetSu(int su);
    void Process(bool stockIn);

    Dm& m_dm;
    std::function<void()> m_openBarcodeLabels;
    RecordGrid* m_products;
    RecordGrid* m_lines;
    ProductSearchPanel* m_search;
    QLineEdit* m_supplier;
    DateEdit* m_date;
    WonEdit* m_total;
    QLineEdit* m_suEdit;
    int m_su = 0;
    QHash<QString, QPushButton*> m_buttons;
};

}  // namespace velmira
