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

}  // namespace velmira
