/*
 * Lists the reservations of a period and starts booking, editing, cancelling, printing and
 * messaging from that list. The tool buttons and the grid's keys run the same handlers. After a
 * booking, an edit or a confirmed cancellation, btnFindClick reads the period again, so the grid
 * follows what is stored. Printing and messaging take the period from the date fields, not from
 * the grid, so newly typed dates count even before a search.
 */
#include "ui/reservations/TFrmYeyak.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/reservations/ReservationBook.h"
#include "core/reservations/ReservationRecipients.h"
#include "core/reservations/TFrmRepYeyak.h"
#include "ui/common/DateEdit.h"
#include "ui/common/ListKeys.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"
#include "ui/messaging/TFrmXroshot.h"
#include "ui/reports/ReportPreview.h"
#include "ui/reservations/TFrmYeyakInput.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmYeyak::TFrmYeyak(Dm& dm, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_sDate(new DateEdit(this)),
      m_eDate(new DateEdit(this)),
      m_grid(new RecordGrid(dm, this))
{
    setObjectName(u"FrmYeyak"_s);
    setWindowTitle(u"예약"_s);
    m_sDate->SetCaption(u"시작일"_s);
    m_eDate->SetCaption(u"종료일"_s);
    SetPeriod(Clock::Today(), Clock::Today());

    auto* period = new QVBoxLayout;
    period->addWidget(m_sDate);
    period->addWidget(m_eDate);
    auto* tools = new QHBoxLayout;
    tools->addLayout(period);
    // Tool buttons never take the focus, so the keys keep working on the grid.
    const std::pair<QString, void (TFrmYeyak::*)()> actions[] = {
        {u"찾기"_s, &TFrmYeyak::btnFindClick},  {u"예약"_s, &TFrmYeyak::btnNewClick},
        {u"수정"_s, &TFrmYeyak::btnEditClick},  {u"취소"_s, &TFrmYeyak::btnCancelClick},
        {u"출력"_s, &TFrmYeyak::btnPrintClick}, {u"메세지"_s, &TFrmYeyak::btnMessageClick},
        {u"닫기"_s, &TFrmYeyak::btnCloseClick},
    };
    for (const auto& [caption, handler] : actions) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(caption);
        // Push buttons in a QDialog are auto-default, so Enter could press one of them instead of
        // editing the selected row.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        if (handler)
            connect(button, &QPushButton::clicked, this, handler);
        else
            button->setEnabled(false);  // messages are hooked by the feature that brings them
        // The caption is the key Button() looks up, so changing a caption changes what callers
        // must ask for.
        m_buttons.insert(caption, button);
        tools->addWidget(button);
    }
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_grid);
    resize(900, 600);

    (new ListKeys(m_grid))
        ->OnInsert([this] { btnNewClick(); })
        .OnEdit([this] { btnEditClick(); })
        .OnDelete([this] { btnCancelClick(); })
        .OnFind([this] { btnFindClick(); })
        .OnClose([this] { btnCloseClick(); });
}

void TFrmYeyak::SetPeriod(const QDate& from, const QDate& to)
{
    m_sDate->SetDate(from);
    m_eDate->SetDate(to);
}

// Runs the search on every show, so a period set with SetPeriod beforehand is the one listed.
void TFrmYeyak::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    setWindowState(windowState() | Qt::WindowMaximized);
    btnFindClick();
}

// Reads the period again and keeps the user's place in the list. An invalid date stops it before
// the grid is touched.
void TFrmYeyak::btnFindClick()
{
    if (!DateEdit::CheckAll(this))
        return;
    // The key is taken before SetSource replaces the rows and selected again afterwards, since a
    // row number could then point at another reservation.
    const QVariant current = m_grid->CurrentKey();
    try {
        m_grid->SetSource(ReservationBook::Find(m_sDate->DateText(), m_eDate->DateText()));
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    m_grid->SelectKey(current);
    m_grid->setFocus();
}

// The list is read again even when the dialog was cancelled. After a booking the new number is
// selected last, replacing the selection btnFindClick restored; a booking for a day outside the
// period is not in the list.
void TFrmYeyak::btnNewClick()
{
    TFrmYeyakInput input(m_dm, ReservationBook::NewReservation(), this);
    const bool added = input.exec() == QDialog::Accepted;
    btnFindClick();
    if (added)
        m_grid->SelectKey(input.Result().no);
}

// Loads the reservation afresh by its key instead of trusting the grid row, which may be out of
// date. If it no longer exists the user is warned, and the reload at the end brings the list up to
// date in either case.
void TFrmYeyak::btnEditClick()
{
    if (m_grid->IsEmpty() || m_grid->CurrentRow() < 0)
        return;
    try {
        const std::optional<Reservation> r = ReservationBook::Load(m_dm, m_grid->CurrentKey().toLongLong());
        if (!r) {
            Prompter::Current().Warning(ReservationBook::GoneMessage, this);
        } else {
            TFrmYeyakInput input(m_dm, *r, this);
            input.exec();
        }
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    btnFindClick();
}

void TFrmYeyak::btnCancelClick()
{
    if (m_grid->IsEmpty() || m_grid->CurrentRow() < 0)
        return;
    // Declining leaves everything as it is, without even a reload.
    if (!Prompter::Current().AskDestructive(u"예약을 취소 합니다.\r\r취소  할까요?"_s, this))
        return;
    try {
        ReservationBook::Cancel(m_dm, m_grid->CurrentKey().toLongLong());
    } catch (const AppError& e) {
        Prompter::Current().Warning(e.message(), this);
    }
    // Also runs after a failed cancellation, so the list shows the reservation's present state.
    btnFindClick();
}

void TFrmYeyak::btnPrintClick()
{
    if (!DateEdit::CheckAll(this))
        return;
    try {
        // Show reports a failed layout itself, so its result is not needed; the catch below serves
        // errors thrown while Build gathers the data.
        ReportPreview::Current().Show(TFrmRepYeyak::Build(m_dm, m_sDate->Date(), m_eDate->Date()), this);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    m_grid->setFocus();
}

// Collects the people of the period and opens the message form on them, or says that there are
// none. The form runs modally inside the scope of people, so the list outlives it.
void TFrmYeyak::btnMessageClick()
{
    if (!DateEdit::CheckAll(this))
        return;
    try {
        // The days are passed as text with dashes, for example "2024-03-09".
        const RecipientList people = ReservationRecipients::Of(m_dm, m_sDate->Date().toString(u"yyyy-MM-dd"_s),
                                                               m_eDate->Date().toString(u"yyyy-MM-dd"_s));
        if (people.IsEmpty()) {
            Prompter::Current().Information(ReservationBook::NoRecipientsMessage, this);
        } else {
            TFrmXroshot form(m_dm, people, this);
            form.exec();
        }
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    m_grid->setFocus();
}

void TFrmYeyak::btnCloseClick()
{
    accept();
}

}  // namespace velmira
