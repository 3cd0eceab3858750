/*
 * Checks the groundwater arithmetic without a window or a database. A volume is split over bands,
 * each part is priced with its own factor, and the sum is taxed, reduced and charged with late
 * interest. Bad input comes back as an error text in the result, so the tests look at ok() or
 * error before the figures. Amounts are exact decimals, and halves go to the even rupiah.
 */
#include "decimal_printing.h"
#include "groundwater/groundwater_calc.h"

#include <gtest/gtest.h>

namespace {

// 0-50, 50-500, 500-1000 and the open band from 1000
QList<VolumeBand> fourBands()
{
    // Each entry holds lower bound, width, the number of the user factor counted from 1, and a
    // label. Width 0 marks the open band. The labels start one above the bound, but the split uses
    // the bound: 50.5 leaves 0.5 in the band labelled 51 - 500.
    return {{dec("0"), dec("50"), 1, "0 - 50"},
            {dec("50"), dec("450"), 2, "51 - 500"},
            {dec("500"), dec("500"), 3, "501 - 1000"},
            {dec("1000"), dec("0"), 4, "> 1000"}};
}

QList<Decimal> decimals(std::initializer_list<const char *> texts)
{
    QList<Decimal> list;
    for (const char *t : texts)
        list << dec(t);
    return list;
}

} // namespace

TEST(VolumeBands, SplitTheVolumeFromTheLowestBandUp)
{
    // volumes has one entry for each band, with 0 for those not filled, and reached counts from 1.
    // For 600 the parts are 50, 450 and the remaining 100, so reached is 3. A volume of 0 still
    // reaches the first band.
    struct Case {
        const char *volume;
        QList<Decimal> volumes;
        int reached;
    } cases[] = {
        {"600", decimals({"50", "450", "100", "0"}), 3},
        {"500", decimals({"50", "450", "0", "0"}), 3}, // on a lower bound: that band too, with 0
        {"2500", decimals({"50", "450", "500", "1500"}), 4},
        {"20", decimals({"20", "0", "0", "0"}), 1},
        {"0", decimals({"0", "0", "0", "0"}), 1},
        {"50.5", decimals({"50", "0.5", "0", "0"}), 2},
    };
    for (const Case &c : cases) {
        const VolumeSplit s = splitVolume(dec(c.volume), fourBands());
        ASSERT_TRUE(s.ok()) << s.error.toStdString();
        EXPECT_EQ(s.volumes, c.volumes) << c.volume;
        EXPECT_EQ(s.reached, c.reached) << c.volume;
    }
}

TEST(VolumeBands, RefuseWhatTheyCannotSplit)
{
    // Without the open band the widths add up to 50 + 450 + 500 = 1000, which becomes the highest
    // volume accepted.
    const QList<VolumeBand> closed = fourBands().mid(0, 3); // up to 1000 only
    QList<VolumeBand> seven = fourBands();
    // Three more bands on top of four make seven, one above the limit of six.
    for (int i = 0; i < 3; ++i)
        seven.insert(3, {dec("1000"), dec("0"), 1, "extra"});
    struct Case {
        std::optional<Decimal> volume;
        QList<VolumeBand> bands;
        const char *message;
    } cases[] = {
        {std::nullopt, fourBands(), "Volume diisi dahulu"},
        {dec("-1"), fourBands(), "Volume tidak boleh negatif"},
        {dec("1000.5"), closed, "Volume 1.000,50 M3 melebihi golongan volume tertinggi (sampai 1.000,00 M3)"},
        {dec("10"), {}, "Tabel golongan volume air tanah harus berisi 1 sampai 6 golongan"},
        {dec("10"), seven, "Tabel golongan volume air tanah harus berisi 1 sampai 6 golongan"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(splitVolume(c.volume, c.bands).error, QString::fromUtf8(c.message));
        // Weights and choice are left at their defaults because the refusal depends on the volume
        // and the bands alone. No partly computed bands may come back with it.
        const BandComputation b = computeBands(c.volume, c.bands, {}, {}, dec("2000"));
        EXPECT_FALSE(b.ok());
        EXPECT_TRUE(b.bands.isEmpty());
    }
    // The upper limit itself still fits; only a volume beyond it is refused.
    EXPECT_TRUE(splitVolume(dec("1000"), closed).ok());
}

// The factor of a band is the sum of three weighted parts. Source gives 0.6 × 1.5 = 0.9 and
// recovery 0.1 × 2 = 0.2 for all bands, while the user part changes: 0.3 × 2 = 0.6 in the first
// band makes 1.7. The amount is volume × price × factor, so 50 × 2000 × 1.7 = 170000.
TEST(VolumeBands, PriceEachBandWithItsFactor)
{
    const GroundwaterWeights weights{dec("0.6"), dec("0.3"), dec("0.1")};
    GroundwaterChoice choice;
    choice.sourceFactor = dec("1.5");
    choice.userClass.factors = {dec("2"), dec("3"), dec("4"), dec("5"), dec("6"), dec("6")};
    choice.recoveryFactor = dec("2");
    const BandComputation c = computeBands(dec("600"), fourBands(), weights, choice, dec("2000"));
    ASSERT_TRUE(c.ok()) << c.error.toStdString();
    EXPECT_EQ(c.sourceValue, dec("0.9"));
    EXPECT_EQ(c.recoveryValue, dec("0.2"));
    ASSERT_EQ(c.bands.size(), 4);
    EXPECT_EQ(c.reached, 3);
    // The fourth band gets its factor too although no volume reaches it; its amount is then 0.
    const char *fna[] = {"1.7", "2", "2.3", "2.6"};
    const char *amount[] = {"170000", "1800000", "460000", "0"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.bands[i].fna, dec(fna[i])) << i;
        EXPECT_EQ(c.bands[i].amount, dec(amount[i])) << i;
    }
    EXPECT_EQ(c.bands[1].userValue, dec("0.9"));
    EXPECT_EQ(c.total, dec("2430000"));
    EXPECT_EQ(groundwaterTax(c.total, dec("20"), std::nullopt), dec("486000"));
}

TEST(GroundwaterTax, RateLessReductionRoundedToEvenRupiah)
{
    // No reduction and a reduction of 0 must give the same tax. 123455 at 10 % is 12345.5 and goes
    // up to 12346, while 123445 gives 12344.5 and goes down to 12344.
    struct Case {
        const char *npa, *rate;
        std::optional<Decimal> reduction;
        const char *tax;
    } cases[] = {
        {"1000", "20", std::nullopt, "200"},     {"1000", "20", dec("50"), "100"},
        {"1000", "20", dec("0"), "200"},         {"1000", "20", dec("10"), "180"},
        {"12345", "10", std::nullopt, "1234"}, // 1 234.5
        {"123455", "10", std::nullopt, "12346"}, {"123445", "10", std::nullopt, "12344"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(groundwaterTax(dec(c.npa), dec(c.rate), c.reduction), dec(c.tax)) << c.npa;
}

TEST(GroundwaterTax, ReductionAndReducedTaxAreRoundedEachOnItsOwn)
{
    struct Case {
        std::optional<Decimal> percent;
        const char *tax, *reduction;
    } cases[] = {
        {dec("50"), "500", "500"}, // of 1 001: 500.5 each, both to even
        {std::nullopt, "1001", "0"},
        {dec("0"), "1001", "0"},
        {dec("100"), "0", "1001"},
    };
    for (const Case &c : cases) {
        // 5005 at 20 % is 1001. Because each half is rounded separately, tax and reduction add up
        // to 1000 in the 50 % case, so neither may be derived by subtracting the other from 1001.
        const GroundwaterReduction r = reducedGroundwaterTax(dec("5005"), dec("20"), c.percent);
        EXPECT_EQ(r.tax, dec(c.tax));
        EXPECT_EQ(r.reduction, dec(c.reduction));
    }
}

TEST(GroundwaterInterest, CountsMonthsFromTheSixteenth)
{
    // The first late month begins on the 16th of the month after the period, and another begins on
    // each following 16th. March received on 15 May is one month late, on 16 May two. A December
    // period carries over into January, and an invalid received date counts as not late.
    struct Case {
        int year, month;
        QDate received;
        int months;
    } cases[] = {
        {2025, 3, {2025, 4, 15}, 0}, {2025, 3, {2025, 4, 16}, 1},  {2025, 3, {2025, 5, 15}, 1},
        {2025, 3, {2025, 5, 16}, 2}, {2024, 12, {2025, 1, 16}, 1}, {2024, 12, {2025, 1, 15}, 0},
        {2025, 3, QDate(), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(groundwaterLateMonths(c.year, c.month, c.received).months, c.months)
            << c.received.toString(Qt::ISODate).toStdString();
    // a stored month of 0 or 13, or a year of 0, is an error at once
    for (const auto &[year, month] : {std::pair{2025, 0}, std::pair{2025, 13}, std::pair{0, 3}})
        EXPECT_FALSE(groundwaterLateMonths(year, month, {2025, 6, 20}).ok()) << year << "-" << month;

    // Interest is 2 % of the tax for each month, rounded to the even rupiah: 25 gives 0.5 and
    // becomes 0, 75 gives 1.5 and becomes 2.
    struct Interest {
        const char *tax;
        int months;
        const char *interest;
    } interests[] = {{"1000", 1, "20"}, {"1000", 3, "60"}, {"25", 1, "0"}, {"75", 1, "2"}, {"1000", 0, "0"}};
    for (const Interest &i : interests)
        EXPECT_EQ(lateInterest(dec(i.tax), i.months), dec(i.interest)) << i.tax << " x " << i.months;
}
