#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace velmira {

class ArchiveProgressPanel;
class Dm;

// "자료저장": saves the data into the day's archive of the backup folder.
class TFrmBackup : public QDialog {
    Q_OBJECT

public:
    explicit TFrmBackup(Dm& dm, QWidget* parent = nullptr);

    void btnSaveClick();

    ArchiveProgressPanel* Panel() const { return m_panel; }
    QLabel* PathLabel() const { return lblPath; }

private:
    Dm& m_dm;
    QLabel* lblPath = nullptr;
    ArchiveProgressPanel* m_panel = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;
};

}  // namespace velmira
