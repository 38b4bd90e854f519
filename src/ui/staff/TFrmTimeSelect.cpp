/*
 * Collects a date and a time and hands them to Attendance as one missing clock event for
 * m_staffCode. The button and Enter in the time field both lead to BitBtn1Click, which checks the
 * date, lets m_missing choose the clock-in or clock-out call, and closes the dialog once that call
 * returns without throwing.
 */
#include "ui/staff/TFrmTimeSelect.h"

#include "core/common/AppError.h"
#include "core/staff/Attendance.h"
#include "ui/common/DateEdit.h"
#include "ui/common/FormKeys.h"
#include "ui/common/Prompter.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmira {

using namespace Qt::StringLiterals;

TFrmTimeSelect::TFrmTimeSelect(Dm& dm, int staffCode, Missing missing, QWidget* parent)
    : QDialog(parent),
      m_dm(dm),
      m_staffCode(staffCode),
      m_missing(missing),
      m_date(new DateEdit(this)),
      m_time(new QLineEdit(this)),
      m_apply(new QPushButton(u"적         용"_s, this))
{
    setObjectName(u"FrmTimeSelect"_s);
    setWindowTitle(u"시간 선택"_s);
    m_date->SetCaption(u"월   일"_s);
    // Four required digits around a fixed colon, with a space standing for each digit not yet
    // typed. Typing 0930 gives 09:30, while 09 alone shows as 09 and a colon followed by two
    // spaces; displayText() passes on exactly that.
    m_time->setInputMask(u"99:99; "_s);
    m_time->setInputMethodHints(Qt::ImhTime);

    auto* fields = new QFormLayout;
    fields->addRow(u"월   일"_s, m_date);
    fields->addRow(u"시   간"_s, m_time);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"날짜와 시간을 입력하세요..."_s, this));
    layout->addLayout(fields);
    layout->addWidget(m_apply);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_apply, &QPushButton::clicked, this, &TFrmTimeSelect::BitBtn1Click);
    // Enter in the date goes on to the time; Enter in the time applies.
    (new FormKeys(this))->OnEnter(m_time, [this] { BitBtn1Click(); });
    m_date->setFocus();
}

void TFrmTimeSelect::BitBtn1Click()
{
    // An impossible date has its own message and keeps the focus.
    if (!DateEdit::CheckAll(this))
        return;
    try {
        if (m_missing == Missing::ClockOut)
            Attendance::RecordMissingClockOut(m_dm, m_staffCode, m_date->Date(), m_time->displayText());
        else
            Attendance::RecordMissingClockIn(m_dm, m_staffCode, m_date->Date(), m_time->displayText());
    } catch (const AppError& e) {
        Prompter::Current().Warning(e.message(), this);
        // Leaving before accept() keeps the dialog and the typed values for another try.
        return;
    }
    accept();
}

}  // namespace velmira
