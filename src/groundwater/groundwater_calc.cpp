/*
 * Carries a declared volume to the payable amounts in steps that feed one another: the split gives
 * a volume per band, the pricing multiplies each by water price and weighted factor and sums the
 * amounts, and the tax functions apply rate and reduction to that sum. Failures come back as text
 * in the result's error field, to be tested before the numbers are used, since a failed result can
 * be partly filled. Rounding to whole rupiah waits for the last operation of each tax, reduction
 * or interest amount.
 */
#include "groundwater/groundwater_calc.h"

#include "taxrecord/return_calc.h"
#include "ui/office_texts.h"

namespace {

const Decimal kHundred(100);

Decimal share(const std::optional<Decimal> &percent)
{
    // An absent percent counts as zero, so the unreduced tax goes through the same formula.
    return percent ? *percent / kHundred : Decimal();
}

QString volumeText(const Decimal &v)
{
    return v.format(Decimal::indonesian(), 2);
}

} // namespace

VolumeSplit splitVolume(const std::optional<Decimal> &volume, const QList<VolumeBand> &bands)
{
    VolumeSplit split;
    if (!volume) {
        split.error = office_texts::volumeFirst();
        return split;
    }
    if (volume->isNegative()) {
        split.error = QStringLiteral("Volume tidak boleh negatif");
        return split;
    }
    if (bands.isEmpty() || bands.size() > kMaxVolumeBands) {
        split.error =
            QStringLiteral("Tabel golongan volume air tanah harus berisi 1 sampai %1 golongan").arg(kMaxVolumeBands);
        return split;
    }
    const VolumeBand &top = bands.last();
    // The limit itself still passes: with a top band from 500 and 500 wide, 1000 is accepted and
    // 1000.01 refused.
    if (!top.width.isZero() && *volume > top.lowerBound + top.width) {
        split.error = QStringLiteral("Volume %1 M3 melebihi golongan volume tertinggi (sampai %2 M3)")
                          .arg(volumeText(*volume), volumeText(top.lowerBound + top.width));
        return split;
    }
    // Volume 250 over widths 100, 400 and open, with lower bounds 0, 100 and 500, gives 100, 150
    // and 0, and reached 2. Volumes follow the widths but reached follows the lower bounds, so
    // they agree only while each bound equals the sum of the widths below it.
    Decimal rest = *volume;
    for (const VolumeBand &band : bands) {
        if (band.lowerBound <= *volume)
            ++split.reached;
        // Subtracting a band's full width can overshoot (150 - 400 = -250); without this reset the
        // next band would get a negative volume.
        if (rest.isNegative())
            rest = Decimal();
        // the open top band, and a band wider than what is left, take the rest
        split.volumes << ((band.width.isZero() || band.width > rest) ? rest : band.width);
        rest -= band.width;
    }
    return split;
}

BandComputation computeBands(const std::optional<Decimal> &volume, const QList<VolumeBand> &bands,
                             const GroundwaterWeights &weights, const GroundwaterChoice &choice,
                             const Decimal &waterPrice)
{
    BandComputation c;
    const VolumeSplit split = splitVolume(volume, bands);
    if (!split.ok()) {
        c.error = split.error;
        return c;
    }
    c.sourceValue = weights.source * choice.sourceFactor;
    c.recoveryValue = weights.recovery * choice.recoveryFactor;
    c.reached = split.reached;
    for (int i = 0; i < bands.size(); ++i) {
        const int factor = bands[i].userFactor;
        // Must precede the array access below, which turns the factor 1 to 6 into index 0 to 5.
        if (factor < 1 || factor > kMaxVolumeBands) {
            c.error = QStringLiteral("Golongan volume %1 tidak menunjuk faktor pemakai yang ada").arg(bands[i].caption);
            return c;
        }
        BandValue b;
        b.caption = bands[i].caption;
        b.volume = split.volumes[i];
        b.userFactor = choice.userClass.factors[static_cast<size_t>(factor - 1)];
        b.userValue = weights.compensation * b.userFactor;
        b.fna = c.sourceValue + b.userValue + c.recoveryValue;
        b.amount = b.volume * (waterPrice * b.fna);
        c.total += b.amount;
        c.bands << b;
    }
    return c;
}

Decimal groundwaterTax(const Decimal &npa, const Decimal &ratePercent, const std::optional<Decimal> &reductionPercent)
{
    return ((Decimal(1) - share(reductionPercent)) * (ratePercent / kHundred) * npa).roundedToRupiah();
}

GroundwaterReduction reducedGroundwaterTax(const Decimal &npa, const Decimal &ratePercent,
                                           const std::optional<Decimal> &reductionPercent)
{
    // Ties to even can push both up: an unreduced tax of 3 at 50 percent gives 1.5 twice, stored
    // as 2 and 2.
    return {groundwaterTax(npa, ratePercent, reductionPercent),
            (share(reductionPercent) * (ratePercent / kHundred) * npa).roundedToRupiah()};
}

LateMonthCount groundwaterLateMonths(int year, int month, const QDate &received)
{
    return lateMonths(year, month, received, 15);
}

Decimal lateInterest(const Decimal &tax, int lateMonths)
{
    if (lateMonths < 1)
        return Decimal();
    static const Decimal twoPercent = *Decimal::parse(QStringLiteral("0.02"));
    // Three months on a tax of 150000 give 0.06 × 150000 = 9000.
    return (tax * (Decimal(lateMonths) * twoPercent)).roundedToRupiah();
}
