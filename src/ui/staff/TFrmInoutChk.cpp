/*
 * Joins a staff grid, the selected member's card and that member's attendance rows in one window.
 * A row change in the staff grid runs StaffChanged, which reloads the card by No and the
 * attendance by code. The clock-in and clock-out buttons let Attendance decide what happens and
 * pass the returned step to Follow, which greets the member or offers to enter a missing time. The
 * slots that need a member get it from Current and do nothing when no row is selected.
 */
#include "ui/staff/TFrmInoutChk.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/common/HomeFolders.h"
#include "core/common/TimeSync.h"
#include "core/staff/Attendance.h"
#include "core/staff/StaffPhoto.h"
#include "core/staff/StaffRegister.h"
#include "ui/common/ListKeys.h"
#include "ui/common/PictureView.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/SchemaTableModel.h"
#include "ui/staff/TFrmBasic.h"
#include "ui/staff/TFrmInoutChkPrnSelect.h"
#include "ui/staff/TFrmTimeSelect.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// The part of the window above the attendance grid.
constexpr int kUpperHeight = 300;

// The caption doubles as the object name, so a button can be found by the text it shows.
QPushButton* ToolButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(caption);
    button->setFocusPolicy(Qt::StrongFocus);  // reached by Tab, pressed by Enter
    return button;
}

}  // namespace

TFrmInoutChk::TFrmInoutChk(Dm& dm, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_clock(new QLabel(this)),
      m_clockTimer(new QTimer(this)),
      m_staff(new RecordGrid(dm, this)),
      m_inout(nullptr),
      m_split(new QSplitter(Qt::Vertical, this)),
      m_inoutPanel(new QWidget(this)),
      m_photo(new PictureView(this)),
      m_timeSync(new TimeSync(this)),
      m_greetingClock(TFrmInoutChkMessage::SteadyClock())
{
    setObjectName(u"FrmInoutChk"_s);
    setWindowTitle(u"출퇴근 관리"_s);
    setSizeGripEnabled(true);
    // Created here and not in the initializer list: m_inout is declared before m_inoutPanel, so
    // its parent would not be set yet at that point.
    m_inout = new RecordGrid(dm, m_inoutPanel);

    // Tool bar: the clock, then the buttons.
    QFont clockFont = m_clock->font();
    clockFont.setPointSize(clockFont.pointSize() + 10);
    clockFont.setBold(true);
    clockFont.setStyleHint(QFont::Monospace);
    m_clock->setFont(clockFont);
    m_clock->setFrameShape(QFrame::Panel);
    m_clock->setFrameShadow(QFrame::Sunken);
    m_clock->setAlignment(Qt::AlignCenter);
    m_clock->setMinimumWidth(QFontMetrics(clockFont).horizontalAdvance(u"00:00:00"_s) + 24);
    auto* tools = new QHBoxLayout;
    tools->addWidget(m_clock);
    const std::pair<QString, void (TFrmInoutChk::*)()> actions[] = {
        {u"출근"_s, &TFrmInoutChk::btnCheckInClick}, {u"퇴근"_s, &TFrmInoutChk::btnCheckOutClick},
        {u"출력"_s, &TFrmInoutChk::btnPrintClick},   {u"기초"_s, &TFrmInoutChk::btnBasicClick},
        {u"닫기"_s, &TFrmInoutChk::btnCloseClick},
    };
    // Collects the widgets in the order Tab should visit them: both grids, the tool buttons, then
    // the two photo buttons. The chain is linked further down, once the layouts have given the
    // widgets their final parents.
    QList<QWidget*> tabOrder{m_staff, m_inout};
    for (const auto& [caption, handler] : actions) {
        QPushButton* button = ToolButton(caption, this);
        connect(button, &QPushButton::clicked, this, handler);
        tools->addWidget(button);
        tabOrder << button;
    }
    tools->addStretch();

    // The member's card: photo with its two buttons, then the fields two by
    // two, so the card fits the upper part of the window.
    auto* card = new QGroupBox(this);
    m_photo->setFixedSize(100, 125);
    auto* photoButtons = new QHBoxLayout;
    for (const auto& [caption, handler] : {std::pair{u"사진"_s, &TFrmInoutChk::SpeedButton4Click},
                                           std::pair{u"삭제"_s, &TFrmInoutChk::SpeedButton5Click}}) {
        QPushButton* button = ToolButton(caption, card);
        connect(button, &QPushButton::clicked, this, handler);
        photoButtons->addWidget(button);
        tabOrder << button;
    }
    auto* photoColumn = new QVBoxLayout;
    photoColumn->addWidget(m_photo);
    photoColumn->addLayout(photoButtons);
    photoColumn->addStretch();
    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(4);
    const QString captions[] = {u"번호"_s,     u"성명"_s,     u"입사일"_s, u"퇴사 일"_s,
                                u"자택전화"_s, u"이동전화"_s, u"주 소"_s,  QString()};
    // The index gives the grid position. For example 3 lands in row 1, column 2, beside 2 in
    // column 0; 6 and 7 take rows 3 and 4 and stretch their value over three columns. ShowCard
    // fills m_card by the same index, so its list of values must keep this order.
    for (int i = 0; i < 8; ++i) {
        auto* value = new QLabel(card);
        value->setFrameShape(QFrame::StyledPanel);
        value->setMinimumWidth(110);
        // The address lines take a row each; the others sit in pairs.
        const bool address = i >= 6;
        const int row = address ? i - 3 : i / 2;
        const int column = address ? 0 : (i % 2) * 2;
        fields->addWidget(new QLabel(captions[i], card), row, column);
        fields->addWidget(value, row, column + 1, 1, address ? 3 : 1);
        m_card.append({captions[i], value});
    }
    fields->setRowStretch(5, 1);
    auto* cardLayout = new QHBoxLayout(card);
    cardLayout->addLayout(photoColumn);
    cardLayout->addLayout(fields);

    auto* upper = new QWidget(this);
    auto* upperLayout = new QHBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(m_staff, 1);
    upperLayout->addWidget(card);

    auto* inoutLayout = new QVBoxLayout(m_inoutPanel);
    inoutLayout->setContentsMargins(0, 0, 0, 0);
    inoutLayout->addWidget(m_inout);

    m_split->addWidget(upper);
    m_split->addWidget(m_inoutPanel);
    // Keeps the user from dragging the handle so far that a pane disappears.
    m_split->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_split, 1);

    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
    // Enter in a grid must not press whichever button was last the default.
    for (RecordGrid* grid : {m_staff, m_inout})
        (new ListKeys(grid))->Bind(Qt::Key_Return, [] {}).Bind(Qt::Key_Enter, [] {});

    // Connected before the source is set, so that no row change is missed. The direct call
    // afterwards fills the card and the attendance grid even if setting the source reports no
    // change, as with an empty register.
    connect(m_staff, &RecordGrid::currentRowChanged, this, [this](int) { StaffChanged(); });
    m_staff->SetSource(StaffRegister::Rows());
    StaffChanged();
    resize(960, 680);

    connect(m_clockTimer, &QTimer::timeout, this, &TFrmInoutChk::ClockTimer);
    m_clockTimer->start(250);  // often enough that no second is skipped on screen
    ClockTimer();

    // The answer arrives later and only moves Clock; a silent server costs nothing.
    m_timeSync->Start();
    m_staff->setFocus();
}

// The widgets and the timer have the dialog or one of its children as parent, so Qt deletes them.
TFrmInoutChk::~TFrmInoutChk() = default;

// Returns the first label whose caption matches, or null for an unknown one. An empty caption
// finds the second address line, the only entry without a text.
QLabel* TFrmInoutChk::CardValue(const QString& caption) const
{
    for (const auto& [c, label] : m_card)
        if (c == caption)
            return label;
    return nullptr;
}

// Writes to no and code only when it returns true, which is why callers start them at 0. The two
// are different keys: No finds the register record and photo, code finds the attendance rows.
bool TFrmInoutChk::Current(qint64* no, int* code) const
{
    if (m_staff->IsEmpty() || m_staff->CurrentRow() < 0)
        return false;
    *no = m_staff->CurrentKey().toLongLong();
    *code = m_staff->CurrentValue(u"code"_s).toInt();
    return true;
}

// Without a selected member both parts are reset with 0, so nothing of the member shown before
// stays on screen.
void TFrmInoutChk::StaffChanged()
{
    qint64 no = 0;
    int code = 0;
    if (!Current(&no, &code)) {
        ShowCard(0);
        m_inout->SetSource(Attendance::Rows(0));
        return;
    }
    ShowCard(no);
    m_inout->SetSource(Attendance::Rows(code));
    ShowNewestRow();
}

// A No of 0 skips the database and blanks the card. After an AppError the card shows whatever was
// loaded before it: if only the photo fails, the member's fields still appear and the picture is
// empty.
void TFrmInoutChk::ShowCard(qint64 no)
{
    std::optional<StaffMember> member;
    QImage photo;
    try {
        if (no != 0) {
            member = StaffRegister::Load(m_dm, no);
            photo = StaffPhoto::Image(m_dm, no);
        }
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    const StaffMember m = member.value_or(StaffMember{});
    // The number is blank without a member, where the code of a default StaffMember would print as
    // a figure.
    const QString values[] = {member ? QString::number(m.code) : QString(),
                              m.name,
                              m.inDate,
                              m.outDate,
                              m.tel,
                              m.handPhone,
                              m.juso1,
                              m.juso2};
    for (qsizetype i = 0; i < m_card.size(); ++i)
        m_card.at(i).second->setText(values[i]);
    m_photo->SetPicture(QPixmap::fromImage(photo));
}

void TFrmInoutChk::ShowNewestRow()
{
    // Oldest first, so the newest row is the last one.
    SchemaTableModel* model = m_inout->Model();
    // The model loads its rows in portions and rowCount counts only those loaded so far. Without
    // this loop the selection could stop at the end of the first portion instead of the newest
    // row.
    while (model->canFetchMore({}))
        model->fetchMore({});
    if (model->rowCount() > 0)
        m_inout->SelectRow(model->rowCount() - 1);
}

// Carries out what Attendance decided for the member with this code. Whatever the outcome, the
// focus returns to the staff grid, ready for the next member.
void TFrmInoutChk::Follow(const AttendanceStep& step, int code)
{
    switch (step.kind) {
        case AttendanceStep::Kind::Greet: {
            // The new row is selected before the greeting opens, because exec blocks until the box
            // closes and the row should be visible behind it.
            ShowNewestRow();
            TFrmInoutChkMessage box(step.greeting.line1, step.greeting.line2, step.greeting.line3, this,
                                    m_greetingClock);
            box.exec();
            break;
        }
        case AttendanceStep::Kind::AskMissingClockOut:
        case AttendanceStep::Kind::AskMissingClockIn: {
            // Declining the question ends the step. After a yes the kind of step tells the time
            // dialog which half is missing, and the newest row is selected again only if that
            // dialog was accepted.
            if (!Prompter::Current().Ask(step.question, this))
                break;
            const auto missing = step.kind == AttendanceStep::Kind::AskMissingClockOut
                                     ? TFrmTimeSelect::Missing::ClockOut
                                     : TFrmTimeSelect::Missing::ClockIn;
            TFrmTimeSelect times(m_dm, code, missing, this);
            if (times.exec() == QDialog::Accepted)
                ShowNewestRow();
            break;
        }
        case AttendanceStep::Kind::Nothing:
            break;
    }
    m_staff->setFocus();
}

void TFrmInoutChk::btnCheckInClick()
{
    qint64 no = 0;
    int code = 0;
    if (!Current(&no, &code))
        return;
    // Follow runs inside the try too, so an AppError that leaves it while the step is carried out
    // gets the same message as a failed clock-in.
    try {
        Follow(Attendance::CheckIn(m_dm, code), code);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

void TFrmInoutChk::btnCheckOutClick()
{
    qint64 no = 0;
    int code = 0;
    if (!Current(&no, &code))
        return;
    // As with the clock-in, the try covers both the booking and the dialogs that follow it.
    try {
        Follow(Attendance::CheckOut(m_dm, code), code);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

// Works without a selected member too: the name is then empty. It is only the suggestion for the
// personal report, as the other two reports do not use it.
void TFrmInoutChk::btnPrintClick()
{
    qint64 no = 0;
    int code = 0;
    const QString name = Current(&no, &code) ? m_staff->CurrentValue(u"Name"_s).toString() : QString();
    TFrmInoutChkPrnSelect select(m_dm, name, this);
    select.exec();
}

void TFrmInoutChk::btnBasicClick()
{
    TFrmBasic basic(m_dm, this);
    basic.exec();
}

void TFrmInoutChk::btnCloseClick()
{
    accept();
}

void TFrmInoutChk::SpeedButton4Click()
{
    qint64 no = 0;
    int code = 0;
    if (!Current(&no, &code))
        return;
    const QString file = Prompter::Current().OpenFileName(
        u"사진"_s, HomeFolders::ProgramDir(), u"그림 파일 (*.bmp *.jpg *.jpeg *.png);;모든 파일 (*)"_s, this);
    // An empty name means the file dialog was cancelled; the stored photo stays.
    if (file.isEmpty())
        return;
    try {
        StaffPhoto::Store(m_dm, no, file);
    } catch (const AppError& e) {
        Prompter::Current().Warning(e.message(), this);
    }
    // Read back from the database after a failure as well, so the card shows the photo that is
    // stored and not the file that was picked.
    ShowCard(no);
}

void TFrmInoutChk::SpeedButton5Click()
{
    qint64 no = 0;
    int code = 0;
    if (!Current(&no, &code))
        return;
    try {
        StaffPhoto::Clear(m_dm, no);
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    // Reloads the card, which shows an empty picture once the photo is gone, or the old one if
    // clearing failed.
    ShowCard(no);
}

void TFrmInoutChk::ClockTimer()
{
    m_clock->setText(Clock::Now().toString(u"hh:mm:ss"_s));
}

// Window height beyond the upper part goes to the attendance grid: at 680 pixels it gets 380 and
// the upper pane the rest of the splitter less its handle. Below 300 the lower share is held at 0
// instead of turning negative. Each resize sets the sizes anew, so a handle position chosen by the
// user lasts only until then.
void TFrmInoutChk::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The layout has already placed the splitter for the new size; the
    // attendance grid takes the window height minus the upper part.
    const int lower = qMax(0, event->size().height() - kUpperHeight);
    const int upper = qMax(0, m_split->height() - m_split->handleWidth() - lower);
    m_split->setSizes({upper, lower});
}

}  // namespace velmira
