/*
 * Lists the operators and lets the user add, edit or delete them, by button or by key through the
 * same handlers. Each change first asks OperatorAccounts whether it is allowed and shows the
 * refusal if not. Adding and editing then go through OpenInput and the input form, while deleting
 * asks for confirmation and removes the record directly.
 */
#include "ui/shell/TFrmUserList.h"

#include "core/common/AppError.h"
#include "core/shell/OperatorAccounts.h"
#include "ui/common/ListKeys.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"
#include "ui/shell/TFrmUserInput.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// The refusal itself decides between an error box and a warning box.
void ShowRefusal(const OperatorRefusal& refusal, QWidget* parent)
{
    if (refusal.error)
        Prompter::Current().Error(refusal.text, parent);
    else
        Prompter::Current().Warning(refusal.text, parent);
}

}  // namespace

TFrmUserList::TFrmUserList(Dm& dm, QWidget* parent) : QDialog(parent), m_dm(dm), m_grid(new RecordGrid(dm, this))
{
    setObjectName(u"FrmUserList"_s);
    setWindowTitle(u"관리자"_s);
    m_grid->SetSource(OperatorAccounts::ListRows());
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto* buttons = new QHBoxLayout;
    const std::pair<QString, void (TFrmUserList::*)()> actions[] = {
        {u"추가"_s, &TFrmUserList::btnAddClick},
        {u"수정"_s, &TFrmUserList::btnEditClick},
        {u"삭제"_s, &TFrmUserList::btnDeleteClick},
        {u"닫기"_s, &TFrmUserList::btnCloseClick},
    };
    for (const auto& [caption, handler] : actions) {
        auto* button = new QPushButton(caption, this);
        // Buttons in a dialog are auto-default in Qt, so Enter could press one of them. Together
        // with the missing focus policy this leaves the keyboard to the grid, where ListKeys is
        // attached.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_grid);
    resize(360, 320);

    (new ListKeys(m_grid))
        ->OnInsert([this] { btnAddClick(); })
        .OnEdit([this] { btnEditClick(); })
        .OnDelete([this] { btnDeleteClick(); })
        .OnClose([this] { btnCloseClick(); });
    m_grid->setFocus();
}

// A key that is not a number becomes 0, which the input form takes as a new operator. The edit and
// delete handlers therefore check for a current row before calling this.
OperatorEntry TFrmUserList::Selected() const
{
    return {m_grid->CurrentKey().toLongLong(), m_grid->CurrentValue(u"dName"_s).toString(),
            m_grid->CurrentValue(u"Level"_s).toString()};
}

void TFrmUserList::OpenInput(const OperatorEntry& entry, bool nameLocked, bool levelLocked)
{
    TFrmUserInput input(m_dm, entry, nameLocked, levelLocked, this);
    // Only a saved form has a number worth selecting; after a cancel the selection is left alone.
    if (input.exec() == QDialog::Accepted)
        m_grid->SelectKey(input.SavedNum());
}

void TFrmUserList::btnAddClick()
{
    if (const auto refusal = OperatorAccounts::AddRefusal()) {
        ShowRefusal(*refusal, this);
        return;
    }
    OpenInput(OperatorEntry{}, false, false);
}

// The rights can refuse the edit outright or allow it with the name or the level locked.
void TFrmUserList::btnEditClick()
{
    if (m_grid->IsEmpty() || m_grid->CurrentRow() < 0)
        return;
    const OperatorEntry selected = Selected();
    const OperatorEditRights rights = OperatorAccounts::EditRights(selected);
    if (rights.refusal) {
        ShowRefusal(*rights.refusal, this);
        return;
    }
    OpenInput(selected, rights.nameLocked, rights.levelLocked);
}

void TFrmUserList::btnDeleteClick()
{
    if (m_grid->IsEmpty() || m_grid->CurrentRow() < 0)
        return;
    // Copied before the question is asked, so the operator checked for refusal is also the one
    // removed. The refusal comes first, so nobody is asked to confirm a deletion that is not
    // allowed.
    const OperatorEntry selected = Selected();
    if (const auto refusal = OperatorAccounts::DeleteRefusal(selected)) {
        ShowRefusal(*refusal, this);
        return;
    }
    if (!Prompter::Current().AskDestructive(u"선택된 관리자가 삭제됩니다.\r\r관리자를 삭제할까요?"_s, this))
        return;
    try {
        OperatorAccounts::Remove(m_dm, selected.num);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

void TFrmUserList::btnCloseClick()
{
    accept();
}

}  // namespace velmira
