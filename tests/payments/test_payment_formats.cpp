/*
 * Compares the payment code's text helpers with fixed expected results: the bank's day code, the
 * parts read out of a typed account, and the stamps of counter and bank. Each test feeds literal
 * values and compares exactly, so a changed blank or digit fails it; no database is opened.
 */
#include "payments/account_text.h"
#include "payments/bank_day_code.h"
#include "payments/payment_store.h"

#include <gtest/gtest.h>

// The letter follows the day of the month: 25 gives Y, 26 gives Z, 27 starts again at A and 31
// gives E. The number runs through the year, so 1 March 2024 is day 61 because of the leap day.
TEST(BankDayCode, LetterOfTheDayModulo26AndTheDayOfTheYear)
{
    const struct {
        QDate date;
        const char *code;
        int dayOfYear;
    } cases[] = {
        {{2025, 1, 1}, "A0", 1},     {{2025, 3, 3}, "C0", 62},    {{2025, 3, 25}, "Y0", 84},
        {{2025, 3, 26}, "Z0", 85},   {{2025, 3, 27}, "A0", 86},   {{2025, 3, 31}, "E0", 90},
        {{2025, 12, 31}, "E0", 365}, {{2024, 12, 31}, "E0", 366}, {{2024, 3, 1}, "A0", 61},
    };
    for (const auto &c : cases) {
        const BankDayCode code = KodeHariBank(c.date);
        EXPECT_EQ(code.code, QLatin1String(c.code)) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(code.dayOfYear, c.dayOfYear) << c.date.toString(Qt::ISODate).toStdString();
    }
}

// Read from the end, 1-1-10-00 gives jen 0, ayt 10, pjk 1 and pad 1. A sub-kind without a kind
// (00-05) is refused while 00-00 passes, and kind 23 under PJK 1 is refused by TaxAndKind but read
// by KindAndSubKind.
TEST(AccountText, ReadsThePartsFromTheEndAndAppliesTheWindowsChecks)
{
    const QString notFilled = QStringLiteral("Rekening Belum Diisi...!!!");
    const QString wrongRental = QStringLiteral("Rekening Sewa Aset Salah...!!!");
    const struct {
        const char *text;
        AccountMask mask;
        int pad, pjk, ayt, jen;
        QString error;
    } cases[] = {
        {"1-20- 1-20-26-0-0-4-1-1-10-00", AccountMask::KindAndSubKind, 1, 1, 10, 0, {}},
        {"1-20- 1-20-26-0-0-4-1-1-05-03", AccountMask::KindAndSubKind, 1, 1, 5, 3, {}},
        {"1-20- 1-20-26-0-0-4-1-1-00-00", AccountMask::KindAndSubKind, 1, 1, 0, 0, {}},
        {"1-20- 1-20-26-0-0-4-1-1-00-05", AccountMask::KindAndSubKind, 0, 0, 0, 0, notFilled},
        {"1-20- 1-20-26-0-0-4-1-1-  -  ", AccountMask::KindAndSubKind, 0, 0, 0, 0, notFilled},
        {"1-20- 1-20-26-0-0-4-1-1-1 -00", AccountMask::KindAndSubKind, 1, 1, 1, 0, {}},
        {"1-20- 1-20-26-0-0-4-1-1-1x-00", AccountMask::KindAndSubKind, 0, 0, 0, 0, notFilled},
        {"10-00", AccountMask::KindAndSubKind, 0, 0, 0, 0, notFilled},
        {"", AccountMask::KindAndSubKind, 0, 0, 0, 0, notFilled},
        // the treasurer's deposit: asset rental is typed under PJK 4
        {"1-20- 1-20-26-0-0-4-1-4-23-00", AccountMask::TaxAndKind, 1, 4, 23, 0, {}},
        {"1-20- 1-20-26-0-0-4-1-1-23-00", AccountMask::TaxAndKind, 0, 0, 0, 0, wrongRental},
        {"1-20- 1-20-26-0-0-4-1-1-23-00", AccountMask::KindAndSubKind, 1, 1, 23, 0, {}},
        // other receipts: PAD and PJK typed too
        {"1-20- 1-20-26-0-0-4-2-3-07-01", AccountMask::RevenueTaxAndKind, 2, 3, 7, 1, {}},
    };
    for (const auto &c : cases) {
        const AccountText parts = parseAccountText(QLatin1String(c.text), c.mask);
        EXPECT_EQ(parts.error, c.error) << c.text;
        // The zeros of the refused cases are only fillers, as the parts are not compared once an
        // error is expected.
        if (!c.error.isEmpty())
            continue;
        EXPECT_EQ(parts.pad, c.pad) << c.text;
        EXPECT_EQ(parts.pjk, c.pjk) << c.text;
        EXPECT_EQ(parts.ayt, c.ayt) << c.text;
        EXPECT_EQ(parts.jen, c.jen) << c.text;
    }
}

TEST(PaymentStamps, CounterAndBankStampsRunDateAndTimeTogether)
{
    const QDateTime moment(QDate(2025, 4, 5), QTime(9, 7, 3));
    EXPECT_EQ(counterStamp(QStringLiteral("Budi"), moment), QStringLiteral("BKP     Budi  05:04:2509:07:03"));
    // The bank's stamp carries no date and no seconds, and its four trailing blanks are part of
    // the expected text.
    EXPECT_EQ(bankStamp(QStringLiteral("Budi"), moment), QStringLiteral("BPDB  Budi  09:07    "));
}
