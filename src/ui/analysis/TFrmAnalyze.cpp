/*
 * Runs the analysis screen: opening an item fills m_request, Run hands it to the model, and the
 * grid, the line lists, the count and the enabling are refreshed from the result. The rest depends
 * on m_shown, the index of the data set in the grid or -1, which Run and done write. A layout is
 * read from the columns in the grid, so it has to be saved before the model is cleared or runs
 * another data set. Filter and sort handlers go through Rerun, while print, export and sums use
 * the rows already shown.
 */
#include "ui/analysis/TFrmAnalyze.h"

#include "core/analysis/AnalysisConditions.h"
#include "core/analysis/AnalysisDataSet.h"
#include "core/analysis/AnalysisExport.h"
#include "core/analysis/AnalysisModel.h"
#include "core/analysis/AnalysisPrint.h"
#include "core/analysis/AnalysisRecipients.h"
#include "core/analysis/AnalysisSql.h"
#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/common/IniFile.h"
#include "core/common/NumberFormat.h"
#include "ui/analysis/AnalysisGrid.h"
#include "ui/analysis/AnalysisProgressDialog.h"
#include "ui/analysis/TFrmDspSum.h"
#include "ui/analysis/TFrmFillter.h"
#include "ui/analysis/TFrmSelectDamdang.h"
#include "ui/common/DateEdit.h"
#include "ui/common/Prompter.h"
#include "ui/customers/TFrmLabelPrint.h"
#include "ui/messaging/TFrmEmail.h"
#include "ui/messaging/TFrmXroshot.h"
#include "ui/reports/ReportPreview.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// Gives nullptr for an index outside the list, including the -1 of an empty combo box or of
// m_shown, so callers need only one test for "no data set".
const AnalysisDataSet* DataSet(int item)
{
    return item >= 0 && item < AnalysisDataSets::Count ? &AnalysisDataSets::At(item) : nullptr;
}

// The lists only display text: they take no focus, and their height is set to four lines of the
// font.
QListWidget* NewLineList(const QString& name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFocusPolicy(Qt::NoFocus);
    list->setFixedHeight(list->fontMetrics().height() * 4);
    return list;
}

// An invalid variant stands for a bound that is not set and becomes an empty text.
QString BoundText(const QVariant& bound)
{
    return bound.isValid() ? bound.toString() : QString();
}

}  // namespace

// The members are initialised in the order of their declaration, so m_model exists when the grid's
// constructor attaches to it. The dialog keeps only a reference to dm, which must outlive it.
TFrmAnalyze::TFrmAnalyze(Dm& dm, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_model(new AnalysisModel(dm, this)),
      m_grid(new AnalysisGrid(m_model, this)),
      m_items(new QComboBox(this)),
      m_sDate(new DateEdit(this)),
      m_eDate(new DateEdit(this)),
      m_count(new QLabel(this)),
      m_conditionList(NewLineList(u"ListBox1"_s, this)),
      m_sortList(NewLineList(u"ListBox2"_s, this)),
      m_popup(new QMenu(this))
{
    setObjectName(u"FrmAnalyze"_s);
    setWindowTitle(u"분석"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    // The current month, once: a dialog closing must not undo the operator's period.
    const QDate today = Clock::Today();
    m_sDate->SetCaption(u"시작일"_s);
    m_eDate->SetCaption(u"종료일"_s);
    m_sDate->SetDate(QDate(today.year(), today.month(), 1));
    // The period runs from the first to the last day of the month, so in February of a leap year
    // from 1 to 29.
    m_eDate->SetDate(QDate(today.year(), today.month(), today.daysInMonth()));

    m_items->setObjectName(u"ComboBox1"_s);
    m_items->addItems(AnalysisDataSets::Texts());
    // Separators are disabled in the combo box's own item model, which keeps the user from picking
    // them; ChooseItem handles one that is passed in by code.
    if (auto* items = qobject_cast<QStandardItemModel*>(m_items->model()))
        for (int i = 0; i < AnalysisDataSets::Count; ++i)
            if (AnalysisDataSets::At(i).IsSeparator())
                items->item(i)->setEnabled(false);
    m_items->setMaxVisibleItems(25);
    m_items->setPlaceholderText(u"선택하세요"_s);
    m_items->setCurrentIndex(-1);
    m_items->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated is emitted for a choice by the user and not for setCurrentIndex, so ChooseItem can
    // set the index without starting a second run.
    connect(m_items, &QComboBox::activated, this, &TFrmAnalyze::OnItemActivated);

    m_count->setObjectName(u"lblCount"_s);
    // Room for nine digits with separators keeps the buttons from shifting as the count changes.
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(u"000,000,000"_s));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"자료수:"_s, this));
    top->addWidget(m_count);
    AddButton(u"열기"_s, &TFrmAnalyze::btnOpenClick);
    AddButton(u"고정"_s, &TFrmAnalyze::btnFixClick);
    AddButton(u"인쇄"_s, &TFrmAnalyze::btnPrintClick);
    AddButton(u"메세지"_s, &TFrmAnalyze::menuMessageClick);
    AddButton(u"이메일"_s, &TFrmAnalyze::menuEmailClick);
    AddButton(u"저장"_s, &TFrmAnalyze::btnSaveClick);
    AddButton(u"닫기"_s, &TFrmAnalyze::btnCloseClick);
    // AddButton only creates and registers the buttons; this list sets their order on screen,
    // because m_buttons is a hash and has none. The captions are also the keys, so a changed
    // caption must change here and in UpdateButtons too, where an unknown key would yield a null
    // pointer.
    for (const QString& caption : {u"열기"_s, u"고정"_s, u"인쇄"_s, u"메세지"_s, u"이메일"_s, u"저장"_s, u"닫기"_s})
        top->addWidget(m_buttons.value(caption));
    top->addSpacing(12);
    top->addWidget(m_sDate);
    top->addWidget(new QLabel(u"~"_s, this));
    top->addWidget(m_eDate);
    top->addWidget(m_items);
    top->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_conditionList, 2);
    bottom->addWidget(m_sortList, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    m_popup->setObjectName(u"PopupMenu1"_s);
    AddAction(m_popup, u"조건지정"_s, &TFrmAnalyze::menuFilterClick);
    AddAction(m_popup, u"조건 지정 해지"_s, &TFrmAnalyze::menuFilterClearClick);
    QMenu* sort = m_popup->addMenu(u"필드 정렬"_s);
    // A submenu brings its own action, which does not pass through AddAction, so it is registered
    // by hand for UpdatePopup to find.
    m_actions.insert(u"필드 정렬"_s, sort->menuAction());
    AddAction(sort, u"오름차순 정렬"_s, &TFrmAnalyze::menuSortAscClick);
    AddAction(sort, u"내림차순 정렬"_s, &TFrmAnalyze::menuSortDescClick);
    m_popup->addSeparator();
    AddAction(m_popup, u"선택 필드 숨기기"_s, &TFrmAnalyze::menuHideClick);
    AddAction(m_popup, u"숨긴 필드 보이기"_s, &TFrmAnalyze::menuShowClick);
    m_popup->addSeparator();
    AddAction(m_popup, u"메세지 전송"_s, &TFrmAnalyze::menuMessageClick);
    AddAction(m_popup, u"이메일 전송"_s, &TFrmAnalyze::menuEmailClick);
    AddAction(m_popup, u"우편 라벨 인쇄"_s, &TFrmAnalyze::menuLabelClick);
    m_popup->addSeparator();
    AddAction(m_popup, u"선택필드 합계/평균"_s, &TFrmAnalyze::menuSumClick);
    // The enabling depends on the current column, and moving the cursor does not refresh it, so it
    // is worked out again each time the menu opens.
    connect(m_popup, &QMenu::aboutToShow, this, &TFrmAnalyze::UpdatePopup);
    connect(m_grid, &AnalysisGrid::popupRequested, this, [this](const QPoint& at) { m_popup->exec(at); });

    setTabOrder(m_items, m_sDate);
    setTabOrder(m_sDate, m_eDate);
    setTabOrder(m_eDate, m_grid);
    ShowCount();
    UpdateButtons();
    UpdatePopup();
    resize(1000, 700);
    m_items->setFocus();
}

TFrmAnalyze::~TFrmAnalyze() = default;

// Creates a button, connects the handler if there is one and files the button under its caption.
// Placing it in a layout is left to the caller.
QPushButton* TFrmAnalyze::AddButton(const QString& caption, void (TFrmAnalyze::*handler)())
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(caption);
    // Enter in the list or a date field must not press whichever button had the focus last.
    button->setAutoDefault(false);
    if (handler)
        connect(button, &QPushButton::clicked, this, handler);
    m_buttons.insert(caption, button);
    return button;
}

// The menu counterpart of AddButton. Captions must be unique across the popup and its submenu,
// since a second insert under the same key would replace the first.
QAction* TFrmAnalyze::AddAction(QMenu* menu, const QString& caption, void (TFrmAnalyze::*handler)())
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(caption);
    if (handler)
        connect(action, &QAction::triggered, this, handler);
    m_actions.insert(caption, action);
    return action;
}

void TFrmAnalyze::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Adding the flag to the present state keeps the other window state bits; the size set in the
    // constructor is what remains when the window is restored.
    setWindowState(windowState() | Qt::WindowMaximized);
}

QString TFrmAnalyze::CountText() const
{
    return m_count->text();
}

QStringList TFrmAnalyze::ConditionLines() const
{
    QStringList lines;
    for (int i = 0; i < m_conditionList->count(); ++i)
        lines << m_conditionList->item(i)->text();
    return lines;
}

QString TFrmAnalyze::SortLine() const
{
    return m_sortList->count() > 0 ? m_sortList->item(0)->text() : QString();
}

QString TFrmAnalyze::ShownText() const
{
    const AnalysisDataSet* set = DataSet(m_shown);
    return set ? set->text : QString();
}

void TFrmAnalyze::OnItemActivated(int index)
{
    ChooseItem(index);
}

void TFrmAnalyze::ChooseItem(int index)
{
    const AnalysisDataSet* set = DataSet(index);
    if (!set)
        return;
    if (set->IsSeparator()) {
        // Nothing runs: the list goes back to what the grid shows.
        m_items->setCurrentIndex(m_shown);
        return;
    }
    m_items->setCurrentIndex(index);
    btnOpenClick();
}

// Opens the chosen item from a fresh start, dropping the conditions, the sort and the staff name
// of the previous one. Nothing is touched until the item and the date fields have passed the
// checks.
void TFrmAnalyze::btnOpenClick()
{
    const AnalysisDataSet* set = DataSet(m_items->currentIndex());
    if (!set || set->IsSeparator() || !DateEdit::CheckAll(this))
        return;
    // This must come before Run, while m_shown and the grid's columns still belong to the old data
    // set.
    SaveLayout();
    m_conditions.Clear();
    m_request = AnalysisRequest();
    m_request.item = set->index;
    // Done before the run, so that the old data set's column is not carried over by RestoreLayout.
    m_grid->ForgetColumn();
    if (Run())
        m_grid->RestoreLayout(set->text);
    ShowLines();
    ShowCount();
    UpdateButtons();
}

// Completes m_request from the date fields and the conditions and gives it to the model. The
// caller must have set the item, and a sort if one is wanted. On every failure after the data set
// is found the model is cleared and m_shown set to -1, so the callers refresh the lines, count and
// buttons whatever the result.
bool TFrmAnalyze::Run()
{
    const AnalysisDataSet* set = DataSet(m_request.item);
    if (!set)
        return false;
    m_request.startDate = m_sDate->DateText();
    m_request.endDate = m_eDate->DateText();
    m_request.conditions = m_conditions.Conditions();
    // This kind needs a staff member, who is asked for at each run, a Rerun included. Cancelling
    // the choice counts as a failed run but shows no message.
    if (set->kind == AnalysisKind::StaffIncentive) {
        TFrmSelectDamdang choice(m_dm, this);
        if (choice.exec() != QDialog::Accepted) {
            m_request.staff.clear();
            m_model->Clear();
            m_shown = -1;
            return false;
        }
        m_request.staff = choice.StaffName();
    }
    try {
        m_model->Run(m_request);
        // m_shown follows only after the model has accepted the request, so a refused request
        // never counts as shown.
        m_shown = set->index;
        return true;
    } catch (const AppError& e) {
        m_model->Clear();
        m_shown = -1;
        Prompter::Current().Error(e.message(), this);
        return false;
    }
}

// Unlike btnOpenClick this keeps the conditions, the sort and the remembered column, and it does
// not save the layout first: the stored one is applied again. The date fields are read afresh, so
// a changed period takes effect here as well.
void TFrmAnalyze::Rerun()
{
    if (m_shown < 0 || !DateEdit::CheckAll(this))
        return;
    const QString text = ShownText();
    if (Run())
        m_grid->RestoreLayout(text);
    ShowLines();
    ShowCount();
    UpdateButtons();
}

void TFrmAnalyze::btnFixClick()
{
    SaveLayout();
}

void TFrmAnalyze::SaveLayout()
{
    // With no data set shown there is no section to write to, and that is not an error. A failed
    // write is only a warning, and the caller goes on.
    if (m_shown >= 0 && !m_grid->SaveLayout(ShownText()))
        Prompter::Current().Warning(
            u"화면 설정을 저장할 수 없습니다: %1"_s.arg(QDir::toNativeSeparators(IniFile::Velmira().Path())), this);
}

// Rebuilds both lists from m_conditions and m_request. The second list holds at most one line: the
// sort if there is one, else the staff member of a staff incentive run.
void TFrmAnalyze::ShowLines()
{
    m_conditionList->clear();
    for (int i = 0; i < m_conditions.Count(); ++i)
        m_conditionList->addItem(m_conditions.Item(i).Line());
    m_sortList->clear();
    const AnalysisDataSet* set = DataSet(m_shown);
    if (m_request.sort) {
        // The sort is stored by field name, so the title has to be looked up among the columns.
        // Without rows or without such a column the index is -1 and the field name itself is
        // shown.
        const int column = m_model->Rows() ? m_model->Rows()->ColumnIndex(m_request.sort->field) : -1;
        const QString caption = column >= 0 ? m_model->Column(column)->Title() : m_request.sort->field;
        m_sortList->addItem((m_request.sort->descending ? u"내림차순 정렬: [ "_s : u"오름차순 정렬: [ "_s) + caption +
                            u" ]"_s);
    } else if (set && set->kind == AnalysisKind::StaffIncentive && !m_request.staff.isEmpty()) {
        m_sortList->addItem(u"담당자 : ["_s + m_request.staff + u"]"_s);
    }
}

void TFrmAnalyze::ShowCount()
{
    m_count->setText(FormatByDisplayFormat(double(m_model->TotalCount()), u"###,##0"_s));
}

// Has to follow each change of m_shown. Layout, print and save need a data set in the grid,
// message and email one with recipients; the open and close buttons stay enabled. The popup is
// brought into line at the end.
void TFrmAnalyze::UpdateButtons()
{
    const bool shown = m_shown >= 0;
    for (const QString& caption : {u"고정"_s, u"인쇄"_s, u"저장"_s})
        m_buttons.value(caption)->setEnabled(shown);
    const AnalysisDataSet* set = DataSet(m_shown);
    m_buttons.value(u"메세지"_s)->setEnabled(set && set->hasRecipients);
    m_buttons.value(u"이메일"_s)->setEnabled(set && set->hasRecipients);
    UpdatePopup();
}

void TFrmAnalyze::UpdatePopup()
{
    const AnalysisDataSet* set = DataSet(m_shown);
    const bool conditions = set && set->takesConditions;
    // Without a data set the grid is not asked for a column, so the entries that need one are
    // disabled.
    const AnalysisColumn* column = set ? m_grid->CurrentColumn() : nullptr;
    m_actions.value(u"조건지정"_s)->setEnabled(conditions);
    m_actions.value(u"조건 지정 해지"_s)->setEnabled(conditions);
    m_actions.value(u"필드 정렬"_s)->setEnabled(conditions);
    m_actions.value(u"오름차순 정렬"_s)->setEnabled(conditions);
    m_actions.value(u"내림차순 정렬"_s)->setEnabled(conditions);
    m_actions.value(u"선택 필드 숨기기"_s)->setEnabled(column != nullptr);
    m_actions.value(u"숨긴 필드 보이기"_s)->setEnabled(set != nullptr);
    m_actions.value(u"메세지 전송"_s)->setEnabled(set && set->hasRecipients);
    m_actions.value(u"이메일 전송"_s)->setEnabled(set && set->hasRecipients);
    m_actions.value(u"우편 라벨 인쇄"_s)->setEnabled(set && set->hasRecipients);
    m_actions.value(u"선택필드 합계/평균"_s)->setEnabled(column && column->IsNumeric());
}

void TFrmAnalyze::menuFilterClick()
{
    const AnalysisDataSet* set = DataSet(m_shown);
    const AnalysisColumn* column = m_grid->CurrentColumn();
    // The handlers are public and can be called without the menu, so they repeat the checks that
    // UpdatePopup makes for its entries.
    if (!set || !set->takesConditions || !column)
        return;
    const AnalysisColumn chosen = *column;  // the run below replaces the columns
    TFrmFillter dialog(chosen.Title(), m_grid->CurrentText(), this);
    if (dialog.exec() == QDialog::Accepted) {
        try {
            // Make comes before Delete: if it throws for unusable bounds, the column's earlier
            // condition is still in place.
            const AnalysisCondition c =
                AnalysisConditions::Make(*set, chosen.field, dialog.LowText(), dialog.HighText());
            // The three-argument arg replaces all markers in one pass, so a percent sign in a
            // bound is not taken for a marker. Bounds 10 and 20 on field F give "10 <= F <= 20";
            // with no upper bound, trimming leaves "10 <= F <=".
            const QString filter = u"%1 <= %2 <= %3"_s.arg(BoundText(c.lower), c.field, BoundText(c.upper)).trimmed();
            // The old entry goes before the new one is added, so a column title has one condition
            // and a second filter replaces the first.
            m_conditions.Delete(chosen.Title());
            m_conditions.Add(chosen.Title(), filter, c.label, c);
        } catch (const AppError& e) {
            Prompter::Current().Warning(e.message(), this);
        }
    }
    // The lines are refreshed here as well because Rerun returns early when a date field fails its
    // check.
    ShowLines();
    Rerun();
}

void TFrmAnalyze::menuFilterClearClick()
{
    if (m_shown < 0)
        return;
    // Removes the conditions of all columns, not just the current one. The sort is in m_request
    // and stays.
    m_conditions.Clear();
    ShowLines();
    Rerun();
}

void TFrmAnalyze::SortBy(bool descending)
{
    const AnalysisDataSet* set = DataSet(m_shown);
    const AnalysisColumn* column = m_grid->CurrentColumn();
    if (!set || !set->takesConditions || !column)
        return;
    // The sort is tried on a copy, so after a refusal m_request still holds the sort that the grid
    // and the sort line show.
    AnalysisRequest sorted = m_request;
    sorted.sort = AnalysisSort{column->field, descending};
    try {
        AnalysisSql::Rows(sorted);  // refuses a column the data set cannot sort by
    } catch (const AppError& e) {
        Prompter::Current().Warning(e.message(), this);
        return;
    }
    m_request.sort = sorted.sort;
    Rerun();
}

void TFrmAnalyze::menuHideClick()
{
    m_grid->HideCurrentColumn();
}

void TFrmAnalyze::menuShowClick()
{
    m_grid->ShowHiddenColumns();
}

void TFrmAnalyze::menuSumClick()
{
    const AnalysisColumn* column = m_shown >= 0 ? m_grid->CurrentColumn() : nullptr;
    if (!column || !column->IsNumeric() || !m_model->Rows())
        return;
    try {
        // The sum is asked of the row set and not added up from the cells in the grid, which may
        // hold only the pages read so far.
        const AnalysisSum s = m_model->Rows()->Sum(column->field);
        TFrmDspSum dialog(column->Title(), s.sum, s.average, this);
        dialog.exec();
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

void TFrmAnalyze::menuLabelClick()
{
    WithRecipients([this](RecipientList recipients) {
        TFrmLabelPrint form(std::move(recipients), this);
        form.exec();
    });
}

void TFrmAnalyze::menuMessageClick()
{
    WithRecipients([this](RecipientList recipients) {
        // The lambda owns the recipients for as long as the modal form runs, so they outlive the
        // form.
        TFrmXroshot form(m_dm, recipients, this);
        form.exec();
    });
}

void TFrmAnalyze::menuEmailClick()
{
    WithRecipients([this](RecipientList recipients) {
        TFrmEmail form(std::move(recipients), this);
        form.exec();
    });
}

// Builds the recipients of the data set shown and hands them to open. An empty list ends quietly
// without opening a window. Since open is called inside the try block, an AppError thrown by the
// form is reported here too.
void TFrmAnalyze::WithRecipients(const std::function<void(RecipientList)>& open)
{
    const AnalysisDataSet* set = DataSet(m_shown);
    if (!set || !set->hasRecipients)
        return;
    try {
        // The request is taken from the rows shown, so dates edited since the last run do not
        // change who is addressed.
        RecipientList recipients = AnalysisRecipients::Build(m_dm, m_model->Rows()->Request());
        if (recipients.IsEmpty())
            return;
        open(std::move(recipients));
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

void TFrmAnalyze::btnPrintClick()
{
    if (m_shown < 0 || !m_model->Rows())
        return;
    // Declared outside the block so that the report outlives the progress dialog, which is
    // destroyed before the preview opens. Past the block it holds a value, because the failure
    // path returns.
    std::optional<PreparedReport> report;
    {
        AnalysisProgressDialog progress(u"인쇄 준비 중..."_s, this);
        try {
            report = AnalysisPrint::Build(*m_model->Rows(), m_grid->VisibleFields(), progress.Callback());
        } catch (const AppError& e) {
            // A cancelled build can also end in an AppError; the user asked for that, so no
            // message follows.
            if (!progress.Cancelled())
                Prompter::Current().Error(e.message(), this);
            return;
        }
    }
    ReportPreview::Current().Show(std::move(*report), this);
}

void TFrmAnalyze::btnSaveClick()
{
    if (m_shown < 0 || !m_model->Rows())
        return;
    int type = 0;
    const QString chosen =
        Prompter::Current().SaveFileNameOfType(u"저장"_s, AnalysisExport::FileTypes().join(u";;"_s), &type, this);
    if (chosen.isEmpty())
        return;
    // The type is used as an ExportFormat value, so FileTypes must list the formats in the order
    // of that enum. Values outside it are clamped: -1 becomes 0.
    const auto format = ExportFormat(std::clamp(type, 0, int(ExportFormat::Xlsx)));
    const QString path = AnalysisExport::FileName(chosen, format);
    AnalysisProgressDialog progress(u"저장 중..."_s, this);
    try {
        AnalysisExport::Write(*m_model->Rows(), m_grid->VisibleFields(), path, format, progress.Callback());
    } catch (const AppError& e) {
        Prompter::Current().Error(e.message(), this);
    }
}

void TFrmAnalyze::btnCloseClick()
{
    accept();
}

// QDialog sends accept and reject through here, so the close button and Escape both save the
// layout. Saving must come before Clear, which takes away the columns it reads; with m_shown at
// -1, a later call saves nothing.
void TFrmAnalyze::done(int result)
{
    SaveLayout();
    m_model->Clear();
    m_shown = -1;
    QDialog::done(result);
}

}  // namespace velmira
