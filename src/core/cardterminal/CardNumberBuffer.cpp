/*
 * Gathers a reader's characters until an end mark and cuts the card number out of the completed
 * text. Key presses and serial bytes take separate paths but share the buffer and the overflow
 * flag, and both finish in Cut, which refuses anything but digits. An overflow is reported at
 * once; the flag then swallows the rest up to the end mark, so one over-long text gives one
 * Unreadable.
 */
#include "core/cardterminal/CardNumberBuffer.h"

#include <Qt>

#include <algorithm>
#include <utility>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

bool AllDigits(const QString& s)
{
    // The empty test is needed because all_of is true for an empty range. Comparing with '0' to
    // '9' keeps out the digits of other scripts, which QChar::isDigit would accept.
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QChar DigitOf(int key, const QString& text)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QChar(u'0' + (key - Qt::Key_0));
    if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9')
        return text[0];
    return {};
}

}  // namespace

// Raising both values to at least 1 keeps m_start - 1 in Cut from going negative.
CardNumberBuffer::CardNumberBuffer(int start, int length) : m_start(std::max(1, start)), m_length(std::max(1, length))
{
}

bool CardNumberBuffer::IsReaderKey(int key, const QString& text)
{
    return IsEnter(key) || !DigitOf(key, text).isNull();
}

CardRead CardNumberBuffer::Key(int key, const QString& text)
{
    if (IsEnter(key)) {
        // This Enter ends a text already refused. Without the early return the emptied buffer
        // would look like Enter with nothing typed and ask for a visit entry.
        if (std::exchange(m_overflowed, false))
            return {};
        if (m_text.isEmpty())
            return {CardRead::Kind::EmptyEnter, {}};
        const QString read = m_text;
        m_text.clear();
        return Cut(read);
    }
    const QChar digit = DigitOf(key, text);
    if (digit.isNull())
        return {};
    if (m_overflowed)
        return {};
    if (m_text.size() >= MaxLength) {
        m_text.clear();
        m_overflowed = true;
        return {CardRead::Kind::Unreadable, {}};
    }
    m_text.append(digit);
    return {};
}

QList<CardRead> CardNumberBuffer::Feed(const QByteArray& bytes)
{
    // Readers end the text with CR; some add LF, which would otherwise start
    // the next text, so LF is dropped. Bytes are taken as Latin-1: card
    // numbers are ASCII, anything else only has to stay "not a digit".
    QList<CardRead> reads;
    for (const char b : bytes) {
        if (b == '\n')
            continue;
        if (b == '\r') {
            QString read = m_text;
            m_text.clear();
            if (std::exchange(m_overflowed, false))
                continue;
            if (read.size() < ShortText) {
                // A bare carriage return lands here too: the empty text is not a number, so it is
                // Unreadable rather than "00000". A text of "12" goes on as "00012".
                if (!AllDigits(read)) {
                    reads.append({CardRead::Kind::Unreadable, {}});
                    continue;
                }
                read = read.rightJustified(ShortText, u'0');
            }
            reads.append(Cut(read));
            continue;
        }
        if (m_overflowed)
            continue;
        if (m_text.size() >= MaxLength) {
            m_text.clear();
            m_overflowed = true;
            reads.append({CardRead::Kind::Unreadable, {}});
            continue;
        }
        m_text.append(QChar::fromLatin1(b));
    }
    return reads;
}

CardRead CardNumberBuffer::Cut(const QString& readText) const
{
    // With start 3 and length 5, "9900012" gives "00012". A start beyond the end of the text gives
    // an empty string, which AllDigits refuses.
    const QString number = readText.mid(m_start - 1, m_length);
    if (!AllDigits(number))
        return {CardRead::Kind::Unreadable, {}};
    return {CardRead::Kind::Number, number};
}

}  // namespace velmira
