/*
 * Maps plain key presses on one widget to actions. The On... methods only choose the keys and
 * store the action through Bind, and eventFilter looks the pressed key up; a key with no entry
 * goes on to the widget.
 */
#include "ui/common/ListKeys.h"

#include <QKeyEvent>
#include <QWidget>

namespace velmira {

ListKeys::ListKeys(QWidget* list) : QObject(list)
{
    list->installEventFilter(this);
}

ListKeys& ListKeys::Bind(int key, std::function<void()> action)
{
    // Binding a key again replaces its earlier action.
    m_keys[key] = std::move(action);
    return *this;
}

ListKeys& ListKeys::OnInsert(std::function<void()> action)
{
    return Bind(Qt::Key_Insert, std::move(action));
}

ListKeys& ListKeys::OnEdit(std::function<void()> action)
{
    // Copied for the first two keys and moved only for the last, since a moved-from action could
    // be empty.
    Bind(Qt::Key_Return, action);
    Bind(Qt::Key_Enter, action);
    return Bind(Qt::Key_F1, std::move(action));
}

ListKeys& ListKeys::OnDelete(std::function<void()> action)
{
    return Bind(Qt::Key_Delete, std::move(action));
}
ListKeys& ListKeys::OnFind(std::function<void()> action)
{
    return Bind(Qt::Key_Space, std::move(action));
}
ListKeys& ListKeys::OnClose(std::function<void()> action)
{
    return Bind(Qt::Key_Escape, std::move(action));
}

bool ListKeys::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto it = m_keys.find(key->key());
    if (it == m_keys.end())
        return false;
    // The action may close the list and so destroy this filter; run a copy.
    const auto action = it->second;
    action();
    return true;
}

}  // namespace velmira
