#pragma once

#include <QDialog>

class QPushButton;

namespace velmira {

class ArchiveProgressPanel;
class Dm;

// "자료저장" at close: writes the day's archive as soon as it shows, then
// offers "종료". It cannot be closed while it works.
class TFrmAutoBackup : public QDialog {
    Q_OBJECT

public:
    explicit TFrmAutoBackup(Dm& dm, QWidget* parent = nullptr);

    // True once the archive is complete.
    bool Succeeded() const { return m_succeeded; }
    ArchiveProgressPanel* Panel() const { return m_panel; }

    void FormActivate();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Dm& m_dm;
    ArchiveProgressPanel* m_panel = nullptr;
    QPushButton* btnFinish = nullptr;
    bool m_started = false;
    bool m_running = false;
    bool m_succeeded = false;
};

}  // namespace velmira
