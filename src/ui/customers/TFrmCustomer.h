#pragma once

#include "core/customers/Customer.h"
#include "core/db/RowSource.h"
#include "core/visits/VisitResult.h"
#include "ui/customers/CustomerListView.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;

namespace velmira {

class CardTerminalController;
class CustomerListModel;
class Dm;
class NumberEdit;
class RecordGrid;
class WorkspaceCardReader;

// "고객관리": the customer workspace. Lists every customer, shows the
// current one's details, photo, packages and history, and starts every
// customer task. restricted: the operator may not delete.
class TFrmCustomer : public QDialog {
    Q_OBJECT

public:
    TFrmCustomer(Dm& dm, bool restricted, QWidget* parent = nullptr);
    ~TFrmCustomer() override;

    // The toolbar button with this caption ("신규", "크/판", "예약" …), so
    // the forms of later tasks can be hooked to it.
    QPushButton* Button(const QString& caption) const { return m_buttons.value(caption); }
    CustomerListView* CustomerGrid() const { return m_customers; }
    CustomerListModel* Customers() const { return m_model; }
    RecordGrid* PackageGrid() const { return m_packages; }
    RecordGrid* VisitGrid() const { return m_visits; }
    // The grids of the tabs behind, built when first asked for.
    RecordGrid* SalesGrid() const;
    RecordGrid* ExpiredGrid() const;
    QLabel* CountLabel() const { return m_count; }
    QLabel* Photo() const { return m_photo; }
    QPlainTextEdit* TerminalLog() const { return m_log; }
    // The card terminal's state, hidden when the shop has no terminal.
    QLabel* TerminalStatus() const { return m_terminalStatus; }
    CardTerminalController* Terminal() const { return m_terminal; }
    WorkspaceCardReader* Reader() const { return m_reader; }
    // The editable amounts of the detail panel by field ("Outpay", "BonusJanPay", "MiPay").
    NumberEdit* Amount(const QString& field) const { return m_amounts.value(field); }

    // The current customer's row identity (0 when the list is empty).
    qint64 CurrentCustomer() const;
    // The current customer's number (empty when the list is empty).
    const QString& CurrentGono() const { return m_currentGono; }
    void SelectCustomer(qint64 no);

    void btnNewClick();
    // A card number no customer has: the customer form for a new customer
    // with that number.
    void NewCustomerWithGono(const QString& gono);
    void btnEditClick();
    void btnDeleteClick();
    void btnFindClick();
    // "등록", "정액", "입금": a package, a deposit, a payment for the current customer.
    void btnPrepaidClick();
    void btnPreInPayClick();
    void btnInPayClick();
    // "크/판": the greeting, then the visit of the current customer.
    void btnVisitClick();
    void btnPhotoClick();
    void btnPhotoDeleteClick();
    void CheckReservations();
    void btnYeyakClick();

    // Called with the result of every visit, payment, deposit and package
    // sale started here (the card terminal prints from it). Empty until the
    // card feature sets it.
    using FollowUp = std::function<void(const VisitResult&)>;
    void SetFollowUp(FollowUp followUp) { m_followUp = std::move(followUp); }
    // The result of the last transaction form closed here.
    const VisitResult& LastResult() const { return m_lastResult; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* AddButton(const QString& caption, const QString& hint);
    void ShowCurrent();
    // A grid of the customer's history on the page of this tab.
    RecordGrid* AddHistoryGrid(int tab, const RowSource& source);
    void ShowPhoto(const QString& imgpath);
    void RefreshCount();
    void SetAmount(const QString& field, NumberEdit* edit);
    // The customer form on a new customer made by make; a saved one becomes current.
    void EnterNewCustomer(const std::function<Customer()>& make);
    // Every transaction form ends here: keeps the result and runs the follow-up.
    void FinishTransaction(const VisitResult& result);
    // The package grid's "수정": the current package in the package form.
    void EditPackage();
    // Back from a transaction form: the customer shown again, the grid focused.
    void AfterTransaction(qint64 customerNo, const VisitResult& result);

    Dm& m_dm;
    bool m_restricted;
    QString m_imagesDir;
    QHash<QString, QPushButton*> m_buttons;
    CustomerListModel* m_model;
    CustomerListView* m_customers;
    RecordGrid* m_packages;
    RecordGrid* m_visits;
    mutable RecordGrid* m_sales = nullptr;
    mutable RecordGrid* m_expired = nullptr;
    QTabWidget* m_history;
    QWidget* m_bottom;
    QLabel* m_count;
    QLabel* m_terminalStatus;
    CardTerminalController* m_terminal = nullptr;
    WorkspaceCardReader* m_reader = nullptr;
    QHash<QString, QLabel*> m_details;
    QHash<QString, NumberEdit*> m_amounts;
    QPlainTextEdit* m_memo;
    QPlainTextEdit* m_log;
    QLabel* m_photo;
    QTimer* m_reservationTimer;
    QString m_currentGono;
    bool m_askingAmount = false;
    QString m_shownAfterReload;  // shown by the list's reload in this commit's notices
    int m_fittedRows = 0;        // rows the customer grid's widths were measured on
    VisitResult m_lastResult;
    FollowUp m_followUp;
};

}  // namespace velmira
