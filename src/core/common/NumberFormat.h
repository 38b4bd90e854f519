#pragma once

#include <QString>

namespace velmira {

// The display formats of counts, hours and other plain numbers. Amounts of
// money are Won (core/common/Won.h) and format themselves the same way.
//   ",0;-,0"    whole number, thousands separators (money fields)
//   "0,;-,0"    the same
//   ",0.;-,0."  the same (numbers of query results)
//   ",.00"      two decimals with thousands separators (hours)
QString FormatMoney(double value);        // ",0;-,0"
QString FormatQueryNumber(double value);  // ",0.;-,0."
QString FormatHours(double value);        // ",.00"

// Formats by a display-format text: up to three sections "positive;negative;
// zero"; in a section "0" is a digit always shown, "#" a digit shown when
// significant, "," anywhere asks for thousands separators, the first "." is
// the decimal point (left out when no digit follows it), and text in quotes
// or any other character is printed as it stands. A negative section prints
// the absolute value (its own "-" is a literal); the value is rounded half
// away from zero to the section's decimals first, so a value that rounds to
// zero never prints as "-0". "###,###" prints nothing for 0, "###,##0" prints
// "0". An empty format gives the plain number.
QString FormatByDisplayFormat(double value, const QString& format);

// "1234567" → "1,234,567": a "," before every group of three digits.
QString GroupThousands(const QString& digits);

// Reads a number as the operator typed it: separators and blanks dropped.
// Returns false for anything that is not a number.
bool ParseAmount(const QString& text, double* value);

}  // namespace velmira
