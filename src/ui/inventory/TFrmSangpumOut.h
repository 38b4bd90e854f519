#pragma once

#include <QDialog>
#include <QHash>

class QLineEdit;
class QPushButton;

namespace velmira {

class DateEdit;
class Dm;
class NumberEdit;
class ProductSearchPanel;
class RecordGrid;

// "상품출고": products issued to the shop floor ("상품 출고") or brought back
// to stock ("상품 환입"). Lines wait in SangpumOutTmp until they are booked
// or "출고 취소" drops them; closed by the close box, the list stays.
class TFrmSangpumOut : public QDialog {
    Q_OBJECT

public:
    explicit TFrmSangpumOut(Dm& dm, QWidget* parent = nullptr);

    RecordGrid* ProductGrid() const { return m_products; }
    RecordGrid* LineGrid() const { return m_lines; }
    ProductSearchPanel* Search() const { return m_search; }
    DateEdit* DateField() const { return m_date; }
    NumberEdit* SuEdit() const { return m_su; }
    QPushButton* Button(const QString& caption) const { return m_buttons.value(caption); }

public slots:
    void btnInputClick();
    void btnDeleteClick();
    void btnEditSuClick();
    void FlatSpeedButton1Click();
    void FlatSpeedButton2Click();
    void FlatSpeedButton3Click();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* AddButton(const QString& caption);
    void AddLine(int productCode);
    void ShowCurrentSu();
    void Process(bool issue);

    Dm& m_dm;
    RecordGrid* m_products;
    RecordGrid* m_lines;
    ProductSearchPanel* m_search;
    DateEdit* m_date;
    NumberEdit* m_su;
    qint64 m_editing = 0;  // the line whose quantity the field holds
    QHash<QString, QPushButton*> m_buttons;
};

}  // namespace velmira
