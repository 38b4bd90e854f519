#pragma once

#include <QtGlobal>

class QProgressBar;

namespace velmira {

// Moves a gauge while a long cash-book operation runs on this thread, and
// lets it paint (user input waits until the work is done).
class ProgressGauge {
public:
    // position of total; a count beyond a gauge's int range is shown in proportion.
    static void Show(QProgressBar* gauge, qint64 position, qint64 total);
};

}  // namespace velmira
