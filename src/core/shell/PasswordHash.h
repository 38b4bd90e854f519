#pragma once

#include <QString>

namespace velmira {

// Operator passwords are kept only as salted Argon2id hashes, so the stored
// column never reveals a password. An empty password is kept as empty text.
class PasswordHash {
public:
    // The hash text to store ("$argon2id$..."); empty for an empty password.
    // Throws AppError when the hash cannot be made (out of memory).
    static QString Hash(const QString& password);
    // True when the typed password is the one stored. An empty stored text
    // matches only an empty password; anything that is not a hash matches nothing.
    static bool Verify(const QString& typed, const QString& stored);
};

}  // namespace velmira
