/*
 * Lets the user pick one of three attendance reports and a reference date, then builds the report
 * and hands it to the preview. The radio buttons are addressed through the Choice values, used as
 * array indexes in both directions. Printing leaves the dialog open, so several reports can be
 * made in a row, and closing it is a separate step.
 */
#include "ui/staff/TFrmInoutChkPrnSelect.h"

#include "core/common/AppError.h"
#include "core/common/Clock.h"
#include "core/staff/TFrmDailyRepInoutChk.h"
#include "core/staff/TFrmPersonRepInoutChk.h"
#include "core/staff/TFrmSumRepInoutChk.h"
#include "ui/common/Prompter.h"
#include "ui/reports/ReportPreview.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

// The print slot compares this text with the message of a caught AppError to tell an empty report
// from a real failure. It must match the wording the report builders raise, character for
// character, or an empty report would be shown as an error.
QString TFrmInoutChkPrnSelect::NoRowsText()
{
    return u"정보가 없습니다."_s;
}

TFrmInoutChkPrnSelect::TFrmInoutChkPrnSelect(Dm& dm, const QString& staffName, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_staffName(staffName), m_date(new QDateEdit(this))
{
    setObjectName(u"FrmInoutChkPrnSelect"_s);
    setWindowTitle(u"근태 보고서 출력"_s);

    auto* choiceBox = new QGroupBox(u" 선택"_s, this);
    auto* choiceLayout = new QVBoxLayout(choiceBox);
    // The order must follow the values of Choice from 0 to 2, because Chosen turns the index of
    // the checked button straight into a Choice. The buttons share choiceBox as parent, which
    // makes Qt keep them mutually exclusive.
    const QString captions[] = {u"당일 출퇴근 기록부"_s, u"개인 출퇴근 기록부"_s, u"월간 근무시간 결산"_s};
    for (int i = 0; i < 3; ++i) {
        m_choices[i] = new QRadioButton(captions[i], choiceBox);
        choiceLayout->addWidget(m_choices[i]);
    }
    m_choices[0]->setChecked(true);

    auto* dateBox = new QGroupBox(u" 출력 기준일 "_s, this);
    m_date->setDisplayFormat(u"yyyy-MM-dd"_s);
    m_date->setCalendarPopup(true);
    m_date->calendarWidget()->setFirstDayOfWeek(Qt::Sunday);
    m_date->setDate(Clock::Today());
    (new QVBoxLayout(dateBox))->addWidget(m_date);

    auto* print = new QPushButton(u"출력"_s, this);
    auto* close = new QPushButton(u"닫기"_s, this);
    connect(print, &QPushButton::clicked, this, &TFrmInoutChkPrnSelect::btnPrintClick);
    connect(close, &QPushButton::clicked, this, &TFrmInoutChkPrnSelect::btnCloseClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choiceBox);
    layout->addWidget(dateBox);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_choices[0]->setFocus();
}

QRadioButton* TFrmInoutChkPrnSelect::ChoiceButton(Choice choice) const
{
    return m_choices[static_cast<int>(choice)];
}

// Falls back to the day report should no button be checked.
TFrmInoutChkPrnSelect::Choice TFrmInoutChkPrnSelect::Chosen() const
{
    for (int i = 0; i < 3; ++i)
        if (m_choices[i]->isChecked())
            return static_cast<Choice>(i);
    return Choice::Day;
}

void TFrmInoutChkPrnSelect::showEvent(QShowEvent* event)
{
    // A date picked during an earlier showing is replaced, and a dialog left unused overnight does
    // not come up with yesterday.
    QDialog::showEvent(event);
    // Today each time the dialog comes up.
    m_date->setDate(Clock::Today());
}

void TFrmInoutChkPrnSelect::btnPrintClick()
{
    // Read once before the name prompt, so the report uses the date that was set when the button
    // was pressed.
    const QDate reference = m_date->date();
    try {
        switch (Chosen()) {
            case Choice::Day:
                // The report is built before Show is entered, so an AppError from the builder
                // means that no preview opens.
                ReportPreview::Current().Show(TFrmDailyRepInoutChk::Build(m_dm, reference), this);
                break;
            case Choice::Person: {
                const auto name = Prompter::Current().Input(u"디자이너 선택"_s, u"디자인너 성명을 정확히 입력하세요"_s,
                                                            m_staffName, this);
                // No value means the prompt was cancelled, and the dialog stays as it is. An empty
                // name is still a value and goes on to the builder.
                if (!name)
                    return;
                ReportPreview::Current().Show(TFrmPersonRepInoutChk::Build(m_dm, reference, *name), this);
                break;
            }
            case Choice::Month:
                ReportPreview::Current().Show(TFrmSumRepInoutChk::Build(m_dm, reference), this);
                break;
        }
    } catch (const AppError& e) {
        // "정보가 없습니다." (the day, member or month has no rows) is news,
        // not a failure.
        if (e.message() == NoRowsText())
            Prompter::Current().Information(e.message(), this);
        else
            Prompter::Current().Error(e.message(), this);
    }
}

void TFrmInoutChkPrnSelect::btnCloseClick()
{
    accept();
}

}  // namespace velmira
