/*
 * Answers modal dialogs from a polling timer, since the test itself is blocked in exec() while one
 * is open.
 */
#include "support/ui/ModalDriver.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace velmira::test {

void WhenModal(std::function<void(QDialog*)> action, int timeoutMs)
{
    // A dialog already open does not count, so a nested one can be awaited.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(5);
    // Timer and clock live on the heap because WhenModal returns before the dialog opens.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, before, action, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog && modal != before && dialog->isVisible()) {
            // Stopped before the action runs: an action that opens another dialog spins the event
            // loop, and a further tick would run it twice.
            timer->stop();
            timer->deleteLater();
            delete clock;
            action(dialog);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            ADD_FAILURE() << "no modal dialog opened";
        }
    });
    timer->start();
}

QPushButton* ButtonOf(QWidget* dialog, const QString& caption)
{
    const auto buttons = dialog->findChildren<QPushButton*>();
    for (QPushButton* b : buttons)
        if (b->text() == caption)
            return b;
    return nullptr;
}

}  // namespace velmira::test
