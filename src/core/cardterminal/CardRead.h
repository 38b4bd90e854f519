#pragma once

#include <QString>

namespace velmira {

// What one key or one chunk of reader bytes amounted to.
struct CardRead {
    enum class Kind {
        Nothing,     // more input needed, or a key that is not for the reader
        Number,      // a card number was read
        EmptyEnter,  // Enter with nothing typed: visit entry for the current customer
        Unreadable,  // the read cannot be a card number; the buffer was emptied
    };
    Kind kind = Kind::Nothing;
    QString number;  // Kind::Number only

    friend bool operator==(const CardRead&, const CardRead&) = default;
};

}  // namespace velmira
