#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QTimer;

namespace velmira {

// "출퇴근 시간 체크": the greeting after a clock-in or clock-out. Three
// lines and a countdown that closes the box by itself after three seconds;
// a click on the countdown closes it at once.
class TFrmInoutChkMessage : public QDialog {
    Q_OBJECT

public:
    // Milliseconds on a steady clock; tests step their own.
    using TimeSource = std::function<qint64()>;

    TFrmInoutChkMessage(const QString& line1, const QString& line2, const QString& line3, QWidget* parent = nullptr,
                        TimeSource now = {});

    // The steady clock of the running program.
    static TimeSource SteadyClock();

    QLabel* Line(int number) const;  // 1 to 3
    QLabel* Countdown() const { return m_countdown; }
    QTimer* Timer() const { return m_timer; }

public slots:
    // Once a second: shows the seconds left, closes when they are over.
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TimeSource m_now;
    qint64 m_shownAt = 0;
    QLabel* m_lines[3];
    QLabel* m_countdown;
    QTimer* m_timer;
};

}  // namespace velmira
