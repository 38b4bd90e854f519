#pragma once

#include "core/customers/CustomerSearch.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QTableView;

namespace velmira {

class CustomerSearchModel;
class Dm;

// "고객찾기": finds a customer by home phone, mobile phone, name or number.
// The found customer comes out of SelectedCustomer() (0 when none).
class TFrmGoFind : public QDialog {
    Q_OBJECT

public:
    explicit TFrmGoFind(Dm& dm, QWidget* parent = nullptr);

    qint64 SelectedCustomer() const { return m_selected; }

    QLineEdit* TextEdit() const { return m_text; }
    QTableView* ResultGrid() const { return m_grid; }
    CustomerSearch::Kind Kind() const;
    void SetKind(CustomerSearch::Kind kind);

    void btnFindClick();
    void btnSelectClick();

    void done(int result) override;

private:
    Dm& m_dm;
    QLineEdit* m_text;
    QButtonGroup* m_kinds;
    CustomerSearchModel* m_model;
    QTableView* m_grid;
    qint64 m_selected = 0;
};

}  // namespace velmira
