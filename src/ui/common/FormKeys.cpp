/*
 * Watches the key presses of a form's widgets and turns them into actions or focus moves. A plain
 * key goes first to the actions given to Bind, then past the check for an open drop-down list,
 * then for Enter to the actions given to OnEnter, and only what is left moves the focus through
 * MoveFocus. Returning false from the filter lets the widget handle the key itself, returning true
 * ends it there.
 */
#include "ui/common/FormKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace velmira {

namespace {

bool KeepsOwnKeys(const QWidget* w, int key)
{
    if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w))
        return true;
    // A viewport or editor inside a grid or a multi-line text.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTextEdit*>(p) ||
            qobject_cast<const QPlainTextEdit*>(p))
            return true;
    // Buttons keep only Enter, which would otherwise move the focus instead of reaching them; for
    // Key_Down a button gives false here and the focus moves on.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return qobject_cast<const QAbstractButton*>(w) != nullptr;
    return false;
}

bool PopupOpen(const QWidget* w)
{
    // The nearest combo box from w upwards decides, so its inner line edit counts as the box.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (const auto* combo = qobject_cast<const QComboBox*>(p))
            return combo->view() && combo->view()->isVisible();
    return false;
}

bool TakesTabFocus(const QWidget* w, const QWidget* form)
{
    // A focus policy is a set of bits: StrongFocus contains TabFocus and passes, ClickFocus does
    // not. Widgets with a focus proxy are left out, so a combo box and its line edit are not two
    // stops.
    return w != form && form->isAncestorOf(w) && w->isVisible() && w->isEnabled() && !w->focusProxy() &&
           (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

}  // namespace

FormKeys::FormKeys(QWidget* form) : QObject(form), m_form(form)
{
    form->installEventFilter(this);
    const auto children = form->findChildren<QWidget*>();
    for (QWidget* w : children)
        w->installEventFilter(this);
}

FormKeys& FormKeys::Bind(int key, std::function<void()> action)
{
    m_keys[key] = std::move(action);
    return *this;
}

FormKeys& FormKeys::OnEnter(QWidget* control, std::function<void()> action)
{
    m_enter[control] = std::move(action);
    return *this;
}

void FormKeys::Watch(QWidget* control)
{
    control->installEventFilter(this);
    const auto children = control->findChildren<QWidget*>();
    for (QWidget* w : children)
        w->installEventFilter(this);
}

void FormKeys::MoveFocus(QWidget* form, QWidget* from, bool forward)
{
    QWidget* start = from ? from : form;
    // The line edit of an editable combo box stands for the box.
    while (start->focusProxy())
        start = start->focusProxy();
    QWidget* w = start;
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // Back at the start means no other control qualifies, and the focus stays where it is.
        if (!w || w == start)
            return;
        if (TakesTabFocus(w, form)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool FormKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_form)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != m_form->window())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the numeric keypad carries KeypadModifier; without this mask it would count as a
    // modified key and be passed over.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier)
        return false;

    if (auto it = m_keys.find(key->key()); it != m_keys.end()) {
        // The action may close the form and so destroy this filter; run a copy.
        const auto action = it->second;
        action();
        return true;
    }
    if (PopupOpen(w))
        return false;
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Climbs from the inner widget, so an action on a composite control also answers for
            // its editor. This runs before KeepsOwnKeys, so a grid can have an Enter action too.
            for (const QWidget* p = w; p && p != m_form; p = p->parentWidget()) {
                if (auto it = m_enter.find(p); it != m_enter.end()) {
                    const auto action = it->second;
                    action();
                    return true;
                }
            }
            if (KeepsOwnKeys(w, key->key()))
                return false;
            MoveFocus(m_form, w, true);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (KeepsOwnKeys(w, key->key()))
                return false;
            MoveFocus(m_form, w, key->key() == Qt::Key_Down);
            return true;
        default:
            return false;
    }
}

}  // namespace velmira
