/*
 * Lists the suppliers and keeps the program's current supplier in step with the grid's current
 * row. The constructor first moves the grid to the supplier stored in Dm, and from then on each
 * row change writes the new code back. Adding and editing run TFrmCompanyInput on an entry from
 * SupplierRegister, deleting calls the register directly, and AppErrors from these actions are
 * shown as messages.
 */
#include "ui/inventory/TFrmCompany.h"

#include "core/common/AppError.h"
#include "core/db/Dm.h"
#include "core/inventory/SupplierRegister.h"
#include "ui/common/ListKeys.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/SchemaTableModel.h"
#include "ui/inventory/TFrmCompanyInput.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmCompany::TFrmCompany(Dm& dm, QWidget* parent) : QDialog(parent), m_dm(dm), m_grid(new RecordGrid(dm, this))
{
    setObjectName(u"FrmCompany"_s);
    setWindowTitle(u"거래처 등록"_s);
    m_grid->SetSource(SupplierRegister::Rows());

    auto* tools = new QHBoxLayout;
    const std::pair<QString, void (TFrmCompany::*)()> actions[] = {
        {u"등록"_s, &TFrmCompany::btnInputClick},
        {u"수정"_s, &TFrmCompany::btnEditClick},
        {u"삭제"_s, &TFrmCompany::btnDeleteClick},
        {u"닫기"_s, &TFrmCompany::btnQuitClick},
    };
    for (const auto& [caption, handler] : actions) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(caption);
        button->setAutoDefault(false);
        // A click must not take the focus from the grid, because btnDeleteClick() does nothing
        // unless the grid has it.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, handler);
        tools->addWidget(button);
    }
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_grid);
    resize(860, 420);

    SelectCurrentSupplier();
    // Connected only after the source is set and the row restored, so that row changes during
    // setup can't overwrite the stored supplier.
    connect(m_grid, &RecordGrid::currentRowChanged, this, [this](int row) {
        // A negative row means no current row; the last supplier is then kept.
        if (row >= 0)
            m_dm.SetCurrentSupplier(m_grid->CurrentValue(u"Code"_s).toInt());
    });

    (new ListKeys(m_grid))
        ->OnInsert([this] { btnInputClick(); })
        .Bind(Qt::Key_Return, [this] { btnEditClick(); })
        .Bind(Qt::Key_Enter, [this] { btnEditClick(); })
        .OnDelete([this] { btnDeleteClick(); })
        .OnClose([this] { btnQuitClick(); });
    m_grid->setFocus();
}

void TFrmCompany::SelectCurrentSupplier()
{
    // The current supplier is known by its Code, not by the key that SelectKey() takes, so the
    // rows are searched one by one. Without a match the selection stays as it is.
    for (int row = 0; row < m_grid->RowCount(); ++row) {
        if (m_grid->Model()->Value(row, u"Code"_s).toInt() == m_dm.CurrentSupplier()) {
            m_grid->SelectRow(row);
            return;
        }
    }
}

void TFrmCompany::btnInputClick()
{
    try {
        TFrmCompanyInput input(m_dm, SupplierRegister::NewEntry(m_dm), this);
        // After apply, Entry() is the saved supplier, and its number is the key that makes it the
        // current row.
        if (input.exec() == QDialog::Accepted)
            m_grid->SelectKey(input.Entry().no);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    m_grid->setFocus();
}

void TFrmCompany::btnEditClick()
{
    // An empty register has nothing to change.
    if (m_grid->IsEmpty() || m_grid->CurrentRow() < 0)
        return;
    try {
        // The entry is read from the register rather than from the grid's cells; if it is not
        // found, no dialog opens.
        const std::optional<Company> entry = SupplierRegister::Load(m_dm, m_grid->CurrentKey().toLongLong());
        if (!entry)
            return;
        TFrmCompanyInput input(m_dm, *entry, this);
        input.exec();
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    m_grid->setFocus();
}

void TFrmCompany::btnDeleteClick()
{
    if (!m_grid->hasFocus() || m_grid->IsEmpty() || m_grid->CurrentRow() < 0)
        return;
    if (!Prompter::Current().AskDestructive(u"거래처를 삭제 하시겠습니까?"_s, this))
        return;
    try {
        SupplierRegister::Remove(m_dm, m_grid->CurrentKey().toLongLong());
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

void TFrmCompany::btnQuitClick()
{
    // Closing has nothing left to save, since each action has written its change already.
    accept();
}

}  // namespace velmira
