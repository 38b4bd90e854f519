/*
 * Shows three lines and a countdown in a small modal box that ends itself. Showing the box notes
 * the start time and starts a timer; each tick works out the elapsed seconds from the time source,
 * and AttendanceGreeting supplies the text and decides when it is over. A click on the countdown
 * takes the same way out through accept.
 */
#include "ui/staff/TFrmInoutChkMessage.h"

#include "core/staff/AttendanceGreeting.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace velmira {

using namespace Qt::StringLiterals;

// The window hints leave out the close button. An empty time source is replaced by the steady
// clock, so m_now can always be called.
TFrmInoutChkMessage::TFrmInoutChkMessage(const QString& line1, const QString& line2, const QString& line3,
                                         QWidget* parent, TimeSource now)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_now(now ? std::move(now) : SteadyClock()),
      m_countdown(new QLabel(AttendanceGreeting::CountdownLine(0), this)),
      m_timer(new QTimer(this))
{
    setObjectName(u"FrmInoutChkMessage"_s);
    setWindowTitle(u"출퇴근 시간 체크"_s);
    auto* layout = new QVBoxLayout(this);
    const QString texts[3] = {line1, line2, line3};
    for (int i = 0; i < 3; ++i) {
        m_lines[i] = new QLabel(texts[i], this);
        m_lines[i]->setAlignment(Qt::AlignCenter);
        QFont font = m_lines[i]->font();
        font.setPointSize(font.pointSize() + 4);
        font.setBold(i != 1);
        m_lines[i]->setFont(font);
        layout->addWidget(m_lines[i]);
    }
    m_countdown->setAlignment(Qt::AlignCenter);
    m_countdown->setCursor(Qt::PointingHandCursor);
    m_countdown->installEventFilter(this);
    layout->addSpacing(12);
    layout->addWidget(m_countdown);
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));

    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TFrmInoutChkMessage::Timer1Timer);
}

// Counts from an arbitrary point, so only differences mean anything. Setting the system time does
// not move it and cannot stretch or cut a countdown.
TFrmInoutChkMessage::TimeSource TFrmInoutChkMessage::SteadyClock()
{
    return [] {
        using namespace std::chrono;
        return static_cast<qint64>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
}

QLabel* TFrmInoutChkMessage::Line(int number) const
{
    return number >= 1 && number <= 3 ? m_lines[number - 1] : nullptr;
}

void TFrmInoutChkMessage::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Taken when the box appears, so time spent between construction and exec does not count.
    m_shownAt = m_now();
    m_countdown->setText(AttendanceGreeting::CountdownLine(0));
    m_timer->start();
}

void TFrmInoutChkMessage::Timer1Timer()
{
    // Measured and not counted in ticks, so a late tick cannot lengthen the display. The division
    // drops the fraction: 2999 ms is still 2.
    const qint64 elapsed = (m_now() - m_shownAt) / 1000;  // whole seconds
    m_countdown->setText(AttendanceGreeting::CountdownLine(elapsed));
    if (AttendanceGreeting::IsOver(elapsed)) {
        m_timer->stop();
        accept();
    }
}

bool TFrmInoutChkMessage::eventFilter(QObject* watched, QEvent* event)
{
    // QLabel has no clicked signal, so the release is caught here. The timer stops first, which
    // keeps a later tick from accepting a second time.
    if (watched == m_countdown && event->type() == QEvent::MouseButtonRelease) {
        m_timer->stop();
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace velmira
