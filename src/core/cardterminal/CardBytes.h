#pragma once

#include <QByteArray>

namespace velmira {

// Field fitting on CP949 bytes: a lead byte (0x81 and up) and the byte after
// it are one character, never split.
class CardBytes {
public:
    // At most width bytes, cut before a character that would not fit.
    static QByteArray Fit(const QByteArray& cp949, int width);
    // Fit, then spaces up to width.
    static QByteArray FitPadded(const QByteArray& cp949, int width);
    // Exactly width bytes: when byte width starts a two-byte character, the
    // first width - 1 bytes and ">"; otherwise the first width bytes, padded.
    static QByteArray FitMarked(const QByteArray& cp949, int width);
    static QByteArray Digits(qint64 value, int width);  // zero-padded decimal
    static bool IsDigits(const QByteArray& bytes);
};

}  // namespace velmira
