/*
 * Lists the account codes in a grid and opens TFrmGaejungInput to add or edit one. Buttons and
 * grid keys lead to the same handlers. Edit and delete get their record from CurrentNo and do
 * nothing when it gives 0. The handlers that change data show an AppError as a message and then
 * return the focus to the grid, where the keys work.
 */
#include "ui/cashbook/TFrmGaejung.h"

#include "core/cashbook/AccountCodes.h"
#include "core/common/AppError.h"
#include "ui/cashbook/TFrmGaejungInput.h"
#include "ui/common/ListKeys.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/SchemaTableModel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmGaejung::TFrmGaejung(Dm& dm, QWidget* parent) : QDialog(parent), m_dm(dm), m_grid(new RecordGrid(dm, this))
{
    setObjectName(u"FrmGaejung"_s);
    setWindowTitle(u"계정"_s);
    m_grid->SetSource(AccountCodes::Find());
    const QStringList captions = AccountCodes::Captions();
    // Captions are matched to columns by position, so their order has to follow the columns of
    // Find. The loop stops at the shorter side: with 4 columns and 3 captions the last column
    // keeps its own caption.
    for (int column = 0; column < m_grid->Model()->columnCount() && column < captions.size(); ++column)
        m_grid->Model()->SetCaption(m_grid->Model()->ColumnField(column)->Name(), captions[column]);

    // Tool buttons never take the focus, so the keys keep working on the grid.
    auto* tools = new QHBoxLayout;
    const std::pair<QString, void (TFrmGaejung::*)()> actions[] = {
        {u"추가"_s, &TFrmGaejung::btnAddClick},
        {u"수정"_s, &TFrmGaejung::btnEditClick},
        {u"삭제"_s, &TFrmGaejung::btnDeleteClick},
        {u"닫기"_s, &TFrmGaejung::btnCloseClick},
    };
    for (const auto& [caption, handler] : actions) {
        auto* button = new QPushButton(caption, this);
        // The caption is also the object name and the key in m_buttons, so changing the wording
        // changes what Button has to be asked for.
        button->setObjectName(caption);
        // Push buttons in a QDialog are auto-default, and Enter could press one of them; here
        // Enter belongs to editing the current row.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, handler);
        m_buttons.insert(caption, button);
        tools->addWidget(button);
    }
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_grid);
    resize(480, 420);

    (new ListKeys(m_grid))
        ->OnInsert([this] { btnAddClick(); })
        .Bind(Qt::Key_Return, [this] { btnEditClick(); })
        .Bind(Qt::Key_Enter, [this] { btnEditClick(); })
        .OnDelete([this] { btnDeleteClick(); })
        .OnClose([this] { btnCloseClick(); });
    m_grid->setFocus();
}

// Returns 0 when there is no current row, so callers can test one value instead of the grid's
// state.
qint64 TFrmGaejung::CurrentNo() const
{
    if (m_grid->IsEmpty() || m_grid->CurrentRow() < 0)
        return 0;
    return m_grid->CurrentKey().toLongLong();
}

void TFrmGaejung::btnAddClick()
{
    try {
        // NewCode is called inside the try, so a failure to prepare a code is shown like a failure
        // in the dialog.
        TFrmGaejungInput input(m_dm, AccountCodes::NewCode(m_dm), this);
        // The no is read only after Accepted, when the dialog's Code holds the saved record. After
        // a cancel the grid stays on its row.
        if (input.exec() == QDialog::Accepted)
            m_grid->SelectKey(input.Code().no);
    } catch (const AppError& e) {
        Prompter::Current().Warning(e.message(), this);
    }
    m_grid->setFocus();
}

void TFrmGaejung::btnEditClick()
{
    const qint64 no = CurrentNo();
    if (no == 0)
        return;
    try {
        // The record is loaded again by its no instead of being read from the grid, so one deleted
        // in the meantime gives the gone message and not an edit form.
        if (const std::optional<AccountCode> code = AccountCodes::Load(m_dm, no)) {
            TFrmGaejungInput input(m_dm, *code, this);
            input.exec();
        } else {
            Prompter::Current().Warning(AccountCodes::GoneMessage, this);
        }
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    m_grid->setFocus();
}

void TFrmGaejung::btnDeleteClick()
{
    // The no is fixed before the question is asked, so the answer applies to the row that was
    // current then.
    const qint64 no = CurrentNo();
    if (no == 0)
        return;
    if (!Prompter::Current().AskDestructive(AccountCodes::DeleteQuestion, this))
        return;
    try {
        AccountCodes::Delete(m_dm, no);
    } catch (const AppError& e) {
        Prompter::Current().Warning(e.message(), this);
    }
    m_grid->setFocus();
}

void TFrmGaejung::btnCloseClick()
{
    accept();
}

}  // namespace velmira
