/*
 * Shows the staff register in a grid and offers the same four actions through buttons and keys.
 * Both routes end in the same slots, which take the member from the grid's current row, call
 * StaffRegister or open TFrmDamdangInput, and turn an AppError into a message. The writing of a
 * new or changed member happens inside the input dialog; only the delete is called from here.
 */
#include "ui/staff/TFrmDamdang.h"

#include "core/common/AppError.h"
#include "core/staff/StaffRegister.h"
#include "ui/common/ListKeys.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"
#include "ui/staff/TFrmDamdangInput.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmDamdang::TFrmDamdang(Dm& dm, QWidget* parent) : QDialog(parent), m_dm(dm), m_grid(new RecordGrid(dm, this))
{
    setObjectName(u"FrmDamdang"_s);
    setWindowTitle(u"담당자 등록"_s);
    setSizeGripEnabled(true);
    m_grid->SetSource(StaffRegister::Rows());

    // The tool buttons leave the focus on the grid, whose keys do the same.
    auto* tools = new QHBoxLayout;
    const std::pair<QString, void (TFrmDamdang::*)()> actions[] = {
        {u"등록"_s, &TFrmDamdang::btnInputClick},
        {u"수정"_s, &TFrmDamdang::btnEditClick},
        {u"삭제"_s, &TFrmDamdang::btnDeleteClick},
        {u"닫기"_s, &TFrmDamdang::btnCloseClick},
    };
    for (const auto& [caption, handler] : actions) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(caption);
        // A push button in a dialog is an auto default one unless told otherwise, and Enter would
        // then press it; here Enter belongs to the grid.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, handler);
        tools->addWidget(button);
    }
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_grid);
    resize(760, 420);

    (new ListKeys(m_grid))
        ->OnInsert([this] { btnInputClick(); })
        .Bind(Qt::Key_Return, [this] { btnEditClick(); })
        .Bind(Qt::Key_Enter, [this] { btnEditClick(); })
        .OnDelete([this] { btnDeleteClick(); })
        .OnClose([this] { btnCloseClick(); });
    m_grid->setFocus();
}

void TFrmDamdang::btnInputClick()
{
    // NewMember is inside the try as well, so when it fails the message appears and no input
    // dialog opens. After an accepted dialog Member carries the No that the add returned, and the
    // grid can select the new row by it.
    try {
        TFrmDamdangInput input(m_dm, StaffRegister::NewMember(m_dm), this);
        if (input.exec() == QDialog::Accepted)
            m_grid->SelectKey(input.Member().no);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    m_grid->setFocus();
}

void TFrmDamdang::btnEditClick()
{
    // An empty register has nothing to change.
    if (m_grid->IsEmpty() || m_grid->CurrentRow() < 0)
        return;
    try {
        // The member is read afresh by key instead of being taken from the grid's cells. If the
        // record no longer exists, nothing opens.
        const auto member = StaffRegister::Load(m_dm, m_grid->CurrentKey().toLongLong());
        if (!member)
            return;
        TFrmDamdangInput input(m_dm, *member, this);
        input.exec();
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    m_grid->setFocus();
}

void TFrmDamdang::btnDeleteClick()
{
    if (m_grid->IsEmpty() || m_grid->CurrentRow() < 0)
        return;
    if (!Prompter::Current().AskDestructive(u"선택한 담당자를 삭제하시겠습니까?"_s, this))
        return;
    // Reached only after the user has confirmed. A removal that raises AppError is reported and
    // the list stays open.
    try {
        StaffRegister::Remove(m_dm, m_grid->CurrentKey().toLongLong());
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    m_grid->setFocus();
}

void TFrmDamdang::btnCloseClick()
{
    accept();
}

}  // namespace velmira
