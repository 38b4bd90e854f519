/*
 * Fits CP949 text into fields measured in bytes, and formats and tests decimal digits. The fitting
 * walks from the first byte, because a second byte can also be 0x81 or above and only the bytes
 * before it tell which role it has.
 */
#include "core/cardterminal/CardBytes.h"

namespace velmira {

namespace {

bool IsLead(char byte)
{
    return quint8(byte) >= 0x81;
}

// Where the character holding byte index `at` begins.
bool StartsCharacter(const QByteArray& bytes, qsizetype at, qsizetype* width)
{
    qsizetype i = 0;
    while (i < bytes.size()) {
        // A lead byte with nothing after it counts as one byte wide.
        const qsizetype w = IsLead(bytes.at(i)) && i + 1 < bytes.size() ? 2 : 1;
        if (i == at) {
            *width = w;
            return true;
        }
        if (i + w > at)
            return false;
        i += w;
    }
    return false;
}

}  // namespace

QByteArray CardBytes::Fit(const QByteArray& cp949, int width)
{
    if (width <= 0)
        return {};
    qsizetype i = 0;
    while (i < cp949.size()) {
        const qsizetype w = IsLead(cp949.at(i)) ? 2 : 1;
        if (i + w > width)
            break;
        i += w;
    }
    // A lone lead byte at the end was counted as two, so i can be one past the size.
    return cp949.left(std::min(i, cp949.size()));
}

QByteArray CardBytes::FitPadded(const QByteArray& cp949, int width)
{
    QByteArray out = Fit(cp949, width);
    if (out.size() < width)
        out.append(QByteArray(width - out.size(), ' '));
    return out;
}

QByteArray CardBytes::FitMarked(const QByteArray& cp949, int width)
{
    if (width <= 0)
        return {};
    if (cp949.size() <= width) {
        QByteArray out = cp949;
        // A lone lead byte at the very end would swallow the padding.
        if (!out.isEmpty()) {
            qsizetype w = 0;
            if (StartsCharacter(out, out.size() - 1, &w) && IsLead(out.back()))
                out.back() = ' ';
        }
        return out.leftJustified(width, ' ');
    }
    // With width 4 and one single-byte character before two double-byte ones, index 3 starts the
    // last character: the result is the first three bytes and ">".
    qsizetype w = 0;
    if (StartsCharacter(cp949, width - 1, &w) && w == 2)
        return cp949.left(width - 1) + '>';
    return cp949.left(width);
}

QByteArray CardBytes::Digits(qint64 value, int width)
{
    // Pads but does not cut: 7 in width 3 gives 007, while 1234 stays four digits long.
    return QByteArray::number(value).rightJustified(width, '0');
}

bool CardBytes::IsDigits(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return false;
    for (char c : bytes) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

}  // namespace velmira
