#pragma once

#include <QString>
#include <QTime>

#include <optional>

namespace velmira {

class Dm;

// The shop's working hours (the one-row table Basic) as times. A time that
// is not set, or cannot be read, is a null QTime: the day it governs gets
// no status and no overtime.
struct BasicTimes {
    QTime fullTimeIn{};   // weekday start
    QTime fullTimeOut{};  // weekday end
    QTime halfTimeIn{};   // Saturday start
    QTime halfTimeOut{};  // Saturday end
};

// The four texts of the settings dialog, in its order.
struct BasicTexts {
    QString fullTimeIn{};
    QString fullTimeOut{};
    QString halfTimeIn{};
    QString halfTimeOut{};
};

// Why a settings text was refused: which field (0..3 in the dialog's order)
// and the message for the operator.
struct BasicProblem {
    int field = 0;
    QString message{};
};

class BasicSettings {
public:
    // A masked "hh:mm" text as a time: "09:00", " 9:00" and "9:00" are nine
    // o'clock; blanks, "25:00" or "12:60" give nothing.
    static std::optional<QTime> ParseClockText(const QString& text);
    // A time as the dialog's mask shows it: "09:00"; empty for a null time.
    static QString ClockText(const QTime& time);

    // The stored settings; null times when there is no row or a text is
    // blank or unreadable.
    static BasicTimes Load(Dm& dm);
    // The stored settings for the dialog, as "hh:mm" texts.
    static BasicTexts LoadTexts(Dm& dm);

    // The first text that is empty or not a time of day, with its message.
    static std::optional<BasicProblem> Check(const BasicTexts& texts);
    // Checks the texts and writes them as "hh:mm" (editing the row, or
    // appending it when there is none). Throws AppError with the message of
    // Check when a text is refused; nothing is written then.
    static void Save(Dm& dm, const BasicTexts& texts);
};

}  // namespace velmira
