#pragma once
#include <QString>

// Operator passwords are kept only as libsodium password hashes.
QString hashPassword(const QString &password);
// True when the password matches the stored hash; a malformed or empty hash
// never matches.
bool verifyPassword(const QString &password, const QString &storedHash);
