#pragma once

#include <QDialog>

class QPushButton;

namespace velmira {

class ArchiveProgressPanel;
class Dm;

// "자료 복구": replaces the data with a chosen archive after saving the
// current data into the day's "Auto_" archive. Nothing changes until the
// archive has been unpacked beside the data and its database checked.
class TFrmRestore : public QDialog {
    Q_OBJECT

public:
    explicit TFrmRestore(Dm& dm, QWidget* parent = nullptr);

    void btnRestoreClick();
    void reject() override;

    ArchiveProgressPanel* Panel() const { return m_panel; }

private:
    Dm& m_dm;
    ArchiveProgressPanel* m_panel = nullptr;
    QPushButton* btnRestore = nullptr;
    QPushButton* btnClose = nullptr;
    bool m_running = false;
};

}  // namespace velmira
