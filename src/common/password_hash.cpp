/*
 * Turns a password into a libsodium hash string and checks a password against such a string. Both
 * directions encode the password as UTF-8, so the same text gives the same bytes.
 */
#include "common/password_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace {
void initSodium()
{
    // The static runs sodium_init once; a failed start is remembered and throws on every later
    // call.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium cannot start");
}
} // namespace

QString hashPassword(const QString &password)
{
    initSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // interactive limits: a login stays quick on the office machines
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &password, const QString &storedHash)
{
    initSodium();
    const QByteArray hash = storedHash.toLatin1();
    // A hash string with its closing zero takes at most crypto_pwhash_STRBYTES, so a longer text
    // cannot be one.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size()))
           == 0;
}
