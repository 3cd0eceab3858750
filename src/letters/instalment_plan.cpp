/*
 * Works out the figures of an instalment decision from the values passed in, keeping nothing
 * between calls. Amounts for display keep hundredths, while the principals and interest of the
 * terms are whole rupiah. A request that cannot be planned comes back as a plan without terms and
 * with an error text, so callers test ok() before using the terms.
 */
#include "letters/instalment_plan.h"

#include "payments/late_penalty.h"
#include "ui/office_texts.h"

namespace {

QString termCountError(int terms)
{
    if (terms < 1 || terms > kMaxInstalmentTerms)
        return office_texts::instalmentCountRange().arg(kMaxInstalmentTerms);
    return {};
}

InstalmentPlan refused(const QString &error)
{
    InstalmentPlan plan;
    plan.error = error;
    return plan;
}

} // namespace

ExtraInterest extraInterest(const Decimal &rpkb, const QDate &assessmentDue, const QDateTime &now)
{
    ExtraInterest result;
    if (assessmentDue.isValid())
        result.months = HitungBulanDenda(assessmentDue, now, penalty::Cap::TwentyFourMonths);
    // With rpkb 100.50 and 1 month, 1.005 becomes an extra of 1.01 and a total of 101.51. The
    // stored figures are rounded separately, to 1 and 102, so they need not add up with rpkb.
    const Decimal rate = Decimal(result.months) / Decimal(100);
    result.extra = (rpkb * rate).rounded(2, Decimal::Rounding::HalfUp);
    result.principalTotal = rpkb + result.extra;
    result.storedExtra = result.extra.rounded(0, Decimal::Rounding::HalfUp);
    result.storedTotal = result.principalTotal.rounded(0, Decimal::Rounding::HalfUp);
    return result;
}

InstalmentPlan instalmentPlan(const PlanInput &input)
{
    if (const QString error = termCountError(input.terms); !error.isEmpty())
        return refused(error);
    const Decimal total = input.principalTotal.rounded(0, Decimal::Rounding::HalfUp);
    if (total <= Decimal())
        return refused(QStringLiteral("Total pokok angsuran harus lebih dari 0."));
    if (!input.firstDue.isValid())
        return refused(office_texts::dueDateNotSet());
    // Both dates must be known; an application dated on the due date itself still counts as in
    // time.
    const bool firstTermInterest = !input.withoutInterest && input.appliedOn.isValid() && input.assessmentDue.isValid()
                                   && input.appliedOn > input.assessmentDue;

    // 1,000,000 in 3 terms gives a base of 333,333 and a last term of 333,334. Before term 2,
    // 666,667 is owed, and its interest of 13,333.34 is cut to 13,333.
    const Decimal base = (total / Decimal(input.terms)).rounded(0, Decimal::Rounding::Down);
    const Decimal owedAtStart = input.principalTotal.rounded(2, Decimal::Rounding::HalfUp);
    InstalmentPlan plan;
    QDate due = input.firstDue;
    for (int k = 1; k <= input.terms; ++k) {
        PlanTerm term;
        term.term = k;
        term.due = due;
        term.principal = k < input.terms ? base : total - base * Decimal(input.terms - 1);
        const Decimal owed = owedAtStart - base * Decimal(k - 1);
        const bool bearsInterest = !input.withoutInterest && (k > 1 || firstTermInterest);
        if (bearsInterest)
            term.interest = (owed * kTermInterestRate).rounded(0, Decimal::Rounding::Down);
        plan.terms << term;
        // Each step starts from the previous date: 31 January, 28 February, then 28 March.
        due = due.addMonths(1);
    }
    return plan;
}

InstalmentPlan equalTerms(int terms, const Decimal &rpkb, const QDate &firstDue)
{
    PlanInput input;
    input.terms = terms;
    input.principalTotal = rpkb;
    input.firstDue = firstDue;
    // With interest off, the application and assessment dates left unset here are not needed.
    input.withoutInterest = true;
    return instalmentPlan(input);
}

TermPenalty termPenalty(const Decimal &rpang, const Decimal &rpbunga, const QDate &due, const QDateTime &reckonedAt)
{
    TermPenalty result;
    result.months = HitungBulanDenda(due, reckonedAt, penalty::Cap::None);
    result.principal = rpang + rpbunga;
    // The penalty is reckoned on interest too: 100,000 plus 2,000, 3 months late, gives 6,120 and
    // a total of 108,120.
    result.penalty = penalty::halfEven(result.principal, result.months);
    result.total = result.principal + result.penalty;
    return result;
}
