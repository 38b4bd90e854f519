/*
 * Shows the treatment catalogue as a list dialog: a grid over the catalogue's rows, four tool
 * buttons, and keys on the grid that lead to the same four handlers. Add and edit open a
 * TFrmClinicStyleInput on a single entry, and that dialog does its own writing; delete asks first
 * and then removes the current row's entry directly. An AppError raised in any of these three is
 * shown here, and the list stays open.
 */
#include "ui/visits/TFrmClinicStyle.h"

#include "core/common/AppError.h"
#include "core/visits/ClinicStyleCatalog.h"
#include "ui/common/ListKeys.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"
#include "ui/visits/TFrmClinicStyleInput.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmClinicStyle::TFrmClinicStyle(Dm& dm, QWidget* parent) : QDialog(parent), m_dm(dm), m_grid(new RecordGrid(dm, this))
{
    setObjectName(u"FrmClinicStyle"_s);
    setWindowTitle(u"클리닉 종류 "_s);
    m_grid->SetSource(ClinicStyleCatalog::Rows());

    // Tool buttons never take the focus, so "삭제" can tell whether the
    // grid had it.
    auto* tools = new QHBoxLayout;
    const std::pair<QString, void (TFrmClinicStyle::*)()> actions[] = {
        {u"등록"_s, &TFrmClinicStyle::btnAddClick},
        {u"수정"_s, &TFrmClinicStyle::btnEditClick},
        {u"삭제"_s, &TFrmClinicStyle::btnDeleteClick},
        {u"닫기"_s, &TFrmClinicStyle::btnCloseClick},
    };
    for (const auto& [caption, handler] : actions) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(caption);
        // With auto-default off, Enter cannot press a button in this dialog, so the key stays free
        // for the grid's binding to btnEditClick.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, handler);
        tools->addWidget(button);
    }
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_grid);
    resize(560, 400);

    (new ListKeys(m_grid))
        ->OnInsert([this] { btnAddClick(); })
        .Bind(Qt::Key_Return, [this] { btnEditClick(); })
        .Bind(Qt::Key_Enter, [this] { btnEditClick(); })
        .OnDelete([this] { btnDeleteClick(); })
        .OnClose([this] { btnCloseClick(); });
    m_grid->setFocus();
}

void TFrmClinicStyle::btnAddClick()
{
    try {
        TFrmClinicStyleInput input(m_dm, ClinicStyleCatalog::NewEntry(m_dm), this);
        // A cancelled input leaves the selection where it was; an accepted one hands over the
        // number of the entry it posted.
        if (input.exec() == QDialog::Accepted)
            m_grid->SelectKey(input.Entry().no);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    m_grid->setFocus();
}

void TFrmClinicStyle::btnEditClick()
{
    if (m_grid->IsEmpty() || m_grid->CurrentRow() < 0)
        return;
    try {
        // The entry is read again by its key instead of being rebuilt from the grid. If the key
        // finds nothing, the edit ends without a message.
        const auto entry = ClinicStyleCatalog::Load(m_dm, m_grid->CurrentKey().toLongLong());
        if (!entry)
            return;
        TFrmClinicStyleInput input(m_dm, *entry, this);
        input.exec();
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    m_grid->setFocus();
}

void TFrmClinicStyle::btnDeleteClick()
{
    if (!m_grid->hasFocus() || m_grid->IsEmpty() || m_grid->CurrentRow() < 0)
        return;
    if (!Prompter::Current().AskDestructive(u"클리닉 종류을 삭제 하시겠습니까?"_s, this))
        return;
    try {
        ClinicStyleCatalog::Remove(m_dm, m_grid->CurrentKey().toLongLong());
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

void TFrmClinicStyle::btnCloseClick()
{
    // Each change was stored when it was made, so closing has nothing left to save or undo and
    // ends as Accepted.
    accept();
}

}  // namespace velmira
