#pragma once

#include <QString>

namespace velmira {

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

}  // namespace velmira
