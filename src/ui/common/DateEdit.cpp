#include "ui/common/DateEdit.h"

#include "ui/common/Prompter.h"

#include <QFocusEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace velmira {

using namespace Qt::StringLiterals;

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(u"9999-99-99; "_s);
    setInputMethodHints(Qt::ImhDate);
}

QString DateEdit::EmptyText()
{
    return u"    -  -  "_s;
}

QString DateEdit::DateText() const
{
    // displayText keeps the blanks of the mask, text() would drop them.
    return displayText();
}

void DateEdit::SetDateText(const QString& text)
{
    static const QRegularExpression shape(u"^\\d{4}-\\d{2}-\\d{2}$"_s);
    if (shape.match(text).hasMatch())
        setText(text);
    else
        clear();
}

void DateEdit::SetDate(const QDate& date)
{
    if (date.isValid())
        SetDateText(date.toString(u"yyyy-MM-dd"_s));
    else
        clear();
}

QDate DateEdit::Date() const
{
    return QDate::fromString(DateText(), u"yyyy-MM-dd"_s);
}

QString DateEdit::ErrorText() const
{
    const QString name = m_caption.isEmpty() ? objectName() : m_caption;
    return u"%1: 없는 날짜입니다 (%2)"_s.arg(name, DateText());
}

bool DateEdit::Refuse()
{
    if (IsAcceptable() || m_refusing)
        return false;
    // The warning takes the focus away from this field once more; that must
    // not ask again.
    m_refusing = true;
    Prompter::Current().Warning(ErrorText(), this);
    m_refusing = false;
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return true;
}

bool DateEdit::CheckAll(QWidget* form)
{
    for (DateEdit* edit : form->findChildren<DateEdit*>())
        if (edit->isEnabled() && edit->Refuse())
            return false;
    return true;
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A message box or menu of our own, or another window, is not leaving.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || m_refusing || IsAcceptable())
        return;
    // Asked once the focus change under way has finished; not when the form
    // has closed meanwhile.
    QTimer::singleShot(0, this, [self = QPointer<DateEdit>(this)] {
        if (self && self->isVisible() && !self->hasFocus())
            self->Refuse();
    });
}

}  // namespace velmira
