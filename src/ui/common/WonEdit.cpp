/*
 * Keeps one line edit switching between two texts of the same amount: the bare number while it has
 * the focus, the formatted one otherwise.
 */
#include "ui/common/WonEdit.h"

#include <QFocusEvent>

namespace velmira {

using namespace Qt::StringLiterals;

WonEdit::WonEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    SetValue(Won(0));
}

void WonEdit::SetValue(Won value)
{
    setText(hasFocus() ? QString::number(value.Value()) : value.Text());
}

QString WonEdit::ErrorText() const
{
    const QString name = m_caption.isEmpty() ? objectName() : m_caption;
    return u"\"%1\" 항목에는 원 단위 금액만 입력할 수 있습니다.\r입력한 값: %2"_s.arg(name, text());
}

void WonEdit::focusInEvent(QFocusEvent* event)
{
    // "1,234,500" becomes "1234500" here and gets its commas back in focusOutEvent.
    QString bare = text();
    bare.remove(u',');
    setText(bare.trimmed());
    QLineEdit::focusInEvent(event);
    // Selecting comes last, as the base handler may set its own selection.
    selectAll();
}

void WonEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A wrong entry stays as typed, so the operator sees what was refused.
    if (const std::optional<Won> v = Value())
        setText(v->Text());
}

}  // namespace velmira
