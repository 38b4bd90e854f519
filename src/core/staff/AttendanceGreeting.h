#pragma once

#include <QDateTime>
#include <QString>

namespace velmira {

// The box shown after a clock-in or clock-out read from the clock: three
// lines and a countdown that closes it after three seconds.
struct AttendanceGreeting {
    QString line1{};  // name + " 님"
    QString line2{};  // date text, two spaces, "yyyy-MM-dd hh:mm:ss"
    QString line3{};  // "즐거운 하루 보내세요" or "안녕히 가십시요"

    static constexpr int Seconds = 3;

    static AttendanceGreeting ForCheckIn(const QString& name, const QDateTime& at);
    static AttendanceGreeting ForCheckOut(const QString& name, const QDateTime& at);

    // The countdown line after elapsedSeconds whole seconds:
    // (3 − elapsed) + "초후에 자동으로 사라집니다.".
    static QString CountdownLine(qint64 elapsedSeconds);
    // True once more than 2 whole seconds have passed.
    static bool IsOver(qint64 elapsedSeconds);
};

}  // namespace velmira
