/*
 * Hashes a password and checks which texts verify against the result.
 */
#include "common/password_hash.h"

#include <gtest/gtest.h>

TEST(PasswordHash, VerifiesOnlyTheRightPassword)
{
    const QString hash = hashPassword(QStringLiteral("rahasia ñ"));
    EXPECT_FALSE(hash.contains(QStringLiteral("rahasia")));
    EXPECT_TRUE(verifyPassword(QStringLiteral("rahasia ñ"), hash));
    EXPECT_FALSE(verifyPassword(QStringLiteral("rahasia"), hash));
    EXPECT_FALSE(verifyPassword(QString(), hash));
    // Two hashes of one password differ, so a stored hash has to be checked through
    // verifyPassword, not by comparing hashes.
    EXPECT_NE(hashPassword(QStringLiteral("rahasia ñ")), hash); // salted
    // a plain-text password left in the table never matches itself
    EXPECT_FALSE(verifyPassword(QStringLiteral("qelm"), QStringLiteral("qelm")));
    EXPECT_FALSE(verifyPassword(QStringLiteral("x"), QString()));
}
