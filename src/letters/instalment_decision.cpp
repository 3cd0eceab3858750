/*
 * Checks an instalment decision and prepares the values to store, and writes out the taxpayer's
 * label. The checks stop at the first failure, leaving its message in error, so a caller must test
 * ok() before using the values.
 */
#include "letters/instalment_decision.h"

#include "db/npwpd_text.h"
#include "letters/instalment_plan.h"
#include "ui/office_texts.h"

#include <QStringList>

DecisionValues decisionValues(const DecisionInput &input)
{
    DecisionValues values;
    if (input.terms < 1 || input.terms > kMaxInstalmentTerms) {
        values.error = office_texts::instalmentCountRange().arg(kMaxInstalmentTerms);
        return values;
    }
    if (input.number <= 0) {
        values.error = QStringLiteral("Nomor Angsuran harus diisi.");
        return values;
    }
    const auto decided = PecahTanggal(input.decidedOn);
    if (!decided) {
        values.error = office_texts::entryDateInvalid();
        return values;
    }
    // An invalid QDate means no application date was given, and appliedOn stays empty. A valid
    // date that cannot be split for storage is refused instead.
    if (input.appliedOn.isValid()) {
        values.appliedOn = PecahTanggal(input.appliedOn);
        if (!values.appliedOn) {
            values.error = QStringLiteral("Tanggal Surat Pengajuan Permohonan tidak valid.");
            return values;
        }
    }
    values.terms = input.terms;
    // Halves go up here, so 1000.5 becomes 1001; half-to-even rounding would give 1000.
    values.extraInterest = input.extraInterest.rounded(0, Decimal::Rounding::HalfUp);
    values.principalTotal = input.principalTotal.rounded(0, Decimal::Rounding::HalfUp);
    values.decidedOn = *decided;
    values.number = input.number;
    return values;
}

QString npwpdLabel(const QVariant &pr, const QVariant &gol, const QVariant &nopok, const QVariant &bkec,
                   const QVariant &bkel)
{
    return npwpd_text::of(pr, gol, nopok, bkec, bkel);
}
