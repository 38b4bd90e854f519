/*
 * Turns passwords into libsodium hash texts and checks typed passwords against them. An empty
 * password has no hash: it is kept as an empty text, which matches an empty entry and nothing
 * else. Both directions encode the password as UTF-8 and must go on doing so, or stored hashes
 * would stop matching.
 */
#include "core/shell/PasswordHash.h"

#include "core/common/AppError.h"

#include <sodium.h>

#include <cstring>

namespace velmira {

using namespace Qt::StringLiterals;

namespace {

// The static runs sodium_init once. It returns 1 when the library was already initialised, so only
// a negative value is a failure.
void InitSodium()
{
    static const int ready = sodium_init();
    if (ready < 0)
        throw AppError(u"암호 라이브러리를 초기화할 수 없습니다."_s);
}

}  // namespace

QString PasswordHash::Hash(const QString& password)
{
    if (password.isEmpty())
        return {};
    InitSodium();
    const QByteArray bytes = password.toUtf8();
    // The text contains its own salt and cost limits, so Verify needs nothing else, and hashing
    // one password twice gives different texts.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw AppError(u"비밀번호를 저장할 수 없습니다 (메모리 부족)."_s);
    const QString hash = QString::fromLatin1(out);
    sodium_memzero(out, sizeof out);
    return hash;
}

bool PasswordHash::Verify(const QString& typed, const QString& stored)
{
    if (stored.isEmpty())
        return typed.isEmpty();
    if (typed.isEmpty())
        return false;
    InitSodium();
    const QByteArray hash = stored.toLatin1();
    // The verifier reads a zero-terminated text. Requiring the hash to be shorter than the buffer
    // leaves at least one of its zero bytes at the end.
    if (hash.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES))
        return false;
    char buffer[crypto_pwhash_STRBYTES] = {};
    std::memcpy(buffer, hash.constData(), static_cast<size_t>(hash.size()));
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(buffer, bytes.constData(), static_cast<unsigned long long>(bytes.size())) == 0;
}

}  // namespace velmira
