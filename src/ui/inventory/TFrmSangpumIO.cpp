/*
 * Keeps a supplier grid, the detail fields, the ledger and the program-wide current supplier in Dm
 * in step, and opens the stock forms from there. A row change goes to Dm through
 * SupplierRowChanged; a change in Dm comes back through CurrentSupplierChanged, which moves the
 * grid only if it stands elsewhere. Both end in ShowSupplier, which fills the details and points
 * the ledger at the supplier. The forms opened from the buttons run modally, and the two that need
 * a supplier first check that one is registered.
 */
#include "ui/inventory/TFrmSangpumIO.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "core/inventory/StockProcessing.h"
#include "core/inventory/SupplierRegister.h"
#include "ui/common/ListKeys.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/SchemaTableModel.h"
#include "ui/inventory/TFrmBarPrint.h"
#include "ui/inventory/TFrmCompany.h"
#include "ui/inventory/TFrmCompanyOutpay.h"
#include "ui/inventory/TFrmSangpumOut.h"
#include "ui/inventory/TFrmSangpumipgo.h"
#include "ui/inventory/TFrmSelectPrnSangIpgo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Caption, field.
const std::pair<const char*, const char*> kDetails[] = {
    {"상 호", "Sangho"},       {"대표", "Name"},      {"전화번호", "Tel"},    {"팩스번호", "Fax"},
    {"이동전화", "HandPhone"}, {"담당자", "Damdang"}, {"결제잔액", "JanPay"},
};

}  // namespace

TFrmSangpumIO::TFrmSangpumIO(Dm& dm, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_suppliers(new RecordGrid(dm, this)),
      m_ledger(new RecordGrid(dm, this)),
      m_issues(new RecordGrid(dm, this)),
      m_tabs(new QTabWidget(this)),
      m_lower(new QWidget(this))
{
    setObjectName(u"FrmSangpumIO"_s);
    setWindowTitle(u"상품관리"_s);
    setSizeGripEnabled(true);
    m_suppliers->setObjectName(u"DBGrid1"_s);
    m_suppliers->SetSource(SupplierRegister::Rows());
    // Store issues do not depend on the supplier, so this source is set once; the ledger gets its
    // source in ShowSupplier.
    m_issues->SetSource(StockProcessing::StoreIssueLedger());

    auto* tools = new QHBoxLayout;
    const std::pair<QString, void (TFrmSangpumIO::*)()> actions[] = {
        {u"등록"_s, &TFrmSangpumIO::btnRegistryClick}, {u"입고"_s, &TFrmSangpumIO::btnIpgoClick},
        {u"출고"_s, &TFrmSangpumIO::btnOutClick},      {u"출력"_s, &TFrmSangpumIO::btnPrintClick},
        {u"결제"_s, &TFrmSangpumIO::btnPayClick},      {u"닫기"_s, &TFrmSangpumIO::btnQuitClick},
    };
    for (const auto& [caption, handler] : actions) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(caption);
        // This keeps Enter from pressing a tool button, since on the grids it opens the stock-in
        // form.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, handler);
        m_buttons.insert(caption, button);
        tools->addWidget(button);
    }
    tools->addStretch();

    auto* details = new QFormLayout;
    for (const auto& [caption, field] : kDetails) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(field));
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        m_details.insert(QString::fromUtf8(caption), edit);
        details->addRow(QString::fromUtf8(caption), edit);
    }
    // Detail() looks a field up by its exact caption, inner space included, and returns null for
    // an unknown one. The captions used here and in ShowSupplier must therefore match kDetails to
    // the letter.
    Detail(u"결제잔액"_s)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* upper = new QHBoxLayout;
    upper->addWidget(m_suppliers, 3);
    upper->addLayout(details, 1);

    m_tabs->addTab(m_ledger, u"입고 내역"_s);
    m_tabs->addTab(m_issues, u"매장 출고"_s);
    auto* lower = new QVBoxLayout(m_lower);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(m_tabs);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(upper, 1);
    layout->addWidget(m_lower);

    // The same keys work in all three grids, so Enter on a ledger or issue row also opens the
    // stock-in form and not that row.
    for (RecordGrid* grid : {m_suppliers, m_ledger, m_issues}) {
        (new ListKeys(grid))
            ->Bind(Qt::Key_Return, [this] { btnIpgoClick(); })
            .Bind(Qt::Key_Enter, [this] { btnIpgoClick(); })
            .OnClose([this] { btnQuitClick(); })
            .OnInsert([this] { btnRegistryClick(); })
            .Bind(Qt::Key_F4, [this] { btnPrintClick(); })
            .Bind(Qt::Key_F5, [this] { btnPayClick(); });
    }

    connect(m_suppliers, &RecordGrid::currentRowChanged, this, &TFrmSangpumIO::SupplierRowChanged);
    connect(&m_dm, &Dm::currentSupplierChanged, this, &TFrmSangpumIO::CurrentSupplierChanged);
    // An edit of the supplier table can change the details while the current code stays the same,
    // so they are read again. The table name is compared without regard to case.
    connect(&m_dm, &Dm::tableChanged, this, [this](const QString& table) {
        if (table.compare(u"Company"_s, Qt::CaseInsensitive) == 0)
            ShowSupplier();
    });
    // Stand on the supplier the program stood on, or on the first one when
    // that one is gone.
    CurrentSupplierChanged(m_dm.CurrentSupplier());
    // Reached when no row carries Dm's code. The grid's own row then becomes the current supplier,
    // or 0 does when the grid is empty.
    if (m_suppliers->CurrentRow() < 0 || m_suppliers->CurrentValue(u"Code"_s).toInt() != m_dm.CurrentSupplier())
        SupplierRowChanged();
    // Both openers are replaceable defaults. They capture this form as the parent, so they must
    // not be called after it is gone.
    m_openBarcodeLabels = [this] { TFrmBarPrint::Open(m_dm, this); };
    m_openStockReports = [this] {
        TFrmSelectPrnSangIpgo form(m_dm, this);
        form.exec();
    };
    resize(900, 640);
    m_suppliers->setFocus();
}

void TFrmSangpumIO::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The lower panel takes what is left below a fixed 240 pixels: a height of 640 gives it 400.
    // Under 240 the difference would be negative, so it is held at 0.
    m_lower->setFixedHeight(std::max(0, event->size().height() - 240));
}

void TFrmSangpumIO::SupplierRowChanged()
{
    const int row = m_suppliers->CurrentRow();
    // Code 0 stands for no supplier, and ShowSupplier reads it that way.
    m_dm.SetCurrentSupplier(row >= 0 ? m_suppliers->CurrentValue(u"Code"_s).toInt() : 0);
    ShowSupplier();
}

void TFrmSangpumIO::CurrentSupplierChanged(int code)
{
    // A grid already on the right row is left alone; otherwise every row change would select its
    // row again by way of Dm. A code that is not in the grid leaves the selection as it is.
    if (m_suppliers->CurrentRow() < 0 || m_suppliers->CurrentValue(u"Code"_s).toInt() != code) {
        for (int row = 0; row < m_suppliers->RowCount(); ++row) {
            if (m_suppliers->Model()->Value(row, u"Code"_s).toInt() == code) {
                m_suppliers->SelectRow(row);
                break;
            }
        }
    }
    ShowSupplier();
}

void TFrmSangpumIO::ShowSupplier()
{
    const int code = m_dm.CurrentSupplier();
    std::optional<Company> supplier;
    try {
        // Code 0 is not looked up. No supplier, an unknown code and a failed read all leave the
        // optional empty, and the fields are then filled from a blank Company.
        supplier = code ? SupplierRegister::FindByCode(m_dm, code) : std::nullopt;
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    const Company shown = supplier.value_or(Company{});
    Detail(u"상 호"_s)->setText(shown.sangho);
    Detail(u"대표"_s)->setText(shown.name);
    Detail(u"전화번호"_s)->setText(shown.tel);
    Detail(u"팩스번호"_s)->setText(shown.fax);
    Detail(u"이동전화"_s)->setText(shown.handPhone);
    Detail(u"담당자"_s)->setText(shown.damdang);
    // Without a supplier the balance is left blank, so that it does not read as a real balance of
    // the blank Company.
    Detail(u"결제잔액"_s)->setText(supplier ? shown.janPay.Text() : QString());
    // The ledger source is replaced only when the supplier changes, so a refresh of the details
    // keeps the ledger grid's place. m_ledgerOf starts at -1, so even code 0 sets a source the
    // first time.
    if (m_ledgerOf != code) {
        m_ledgerOf = code;
        m_ledger->SetSource(StockProcessing::SupplierLedger(code));
    }
}

void TFrmSangpumIO::btnRegistryClick()
{
    TFrmCompany form(m_dm, this);
    form.exec();
    m_suppliers->setFocus();
}

void TFrmSangpumIO::btnIpgoClick()
{
    if (SupplierRegister::Count(m_dm) == 0) {
        Prompter::Current().Warning(u"거래처을 등록 하신후 입고을 하세요"_s, this);
        return;
    }
    // The form gets the opener that is set at this moment; a later SetOpenBarcodeLabels does not
    // reach a form already open.
    TFrmSangpumipgo form(m_dm, m_openBarcodeLabels, this);
    form.exec();
    m_suppliers->setFocus();
}

void TFrmSangpumIO::btnOutClick()
{
    TFrmSangpumOut form(m_dm, this);
    form.exec();
    m_suppliers->setFocus();
}

void TFrmSangpumIO::btnPrintClick()
{
    // Calling an empty std::function throws, so an opener that was set to nothing makes the button
    // do nothing.
    if (m_openStockReports)
        m_openStockReports();
}

void TFrmSangpumIO::btnPayClick()
{
    if (SupplierRegister::Count(m_dm) == 0) {
        Prompter::Current().Warning(u"등록된 거래처가 없습니다."_s, this);
        return;
    }
    // The payment form is given the supplier code as it stands now, in contrast to the stock-in
    // form, which receives only Dm.
    TFrmCompanyOutpay form(m_dm, m_dm.CurrentSupplier(), this);
    form.exec();
    m_suppliers->setFocus();
}

void TFrmSangpumIO::btnQuitClick()
{
    accept();
}

}  // namespace velmira
