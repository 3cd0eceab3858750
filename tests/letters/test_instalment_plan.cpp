/*
 * Pins the arithmetic behind instalment letters with hand-worked figures: extra interest on an
 * overdue assessment, its division into monthly terms, the penalty on a late term, the rounded
 * values of a decision and the taxpayer label. Plan tests start from one valid input and alter a
 * field or two, so a changed result points at that field. Rounding differs by step and figures
 * cannot be carried from one to another: the split and the term interest drop fractions, the
 * decision's stored values round half up, and the penalty rounds half to even.
 */
#include "letters/instalment_decision.h"
#include "letters/instalment_plan.h"

#include "decimal_printing.h"
#include "payments/late_penalty.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The default of midnight matters: the penalty tests count 00:00 on the due day as not late and
// 08:00 on the same day as one month late.
QDateTime at(int y, int m, int d, int hour = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hour, 0));
}

// The application comes five days after the assessment fell due, so the first term bears interest.
// 1,000,005 does not divide evenly by 12, which makes the remainder visible in the last term.
PlanInput worked(int terms = 12)
{
    PlanInput input;
    input.terms = terms;
    input.principalTotal = dec("1000005");
    input.firstDue = QDate(2024, 3, 10);
    input.appliedOn = QDate(2024, 2, 20);
    input.assessmentDue = QDate(2024, 2, 15);
    return input;
}

// Catches a remainder lost in the division: twelve terms of 83,333 make 999,996, nine short of the
// total.
Decimal sumOfPrincipals(const InstalmentPlan &plan)
{
    Decimal sum;
    for (const PlanTerm &t : plan.terms)
        sum += t.principal;
    return sum;
}

} // namespace

TEST(ExtraInterest, OnePercentAMonthCappedAtTwentyFour)
{
    // A month counts as soon as it begins, and each start is stepped from the previous one. From
    // 31 January the starts are 31 January, 29 February and 29 March, hence 3; stepping from the
    // 31st each time would put the third on 31 March and give 2.
    struct Case {
        QDate due;
        QDateTime now;
        int months;
        const char *extra;
        const char *total;
    } cases[] = {
        {{2024, 5, 10}, at(2024, 5, 10, 9), 1, "10000.05", "1010005.05"},  // due today: one month already
        {{2024, 5, 11}, at(2024, 5, 10, 9), 0, "0", "1000005"},            // due tomorrow
        {{2024, 1, 31}, at(2024, 3, 29, 9), 3, "30000.15", "1030005.15"},  // 31 Jan, 29 Feb, 29 Mar
        {{2021, 11, 10}, at(2024, 5, 10, 9), 24, "240001.2", "1240006.2"}, // 30 months ago: the cap
    };
    for (const Case &c : cases) {
        const ExtraInterest e = extraInterest(dec("1000005"), c.due, c.now);
        EXPECT_EQ(e.months, c.months) << c.due.toString().toStdString();
        EXPECT_EQ(e.extra, dec(c.extra));
        EXPECT_EQ(e.principalTotal, dec(c.total));
    }
    // what the decision stores: each half up to whole rupiah
    const ExtraInterest half = extraInterest(dec("150"), QDate(2024, 5, 10), at(2024, 5, 10, 9));
    // 1 % of 150 is 1.5, kept exact in extra, while the stored pair becomes 2 and 152 (from
    // 151.5).
    EXPECT_EQ(half.extra, dec("1.5"));
    EXPECT_EQ(half.storedExtra, dec("2"));
    EXPECT_EQ(half.storedTotal, dec("152"));
    // the hundredths round half up too: 1 % of 50.5 is 0.505
    EXPECT_EQ(extraInterest(dec("50.5"), QDate(2024, 5, 10), at(2024, 5, 10, 9)).extra, dec("0.51"));
}

TEST(InstalmentPlan, TheWorkedExampleOfTwelveTerms)
{
    const InstalmentPlan plan = instalmentPlan(worked());
    ASSERT_TRUE(plan.ok()) << plan.error.toStdString();
    // ASSERT stops the test here on a wrong size, so the fixed indexes below cannot run past the
    // list.
    ASSERT_EQ(plan.terms.size(), 12);
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(plan.terms[k].principal, dec("83333")) << k + 1;
    // 1,000,005 / 12 is 83,333.75, cut to 83,333. Eleven such terms make 916,663 and the last
    // takes what is left, 83,342.
    EXPECT_EQ(plan.terms[11].principal, dec("83342"));
    EXPECT_EQ(sumOfPrincipals(plan), dec("1000005"));
    EXPECT_EQ(plan.terms[0].interest, dec("20000"));
    // Interest is 2 % of the principal still outstanding, fraction dropped: 1,000,005 - 83,333 =
    // 916,672 gives 18,333.44. The last term has 83,342 left, which gives 1,666.84 and so 1,666.
    EXPECT_EQ(plan.terms[1].interest, dec("18333"));
    EXPECT_EQ(plan.terms[11].interest, dec("1666"));
    // Term numbers start at 1 while the list index starts at 0.
    EXPECT_EQ(plan.terms[0].term, 1);
    EXPECT_EQ(plan.terms[11].term, 12);
    EXPECT_EQ(plan.terms[0].due, QDate(2024, 3, 10));
    EXPECT_EQ(plan.terms[11].due, QDate(2025, 2, 10));
}

TEST(InstalmentPlan, FirstTermInterestNoInterestAndOneTerm)
{
    PlanInput sameDay = worked();
    // Only the first term depends on how late the application was; the second keeps its 18,333.
    sameDay.appliedOn = sameDay.assessmentDue;
    const InstalmentPlan onTime = instalmentPlan(sameDay);
    EXPECT_EQ(onTime.terms[0].interest, dec("0")) << "applied on the due date: no first-term interest";
    EXPECT_EQ(onTime.terms[1].interest, dec("18333"));

    PlanInput free = worked();
    free.withoutInterest = true;
    const InstalmentPlan noInterest = instalmentPlan(free);
    for (const PlanTerm &t : noInterest.terms)
        EXPECT_EQ(t.interest, dec("0"));
    EXPECT_EQ(noInterest.terms[11].principal, dec("83342"));

    // With a single term the last-term rule applies at once, so it takes the whole principal.
    const InstalmentPlan one = instalmentPlan(worked(1));
    ASSERT_EQ(one.terms.size(), 1);
    EXPECT_EQ(one.terms[0].principal, dec("1000005"));
    EXPECT_EQ(one.terms[0].interest, dec("20000"));
}

TEST(InstalmentPlan, ABalanceWithCentsStillAddsUpToTheStoredTotal)
{
    // the total shown with cents: the plan divides the whole rupiah the
    // decision stores (half up), interest runs on the total to hundredths
    PlanInput input = worked(2);
    // 23.9 is rounded to 24 before the split, giving 12 and 12; cutting it to 23 would give 11 and
    // 12.
    input.principalTotal = dec("23.9");
    InstalmentPlan plan = instalmentPlan(input);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan.terms[0].principal, dec("12"));
    EXPECT_EQ(plan.terms[1].principal, dec("12"));
    input.principalTotal = dec("1000005.50");
    input.terms = 12;
    plan = instalmentPlan(input);
    EXPECT_EQ(sumOfPrincipals(plan), dec("1000006"));
    EXPECT_EQ(plan.terms[0].interest, dec("20000")); // 2 % of 1,000,005.50 truncated
    EXPECT_EQ(plan.terms[1].interest, dec("18333")); // 2 % of 916,672.50 truncated
}

TEST(InstalmentPlan, DueDatesKeepAShortenedDay)
{
    PlanInput input = worked(4);
    input.firstDue = QDate(2024, 1, 31);
    const InstalmentPlan plan = instalmentPlan(input);
    // Each date is one month after the previous one, not after the first, so a day shortened by
    // February stays at 29 in March and April.
    const QList<QDate> expected = {{2024, 1, 31}, {2024, 2, 29}, {2024, 3, 29}, {2024, 4, 29}};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(plan.terms[k].due, expected[k]) << k + 1;
    input.firstDue = QDate(2023, 1, 31);
    EXPECT_EQ(instalmentPlan(input).terms[1].due, QDate(2023, 2, 28));
}

TEST(InstalmentPlan, OutOfRangeInputIsAClearErrorNeverAPlan)
{
    for (int terms : {0, -3, 100}) {
        const InstalmentPlan plan = instalmentPlan(worked(terms));
        EXPECT_FALSE(plan.ok()) << terms;
        EXPECT_TRUE(plan.terms.isEmpty());
    }
    // 99 is the highest accepted count; 100 above is the first one refused.
    EXPECT_TRUE(instalmentPlan(worked(99)).ok());
    PlanInput nothing = worked();
    nothing.principalTotal = Decimal();
    EXPECT_FALSE(instalmentPlan(nothing).ok());
    PlanInput noDate = worked();
    noDate.firstDue = QDate();
    EXPECT_EQ(instalmentPlan(noDate).error, "Tanggal Batas Belum Ditetapkan...");
}

TEST(EqualTerms, TheFirstVersionsPlanWithoutInterest)
{
    const InstalmentPlan plan = equalTerms(12, dec("1000005"), QDate(2024, 3, 10));
    // The split is the same as in instalmentPlan, remainder in the last term included.
    ASSERT_EQ(plan.terms.size(), 12);
    EXPECT_EQ(plan.terms[0].principal, dec("83333"));
    EXPECT_EQ(plan.terms[11].principal, dec("83342"));
    for (const PlanTerm &t : plan.terms)
        EXPECT_EQ(t.interest, dec("0"));
    EXPECT_FALSE(equalTerms(0, dec("1000005"), QDate(2024, 3, 10)).ok());
}

TEST(TermPenalty, TwoPercentOfPrincipalAndInterestPerMonthWithoutCap)
{
    const TermPenalty worked = termPenalty(dec("83333"), dec("1666"), QDate(2024, 3, 10), at(2024, 4, 15));
    // Months begin on 10 March and 10 April, so 15 April is in the second. The penalty is 2 x 2 %
    // of 83,333 + 1,666 = 84,999.
    EXPECT_EQ(worked.months, 2);
    EXPECT_EQ(worked.principal, dec("84999"));
    EXPECT_EQ(worked.penalty, dec("3400")); // 3,399.96
    EXPECT_EQ(worked.total, dec("88399"));
    // loaded on the due day against the server time: one month; picked: none
    EXPECT_EQ(termPenalty(dec("100000"), {}, QDate(2024, 3, 10), at(2024, 3, 10, 8)).months, 1);
    EXPECT_EQ(termPenalty(dec("100000"), {}, QDate(2024, 3, 10), at(2024, 3, 10)).months, 0);
    // two months and five days late: three months
    EXPECT_EQ(termPenalty(dec("100000"), {}, QDate(2024, 3, 10), at(2024, 5, 15)).months, 3);
    // no cap: thirty months
    EXPECT_EQ(termPenalty(dec("100000"), {}, QDate(2022, 1, 10), at(2024, 7, 10)).penalty, dec("60000"));
    // half to even: 2 % of 25 is 0.5
    EXPECT_EQ(termPenalty(dec("25"), {}, QDate(2024, 3, 10), at(2024, 3, 11)).penalty, dec("0"));
    EXPECT_THROW(termPenalty(dec("1"), {}, QDate(), at(2024, 3, 11)), penalty::InvalidDueDate);
}

TEST(DecisionValues, RoundedHalfUpAndChecked)
{
    DecisionInput input{12, dec("10000.50"), dec("1010005.50"), QDate(2024, 5, 3), 17, QDate(2024, 4, 30)};
    const DecisionValues v = decisionValues(input);
    ASSERT_TRUE(v.ok()) << v.error.toStdString();
    // 10,000.50 tells half up from half to even, which would give 10,000.
    EXPECT_EQ(v.extraInterest, dec("10001"));
    EXPECT_EQ(v.principalTotal, dec("1010006"));
    // Years are held as two digits, 2024 as 24.
    EXPECT_EQ(v.decidedOn, (DateTriple{24, 5, 3}));
    ASSERT_TRUE(v.appliedOn);
    EXPECT_EQ(*v.appliedOn, (DateTriple{24, 4, 30}));
    EXPECT_EQ(v.number, 17);

    DecisionInput noApplication = input;
    // A missing application date is allowed and leaves the value empty, whereas one in 2100 is
    // refused below.
    noApplication.appliedOn = QDate();
    EXPECT_FALSE(decisionValues(noApplication).appliedOn);
    const std::function<void(DecisionInput &)> faults[] = {
        [](DecisionInput &d) { d.terms = 100; },
        [](DecisionInput &d) { d.number = 0; },
        [](DecisionInput &d) { d.decidedOn = QDate(1999, 12, 31); },
        [](DecisionInput &d) { d.appliedOn = QDate(2100, 1, 1); },
    };
    for (const auto &fault : faults) {
        // Each fault is put into a fresh copy of the valid input, so a refusal is due to that one
        // field.
        DecisionInput bad = input;
        fault(bad);
        EXPECT_FALSE(decisionValues(bad).ok());
    }
}

TEST(NpwpdLabel, PrefixGroupPaddedNumberDistrictAndSubDistrict)
{
    EXPECT_EQ(npwpdLabel("P", 1, 1234, 5, 3), "P.1.0001234.5.3");
    // Seven digits is a minimum width: the eight-digit number is kept whole.
    EXPECT_EQ(npwpdLabel("R", 2, 12345678, 12, 10), "R.2.12345678.12.10");
    // Missing parts keep their dots, so the position of each remaining part stays readable.
    EXPECT_EQ(npwpdLabel(QVariant(), QVariant(), 7, QVariant(), QVariant()), "..0000007..");
    // no number, no NPWPD: never one made of zeros
    EXPECT_EQ(npwpdLabel(QVariant(), QVariant(), QVariant(), QVariant(), QVariant()), "");
}
