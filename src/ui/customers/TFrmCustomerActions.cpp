/*
 * Carries out what the toolbar buttons and the grid keys ask for. A command usually reads the
 * current customer's key, gives up when it is 0, runs a form, then selects the customer again so
 * the details are reloaded, and returns the focus to the list. The package, deposit, payment and
 * visit forms share AfterTransaction, which passes their result on through FinishTransaction. Keys
 * reach eventFilter, which offers them to the card reader first and then clicks the matching
 * button.
 */
#include "ui/customers/TFrmCustomer.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/customers/CustomerDeletes.h"
#include "core/customers/CustomerListModel.h"
#include "core/customers/CustomerPhoto.h"
#include "core/customers/CustomerStore.h"
#include "core/db/Dm.h"
#include "ui/cardterminal/WorkspaceCardReader.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"
#include "ui/customers/CustomerListView.h"
#include "ui/customers/TFrmGoFind.h"
#include "ui/customers/TFrmGoInput.h"
#include "ui/reservations/TFrmYeyak.h"
#include "ui/visits/TransactionForms.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

// The workspace's toolbar commands, their keys and the transaction forms
// they start; the layout and the detail panel are in TFrmCustomer.cpp.

namespace velmira {

using namespace Qt::StringLiterals;

// The result is stored before the follow-up runs, so LastResult already returns it there. An empty
// std::function would throw when called, hence the test.
void TFrmCustomer::FinishTransaction(const VisitResult& result)
{
    m_lastResult = result;
    if (m_followUp)
        m_followUp(result);
}

void TFrmCustomer::btnYeyakClick()
{
    TFrmYeyak yeyak(m_dm, this);
    yeyak.SetPeriod(Clock::Today(), Clock::Today());
    yeyak.exec();
    CheckReservations();  // a booking made or cancelled may change the warning
    m_customers->setFocus();
}

// Cancelling the name box ends the command. The list is put in name order before the duplicate
// question, and the selection is restored by key because the new order may move the row.
void TFrmCustomer::btnNewClick()
{
    const std::optional<QString> name = Prompter::Current().Input(u"신규고객등록"_s, u"성명을 입력하세요"_s, {}, this);
    if (!name)
        return;
    const qint64 before = CurrentCustomer();
    m_model->SetOrder(CustomerListModel::Order::Name);
    SelectCustomer(before);
    if (CustomerStore::NameExists(m_dm, *name) &&
        !Prompter::Current().Ask(u"같은 이름이 이미 있습니다.\r\r 등록하시겠습니까?"_s, this)) {
        m_customers->setFocus();
        return;
    }
    EnterNewCustomer([this, &name] { return CustomerStore::NewCustomer(m_dm, *name); });
}

void TFrmCustomer::NewCustomerWithGono(const QString& gono)
{
    EnterNewCustomer([this, &gono] { return CustomerStore::NewCustomerWithGono(m_dm, gono); });
}

// make is called inside the try block, so an AppError while the new record is prepared is reported
// like one from the form. The callers' lambdas capture their argument by reference, which works
// because make runs before this method returns. Key 0 passed to the form stands for a customer not
// stored yet.
void TFrmCustomer::EnterNewCustomer(const std::function<Customer()>& make)
{
    try {
        TFrmGoInput input(m_dm, 0, make(), m_imagesDir, this);
        input.exec();
        if (input.SavedCustomer() != 0) {
            m_model->SetOrder(CustomerListModel::Order::Gono);
            SelectCustomer(input.SavedCustomer());
        }
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    m_customers->setFocus();
}

// The focus decides the target: from the package grid the command edits the current package, from
// anywhere else the customer.
void TFrmCustomer::btnEditClick()
{
    if (m_packages->hasFocus()) {
        EditPackage();
        return;
    }
    const qint64 no = CurrentCustomer();
    if (no == 0)
        return;
    TFrmGoInput input(m_dm, no, {}, m_imagesDir, this);
    input.exec();
    SelectCustomer(no);
    m_customers->setFocus();
}

// Deletes the record of the grid that has the focus. A grid's branch is taken on focus alone, so
// Delete in an empty package grid does nothing instead of falling through to the last branch,
// which removes the whole customer.
void TFrmCustomer::btnDeleteClick()
{
    if (m_restricted || !Button(u"삭제"_s)->isEnabled())
        return;
    const qint64 customer = CurrentCustomer();
    if (customer == 0)
        return;
    Prompter& ask = Prompter::Current();
    try {
        if (m_packages->hasFocus()) {
            if (!m_packages->IsEmpty() && ask.AskDestructive(u"등록된 내용이 삭제됩니다.\r\r삭제할 까요?"_s, this))
                CustomerDeletes::DeletePackage(m_dm, customer, m_packages->CurrentKey().toLongLong());
        } else if (m_visits->hasFocus()) {
            if (!m_visits->IsEmpty() && ask.AskDestructive(u"시술한  내역이 삭제됩니다.\r\r삭제할 까요?"_s, this))
                CustomerDeletes::DeleteVisit(m_dm, customer, m_visits->CurrentKey().toLongLong());
        } else if (m_sales && m_sales->hasFocus()) {
            if (!m_sales->IsEmpty() && ask.AskDestructive(u"상품판매  내용이 삭제됩니다.\r\r삭제할 까요?"_s, this))
                CustomerDeletes::DeleteSale(m_dm, customer, m_sales->CurrentKey().toLongLong());
        } else if (m_expired && m_expired->hasFocus()) {
            // Nothing is deleted from the expired packages; without this branch the key would
            // offer to delete the customer.
            return;
        } else if (ask.AskDestructive(u"고객의 모든정보가 삭제됩니다.\r\r삭제할 까요?"_s, this)) {
            // The row is kept because the deleted key cannot be looked up again. Deleting row 4 of
            // 10 selects row 4 of the remaining 9; deleting row 9 gives min(9, 8), the new last
            // row.
            const int row = m_customers->CurrentRow();
            CustomerDeletes::DeleteCustomer(m_dm, customer, m_imagesDir);
            if (m_model->rowCount() > 0)
                m_customers->SelectRow(std::min(row, m_model->rowCount() - 1));
            ShowCurrent();
        }
    } catch (const AppError& e) {
        ask.Error(e.message(), this);
    }
}

void TFrmCustomer::btnFindClick()
{
    TFrmGoFind find(m_dm, this);
    find.exec();
    if (find.SelectedCustomer() != 0) {
        m_model->SetOrder(CustomerListModel::Order::Gono);
        SelectCustomer(find.SelectedCustomer());
    }
    m_customers->setFocus();
}

// The form has already closed when this runs, since its result is an argument. The customer is
// shown afresh before the follow-up starts, and the follow-up receives whatever result the form
// returned.
void TFrmCustomer::AfterTransaction(qint64 customerNo, const VisitResult& result)
{
    SelectCustomer(customerNo);
    m_customers->setFocus();
    FinishTransaction(result);
}

void TFrmCustomer::btnPrepaidClick()
{
    if (const qint64 no = CurrentCustomer())
        AfterTransaction(no, TransactionForms::NewPackage(m_dm, no, this));
}

void TFrmCustomer::EditPackage()
{
    const qint64 no = CurrentCustomer();
    if (no == 0 || m_packages->IsEmpty() || m_packages->CurrentRow() < 0)
        return;
    TransactionForms::EditPackage(m_dm, no, m_packages->CurrentKey().toLongLong(), this);
    // A correction is no sale: the card follow-up runs after new transactions only.
    SelectCustomer(no);
    m_customers->setFocus();
}

void TFrmCustomer::btnPreInPayClick()
{
    if (const qint64 no = CurrentCustomer())
        AfterTransaction(no, TransactionForms::Deposit(m_dm, no, this));
}

void TFrmCustomer::btnInPayClick()
{
    if (const qint64 no = CurrentCustomer())
        AfterTransaction(no, TransactionForms::Payment(m_dm, no, this));
}

void TFrmCustomer::btnVisitClick()
{
    if (const qint64 no = CurrentCustomer())
        AfterTransaction(no, TransactionForms::Visit(m_dm, no, this));
}

void TFrmCustomer::btnPhotoClick()
{
    const qint64 no = CurrentCustomer();
    if (no == 0)
        return;
    const QString file = Prompter::Current().OpenFileName(u"사진"_s, QString(),
                                                          u"그림 파일 (*.jpg *.jpeg *.bmp);;모든 파일 (*)"_s, this);
    if (file.isEmpty())
        return;
    try {
        CustomerPhoto::Store(m_dm, no, m_imagesDir, file);
        ShowCurrent();
    } catch (const AppError& e) {
        Prompter::Current().Warning(e.message(), this);
    }
}

// The file is looked up first, so a customer without a photo gets no question.
void TFrmCustomer::btnPhotoDeleteClick()
{
    const qint64 no = CurrentCustomer();
    if (no == 0)
        return;
    const std::optional<Customer> c = CustomerStore::Load(m_dm, no);
    const QString file = c ? CustomerPhoto::PhotoFile(m_imagesDir, c->imgpath) : QString();
    if (file.isEmpty())
        return;
    if (!Prompter::Current().AskDestructive(u"회원의 사진를 삭제합니다.\r\r삭제 할까요?"_s, this))
        return;
    try {
        CustomerPhoto::Remove(m_dm, no, m_imagesDir);
        ShowCurrent();
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

bool TFrmCustomer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched->objectName() == u"caption_Name"_s)
            m_log->show();
        else if (watched->objectName() == u"caption_Tel1"_s)
            m_log->hide();
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keypad keys carry KeypadModifier and still count as plain, so the keypad's Enter works; a
    // key with Ctrl, Shift or Alt is left to the grid.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return QDialog::eventFilter(watched, event);
    // A keyboard-type card reader types digits and Enter into the grids.
    if (m_reader && m_reader->Key(*key))
        return true;
    // The key is consumed even when the button is disabled, so the grid does not act on it
    // instead. Clicking the button keeps keys and mouse on one path.
    auto press = [this](const QString& caption) {
        if (QPushButton* b = Button(caption); b && b->isEnabled())
            b->click();
        return true;
    };
    switch (key->key()) {
        case Qt::Key_Insert:
            return press(u"신규"_s);
        case Qt::Key_F1:
            return press(u"수정"_s);
        case Qt::Key_Delete:
            return press(u"삭제"_s);
        case Qt::Key_Space:
            return press(u"찾기"_s);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return press(u"크/판"_s);
        case Qt::Key_F2:
            return press(u"등록"_s);
        case Qt::Key_F3:
            return press(u"정액"_s);
        case Qt::Key_F4:
            return press(u"예약"_s);
        case Qt::Key_F5:
        case Qt::Key_F6:  // the button's hint names F6
            return press(u"입금"_s);
        case Qt::Key_Escape:
            return press(u"닫기"_s);
        default:
            return QDialog::eventFilter(watched, event);
    }
}

}  // namespace velmira
