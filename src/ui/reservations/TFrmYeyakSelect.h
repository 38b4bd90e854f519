#pragma once

#include "core/reservations/ReservationPicker.h"

#include <QDialog>

#include <optional>
#include <vector>

class QTableView;

namespace velmira {

class Dm;
class TextTableModel;

// "고객 선택": the customers whose name contains the typed text, and under
// them the current customer's open packages. A double-click (or Enter) in
// either grid takes the customer with their current package and closes.
class TFrmYeyakSelect : public QDialog {
    Q_OBJECT

public:
    TFrmYeyakSelect(Dm& dm, const QString& nameText, QWidget* parent = nullptr);

    QTableView* CustomerGrid() const { return m_customerGrid; }
    QTableView* PackageGrid() const { return m_packageGrid; }

    // Copies what was taken into the reservation (nothing when the picker
    // was closed without a choice).
    void TakeInto(Reservation& reservation) const;

    void GridDblClick();

private:
    void CustomerChanged();

    Dm& m_dm;
    std::vector<PickerCustomer> m_customers;
    std::vector<PickerPackage> m_packages;
    TextTableModel* m_customerModel;
    TextTableModel* m_packageModel;
    QTableView* m_customerGrid;
    QTableView* m_packageGrid;
    std::optional<PickerCustomer> m_takenCustomer;
    std::optional<PickerPackage> m_takenPackage;
};

}  // namespace velmira
