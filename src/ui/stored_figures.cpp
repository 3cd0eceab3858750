/*
 * Turns figures and dates about to be written into a refusal text, where an empty string means
 * they can be stored. Each list is walked in order and the first refusal ends the walk, so the
 * caller's order decides which message is seen. requireStorable() throws that same text as a
 * DbError.
 */
#include "ui/stored_figures.h"

#include "common/date_triple.h"
#include "db/db_error.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"

namespace {

// Cutting `v` to `decimals` places changes it only when a nonzero digit lies beyond them: with 2,
// 1.505 becomes 1.50 and differs, while 1.50 stays equal.
bool moreDecimalsThan(const Decimal &v, int decimals)
{
    return v.rounded(decimals, Decimal::Rounding::Down) != v;
}

QString received(const StoredFigure &f)
{
    const Decimal &v = *f.value;
    // Size is tested before sign, so a hugely negative figure is refused for its digits.
    if (v.abs() > NumberBox::largest())
        return office_texts::tooManyDigits().arg(f.name).arg(NumberBox::kMoneyDigits);
    if (v <= Decimal())
        return office_texts::mustBeAboveZero().arg(f.name);
    if (moreDecimalsThan(v, NumberBox::kMoneyDecimals))
        return office_texts::tooManyDecimals().arg(f.name).arg(NumberBox::kMoneyDecimals);
    // Reached only with an acceptable number of decimals: 10.505 is refused above, 10.50 here.
    if (!v.isWhole())
        return office_texts::wholeRupiah().arg(f.name);
    return QString();
}

QString sequence(const StoredFigure &f)
{
    const Decimal &v = *f.value;
    if (v.isNegative() || v > Decimal(kLargestSequence) || !v.isWhole())
        return office_texts::wholeNumberRange().arg(f.name).arg(0).arg(kLargestSequence);
    return QString();
}

// `f.value` must be set, since it is dereferenced unchecked; storedFiguresRefusal() skips absent
// figures.
QString refusal(const StoredFigure &f)
{
    const Decimal &v = *f.value;
    if (f.kind == StoredFigure::Kind::Received)
        return received(f);
    if (f.kind == StoredFigure::Kind::Sequence)
        return sequence(f);
    if (f.kind == StoredFigure::Kind::Percent) {
        if (v.isNegative() || v > Decimal(100))
            return office_texts::percentRange().arg(f.name);
    } else if (v.abs() > NumberBox::largest()) {
        return office_texts::computedTooLarge().arg(f.name);
    } else if (v.isNegative()) {
        return office_texts::mustNotBeNegative().arg(f.name);
    }
    // A percentage within 0 to 100 still comes through here, so 12.345 is refused; only Amount may
    // keep longer decimals.
    if (f.kind != StoredFigure::Kind::Amount && moreDecimalsThan(v, NumberBox::kMoneyDecimals))
        return office_texts::tooManyDecimals().arg(f.name).arg(NumberBox::kMoneyDecimals);
    return QString();
}

} // namespace

QString storedFiguresRefusal(const QList<StoredFigure> &figures)
{
    for (const StoredFigure &f : figures) {
        if (!f.value)
            continue;
        const QString why = refusal(f);
        if (!why.isEmpty())
            return why;
    }
    return QString();
}

void requireStorable(const QList<StoredFigure> &figures)
{
    const QString why = storedFiguresRefusal(figures);
    if (!why.isEmpty())
        throw DbError(why);
}

QString storedDatesRefusal(const QList<StoredDate> &dates)
{
    for (const StoredDate &d : dates) {
        // An invalid date counts as left out, which passes unless the date is required.
        if (!d.value.isValid()) {
            if (d.need == StoredDate::Need::Required)
                return d.missing.isEmpty() ? dateMissing(d.name) : d.missing;
        } else if (!PecahTanggal(d.value)) {
            return dateOutsideStorableYears(d.name);
        }
    }
    return QString();
}

QString dateOutsideStorableYears(const QString &name)
{
    const QString format = QStringLiteral("dd/MM/yyyy");
    return office_texts::dateOutsideRange().arg(name, firstStorableDate().toString(format),
                                                lastStorableDate().toString(format));
}

QString dateMissing(const QString &name)
{
    return office_texts::dateNotFilled().arg(name);
}
