/*
 * Runs one customer's visit from opening to settlement. The constructor loads the customer, opens
 * the visit in the working tables and builds the form; a message from opening waits in
 * m_openMessage until showEvent can display it. Lines are added from three lists through small
 * dialogs, and changes to them are followed by RecalcTotals. SettleVisit turns the lines into a
 * result and accepts, while cancelling rejects; both ways out pass through done(), which saves the
 * search mode and discards what is left in the working tables.
 */
#include "ui/visits/TFrmClinic.h"

#include "core/common/AppError.h"
#include "core/customers/CustomerHistory.h"
#include "core/customers/CustomerStore.h"
#include "core/visits/ClinicStyleCatalog.h"
#include "core/visits/ProductLookup.h"
#include "core/visits/ProductSearchSetting.h"
#include "core/visits/VisitLines.h"
#include "core/visits/VisitSettlement.h"
#include "ui/common/DateEdit.h"
#include "ui/common/ListKeys.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/SchemaTableModel.h"
#include "ui/visits/TFrmClinicInput.h"
#include "ui/visits/TFrmClinicInput2.h"
#include "ui/visits/TFrmSalesInput.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

const QString kNoUseLeft = u"이용할 잔여 횟수가 없습니다."_s;
const QString kNoProduct = u"등록된 상품이 없습니다."_s;

// Puts a caption above a widget. The stretch of 1 gives the content the spare height while the
// label keeps its own, and adding the content to the layout moves it from the form to the new box
// as its parent.
QWidget* Titled(const QString& title, QWidget* content, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(title, box));
    layout->addWidget(content, 1);
    return box;
}

}  // namespace

TFrmClinic::TFrmClinic(Dm& dm, qint64 customerNo, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_customerNo(customerNo),
      m_customer(new QLabel(this)),
      m_catalogue(new RecordGrid(dm, this)),
      m_packages(new RecordGrid(dm, this)),
      m_products(new RecordGrid(dm, this)),
      m_treatmentLines(new RecordGrid(dm, this)),
      m_productLines(new RecordGrid(dm, this)),
      m_find(new QLineEdit(this)),
      m_byName(new QRadioButton(u"상품명"_s, this)),
      m_byBarcode(new QRadioButton(u"바코드"_s, this)),
      m_vdate(new DateEdit(this))
{
    setObjectName(u"FrmClinic"_s);
    setWindowTitle(u"크리닉 / 상품판매"_s);

    // Lines a run of the program left behind are settled out before
    // anything is shown, so the grids and totals show this visit only.
    try {
        const std::optional<Customer> customer = CustomerStore::Load(dm, customerNo);
        // Thrown inside its own try block, so an unknown customer takes the same route as a failed
        // load: the flag and message are set below and showEvent closes the form.
        if (!customer)
            throw AppError(u"고객을 찾을 수 없습니다."_s);
        m_gono = customer->gono;
        m_customer->setText(u"고객번호: %1    성명: %2    적립금액: %3"_s.arg(customer->gono, customer->name,
                                                                              customer->bonusJanPay.Text()));
        // A returned text that is not empty is news for the operator, not a failure; it is shown
        // as information and the visit goes on.
        m_openMessage = VisitLines::OpenVisit(dm, m_gono);
    } catch (const AppError& e) {
        // The rest of the form is still built after a failure, because the later code and
        // showEvent rely on the widgets existing. The flag also keeps done() from discarding a
        // visit that was not opened.
        m_openFailed = true;
        m_openMessage = e.message();
    }
    m_customer->setObjectName(u"customer"_s);

    // Catalogue, packages and products: where lines come from.
    m_catalogue->SetSource(ClinicStyleCatalog::Rows());
    m_catalogue->ShowColumns({u"Name"_s, u"SetPay"_s, u"Damdang"_s});
    m_catalogue->Model()->SetCaption(u"Name"_s, u"크리닉명[후불/정액 크리닉]"_s);
    m_catalogue->setToolTip(
        Prompter::LineBreaks(u"후불결제, 정액 결제, 서비스 크리닉할 경우\r\n이곳에서 해당 크리닉을 더블클릭하세요."_s));
    // Selected by m_gono, so this has to come after the customer has been loaded above.
    m_packages->SetSource(CustomerHistory::Packages(m_gono));
    m_packages->ShowColumns({u"GDate"_s, u"ClinicName"_s, u"JanCnt"_s, u"OutCnt"_s, u"Damdang"_s});
    m_packages->Model()->SetCaption(u"ClinicName"_s, u"크리닉명[선불 크리닉]"_s);
    m_packages->setToolTip(
        Prompter::LineBreaks(u"선불로 등록한 크리닉을 사용할때 \r\n이곳에서 해당 크리닉을 더블클릭하세요."_s));
    m_products->SetSource(ProductLookup::Rows());
    m_treatmentLines->SetSource(VisitLines::TreatmentRows());
    m_treatmentLines->ShowColumns({u"Gjong"_s, u"ClinicName"_s, u"OutPay"_s, u"Damdang"_s, u"DamdangPay"_s, u"Bigo"_s});
    m_productLines->SetSource(VisitLines::ProductRows());
    m_productLines->ShowColumns({u"Gjong"_s, u"SangpumName"_s, u"OutPay"_s});

    auto* upper = new QHBoxLayout;
    upper->addWidget(Titled(u"크리닉"_s, m_catalogue, this), 1);
    upper->addWidget(Titled(u"선불 크리닉"_s, m_packages, this), 1);

    // Product search and list.
    m_find->setObjectName(u"edtFind"_s);
    auto* mode = new QGroupBox(u"검색 조건"_s, this);
    auto* modeLayout = new QHBoxLayout(mode);  // two columns
    modeLayout->addWidget(m_byName);
    modeLayout->addWidget(m_byBarcode);
    m_byName->setChecked(true);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"상품 찾기"_s, this));
    search->addWidget(m_find, 1);
    search->addWidget(mode);
    auto* productBox = new QVBoxLayout;
    productBox->addLayout(search);
    productBox->addWidget(m_products, 1);

    // Totals and the settlement buttons.
    auto* totals = new QGridLayout;
    m_vdate->SetCaption(u"방문일"_s);
    m_vdate->setObjectName(u"Vdate"_s);
    totals->addWidget(new QLabel(u"방문일"_s, this), 0, 0);
    totals->addWidget(m_vdate, 0, 1);
    // The first string of each pair is both the object name and the key in m_totals. RecalcTotals
    // looks the boxes up by the same strings, and operator[] on a QHash yields a null pointer for
    // an unknown key, so a name must be changed in both places.
    const std::pair<QString, QString> boxes[] = {{u"dspTotal"_s, u"합계금액"_s},
                                                 {u"dspClinic"_s, u"크리닉 합계"_s},
                                                 {u"dspSales"_s, u"판매 합계"_s},
                                                 {u"dspInpay"_s, u"후불 결제"_s},
                                                 {u"dspPreInpay"_s, u"정액 결제"_s}};
    // Row 0 holds the visit date, so the five boxes take rows 1 to 5.
    int row = 1;
    for (const auto& [name, caption] : boxes) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_totals.insert(name, box);
        totals->addWidget(new QLabel(caption, this), row, 0);
        totals->addWidget(box, row++, 1);
    }
    auto* buttons = new QHBoxLayout;
    const std::pair<QString, SettleMode> settle[] = {{u"현금"_s, SettleMode::Cash},
                                                     {u"카드"_s, SettleMode::Card},
                                                     {u"외상"_s, SettleMode::Credit},
                                                     {u"적립금"_s, SettleMode::StoredValue}};
    for (const auto& [caption, how] : settle) {
        QPushButton* b = AddButton(caption);
        // The mode is captured by value because the button is clicked long after this loop and its
        // array are gone.
        connect(b, &QPushButton::clicked, this, [this, how] { SettleVisit(how); });
        buttons->addWidget(b);
    }
    QPushButton* cancel = AddButton(u"취소"_s);
    // No cleanup is needed here: reject() ends in done(), which discards the lines.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    auto* hint = new QLabel(
        Prompter::LineBreaks(u"[후불결제시 해당 버튼 클릭하고,\r\n 선불 결제인경우 취소버튼 이외의 버튼클릭하세요 ]"_s),
        this);
    auto* panel = new QVBoxLayout;
    panel->addLayout(totals);
    panel->addLayout(buttons);
    panel->addWidget(hint);
    panel->addStretch();

    auto* middle = new QHBoxLayout;
    middle->addLayout(productBox, 3);
    middle->addLayout(panel, 2);

    auto* lines = new QHBoxLayout;
    lines->addWidget(Titled(u"크리닉 내역"_s, m_treatmentLines, this), 3);
    lines->addWidget(Titled(u"판매 내역"_s, m_productLines, this), 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_customer);
    layout->addLayout(upper, 2);
    layout->addLayout(middle, 2);
    layout->addLayout(lines, 2);

    // Every step of a visit by keyboard: Enter in a list adds a line from
    // it, Delete removes a working line, Tab goes round in this order.
    (new ListKeys(m_catalogue))->Bind(Qt::Key_Return, [this] { AddTreatmentLine(); }).Bind(Qt::Key_Enter, [this] {
        AddTreatmentLine();
    });
    (new ListKeys(m_packages))->Bind(Qt::Key_Return, [this] { AddPackageLine(); }).Bind(Qt::Key_Enter, [this] {
        AddPackageLine();
    });
    (new ListKeys(m_products))->Bind(Qt::Key_Return, [this] { AddProductLine(); }).Bind(Qt::Key_Enter, [this] {
        AddProductLine();
    });
    (new ListKeys(m_treatmentLines))->OnDelete([this] { RemoveTreatmentLine(); });
    (new ListKeys(m_productLines))->OnDelete([this] { RemoveProductLine(); });
    // A double click runs the same methods as Enter in the lists; Qt drops the model index the
    // signal carries, since these methods take no argument.
    connect(m_catalogue, &QAbstractItemView::doubleClicked, this, &TFrmClinic::AddTreatmentLine);
    connect(m_packages, &QAbstractItemView::doubleClicked, this, &TFrmClinic::AddPackageLine);
    connect(m_products, &QAbstractItemView::doubleClicked, this, &TFrmClinic::AddProductLine);
    // textEdited reports typing by the user but not changes made by code, so the clear() in
    // AddProduct does not start a new search.
    connect(m_find, &QLineEdit::textEdited, this, &TFrmClinic::edtFindChange);
    // The filter lets eventFilter take Enter before the line edit handles it.
    m_find->installEventFilter(this);

    // The buttons must already exist here, since Button() returns null for a caption not yet in
    // m_buttons. The 14 widgets are linked by 13 setTabOrder calls, each one following its
    // predecessor in the array.
    QWidget* order[] = {
        m_catalogue,         m_packages,       m_find,  m_byName,          m_byBarcode,       m_products,
        m_treatmentLines,    m_productLines,   m_vdate, Button(u"현금"_s), Button(u"카드"_s), Button(u"외상"_s),
        Button(u"적립금"_s), Button(u"취소"_s)};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Fills the boxes for the first time, which needs m_totals to be complete.
    RecalcTotals();
    resize(1100, 780);
    m_catalogue->setFocus();
}

// Creates a button and files it under its caption, which is how Button() finds it and how
// SetButtonsEnabled reaches it. Captions must differ, as a second button with the same one would
// replace the first in the hash.
QPushButton* TFrmClinic::AddButton(const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    // Never the dialog's default: Enter elsewhere must not settle a visit.
    b->setAutoDefault(false);
    m_buttons.insert(caption, b);
    return b;
}

QString TFrmClinic::CustomerText() const
{
    return m_customer->text();
}

// Covers the cancel button as well as the four settlement buttons, because all of them come from
// AddButton.
void TFrmClinic::SetButtonsEnabled(bool enabled)
{
    for (QPushButton* b : std::as_const(m_buttons))
        b->setEnabled(enabled);
}

void TFrmClinic::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events can come more than once in the life of a form; the search mode and the opening
    // message belong to the first.
    if (m_shown)
        return;
    m_shown = true;
    // The choice is read once, when the form first comes up: re-reading it
    // each time a line dialog hands the focus back would undo a change made
    // during this visit.
    const bool byBarcode = ProductSearchSetting::Read() == ProductSearchSetting::Mode::ByBarcode;
    (byBarcode ? m_byBarcode : m_byName)->setChecked(true);
    if (m_openMessage.isEmpty())
        return;
    // The zero timer puts the message off until the event loop runs again, so the form is not held
    // up inside its own show event by a modal box, and reject() is not called before showing has
    // finished. Passing this as context drops the call if the form is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (m_openFailed) {
            Prompter::Current().Error(m_openMessage, this);
            reject();
        } else {
            Prompter::Current().Information(m_openMessage, this);
        }
    });
}

// The common exit: accept() and reject() both arrive here, and Esc and the title bar's close come
// through reject(). Code that must run on every way out belongs here and not in a button handler.
void TFrmClinic::done(int result)
{
    // A message shown while closing must not start a second close.
    if (m_closing)
        return;
    m_closing = true;
    // Saved before the lines are discarded, so an error there does not lose the operator's choice
    // of search mode.
    ProductSearchSetting::Write(m_byBarcode->isChecked() ? ProductSearchSetting::Mode::ByBarcode
                                                         : ProductSearchSetting::Mode::ByName);
    // After a settlement the working tables are already empty; otherwise
    // every line goes and every package use is given back.
    if (!m_openFailed) {
        try {
            VisitLines::DiscardVisit(m_dm);
        } catch (const AppError& e) {
            // The error is reported but does not stop the form from closing.
            Prompter::Current().Error(e.message(), this);
        }
    }
    QDialog::done(result);
    m_closing = false;
}

// Replaces QDialog's handling of Enter, which would press a default button. Other keys, Esc among
// them, go on to the base class.
void TFrmClinic::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter presses the button that has the focus and nothing else.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && b->isEnabled())
            b->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Returning true consumes Enter in the search box, so it reaches neither the line edit nor
// keyPressEvent; other keys and other widgets get the default treatment.
bool TFrmClinic::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_find && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            edtFindEnter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmClinic::RecalcTotals()
{
    // If the calculation throws, t keeps its default values and the boxes show those instead of
    // amounts that no longer match the lines.
    VisitTotals t;
    try {
        t = VisitLines::RecalcTotals(m_dm);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    m_totals[u"dspTotal"_s]->setText(t.total.Text());
    m_totals[u"dspClinic"_s]->setText(t.clinic.Text());
    m_totals[u"dspSales"_s]->setText(t.sales.Text());
    m_totals[u"dspInpay"_s]->setText(t.inpay.Text());
    m_totals[u"dspPreInpay"_s]->setText(t.preInpay.Text());
}

// The dialog adds the line itself when it is applied; this method supplies the catalogue entry,
// then selects the new line by the number the dialog hands back. A cancelled dialog has added
// nothing, so there is nothing to undo.
void TFrmClinic::AddTreatmentLine()
{
    if (m_catalogue->IsEmpty() || m_catalogue->CurrentRow() < 0)
        return;
    try {
        // Loaded again by key, so the dialog works with the stored entry and not with the texts in
        // the grid. A key that finds no entry ends the method quietly.
        const std::optional<ClinicStyle> treatment =
            ClinicStyleCatalog::Load(m_dm, m_catalogue->CurrentKey().toLongLong());
        if (!treatment)
            return;
        TFrmClinicInput input(m_dm, m_gono, *treatment, this);
        if (input.exec() == QDialog::Accepted)
            m_treatmentLines->SelectKey(input.Line().no);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    RecalcTotals();
    m_catalogue->setFocus();
}

// Works the other way round from AddTreatmentLine: the line is written first and the dialog then
// completes it, so cancelling the dialog means taking the line out again.
void TFrmClinic::AddPackageLine()
{
    if (m_packages->IsEmpty() || m_packages->CurrentRow() < 0) {
        Prompter::Current().Warning(kNoUseLeft, this);
        return;
    }
    TreatmentLine line;
    try {
        // The use is taken now; the dialog only adds staff and note.
        line = VisitLines::AddPackageLine(m_dm, m_gono, m_packages->CurrentKey().toLongLong());
    } catch (const AppError& e) {
        Prompter::Current().Warning(e.message(), this);
        // Without a line there is nothing to complete, so the dialog is not opened.
        return;
    }
    // Brings the totals up to date behind the dialog; the second call below covers the line being
    // changed or removed.
    RecalcTotals();
    try {
        TFrmClinicInput2 input(m_dm, line, this);
        if (input.exec() == QDialog::Accepted)
            m_treatmentLines->SelectKey(line.no);
        else
            VisitLines::RemoveTreatmentLine(m_dm, line.no);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    RecalcTotals();
    m_packages->setFocus();
}

// Adds the product selected in the list. It joins the barcode route at AddProduct, so both ask for
// the same details.
void TFrmClinic::AddProductLine()
{
    if (m_products->IsEmpty() || m_products->CurrentRow() < 0)
        return;
    try {
        if (const std::optional<Product> product = ProductLookup::Load(m_dm, m_products->CurrentKey().toInt()))
            AddProduct(*product);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

// Shared end of the list and barcode routes. The search box is cleared and focused whether the
// dialog was applied, cancelled or failed.
void TFrmClinic::AddProduct(const Product& product)
{
    // Brings the list to the product in hand; after a barcode scan another row may still be
    // selected.
    m_products->SelectKey(product.code);
    try {
        TFrmSalesInput input(m_dm, m_gono, product, this);
        if (input.exec() == QDialog::Accepted)
            m_productLines->SelectKey(input.Line().no);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    RecalcTotals();
    // Ready for the next barcode.
    m_find->clear();
    m_find->setFocus();
}

// Removes the current line at once, without asking. The grid's key is the line number that
// VisitLines expects; totals are recalculated even after an error.
void TFrmClinic::RemoveTreatmentLine()
{
    if (m_treatmentLines->IsEmpty() || m_treatmentLines->CurrentRow() < 0)
        return;
    try {
        VisitLines::RemoveTreatmentLine(m_dm, m_treatmentLines->CurrentKey().toLongLong());
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    RecalcTotals();
}

void TFrmClinic::RemoveProductLine()
{
    if (m_productLines->IsEmpty() || m_productLines->CurrentRow() < 0)
        return;
    try {
        VisitLines::RemoveProductLine(m_dm, m_productLines->CurrentKey().toLongLong());
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    RecalcTotals();
}

// Moves the selection in the product list to the nearest name as the user types. It adds nothing
// and leaves the focus in the search box, so typing can go on.
void TFrmClinic::edtFindChange(const QString& text)
{
    // Typing in barcode mode waits for Enter (a scanner ends with it).
    if (!m_byName->isChecked() || text.isEmpty())
        return;
    try {
        if (const std::optional<Product> product = ProductLookup::NearestByName(m_dm, text))
            m_products->SelectKey(product->code);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

// By name, Enter just moves to the list, where edtFindChange has already placed the selection, and
// a second Enter there adds the product. By barcode, a single Enter looks the code up and opens
// the sales dialog directly.
void TFrmClinic::edtFindEnter()
{
    if (m_byName->isChecked()) {
        m_products->setFocus();
        return;
    }
    std::optional<Product> product;
    try {
        // Trimmed so that blanks around the code do not spoil the lookup.
        product = ProductLookup::FindByBarcode(m_dm, m_find->text().trimmed());
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        return;
    }
    if (!product) {
        Prompter::Current().Warning(kNoProduct, this);
        // Selecting the whole text lets the next scan overwrite the code that was not found.
        m_find->selectAll();
        return;
    }
    AddProduct(*product);
}

// Checks come first and writing last: the date, then the stored value, then the settlement. Each
// early return leaves the form open with its lines untouched.
void TFrmClinic::SettleVisit(SettleMode mode)
{
    if (!m_vdate->Date().isValid()) {
        Prompter::Current().Warning(m_vdate->ErrorText(), this);
        m_vdate->setFocus();
        return;
    }
    try {
        // The question is asked only when StoredValueShort reports a shortfall for this mode;
        // answering yes carries on with the settlement. The buttons are still enabled at this
        // point, so answering no needs nothing restored.
        if (VisitSettlement::StoredValueShort(m_dm, m_gono, mode) &&
            !Prompter::Current().Ask(u"적립금액이 부족합니다.\r\r계속 진행하시겠습니까?"_s, Prompter::Icon::Warning,
                                     this))
            return;
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        return;
    }
    // Keeps a second press from starting another settlement or a cancel while this one runs.
    SetButtonsEnabled(false);
    try {
        // Assigned only when the call returns, so after a failure Result() still holds what it
        // held before.
        m_result = VisitSettlement::SettleVisit(m_dm, m_gono, mode, m_vdate->Date());
    } catch (const AppError& e) {
        // Nothing was written and every line is still there: show why and
        // let the operator try again or cancel.
        SetButtonsEnabled(true);
        Prompter::Current().Error(e.message(), this);
        return;
    }
    accept();
}

}  // namespace velmira
