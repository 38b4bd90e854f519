#pragma once

#include "core/db/Dm.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace velmira {

// "금년 생일 정리": puts this year's birthdays and anniversaries into solar
// dates for every customer (RecalcBirthDays), with a gauge while it runs.
// Messages go out through the given functions, so the caller decides how
// they are shown.
class TFrmBirthDayCalcu : public QDialog {
    Q_OBJECT

public:
    using ShowMessage = std::function<void(const QString&)>;

    // showInformation gets "완료 되었습니다." after a run; showError the
    // message of a run the database refused (nothing is written then).
    TFrmBirthDayCalcu(Dm& dm, ShowMessage showInformation, ShowMessage showError = {}, QWidget* parent = nullptr);

    void btnOkClick();

private:
    Dm& m_dm;
    ShowMessage m_showInformation;
    ShowMessage m_showError;

    QLabel* Label1 = nullptr;
    QProgressBar* Gauge = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnClose = nullptr;
};

}  // namespace velmira
