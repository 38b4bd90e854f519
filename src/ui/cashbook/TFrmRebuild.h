#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace velmira {

class DateEdit;
class Dm;

// "기간 자료 삭제": replaces the cash-book lines of a period by one
// summary line, so the balances after the period stay as they were.
// Closes after deleting, and when the question is answered No.
class TFrmRebuild : public QDialog {
    Q_OBJECT

public:
    explicit TFrmRebuild(Dm& dm, QWidget* parent = nullptr);

    DateEdit* FromDate() const { return m_from; }
    DateEdit* ToDate() const { return m_to; }
    QProgressBar* Gauge() const { return m_gauge; }

    void btnDeleteClick();

private:
    Dm& m_dm;
    DateEdit* m_from;
    DateEdit* m_to;
    QProgressBar* m_gauge;
    QPushButton* m_delete;
    QPushButton* m_cancel;
};

}  // namespace velmira
