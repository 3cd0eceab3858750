/*
 * Checks that registration number parts are joined into the padded printed number and the unpadded
 * audit key, and that typed numbers are parsed or refused.
 */
#include "register/registration_keys.h"

#include <gtest/gtest.h>

TEST(RegisterKey, NpwpdFillsTheNumberToSevenDigitsAndTheAuditKeyDoesNot)
{
    const RegisterKey key{"P", "3", "1234", "2", "7"};
    EXPECT_EQ(key.npwpd().toStdString(), "P.3.0001234.2.7");
    EXPECT_EQ(key.auditText().toStdString(), "3.1234.2.7");
    // Seven digits is a minimum width, so a nine-digit number passes through uncut.
    EXPECT_EQ((RegisterKey{"R", "2", "123456789", "0", "0"}).npwpd().toStdString(), "R.2.123456789.0.0");
}

TEST(RegisterKey, TypedNumbersAreWholeNumbersOfAtMostNineDigits)
{
    const struct {
        const char *typed;
        QVariant stored;
    } cases[] = {
        {"1234", 1234},     {" 0042 ", 42},        {"999999999", 999999999},   {"", QVariant()}, {"12A", QVariant()},
        {"-5", QVariant()}, {"1.000", QVariant()}, {"1234567890", QVariant()}, // past the integer column
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const QVariant parsed = parseNopok(QString::fromLatin1(c.typed));
        // Validity is compared first because an invalid QVariant converts to 0, which would hide a
        // refusal.
        EXPECT_EQ(parsed.isValid(), c.stored.isValid());
        if (c.stored.isValid()) {
            EXPECT_EQ(parsed.toLongLong(), c.stored.toLongLong());
        }
    }
}
