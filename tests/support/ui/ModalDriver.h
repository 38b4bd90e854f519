#pragma once

#include <QDialog>

#include <functional>

namespace velmira::test {

// Runs action on the next modal dialog that opens while the code under test
// waits in exec(). The action answers it (fills fields, clicks buttons,
// closes it). A dialog that never opens within timeoutMs fails the test.
void WhenModal(std::function<void(QDialog*)> action, int timeoutMs = 5000);

// Finds a push button of a dialog by its caption.
class QPushButton* ButtonOf(QWidget* dialog, const QString& caption);

}  // namespace velmira::test
