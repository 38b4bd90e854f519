/*
 * Builds the customer workspace window and keeps its panels in step with the customer selected in
 * the list. The list supplies a row key through CurrentCustomer, and ShowCurrent loads that
 * record, keeps its gono in m_currentGono and fills the labels, amounts, memo, photo and history
 * grids from it. Changes come back as notices from Dm, which reload the list or show the customer
 * again. The grids behind the second and third tab are made on demand and start from
 * m_currentGono. A timer repeats the reservation check that showing the window runs first.
 */
#include "ui/customers/TFrmCustomer.h"

#include "core/cardterminal/CardTerminalSettings.h"
#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/common/HomeFolders.h"
#include "core/common/NumberFormat.h"
#include "core/customers/CustomerHistory.h"
#include "core/customers/CustomerListModel.h"
#include "core/customers/CustomerPhoto.h"
#include "core/customers/CustomerStore.h"
#include "core/db/Dm.h"
#include "core/reservations/ReservationAlarm.h"
#include "ui/cardterminal/CardTerminalController.h"
#include "ui/cardterminal/WorkspaceCardReader.h"
#include "ui/common/DateEdit.h"
#include "ui/common/GridColumns.h"
#include "ui/common/GridHeader.h"
#include "ui/common/NumberEdit.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"
#include "ui/customers/CustomerListView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {
constexpr int kReservationCheckMs = 60000;
// Tab positions follow the order of the addTab calls in the constructor: the visits page takes 0,
// the sales page 1 and the expired page 2. Moving a tab means changing these too.
constexpr int kSalesTab = 1;
constexpr int kExpiredTab = 2;
}  // namespace

// The order of the steps matters: buttons exist before they are looked up for connecting, the list
// and the detail widgets before the first ShowCurrent, and the card terminal and reader come last
// because they receive this workspace by reference.
TFrmCustomer::TFrmCustomer(Dm& dm, bool restricted, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_restricted(restricted), m_imagesDir(HomeFolders::ImagesDir())
{
    setWindowTitle(u"고객관리"_s);

    // Toolbar.
    auto* toolbar = new QHBoxLayout;
    // The caption is also the key under which Button finds the widget. The connect calls below,
    // RefreshCount and the key handler repeat these texts, so a caption changed here alone makes
    // their lookup return null.
    const std::pair<QString, QString> buttons[] = {
        {u"읽기"_s, QString()},
        {u"발급"_s, QString()},
        {u"초기화"_s, QString()},
        {u"신규"_s, u"단축키 : INSERT"_s},
        {u"수정"_s, u"단축키 :  F1"_s},
        {u"삭제"_s, u"단축키 :  DELETE"_s},
        {u"찾기"_s, u"단축키 :  SPACE BAR"_s},
        {u"크/판"_s, u"단축키 :  ENTER\r\n크리닉,  상품판매"_s},
        {u"등록"_s, u"단축키 : F2\r\n클리닉 선불 등록"_s},
        {u"정액"_s, u"단축키 : F3\r\n정액 선불 등록"_s},
        {u"예약"_s, u"단축키 : F4"_s},
        {u"입금"_s, u"단축키 : F6\r\n미수금 입금 처리"_s},
        {u"닫기"_s, u"ESC"_s},
    };
    for (const auto& [caption, hint] : buttons)
        toolbar->addWidget(AddButton(caption, hint));
    m_terminalStatus = new QLabel(this);
    m_terminalStatus->setObjectName(u"terminalStatus"_s);
    m_terminalStatus->hide();
    toolbar->addWidget(m_terminalStatus);
    toolbar->addStretch();
    connect(Button(u"등록"_s), &QPushButton::clicked, this, &TFrmCustomer::btnPrepaidClick);
    connect(Button(u"정액"_s), &QPushButton::clicked, this, &TFrmCustomer::btnPreInPayClick);
    connect(Button(u"입금"_s), &QPushButton::clicked, this, &TFrmCustomer::btnInPayClick);
    connect(Button(u"신규"_s), &QPushButton::clicked, this, &TFrmCustomer::btnNewClick);
    connect(Button(u"수정"_s), &QPushButton::clicked, this, &TFrmCustomer::btnEditClick);
    connect(Button(u"삭제"_s), &QPushButton::clicked, this, &TFrmCustomer::btnDeleteClick);
    connect(Button(u"찾기"_s), &QPushButton::clicked, this, &TFrmCustomer::btnFindClick);
    connect(Button(u"크/판"_s), &QPushButton::clicked, this, &TFrmCustomer::btnVisitClick);
    connect(Button(u"예약"_s), &QPushButton::clicked, this, &TFrmCustomer::btnYeyakClick);
    connect(Button(u"닫기"_s), &QPushButton::clicked, this, &QDialog::reject);

    // Customer list.
    m_count = new QLabel(this);
    m_model = new CustomerListModel(dm, this);
    m_customers = new CustomerListView(m_model, this);
    connect(m_customers, &CustomerListView::CurrentRowChanged, this, [this](int) { ShowCurrent(); });
    // Widths are measured once there are rows enough to measure; a reload
    // after every saved change would otherwise lay out hundreds of cells
    // again and make the columns jump.
    auto fitColumns = [this] {
        // m_fittedRows holds the row count of the last fit. A list that opens with no rows leaves
        // 0 there and is measured again at the next reset; once a fit has covered MeasuredRows
        // rows, the widths stay.
        if (m_fittedRows >= GridColumns::MeasuredRows)
            return;
        GridColumns::Fit(m_customers, m_model);
        m_fittedRows = m_model->rowCount();
    };
    connect(m_model, &QAbstractItemModel::modelReset, this, fitColumns);
    fitColumns();

    // Details of the current customer, two pairs to a line with the photo
    // beside them, so the package grid under them keeps room for its rows.
    auto* details = new QWidget(this);
    auto* form = new QGridLayout(details);
    form->setContentsMargins(0, 0, 0, 0);
    form->setVerticalSpacing(4);
    auto caption = [this, details](const QString& field, const QString& text) {
        auto* label = new QLabel(text, details);
        label->setObjectName(u"caption_"_s + field);
        label->installEventFilter(this);  // "성명" shows the terminal log, "자택전화" hides it
        return label;
    };
    auto detail = [this, details](const QString& field) {
        auto* value = new QLabel(details);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_details.insert(field, value);
        return value;
    };
    const std::pair<QString, QString> detailPairs[][2] = {{{u"Name"_s, u"성명"_s}, {u"Handphone"_s, u"휴대폰"_s}},
                                                          {{u"Tel1"_s, u"자택전화"_s}, {u"Damdang"_s, u"담당자"_s}},
                                                          {{u"ybirthDay"_s, u"생일"_s}, {u"yMarryday"_s, u"기념일"_s}}};
    int row = 0;
    for (const auto& pair : detailPairs) {
        for (int i = 0; i < 2; ++i) {
            form->addWidget(caption(pair[i].first, pair[i].second), row, i * 2);
            form->addWidget(detail(pair[i].first), row, i * 2 + 1);
        }
        ++row;
    }
    form->addWidget(caption(u"Juso11"_s, u"자택주소"_s), row, 0);
    form->addWidget(detail(u"Juso11"_s), row++, 1, 1, 3);
    form->addWidget(detail(u"Juso12"_s), row++, 1, 1, 3);
    const std::pair<QString, QString> amountFields[] = {
        {u"Outpay"_s, u"매출금액"_s}, {u"BonusJanPay"_s, u"적립금액"_s}, {u"MiPay"_s, u"미수금액"_s}};
    for (int i = 0; i < 3; ++i) {
        const auto& [field, text] = amountFields[i];
        auto* edit = new NumberEdit(details);
        edit->SetCaption(text);
        m_amounts.insert(field, edit);
        // The field name is copied into the lambda as f, because field refers to an element of
        // amountFields, which is gone when the constructor returns.
        connect(edit, &QLineEdit::editingFinished, this, [this, f = field, edit] { SetAmount(f, edit); });
        // Two amounts share a line. The address lines end at row 4, so index 0 lands in row 5
        // columns 0 and 1, index 1 in row 5 columns 2 and 3, and index 2 in row 6 columns 0 and 1.
        form->addWidget(new QLabel(text, details), row + i / 2, (i % 2) * 2);
        form->addWidget(edit, row + i / 2, (i % 2) * 2 + 1);
    }
    row += 2;
    m_memo = new QPlainTextEdit(details);
    m_memo->setReadOnly(true);
    m_memo->setMaximumHeight(44);
    form->addWidget(m_memo, row, 0, 1, 4);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);

    m_photo = new QLabel(details);
    m_photo->setFixedSize(96, 120);
    m_photo->setFrameShape(QFrame::Box);
    m_photo->setScaledContents(true);
    auto* photoButton = new QPushButton(u"사진"_s, details);
    auto* photoDelete = new QPushButton(u"삭제"_s, details);
    // A push button in a dialog is auto-default unless told otherwise, and Enter in an amount edit
    // would then press one.
    for (QPushButton* b : {photoButton, photoDelete})
        b->setAutoDefault(false);
    connect(photoButton, &QPushButton::clicked, this, &TFrmCustomer::btnPhotoClick);
    connect(photoDelete, &QPushButton::clicked, this, &TFrmCustomer::btnPhotoDeleteClick);
    auto* photoButtons = new QHBoxLayout;
    photoButtons->addWidget(photoButton);
    photoButtons->addWidget(photoDelete);
    form->addWidget(m_photo, 0, 4, 5, 1, Qt::AlignTop | Qt::AlignHCenter);
    form->addLayout(photoButtons, 5, 4, 2, 1, Qt::AlignTop);

    m_packages = new RecordGrid(dm, this);
    auto* right = new QVBoxLayout;
    right->addWidget(details);
    right->addWidget(m_packages, 1);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(m_count);
    auto* list = new QHBoxLayout;
    list->setSpacing(0);
    list->addWidget(m_customers, 1);
    list->addWidget(m_customers->ListScrollBar());
    left->addLayout(list, 1);
    top->addLayout(left, 3);
    top->addLayout(right, 2);

    // History tabs, with the hidden terminal log under the visits.
    m_bottom = new QWidget(this);
    m_history = new QTabWidget(m_bottom);
    m_visits = new RecordGrid(dm, m_history);
    m_log = new QPlainTextEdit(m_history);
    m_log->setReadOnly(true);
    m_log->hide();
    auto* visitsPage = new QWidget(m_history);
    auto* visitsLayout = new QVBoxLayout(visitsPage);
    visitsLayout->setContentsMargins(0, 0, 0, 0);
    visitsLayout->addWidget(m_visits, 1);
    visitsLayout->addWidget(m_log);
    m_visits->SetDeferWhileHidden(true);
    m_history->addTab(visitsPage, u"크리닉 내역"_s);
    // The grids behind the other tabs are built when their tab is first
    // shown (or their rows are asked for): most visits to the workspace
    // never look at them, and two grids less make opening it cheaper.
    for (const QString& caption : {u"판매 내역"_s, u"등록 만료 내역"_s}) {
        // Each page gets its layout now, although it is still empty, because AddHistoryGrid adds
        // the grid through the layout of the page.
        auto* page = new QWidget(m_history);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        m_history->addTab(page, caption);
    }
    connect(m_history, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == kSalesTab)
            SalesGrid();
        else if (tab == kExpiredTab)
            ExpiredGrid();
    });
    auto* bottomLayout = new QVBoxLayout(m_bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(m_history);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addLayout(top, 1);
    // The stretch of 1000 against 1 gives the history nearly all spare height until it reaches the
    // maximum set in resizeEvent; what is left then goes to the upper part.
    layout->addWidget(m_bottom, 1000);
    m_bottom->setMinimumHeight(120);

    // One key handler for every grid of the workspace.
    for (QWidget* grid : std::initializer_list<QWidget*>{m_customers, m_packages, m_visits})
        grid->installEventFilter(this);

    connect(&dm, &Dm::tableChanged, this, [this](const QString& table) {
        if (table == u"Gomast"_s) {
            const qint64 current = CurrentCustomer();
            m_model->Reload();
            SelectCustomer(current);
            RefreshCount();
            // The customer notices of the same commit follow at once; the
            // reselection has just shown the current customer afresh.
            m_shownAfterReload = m_currentGono;
            // The zero timer fires when control is back in the event loop, so notices sent
            // directly after the reload still find the number, while a later change to the same
            // customer is shown again.
            QTimer::singleShot(0, this, [this] { m_shownAfterReload.clear(); });
        }
    });
    connect(&dm, &Dm::customerChanged, this, [this](const QString& gono) {
        if (gono == m_currentGono && gono != m_shownAfterReload)
            ShowCurrent();
    });

    m_reservationTimer = new QTimer(this);
    m_reservationTimer->setInterval(kReservationCheckMs);
    connect(m_reservationTimer, &QTimer::timeout, this, &TFrmCustomer::CheckReservations);

    Button(u"삭제"_s)->setEnabled(!m_restricted);
    RefreshCount();
    // Selecting the first row shows it; an empty list shows the blank details.
    if (m_model->rowCount() > 0)
        m_customers->SelectRow(0);
    else
        ShowCurrent();
    resize(1200, 820);
    m_customers->setFocus();
    // Turns the card buttons on when the shop's terminal is ready for them.
    m_terminal = new CardTerminalController(dm, *this, CardTerminalSettings::Load());
    m_reader = new WorkspaceCardReader(dm, *this);
}

TFrmCustomer::~TFrmCustomer()
{
    // Closing the terminal writes to the log and the status line: it must
    // happen while this workspace is whole, not among the children QWidget
    // deletes once these members are gone.
    delete m_terminal;
    delete m_reader;
}

// Toolbar buttons take no focus, so the grid the user was in keeps it. btnEditClick and
// btnDeleteClick rely on that: they look at which grid has the focus to decide what the command
// applies to.
QPushButton* TFrmCustomer::AddButton(const QString& caption, const QString& hint)
{
    auto* b = new QPushButton(caption, this);
    b->setToolTip(Prompter::LineBreaks(hint));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    m_buttons.insert(caption, b);
    return b;
}

qint64 TFrmCustomer::CurrentCustomer() const
{
    const int row = m_customers->CurrentRow();
    return row >= 0 ? m_model->KeyAt(row) : 0;
}

// Selects by key and falls back to the first row when the key is 0 or no longer in the list. The
// details are loaded in either case, so a changed record shows up even if the row stays the same;
// with an empty list they go blank.
void TFrmCustomer::SelectCustomer(qint64 no)
{
    int row = no != 0 ? m_model->RowOfKey(no) : -1;
    if (row < 0 && m_model->rowCount() > 0)
        row = 0;
    if (row >= 0)
        m_customers->SelectRow(row);
    ShowCurrent();
}

void TFrmCustomer::RefreshCount()
{
    m_count->setText(u"등록수: %1"_s.arg(m_model->rowCount()));
    // A visit, package, deposit or payment needs a customer to belong to.
    for (const QString& needsCustomer : {u"크/판"_s, u"등록"_s, u"정액"_s, u"입금"_s})
        Button(needsCustomer)->setEnabled(m_model->rowCount() > 0);
}

// Reloads the current customer from the store and hands it to the panels. With no customer, or one
// whose record is not found, a default Customer takes its place and the same code fills the panels
// from its values.
void TFrmCustomer::ShowCurrent()
{
    const qint64 no = CurrentCustomer();
    const Customer c = no != 0 ? CustomerStore::Load(m_dm, no).value_or(Customer{}) : Customer{};
    const RowBinding<Customer>& binding = Customer::Binding();
    // Set before the history sources below, which are built from it, and read again by SalesGrid
    // and ExpiredGrid when they create their grids later.
    m_currentGono = c.gono;
    for (auto it = m_details.cbegin(); it != m_details.cend(); ++it)
        it.value()->setText(binding.Get(c, it.key()).toString());
    // An amount being typed keeps its text: a notice from the database must not overwrite the
    // entry under the cursor.
    for (auto it = m_amounts.cbegin(); it != m_amounts.cend(); ++it)
        if (!it.value()->hasFocus())
            it.value()->SetValue(binding.Get(c, it.key()).toDouble());
    m_memo->setPlainText(c.memo);
    ShowPhoto(c.imgpath);

    m_packages->SetSource(CustomerHistory::Packages(m_currentGono));
    m_visits->SetSource(CustomerHistory::Visits(m_currentGono));
    // A tab that has not been opened has no grid yet; it gets the right customer from
    // m_currentGono when it is created.
    if (m_sales)
        m_sales->SetSource(CustomerHistory::Sales(m_currentGono));
    if (m_expired)
        m_expired->SetSource(CustomerHistory::UsedPackages(m_currentGono));
}

// Creates the grid on the first call and returns the same one afterwards. The pointer is mutable
// and the cast drops const because building it changes the window's children, though callers see a
// plain getter.
RecordGrid* TFrmCustomer::SalesGrid() const
{
    if (!m_sales)
        m_sales = const_cast<TFrmCustomer*>(this)->AddHistoryGrid(kSalesTab, CustomerHistory::Sales(m_currentGono));
    return m_sales;
}

RecordGrid* TFrmCustomer::ExpiredGrid() const
{
    if (!m_expired)
        m_expired =
            const_cast<TFrmCustomer*>(this)->AddHistoryGrid(kExpiredTab, CustomerHistory::UsedPackages(m_currentGono));
    return m_expired;
}

RecordGrid* TFrmCustomer::AddHistoryGrid(int tab, const RowSource& source)
{
    QWidget* page = m_history->widget(tab);
    auto* grid = new RecordGrid(m_dm, page);
    page->layout()->addWidget(grid);
    // A child added to a page already shown stays hidden until told.
    grid->show();
    grid->SetDeferWhileHidden(true);
    // The loop in the constructor that installs the key handler ran before this grid existed, so
    // it is added here.
    grid->installEventFilter(this);
    grid->SetSource(source);
    return grid;
}

// A pixmap that was not loaded stays null, and setting it clears the picture of the previous
// customer. This covers a customer without a photo file and a file that cannot be read.
void TFrmCustomer::ShowPhoto(const QString& imgpath)
{
    const QString file = CustomerPhoto::PhotoFile(m_imagesDir, imgpath);
    QPixmap pix;
    if (!file.isEmpty())
        pix.load(file);
    m_photo->setPixmap(pix);
}

// Runs when an amount edit finishes. The entry is compared with a freshly loaded record: with
// 50000 stored and 45000 typed the operator is asked, and a refusal puts 50000 back. An unchanged
// value, such as after tabbing through the field, ends without a question.
void TFrmCustomer::SetAmount(const QString& field, NumberEdit* edit)
{
    const qint64 no = CurrentCustomer();
    // The question box takes the focus from the edit, which must not ask again.
    if (no == 0 || m_askingAmount)
        return;
    m_askingAmount = true;
    try {
        std::optional<Customer> c = CustomerStore::Load(m_dm, no);
        if (c) {
            const RowBinding<Customer>::Column& column = Customer::Binding().Require(field);
            const double stored = RowBinding<Customer>::Get(*c, column).toDouble();
            double value = 0;
            if (!edit->Value(&value)) {
                Prompter::Current().Warning(edit->ErrorText(), this);
                edit->SetValue(stored);
            } else if (value != stored) {
                // A balance is corrected by hand only on purpose: a stray key must not rewrite it.
                const QString question = u"%1을 %2에서 %3(으)로 바꾸시겠습니까?"_s.arg(
                    edit->Caption(), FormatMoney(stored), FormatMoney(value));
                if (Prompter::Current().AskDestructive(question, this)) {
                    RowBinding<Customer>::Set(*c, column, value);
                    CustomerStore::Update(m_dm, no, *c, {column.member});
                } else {
                    edit->SetValue(stored);
                }
            }
        }
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    m_askingAmount = false;
}

void TFrmCustomer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CheckReservations();
    m_reservationTimer->start();
}

// A height of 820 allows the history 350 pixels; at 560 the difference is 90, so the limit of 120
// applies, matching the minimum set in the constructor.
void TFrmCustomer::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The history keeps the height of the form less 470 pixels; it gives way
    // (never below 120) when the upper part needs the room, so the form never
    // has to grow to fit it.
    m_bottom->setMaximumHeight(std::max(120, height() - 470));
}

// Runs on show, at each timer tick and after the reservation form closes. The due property carries
// the state as a value beside the red or white background.
void TFrmCustomer::CheckReservations()
{
    const bool due = ReservationAlarm::CheckUpcomingReservations(m_dm, Clock::Now());
    QPushButton* b = Button(u"예약"_s);
    b->setProperty("due", due);
    b->setStyleSheet(due ? u"background-color: red;"_s : u"background-color: white;"_s);
}

}  // namespace velmira
