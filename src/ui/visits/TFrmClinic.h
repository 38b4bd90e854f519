#pragma once

#include "core/inventory/Product.h"
#include "core/visits/SettleMode.h"
#include "core/visits/VisitResult.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velmira {

class DateEdit;
class Dm;
class RecordGrid;

// "크리닉 / 상품판매": one visit of one customer. Treatments come from the
// catalogue, package uses from the customer's packages and products from
// the product list or a barcode; the lines wait in the working tables until
// one of "현금", "카드", "외상", "적립금" settles them all at once. Closing
// without a settlement ("취소", Esc, the title bar) discards the lines and
// gives every package use back.
class TFrmClinic : public QDialog {
    Q_OBJECT

public:
    TFrmClinic(Dm& dm, qint64 customerNo, QWidget* parent = nullptr);

    // What the visit left: visitPosted stays false unless it was settled.
    const VisitResult& Result() const { return m_result; }

    DateEdit* Vdate() const { return m_vdate; }
    RecordGrid* CatalogueGrid() const { return m_catalogue; }
    RecordGrid* PackageGrid() const { return m_packages; }
    RecordGrid* ProductGrid() const { return m_products; }
    RecordGrid* TreatmentLineGrid() const { return m_treatmentLines; }
    RecordGrid* ProductLineGrid() const { return m_productLines; }
    QLineEdit* FindEdit() const { return m_find; }
    QRadioButton* ByNameRadio() const { return m_byName; }
    QRadioButton* ByBarcodeRadio() const { return m_byBarcode; }
    // The read-only total boxes by name: "dspTotal", "dspClinic", "dspSales",
    // "dspInpay", "dspPreInpay".
    QLineEdit* TotalBox(const QString& name) const { return m_totals.value(name); }
    QPushButton* Button(const QString& caption) const { return m_buttons.value(caption); }
    // Whose visit it is: number, name and stored value as shown.
    QString CustomerText() const;

    void AddTreatmentLine();
    void AddPackageLine();
    void AddProductLine();
    void RemoveTreatmentLine();
    void RemoveProductLine();
    void SettleVisit(SettleMode mode);
    void RecalcTotals();

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* AddButton(const QString& caption);
    void edtFindChange(const QString& text);
    void edtFindEnter();
    void AddProduct(const Product& product);
    void SetButtonsEnabled(bool enabled);

    Dm& m_dm;
    qint64 m_customerNo;
    QString m_gono;
    QString m_openMessage;
    bool m_openFailed = false;
    bool m_shown = false;
    bool m_closing = false;
    VisitResult m_result;

    QLabel* m_customer;
    RecordGrid* m_catalogue;
    RecordGrid* m_packages;
    RecordGrid* m_products;
    RecordGrid* m_treatmentLines;
    RecordGrid* m_productLines;
    QLineEdit* m_find;
    QRadioButton* m_byName;
    QRadioButton* m_byBarcode;
    DateEdit* m_vdate;
    QHash<QString, QLineEdit*> m_totals;
    QHash<QString, QPushButton*> m_buttons;
};

}  // namespace velmira
