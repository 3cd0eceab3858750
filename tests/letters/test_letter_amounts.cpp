/*
 * Checks the letter amounts as plain arithmetic on decimals, without database or window. Each
 * function takes its amounts and returns a total, an interest or an overpayment; amounts left
 * empty count as zero, and an overpayment stops at zero.
 */
#include "letters/letter_amounts.h"

#include "decimal_printing.h"

#include <gtest/gtest.h>

TEST(UnderpaymentTotal, AddsTheAuditedTaxCollectionInterestInterestAndIncrease)
{
    EXPECT_EQ(underpaymentTotal({dec("1000000"), dec("0"), dec("480000"), dec("250000")}), dec("1730000"));
    EXPECT_EQ(underpaymentTotal({dec("1000000"), dec("40000"), dec("0"), dec("0")}), dec("1040000"))
        << "a collection letter's interest is part of the total";
    EXPECT_EQ(underpaymentTotal({}), dec("0"));
}

// Interest is months times two percent of the tax, so 3 months on 1000000 give 60000. A half goes
// to the even neighbour, which is why 0.5 and 1.5 are both tried.
TEST(CollectionInterest, TwoPercentAMonthRoundedHalfToEven)
{
    struct Case {
        int months;
        const char *pajak;
        const char *interest;
    } cases[] = {
        {3, "1000000", "60000"}, {1, "25", "0"}, // 0.5 goes to the even 0
        {1, "75", "2"},                          // 1.5 goes to the even 2
        {30, "100000", "60000"},                 // no cap on the months
        {0, "100000", "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(collectionInterest(c.months, dec(c.pajak)), dec(c.interest)) << c.months << " x " << c.pajak;
    // A negative month count gives no amount at all, unlike zero months, which give a real 0.
    EXPECT_FALSE(collectionInterest(-1, dec("100000")));
}

TEST(Overpayment, PaidLessAuditedTaxNeverBelowZero)
{
    // The other two amounts are subtracted as well: 1500000 - 1000000 - 20000 - 30000 = 450000.
    EXPECT_EQ(overpayment({dec("1500000"), dec("1000000"), dec("20000"), dec("30000")}), dec("450000"));
    EXPECT_EQ(overpayment({dec("900000"), dec("1000000"), {}, {}}), dec("0"));
    EXPECT_EQ(overpayment({}), dec("0"));
    // advertising: nothing as soon as the audit reaches the payment
    EXPECT_EQ(advertisingOverpayment({dec("1000000"), dec("1000000"), {}, {}}), dec("0"));
    EXPECT_EQ(advertisingOverpayment({dec("1200000"), dec("1000000"), dec("50000"), {}}), dec("150000"));
    // The payment exceeds the audited tax by 200000, but the further 300000 uses that up.
    EXPECT_EQ(advertisingOverpayment({dec("1200000"), dec("1000000"), dec("300000"), {}}), dec("0"));
}

TEST(PbbOverpayment, PaidLessOwed)
{
    EXPECT_EQ(pbbOverpayment(dec("750000"), dec("500000")), dec("250000"));
    EXPECT_EQ(pbbOverpayment(dec("400000"), dec("500000")), dec("0"));
    EXPECT_EQ(pbbOverpayment({}, {}), dec("0"));
}
