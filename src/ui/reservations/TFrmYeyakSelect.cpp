/*
 * Runs one customer search when the dialog is built and reloads the packages whenever the current
 * customer row changes. Each grid shows texts built from a vector, and a grid row number is used
 * directly as the index into that vector, so both must keep the same order. Choosing a row copies
 * the customer and package into optionals before the dialog closes. TakeInto() then passes those
 * copies to the reservation, and it can be called after the dialog has been accepted or rejected.
 */
#include "ui/reservations/TFrmYeyakSelect.h"

#include "core/common/AppError.h"
#include "core/reservations/Reservation.h"
#include "ui/common/GridColumns.h"
#include "ui/common/ListKeys.h"
#include "ui/common/Prompter.h"
#include "ui/reservations/TextTableModel.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Tab key navigation is off so that Tab moves on to the other grid instead of stepping through the
// cells. The model has to be set before anyone connects to the grid's selection model, because
// setModel() creates a new one.
QTableView* ReadOnlyGrid(QAbstractItemModel* model, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    return grid;
}

int CurrentRow(const QTableView* grid)
{
    const QModelIndex i = grid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Makes row 0 both current and selected, which also fires currentRowChanged. An empty model is
// left with no current row, so CurrentRow() then gives -1.
void SelectFirst(QTableView* grid)
{
    if (grid->model()->rowCount() > 0)
        grid->selectionModel()->setCurrentIndex(grid->model()->index(0, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace

// The models are declared before the grids in the class and must stay so: members are initialised
// in declaration order, and each grid is built on its model.
TFrmYeyakSelect::TFrmYeyakSelect(Dm& dm, const QString& nameText, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_customerModel(new TextTableModel({u"고객번호"_s, u"성명"_s, u"전화번호"_s, u"이동전화"_s}, this)),
      m_packageModel(new TextTableModel({u"크리닉명"_s, u"잔여횟수"_s, u"담당명"_s}, this)),
      m_customerGrid(ReadOnlyGrid(m_customerModel, this)),
      m_packageGrid(ReadOnlyGrid(m_packageModel, this))
{
    setObjectName(u"FrmYeyakSelect"_s);
    setWindowTitle(u"고객 선택"_s);

    auto* customers = new QGroupBox(u"고객 정보"_s, this);
    (new QVBoxLayout(customers))->addWidget(m_customerGrid);
    auto* packages = new QGroupBox(u"크리닉 정보"_s, this);
    (new QVBoxLayout(packages))->addWidget(m_packageGrid);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(customers, 3);
    layout->addWidget(packages, 2);
    resize(520, 480);

    connect(m_customerGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex&) { CustomerChanged(); });
    // Return and Enter are bound separately because Qt reports the keypad's Enter as a key of its
    // own.
    for (QTableView* grid : {m_customerGrid, m_packageGrid}) {
        connect(grid, &QAbstractItemView::doubleClicked, this, &TFrmYeyakSelect::GridDblClick);
        (new ListKeys(grid))
            ->Bind(Qt::Key_Return, [this] { GridDblClick(); })
            .Bind(Qt::Key_Enter, [this] { GridDblClick(); })
            .OnClose([this] { reject(); });
    }

    // A failed search leaves m_customers empty, so after the message the dialog still opens, with
    // two empty grids.
    try {
        m_customers = ReservationPicker::Customers(dm, nameText);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    std::vector<QStringList> rows;
    rows.reserve(m_customers.size());
    for (const PickerCustomer& c : m_customers)
        rows.push_back({c.gono, c.name, c.tel1, c.handphone});
    m_customerModel->SetRows(std::move(rows));
    GridColumns::Fit(m_customerGrid);
    SelectFirst(m_customerGrid);
    // With no customers no row change is signalled, so this call is what sets up the package grid
    // in that case.
    CustomerChanged();
    m_customerGrid->setFocus();
}

// Clears the old packages before reading, so that a missing row or a failed read shows an empty
// list and not the packages of the previous customer.
void TFrmYeyakSelect::CustomerChanged()
{
    const int row = CurrentRow(m_customerGrid);
    m_packages.clear();
    if (row >= 0 && size_t(row) < m_customers.size()) {
        try {
            m_packages = ReservationPicker::Packages(m_dm, m_customers[size_t(row)].gono);
        } catch (const AppError& e) {
            Prompter::Current().Error(e.message(), this);
        }
    }
    std::vector<QStringList> rows;
    for (const PickerPackage& p : m_packages)
        rows.push_back({p.clinicName, QString::number(p.janCnt), p.damdang});
    m_packageModel->SetRows(std::move(rows));
    GridColumns::Fit(m_packageGrid);
    SelectFirst(m_packageGrid);
}

// Without a current package row the first package is taken: row -1 falls back to index 0. A
// customer without packages leaves m_takenPackage empty, and the dialog is accepted all the same.
void TFrmYeyakSelect::GridDblClick()
{
    const int package = CurrentRow(m_packageGrid);
    if (!m_packages.empty())
        m_takenPackage = m_packages[package >= 0 && size_t(package) < m_packages.size() ? size_t(package) : 0];
    const int customer = CurrentRow(m_customerGrid);
    if (customer >= 0 && size_t(customer) < m_customers.size())
        m_takenCustomer = m_customers[size_t(customer)];
    accept();
}

// Passes a null pointer for whichever part was not taken.
void TFrmYeyakSelect::TakeInto(Reservation& reservation) const
{
    ReservationPicker::Take(reservation, m_takenCustomer ? &*m_takenCustomer : nullptr,
                            m_takenPackage ? &*m_takenPackage : nullptr);
}

}  // namespace velmira
