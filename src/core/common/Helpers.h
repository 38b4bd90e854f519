#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace velmira {

// One-letter Korean weekday ("일" … "토"), the form every weekday field stores.
QString WeekdayName(const QDate& date);

// True when the text, spaces removed, is at least 10 characters long and
// the text itself is a "YYYY-MM-DD" date.
bool IsDateText(const QString& text);

// Left-to-right scan that drops (or replaces) every occurrence of pattern.
QString RemoveAll(const QString& text, const QString& pattern);
QString ReplaceAll(const QString& text, const QString& pattern, const QString& replacement);

// Copy of count characters from the 1-based position from; from is clamped
// into the text, and a range running past the end gives an empty text.
QString SafeCopy(const QString& text, int from, int count);

// True when the text converts to an integer other than 99 (the fallback of
// the conversion); on single characters this is a digit test.
bool IsDigitText(const QString& text);

bool IsValidEmail(const QString& text);

// Resident registration number check ("YYMMDD-SNNNNNN").
struct JunoCheck {
    enum class Outcome {
        Valid,     // sex, birthDate and age are set
        Invalid,   // wrong length or check digit: age 0, empty birth date
        NoValues,  // a non-digit, or an unknown sex/century digit: leave fields alone
    };
    Outcome outcome = Outcome::NoValues;
    QString sex;        // "남" or "여"
    QString birthDate;  // "YYYY-MM-DD"
    int age = 0;        // counted from 1 at birth
    bool valid() const { return outcome == Outcome::Valid; }
};
JunoCheck CheckJuno(const QString& number, const QDate& today);
JunoCheck CheckJuno(const QString& number);  // today from Clock

// CP949 text to the Johab code used by the card printers. Non-Hangul
// double-byte characters become two spaces as the devices expect.
QByteArray ToJohab(const QByteArray& cp949);
QByteArray ToJohab(const QString& text);

// The program's version as "major.minor.release.build".
QString FileVersionText();

}  // namespace velmira
