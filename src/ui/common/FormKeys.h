#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>

class QWidget;

namespace velmira {

// Keyboard of an entry form: Enter moves to the next control, the Up and
// Down arrows to the previous and next one, and the form's own keys (F8,
// F9, Esc ...) run their actions. Buttons, grids and multi-line texts keep
// their own Enter and arrows.
//
// Create it after the form's controls exist; controls added later are
// handed in with Watch().
class FormKeys : public QObject {
    Q_OBJECT

public:
    explicit FormKeys(QWidget* form);

    // Runs action for key (no modifier) anywhere in the form.
    FormKeys& Bind(int key, std::function<void()> action);
    // Enter in this control runs action instead of moving on.
    FormKeys& OnEnter(QWidget* control, std::function<void()> action);
    void Watch(QWidget* control);

    // Moves the focus to the next (or previous) control of the form that
    // takes focus by Tab, wrapping around.
    static void MoveFocus(QWidget* form, QWidget* from, bool forward);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_form;
    std::map<int, std::function<void()>> m_keys;
    std::map<const QWidget*, std::function<void()>> m_enter;
};

}  // namespace velmira
