/*
 * Collects products into a waiting list and books the whole list as a store issue or as a return
 * to stock. The search panel, a double click, Enter and "추가" all lead to AddLine, which stores a
 * line and selects it. Selecting a line loads its quantity through ShowCurrentSu, and
 * btnEditSuClick writes the field back to that same line. Process books the list for the chosen
 * date and closes the form, which stays open when booking fails.
 */
#include "ui/inventory/TFrmSangpumOut.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/inventory/StockProcessing.h"
#include "core/inventory/StockWorkList.h"
#include "ui/common/DateEdit.h"
#include "ui/common/FormKeys.h"
#include "ui/common/ListKeys.h"
#include "ui/common/NumberEdit.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"
#include "ui/inventory/ProductSearchPanel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

// Members are initialised in the order of their declaration, so m_products must stay declared
// before m_search, which receives it. No source is set for the product grid here; the form only
// hands that grid to the panel.
TFrmSangpumOut::TFrmSangpumOut(Dm& dm, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_products(new RecordGrid(dm, this)),
      m_lines(new RecordGrid(dm, this)),
      m_search(new ProductSearchPanel(
          dm, m_products, [this](int code) { AddLine(code); }, this)),
      m_date(new DateEdit(this)),
      m_su(new NumberEdit(this))
{
    setObjectName(u"FrmSangpumOut"_s);
    setWindowTitle(u"상품출고"_s);
    m_products->setObjectName(u"DBGrid1"_s);
    m_lines->setObjectName(u"DBGridEh1"_s);
    m_lines->SetSource(StockWorkList::StoreIssueRows());
    m_date->SetCaption(u"출 고 일"_s);
    m_su->setObjectName(u"Su"_s);
    m_su->SetCaption(u"수량"_s);
    m_su->SetWholeNumbers(true);

    auto* header = new QFormLayout;
    header->addRow(u"출 고 일"_s, m_date);
    auto* addDelete = new QHBoxLayout;
    // AddButton has to run before Button() is asked for the same caption, because it is what
    // enters the button into m_buttons.
    connect(AddButton(u"추가"_s), &QPushButton::clicked, this, &TFrmSangpumOut::btnInputClick);
    connect(AddButton(u"삭제"_s), &QPushButton::clicked, this, &TFrmSangpumOut::btnDeleteClick);
    addDelete->addWidget(Button(u"추가"_s));
    addDelete->addWidget(Button(u"삭제"_s));
    auto* quantity = new QHBoxLayout;
    quantity->addWidget(new QLabel(u"수량"_s, this));
    quantity->addWidget(m_su);
    connect(AddButton(u"수량 수정"_s), &QPushButton::clicked, this, &TFrmSangpumOut::btnEditSuClick);
    quantity->addWidget(Button(u"수량 수정"_s));
    auto* actions = new QVBoxLayout;
    const std::pair<QString, void (TFrmSangpumOut::*)()> buttons[] = {
        {u"상품 출고"_s, &TFrmSangpumOut::FlatSpeedButton1Click},
        {u"상품 환입"_s, &TFrmSangpumOut::FlatSpeedButton2Click},
        {u"출고 취소"_s, &TFrmSangpumOut::FlatSpeedButton3Click},
    };
    for (const auto& [caption, handler] : buttons) {
        connect(AddButton(caption), &QPushButton::clicked, this, handler);
        actions->addWidget(Button(caption));
    }
    actions->addStretch();

    auto* side = new QVBoxLayout;
    side->addLayout(header);
    side->addWidget(m_search);
    side->addLayout(addDelete);
    side->addLayout(quantity);
    side->addStretch();
    auto* upper = new QHBoxLayout;
    upper->addWidget(m_products, 3);
    upper->addLayout(side, 2);
    upper->addLayout(actions);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper, 3);
    layout->addWidget(new QLabel(u"출고 목록"_s, this));
    layout->addWidget(m_lines, 2);

    (new ListKeys(m_products))->Bind(Qt::Key_Return, [this] { btnInputClick(); }).Bind(Qt::Key_Enter, [this] {
        btnInputClick();
    });
    (new ListKeys(m_lines))->OnDelete([this] { btnDeleteClick(); });
    (new FormKeys(this))->OnEnter(m_su, [this] { btnEditSuClick(); });
    connect(m_products, &QAbstractItemView::doubleClicked, this, &TFrmSangpumOut::btnInputClick);
    connect(m_lines, &RecordGrid::currentRowChanged, this, [this](int) { ShowCurrentSu(); });
    // The first display is set directly, so the field is right even if no row change is signalled
    // after the connection above.
    ShowCurrentSu();
    resize(960, 640);
}

QPushButton* TFrmSangpumOut::AddButton(const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(caption);
    // Prevents Enter in a field from pressing a button, as auto-default buttons in a dialog would.
    b->setAutoDefault(false);
    m_buttons.insert(caption, b);
    return b;
}

void TFrmSangpumOut::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The search mode, the date and the focus are set when the form is shown, not when it is
    // built, so a form shown again starts with today's date and the stored mode.
    m_search->SetMode(StockSearchSetting::Read());
    m_date->SetDate(Clock::Today());
    m_search->FindEdit()->setFocus();
}

void TFrmSangpumOut::done(int result)
{
    // Both accept() and reject() pass through done(), so the search mode is stored whichever way
    // the form closes.
    StockSearchSetting::Write(m_search->Mode());
    QDialog::done(result);
}

void TFrmSangpumOut::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter that no child has used stops here, so it cannot reach the default-button handling
        // of QDialog. Other keys, Escape among them, keep their usual meaning.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmSangpumOut::ShowCurrentSu()
{
    // The field holds the quantity of the current line until "수량 수정".
    const bool any = !m_lines->IsEmpty() && m_lines->CurrentRow() >= 0;
    // 0 means that no line is being edited. For a line with key 7 and quantity 3, m_editing
    // becomes 7 and the field shows 3; on an empty list both are 0.
    m_editing = any ? m_lines->CurrentKey().toLongLong() : 0;
    m_su->SetValue(any ? m_lines->CurrentValue(u"Su"_s).toInt() : 0);
}

void TFrmSangpumOut::AddLine(int productCode)
{
    try {
        const StoreIssueLine line = StockWorkList::AddStoreIssueLine(m_dm, productCode);
        // Making the new line current also loads its quantity into the field, ready to be changed.
        m_lines->SelectKey(line.no);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        return;
    }
    // The search text is cleared only after success, so a product that could not be added can be
    // tried again without retyping.
    m_search->FindEdit()->clear();
}

void TFrmSangpumOut::btnInputClick()
{
    if (m_products->IsEmpty() || m_products->CurrentRow() < 0)
        return;
    AddLine(m_products->CurrentKey().toInt());
}

void TFrmSangpumOut::btnDeleteClick()
{
    if (m_lines->IsEmpty() || m_lines->CurrentRow() < 0)
        return;
    try {
        // The line is named by its key and not by its row number, which shifts as lines come and
        // go.
        StockWorkList::DeleteStoreIssueLine(m_dm, m_lines->CurrentKey().toLongLong());
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

void TFrmSangpumOut::btnEditSuClick()
{
    // The quantity goes to the line remembered when the field was loaded. With no line the step is
    // skipped and only the focus moves.
    if (m_editing != 0) {
        double su = 0;
        if (!m_su->Value(&su)) {
            Prompter::Current().Warning(m_su->ErrorText(), this);
            m_su->setFocus();
            // Text that is not a valid number leaves the stored quantity untouched and the focus
            // in the field.
            return;
        }
        try {
            // The field accepts whole numbers only, so the cast to int drops no fraction.
            StockWorkList::SetStoreIssueQuantity(m_dm, m_editing, static_cast<int>(su));
        } catch (const AppError& e) {
            Prompter::Current().Error(e.message(), this);
            return;
        }
    }
    // The focus returns to the search field, so the next product can be entered straight after a
    // quantity.
    m_search->FindEdit()->setFocus();
}

// Books the waiting lines as an issue when issue is true, otherwise as a return. The lines are not
// passed along: the booking call gets only the database and the date.
void TFrmSangpumOut::Process(bool issue)
{
    if (m_lines->IsEmpty()) {
        // An empty list is not an error; the form closes with nothing booked.
        accept();
        return;
    }
    if (!m_date->Date().isValid()) {
        Prompter::Current().Warning(m_date->ErrorText(), this);
        m_date->setFocus();
        return;
    }
    try {
        if (issue)
            StockProcessing::ProcessStoreIssue(m_dm, m_date->Date());
        else
            StockProcessing::ProcessReturnIn(m_dm, m_date->Date());
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        // After a failed booking the form stays open, so the user can correct the cause and try
        // again.
        return;
    }
    accept();
}

void TFrmSangpumOut::FlatSpeedButton1Click()
{
    // "상품 출고": the list leaves for the shop floor.
    Process(true);
}

void TFrmSangpumOut::FlatSpeedButton2Click()
{
    // "상품 환입": the same list and date, booked in the other direction.
    Process(false);
}

void TFrmSangpumOut::FlatSpeedButton3Click()
{
    try {
        // The list is dropped without a question, and the form closes only if that worked.
        StockProcessing::CancelStoreIssueList(m_dm);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        return;
    }
    accept();
}

}  // namespace velmira
