#pragma once

// Lets GoogleTest print QString values in failure messages and take them in
// `<<` after an assertion.

#include <QString>

#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const QString& text)
{
    return os << text.toStdString();
}
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
