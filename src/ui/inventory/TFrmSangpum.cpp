/*
 * Lists the products in one grid and turns buttons, list keys and a popup menu into calls on
 * ProductRegister. A button and its key share one handler, so both pass the same checks. The
 * handlers work on the grid's current key, which is the product code, and those that reach the
 * register tell an AppError through Prompter. Adding, changing and finding end by handing the
 * focus back to the grid, because deleting refuses to run without it.
 */
#include "ui/inventory/TFrmSangpum.h"

#include "core/common/AppError.h"
#include "ui/common/ListKeys.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"
#include "ui/inventory/TFrmSangpumInput.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmSangpum::TFrmSangpum(Dm& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_grid(new RecordGrid(dm, this)), m_orderMenu(new QMenu(u"자료 정렬"_s, this))
{
    setObjectName(u"FrmSangpum"_s);
    setWindowTitle(u"상품등록"_s);
    m_grid->SetSource(ProductRegister::Rows());

    // Tool buttons never take the focus, so "삭제" can tell whether the
    // grid had it.
    auto* tools = new QHBoxLayout;
    const std::pair<QString, void (TFrmSangpum::*)()> actions[] = {
        {u"등록"_s, &TFrmSangpum::btnInputClick},  {u"수정"_s, &TFrmSangpum::btnEditClick},
        {u"삭제"_s, &TFrmSangpum::btnDeleteClick}, {u"찾기"_s, &TFrmSangpum::btnFindClick},
        {u"닫기"_s, &TFrmSangpum::btnQuitClick},
    };
    for (const auto& [caption, handler] : actions) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(caption);
        // In a QDialog a push button is auto-default unless told otherwise, and Enter could then
        // press it; here Enter on the grid means "수정".
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, handler);
        tools->addWidget(button);
    }
    tools->addStretch();

    const std::pair<QString, ProductRegister::Order> orders[] = {{u"상품코드"_s, ProductRegister::Order::Code},
                                                                 {u"상품명"_s, ProductRegister::Order::Name},
                                                                 {u"바코드"_s, ProductRegister::Order::Barcode}};
    for (const auto& [caption, order] : orders)
        connect(m_orderMenu->addAction(caption), &QAction::triggered, this, [this, order] { SetOrder(order); });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in the coordinates of its viewport, so the viewport has
    // to map it for the menu to open under the pointer.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_orderMenu->popup(m_grid->viewport()->mapToGlobal(at)); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_grid);
    resize(760, 480);

    (new ListKeys(m_grid))
        ->OnInsert([this] { btnInputClick(); })
        .Bind(Qt::Key_Return, [this] { btnEditClick(); })
        .Bind(Qt::Key_Enter, [this] { btnEditClick(); })
        .OnDelete([this] { btnDeleteClick(); })
        .OnFind([this] { btnFindClick(); })
        .OnClose([this] { btnQuitClick(); });
    m_grid->setFocus();
}

void TFrmSangpum::SetOrder(ProductRegister::Order order)
{
    // The key is read before the new source replaces the rows, so the same product stays current
    // although its row number may change.
    const QVariant key = m_grid->CurrentKey();
    m_grid->SetSource(ProductRegister::Rows(order));
    m_grid->SelectKey(key);
}

void TFrmSangpum::btnInputClick()
{
    try {
        TFrmSangpumInput input(m_dm, ProductRegister::NewEntry(m_dm), true, this);
        // Only an accepted form has stored its product; after a cancel the selection stays where
        // it was.
        if (input.exec() == QDialog::Accepted)
            m_grid->SelectKey(input.Entry().code);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    m_grid->setFocus();
}

void TFrmSangpum::btnEditClick()
{
    // An empty register has nothing to change.
    if (m_grid->IsEmpty() || m_grid->CurrentRow() < 0)
        return;
    try {
        // The product is read again by its key instead of being taken from the grid row. If it is
        // gone, no form opens.
        const std::optional<Product> entry = ProductRegister::Load(m_dm, m_grid->CurrentKey().toInt());
        if (!entry)
            return;
        TFrmSangpumInput input(m_dm, *entry, false, this);
        input.exec();
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    m_grid->setFocus();
}

void TFrmSangpum::btnDeleteClick()
{
    // Without the focus on the grid or without a current row the request ends silently, before the
    // question is asked.
    if (!m_grid->hasFocus() || m_grid->IsEmpty() || m_grid->CurrentRow() < 0)
        return;
    if (!Prompter::Current().AskDestructive(u"상품을 삭제 하시겠습니까?"_s, this))
        return;
    try {
        ProductRegister::Remove(m_dm, m_grid->CurrentKey().toInt());
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

void TFrmSangpum::btnFindClick()
{
    const std::optional<QString> typed = Prompter::Current().Input(u"상품 검색"_s, u"상품명을 입력하세요"_s, {}, this);
    // A cancelled question gives no value and changes nothing, while an empty text is a value and
    // is searched for.
    if (!typed)
        return;
    try {
        // The list goes into name order first, so the hit stands among similar names. SetOrder
        // selects the earlier product again, which is why SelectKey must come after it. When
        // nothing is found, the name order remains.
        SetOrder(ProductRegister::Order::Name);
        if (const std::optional<Product> p = ProductRegister::NearestByName(m_dm, *typed))
            m_grid->SelectKey(p->code);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    m_grid->setFocus();
}

void TFrmSangpum::btnQuitClick()
{
    accept();
}

}  // namespace velmira
