#pragma once

#include <QDate>
#include <QString>

namespace velmira {

// One-letter Korean weekday ("일" … "토"), the form every weekday field stores.
QString WeekdayName(const QDate& date);

// True when the text, spaces removed, is at least 10 characters long and
// the text itself is a "YYYY-MM-DD" date.
bool IsDateText(const QString& text);

// An empty date as date fields store it: blanks and the two hyphens of the
// mask only ("    -  -  ", " - -"). Lists show it as nothing.
bool IsBlankDate(const QString& text);

// A date by a display format: "yyyy" (or "y"s beyond two) the year, "yy"
// its last two digits, "mm"/"m" the month, "dd"/"d" the day, in either case;
// anything else is printed as it stands ("MMDD" → "0301").
QString FormatDateByDisplayFormat(const QDate& date, const QString& format);

}  // namespace velmira
