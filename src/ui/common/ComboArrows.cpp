/*
 * Filters a combo box's key presses and turns a plain Up or Down into a step of its current index.
 */
#include "ui/common/ComboArrows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>

namespace velmira {

ComboArrows::ComboArrows(QComboBox* combo) : QObject(combo), m_combo(combo)
{
    combo->installEventFilter(this);
}

bool ComboArrows::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    if (m_combo->view() && m_combo->view()->isVisible())
        return QObject::eventFilter(watched, event);  // the open list moves by itself
    // With nothing chosen the index is -1, so Down gives 0 and Up gives -2, which is ignored.
    const int next = m_combo->currentIndex() + (key->key() == Qt::Key_Down ? 1 : -1);
    if (next >= 0 && next < m_combo->count())
        m_combo->setCurrentIndex(next);
    // Also swallowed at either end of the list, or FormKeys would move the focus.
    return true;
}

}  // namespace velmira
