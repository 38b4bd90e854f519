#pragma once

#include <QDate>
#include <QString>

namespace velmira {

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

// A resident number as any list, grid or print shows it: birth date and the
// sex digit, the rest hidden ("900101-1******"). Thirteen bare digits get
// their hyphen; any other text keeps its first eight characters and hides
// the rest, so a badly typed number never shows in full either.
QString MaskJuno(const QString& number);

}  // namespace velmira
