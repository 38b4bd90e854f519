/*
 * Runs the cash book window: a grid of lines for a period, its totals, and the buttons that change
 * the book. CashBookView is the centre: it reads both dates, gives the grid a new source, restores
 * the selection and calls ShowTotals. Handlers that change data call it afterwards instead of
 * patching the grid, and changeEvent calls it when the window becomes active again. Lines are
 * identified by their number, which is the grid's key, with 0 standing for no line.
 */
#include "ui/cashbook/TFrmAccount.h"

#include "core/cashbook/CashBook.h"
#include "core/cashbook/CashBookView.h"
#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "ui/cashbook/AmountDelegate.h"
#include "ui/cashbook/ProgressGauge.h"
#include "ui/cashbook/TFrmAccountInPut.h"
#include "ui/cashbook/TFrmAccountPrint.h"
#include "ui/cashbook/TFrmGaejung.h"
#include "ui/cashbook/TFrmRebuild.h"
#include "ui/common/DateEdit.h"
#include "ui/common/ListKeys.h"
#include "ui/common/Prompter.h"
#include "ui/common/RecordGrid.h"
#include "ui/common/SchemaTableModel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

QLabel* TotalLabel(const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(120);
    // A label draws its text in the WindowText role. The palette is a copy, so it has to be set
    // back on the label to take effect.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

TFrmAccount::TFrmAccount(Dm& dm, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_date1(new DateEdit(this)),
      m_date2(new DateEdit(this)),
      m_grid(new RecordGrid(dm, this)),
      m_amounts(new AmountDelegate(m_grid)),
      m_income(TotalLabel(Qt::blue, this)),
      m_expense(TotalLabel(Qt::red, this)),
      m_difference(TotalLabel(Qt::darkGreen, this)),
      m_progressPanel(new QWidget(this)),
      m_progressBar(new QProgressBar(m_progressPanel))
{
    setObjectName(u"FrmAccount"_s);
    setWindowTitle(u"금전출납부"_s);
    m_date1->setObjectName(u"Date1"_s);
    m_date2->setObjectName(u"Date2"_s);
    m_date1->SetCaption(u"시작일"_s);
    m_date2->SetCaption(u"종료일"_s);
    m_date1->SetDate(Clock::Today());
    m_date2->SetDate(Clock::Today());

    auto* tools = new QHBoxLayout;
    tools->addWidget(m_date1);
    tools->addWidget(new QLabel(u"~"_s, this));
    tools->addWidget(m_date2);
    // Tool buttons never take the focus, so the keys keep working on the grid.
    const std::pair<QString, void (TFrmAccount::*)()> actions[] = {
        {u"열기"_s, &TFrmAccount::btnOpenClick},   {u"계정"_s, &TFrmAccount::btnGaejungClick},
        {u"계산"_s, &TFrmAccount::btnCalcClick},   {u"출력"_s, &TFrmAccount::btnPrintClick},
        {u"등록"_s, &TFrmAccount::btnAddClick},    {u"수정"_s, &TFrmAccount::btnEditClick},
        {u"삭제"_s, &TFrmAccount::btnDeleteClick}, {u"자료삭제"_s, &TFrmAccount::btnRebuildClick},
        {u"닫기"_s, &TFrmAccount::btnCloseClick},
    };
    for (const auto& [caption, handler] : actions) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(caption);
        // Push buttons in a dialog are auto-default, so Enter could press one of them; here Enter
        // is meant to edit the current line.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, handler);
        m_buttons.insert(caption, button);
        tools->addWidget(button);
    }
    tools->addStretch();

    auto* progressLayout = new QVBoxLayout(m_progressPanel);
    progressLayout->addWidget(new QLabel(CashBook::RecomputeText, m_progressPanel));
    progressLayout->addWidget(m_progressBar);
    m_progressBar->setFormat(u"%p%"_s);
    m_progressPanel->hide();

    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(u"기간 입출금 합계"_s, this));
    totals->addStretch();
    const std::pair<QString, QLabel*> sums[] = {
        {u"수입"_s, m_income}, {u"지출"_s, m_expense}, {u"차액"_s, m_difference}};
    for (const auto& [caption, label] : sums) {
        totals->addWidget(new QLabel(caption, this));
        totals->addWidget(label);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_grid);
    layout->addWidget(m_progressPanel);
    layout->addLayout(totals);
    resize(900, 600);

    // Only a change of the end date reloads by itself, and only once it is a valid date. A new
    // start date counts from the next reload, for example through "열기". Connecting after the
    // initial SetDate calls keeps those from loading the book early.
    connect(m_date2, &QLineEdit::textChanged, this, [this] {
        if (m_date2->Date().isValid())
            CashBookView();
    });
    (new ListKeys(m_grid))
        ->OnInsert([this] { btnAddClick(); })
        .Bind(Qt::Key_Return, [this] { btnEditClick(); })
        .Bind(Qt::Key_Enter, [this] { btnEditClick(); })
        .OnDelete([this] { btnDeleteClick(); })
        .OnClose([this] { btnCloseClick(); });
    CashBookView();
    m_grid->setFocus();
}

// ActivationChange arrives both when the window gains and when it loses activation; isActiveWindow
// lets only the gain through.
void TFrmAccount::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Coming back from another window (an entry form, the account codes)
    // shows the book as it is now.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        CashBookView();
}

// Reloads the period shown in the two date fields and tries to keep the same line current. Inside
// this class the method hides the namespace's class of the same name, which is why that one is
// written with velmira:: in front.
void TFrmAccount::CashBookView()
{
    const QString first = m_date1->DateText();
    const QString last = m_date2->DateText();
    // Taken before the source is replaced, so that the line can be found again by its key rather
    // than by its row, which may have changed.
    const QVariant current = m_grid->CurrentKey();
    try {
        m_grid->SetSource(velmira::CashBookView::Find(first, last));
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
        // Leaves before captions and totals are touched, so the totals of the last successful load
        // stay on display.
        return;
    }
    // The captions follow the source's columns; No2 orders the lines and is not shown.
    const QStringList captions = velmira::CashBookView::Captions();
    const QStringList amounts{u"Inpay"_s, u"Outpay"_s, u"Janpay"_s};
    SchemaTableModel* model = m_grid->Model();
    QStringList shown;
    // Captions are matched by position: the order of Captions() has to follow the order of the
    // source's columns. The double bound keeps the index valid when one of them is longer.
    for (int column = 0; column < model->columnCount() && column < captions.size(); ++column) {
        const QString name = model->ColumnField(column)->Name();
        model->SetCaption(name, captions[column]);
        if (name.compare(u"No2"_s, Qt::CaseInsensitive) != 0)
            shown << name;
        // One delegate serves all three amount columns. The view does not take ownership of it; it
        // belongs to the grid as its parent, so setting it again on each reload leaks nothing.
        if (amounts.contains(name, Qt::CaseInsensitive))
            m_grid->setItemDelegateForColumn(column, m_amounts);
    }
    m_grid->ShowColumns(shown);
    // The grid measured the bare numbers; these are drawn with separators.
    for (const QString& name : amounts)
        m_grid->resizeColumnToContents(model->ColumnOf(name));
    // Comes after the columns are set up and uses the key saved at the top.
    m_grid->SelectKey(current);
    ShowTotals(first, last);
}

void TFrmAccount::ShowTotals(const QString& first, const QString& last)
{
    // Stays default-constructed when the query fails, and its values are then shown in place of
    // those of the earlier period.
    CashBookTotals totals;
    try {
        totals = velmira::CashBookView::Totals(m_dm, first, last);
    } catch (const AppError&) {
        // A period that cannot be read shows no totals; the grid says the rest.
    }
    m_income->setText(totals.income.Text());
    m_expense->setText(totals.expense.Text());
    m_difference->setText(totals.Difference().Text());
}

// Returns the number of the current line, or 0 for an empty grid, no current row, or a key that is
// not a number. Edit and delete do nothing on 0.
qint64 TFrmAccount::CurrentNo() const
{
    if (m_grid->IsEmpty() || m_grid->CurrentRow() < 0)
        return 0;
    return m_grid->CurrentKey().toLongLong();
}

void TFrmAccount::btnOpenClick()
{
    // When the check fails, the grid keeps the period it already shows.
    if (!DateEdit::CheckAll(this))
        return;
    CashBookView();
    m_grid->setFocus();
}

void TFrmAccount::btnGaejungClick()
{
    // No explicit reload follows here; changeEvent refreshes the book when this window becomes
    // active again.
    TFrmGaejung form(m_dm, this);
    form.exec();
    m_grid->setFocus();
}

// Recomputes the balances on this thread, so the window only repaints when events are processed by
// hand: once before the work starts and then from ProgressGauge::Show at each progress report.
void TFrmAccount::btnCalcClick()
{
    m_progressPanel->show();
    // A range of 0 to 1 shows an empty bar until the first report sets the real maximum.
    m_progressBar->setRange(0, 1);
    m_progressBar->setValue(0);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the panel and the wait cursor appear before the work blocks the thread. User input is
    // held back, so no second operation can be started from the buttons.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The message is kept until the cursor is restored and the panel hidden, so the error dialog
    // does not open under a wait cursor.
    QString failure;
    try {
        CashBook::RecomputeBalances(
            m_dm, [this](qint64 position, qint64 total) { ProgressGauge::Show(m_progressBar, position, total); });
    } catch (const AppError& e) {
        failure = e.message();
    }
    QGuiApplication::restoreOverrideCursor();
    m_progressPanel->hide();
    if (!failure.isEmpty())
        Prompter::Current().Error(failure, this);
    // Reloads after a failure too, so the grid shows what is stored now.
    CashBookView();
    m_grid->setFocus();
}

void TFrmAccount::btnPrintClick()
{
    // Passes the dates as they stand in the fields, which may differ from the period last loaded
    // into the grid.
    TFrmAccountPrint form(m_dm, m_date1->DateText(), m_date2->DateText(), this);
    form.exec();
    m_grid->setFocus();
}

void TFrmAccount::btnAddClick()
{
    TFrmAccountInPut input(m_dm, CashBook::NewLine(), this);
    input.exec();
    // The reload has to come first: a newly saved line can only be selected once the grid contains
    // it. The result of exec is not needed, because LastSavedNo tells whether anything was saved.
    CashBookView();
    if (input.LastSavedNo() != 0)
        m_grid->SelectKey(input.LastSavedNo());
    m_grid->setFocus();
}

void TFrmAccount::btnEditClick()
{
    const qint64 no = CurrentNo();
    if (no == 0)
        return;
    try {
        // The line is read again by its number instead of being taken from the grid, so the form
        // starts from the stored values. A line that has been deleted meanwhile yields no value
        // and leads to the warning.
        if (const std::optional<CashLine> line = CashBook::Load(m_dm, no)) {
            TFrmAccountInPut input(m_dm, *line, this);
            input.exec();
        } else {
            Prompter::Current().Warning(CashBook::GoneMessage, this);
        }
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
    // Runs after each outcome, so a line that is gone also leaves the grid.
    CashBookView();
    m_grid->setFocus();
}

void TFrmAccount::btnDeleteClick()
{
    const qint64 no = CurrentNo();
    if (no == 0)
        return;
    // Asked only once a line is known to be current; a refusal leaves both the book and the grid
    // alone.
    if (!Prompter::Current().AskDestructive(CashBook::DeleteLineQuestion, this))
        return;
    try {
        CashBook::DeleteCashLine(m_dm, no);
    } catch (const AppError& e) {
        // A failed deletion is reported and the reload still follows, so the line stays visible if
        // it is still stored.
        Prompter::Current().Warning(e.message(), this);
    }
    CashBookView();
    m_grid->setFocus();
}

void TFrmAccount::btnRebuildClick()
{
    TFrmRebuild form(m_dm, this);
    form.exec();
    // Reloads whatever the form returned, since its result is not examined here.
    CashBookView();
    m_grid->setFocus();
}

void TFrmAccount::btnCloseClick()
{
    // The button and the grid's close key both end here, so either way the dialog finishes as
    // accepted.
    accept();
}

}  // namespace velmira
