#pragma once

#include <QDialog>
#include <QHash>

#include <functional>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace velmira {

class Dm;
class RecordGrid;

// "상품관리": the stock book. The supplier grid picks the current supplier
// (the same in every form opened from here); below it the supplier's
// details, its ledger ("입고 내역") and every store issue ("매장 출고").
class TFrmSangpumIO : public QDialog {
    Q_OBJECT

public:
    explicit TFrmSangpumIO(Dm& dm, QWidget* parent = nullptr);

    // What the stock-in form's " 바코드 인쇄" and this screen's "출력" open:
    // the label sheet and the choice of stock reports unless set otherwise.
    void SetOpenBarcodeLabels(std::function<void()> open) { m_openBarcodeLabels = std::move(open); }
    void SetOpenStockReports(std::function<void()> open) { m_openStockReports = std::move(open); }

    RecordGrid* SupplierGrid() const { return m_suppliers; }
    RecordGrid* LedgerGrid() const { return m_ledger; }
    RecordGrid* IssueGrid() const { return m_issues; }
    QTabWidget* Tabs() const { return m_tabs; }
    QWidget* LowerPanel() const { return m_lower; }
    QPushButton* Button(const QString& caption) const { return m_buttons.value(caption); }
    // The detail fields by caption: "상 호", "대표", "전화번호", "팩스번호",
    // "이동전화", "담당자", "결제잔액".
    QLineEdit* Detail(const QString& caption) const { return m_details.value(caption); }

public slots:
    void btnRegistryClick();
    void btnIpgoClick();
    void btnOutClick();
    void btnPrintClick();
    void btnPayClick();
    void btnQuitClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SupplierRowChanged();
    void CurrentSupplierChanged(int code);
    void ShowSupplier();

    Dm& m_dm;
    std::function<void()> m_openBarcodeLabels;
    std::function<void()> m_openStockReports;
    RecordGrid* m_suppliers;
    RecordGrid* m_ledger;
    RecordGrid* m_issues;
    QTabWidget* m_tabs;
    QWidget* m_lower;
    int m_ledgerOf = -1;  // the supplier whose ledger the grid shows
    QHash<QString, QPushButton*> m_buttons;
    QHash<QString, QLineEdit*> m_details;
};

}  // namespace velmira
