/*
 * Keeps an amount as a double beside the text that shows it: formatted while the field is left,
 * bare for typing while it has the focus. m_shown holds the formatted text and is null during
 * editing, so Value can tell whether to return the exact m_value or parse what was typed. Losing
 * the focus formats a readable entry again, and CheckAll refuses a form with an unreadable one.
 */
#include "ui/common/NumberEdit.h"

#include "core/common/NumberFormat.h"
#include "ui/common/Prompter.h"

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

namespace {
QString Bare(double value)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives 0.3, not 0.30000000000000004.
    return QString::number(value, 'g', 15);
}
}  // namespace

void NumberEdit::SetValue(double value)
{
    m_value = value;
    if (hasFocus()) {
        m_shown.clear();
        setText(Bare(value));
    } else {
        m_shown = FormatByDisplayFormat(value, m_format);
        setText(m_shown);
    }
}

bool NumberEdit::Value(double* value) const
{
    double v = 0;
    if (!m_shown.isNull() && text() == m_shown)
        v = m_value;  // the shown text may be rounded
    else if (!ParseAmount(text(), &v))
        return false;
    // Refuses 2.5 and 2147483648, so the result fits an int; *value is written only on success.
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
    // Adds the fields the focus chain did not reach, so that they are checked as well.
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
    // When the text cannot be read, it and m_shown stay untouched, so Value keeps failing until
    // the entry is corrected.
    if (Value(&v))
        SetValue(v);
}

void NumberEdit::focusInEvent(QFocusEvent* event)
{
    if (!m_shown.isNull() && text() == m_shown) {
        setText(Bare(m_value));
    } else {
        // A refused entry is still in the field; only its commas and outer blanks go, so it can be
        // corrected.
        QString bare = text();
        bare.remove(u',');
        setText(bare.trimmed());
    }
    m_shown.clear();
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
