#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>

namespace velmira {

// The program's notion of "now". Core code asks this instead of the system
// clock, so tests can fix the time and a time-server answer can become an
// offset instead of changing the computer's clock.
class Clock {
public:
    static QDateTime Now();
    static QDate Today() { return Now().date(); }

    // Added to the system time (from a time server).
    static void SetOffsetMs(qint64 milliseconds);
    static qint64 OffsetMs();
    static void SetOffsetSeconds(qint64 seconds) { SetOffsetMs(seconds * 1000); }
    static qint64 OffsetSeconds() { return OffsetMs() / 1000; }

    // The computer's own clock in milliseconds since 1970 UTC, without the
    // offset and never fixed: only a time-server exchange measures against it.
    static qint64 SystemMs();

    // Freeze the clock at a given moment (tests); an empty value unfreezes.
    static void Fix(const std::optional<QDateTime>& at);
    static std::optional<QDateTime> Fixed();
};

}  // namespace velmira
