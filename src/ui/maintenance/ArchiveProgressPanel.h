#pragma once

#include "core/maintenance/ArchiveEvents.h"

#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QProgressBar;
class QStatusBar;

namespace velmira {

// The shared face of the backup and restore forms: the gauges "전체" (the
// whole archive) and "파일" (the current file), the list of files with its
// caption, and a one-part status bar.
class ArchiveProgressPanel : public QWidget {
    Q_OBJECT

public:
    enum class Work { Pack, Unpack };

    ArchiveProgressPanel(const QString& listCaption, QWidget* parent = nullptr);

    // Runs work (ArchiveWriter or DataRestore steps) on a thread of its own,
    // showing its events here while this thread keeps repainting. Names go
    // to the list when listNames is set. Whatever work throws comes back.
    void Run(Work kind, bool listNames, const std::function<void(const ArchiveEvents&)>& work);

    void Clear();
    void SetStatus(const QString& text);
    QString Status() const;
    QListWidget* List() const { return m_list; }
    QProgressBar* WholeGauge() const { return m_whole; }
    QProgressBar* FileGauge() const { return m_file; }

private:
    QProgressBar* m_whole = nullptr;
    QProgressBar* m_file = nullptr;
    QListWidget* m_list = nullptr;
    QStatusBar* m_status = nullptr;
};

}  // namespace velmira
