#pragma once

class QWidget;

namespace velmira {

class Dm;

// The automatic backup check run when the main window closes with an
// operator logged in. Backs the data folder up when the cycle is due.
void RunAutoBackupCheck(Dm& dm, QWidget* parent);

}  // namespace velmira
