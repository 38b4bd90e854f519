#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace velmira {

class Dm;

// "자료정리": rebuilds and checks every table, then compacts the file
// (TableRepair), with a gauge of one step per table.
class TFrmDataRebuild : public QDialog {
    Q_OBJECT

public:
    explicit TFrmDataRebuild(Dm& dm, QWidget* parent = nullptr);

    void btnOkClick();
    QProgressBar* Gauge() const { return m_gauge; }

private:
    Dm& m_dm;
    QLabel* Label1 = nullptr;
    QProgressBar* m_gauge = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnClose = nullptr;
};

}  // namespace velmira
