#pragma once

#include "core/cardterminal/CardRead.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace velmira {

// The text a member-card reader has sent so far, and the card number cut out
// of it. Keyboard-type readers type digits followed by Enter; serial readers
// send the card text followed by a carriage return. The card number is
// `length` characters from position `start` (1-based) of the read text.
//
// A card number that is not all digits, or a short serial text (fewer than 5
// characters) that is not a number, cannot be a card: the read is refused and
// the buffer emptied. The buffer holds at most MaxLength characters: a longer
// text is refused when it overflows and the rest of it, up to its end, is
// dropped, so its tail never passes for a card.
class CardNumberBuffer {
public:
    static constexpr int MaxLength = 64;
    static constexpr int ShortText = 5;  // a shorter serial text is a number, zero-padded to this

    CardNumberBuffer(int start = 1, int length = 5);

    // Keyboard-type reader: a key press (a Qt::Key value and its text).
    // Digits are kept (Nothing), Enter completes the number (Number) or asks
    // for the visit entry when nothing was typed (EmptyEnter); other keys are
    // not the reader's (Nothing).
    CardRead Key(int key, const QString& text);
    // True when Key() takes this key (digits and Enter).
    static bool IsReaderKey(int key, const QString& text);

    // Serial reader: bytes as they arrived, split or joined anyhow. Returns
    // the reads they completed, one per carriage return, in order (Number or
    // Unreadable); bytes after the last carriage return stay for later.
    QList<CardRead> Feed(const QByteArray& bytes);

    const QString& Text() const { return m_text; }
    void Clear()
    {
        m_text.clear();
        m_overflowed = false;
    }

private:
    CardRead Cut(const QString& readText) const;

    int m_start;
    int m_length;
    QString m_text;
    bool m_overflowed = false;  // skipping the rest of an over-long text up to its end
};

}  // namespace velmira
