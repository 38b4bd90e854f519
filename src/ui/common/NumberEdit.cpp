#include "common/NumberEdit.h"

#include "common/NumberFormat.h"
#include "common/Prompter.h"

#include <QFocusEvent>

#include <cmath>
#include <limits>

namespace velmira {

using namespace Qt::StringLiterals;

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent), m_format(u",0;-,0"_s)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    SetValue(0);
}

void NumberEdit::SetDisplayFormat(const QString& format)
{
    m_format = format;
    ShowFormatted();
}

void NumberEdit::SetValue(double value)
{
    if (hasFocus())
        setText(QString::number(value, 'g', 15));
    else
        setText(FormatByDisplayFormat(value, m_format));
}

bool NumberEdit::Value(double* value) const
{
    double v = 0;
    if (!ParseAmount(text(), &v))
        return false;
    if (m_whole) {
        if (v != std::trunc(v) || std::fabs(v) > std::numeric_limits<int>::max())
            return false;
    }
    *value = v;
    return true;
}

double NumberEdit::ValueOr(double fallback) const
{
    double v = 0;
    return Value(&v) ? v : fallback;
}

QString NumberEdit::ErrorText() const
{
    const QString name = m_caption.isEmpty() ? objectName() : m_caption;
    if (m_whole)
        return u"\"%1\" 항목에는 숫자(정수)만 입력할 수 있습니다.\r입력한 값: %2"_s.arg(name, text());
    return u"\"%1\" 항목에는 숫자만 입력할 수 있습니다.\r입력한 값: %2"_s.arg(name, text());
}

bool NumberEdit::CheckAll(QWidget* form)
{
    // Focus order is the order the operator fills the form in.
    QList<NumberEdit*> edits;
    QWidget* w = form;
    for (int guard = 0; guard < 10000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == form)
            break;
        if (auto* edit = qobject_cast<NumberEdit*>(w); edit && form->isAncestorOf(edit) && !edits.contains(edit))
            edits << edit;
    }
    for (NumberEdit* edit : form->findChildren<NumberEdit*>())
        if (!edits.contains(edit))
            edits << edit;
    for (NumberEdit* edit : std::as_const(edits)) {
        double v = 0;
        if (!edit->isEnabled() || edit->Value(&v))
            continue;
        Prompter::Current().Warning(edit->ErrorText(), form);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return false;
    }
    return true;
}

void NumberEdit::ShowFormatted()
{
    double v = 0;
    if (ParseAmount(text(), &v))
        setText(FormatByDisplayFormat(v, m_format));
}

void NumberEdit::focusInEvent(QFocusEvent* event)
{
    QString bare = text();
    bare.remove(u',');
    setText(bare.trimmed());
    QLineEdit::focusInEvent(event);
    selectAll();
}

void NumberEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A wrong entry stays as typed so the operator sees what was refused.
    ShowFormatted();
}

}  // namespace velmira
