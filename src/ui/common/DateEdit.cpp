#include "ui/common/DateEdit.h"

#include <QRegularExpression>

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

}  // namespace velmira
