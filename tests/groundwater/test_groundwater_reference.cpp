/*
 * Checks the reference tables of the groundwater tax and the stored band rows against a real
 * database. The seeded bands, weights, factors and price are loaded and fed into the same
 * computation the windows rely on, which ties the seed to known amounts. The result is then
 * written as band rows that belong to a record by its id. Each test begins from the seed, and some
 * change it.
 */
#include "db/connection.h"
#include "db/db_error.h"
#include "decimal_printing.h"
#include "groundwater/groundwater_records.h"
#include "groundwater/groundwater_reference.h"
#include "test_database.h"

#include <QSqlQuery>

class GroundwaterReferenceRows : public DatabaseTest {
protected:
    static int count(const QString &sql, const QVariantList &values = {})
    {
        // Returns -1 when the query gives no row, which cannot be confused with a count of 0.
        QSqlQuery q = runSql(recordDb(), sql, values);
        return q.next() ? q.value(0).toInt() : -1;
    }

    static qlonglong addRecord(int blp, int ke, const QVariant &nouskp = {}, int thp = 25)
    {
        // The taxpayer is fixed at 7, so records differ by THP, BLP and KE. RETURNING hands back
        // the id without a second query; 0 means that no row came back.
        QSqlQuery q = runSql(recordDb(),
                             "INSERT INTO sptibt (NOPOK, THP, BLP, KE, NOUSKP) VALUES (7, ?, ?, ?, ?) RETURNING id",
                             {thp, blp, ke, nouskp});
        return q.next() ? q.value(0).toLongLong() : 0;
    }
};
INSTANTIATE_ON_ENGINES(GroundwaterReferenceRows);

TEST_P(GroundwaterReferenceRows, SeedComputesATaxForEveryClass)
{
    const GroundwaterReference ref = loadGroundwaterReference(recordDb());
    ASSERT_TRUE(ref.ok()) << ref.error.toStdString();
    ASSERT_EQ(ref.bands.size(), 5);
    EXPECT_EQ(ref.bands[1].lowerBound, dec("50"));
    EXPECT_EQ(ref.bands[1].width, dec("450"));
    EXPECT_EQ(ref.bands[1].userFactor, 2);
    // A width of zero marks the last band as open upwards, the form in which the split expects it.
    EXPECT_TRUE(ref.bands.last().width.isZero());
    EXPECT_EQ(ref.weights.source, dec("0.6"));
    EXPECT_EQ(ref.basePrice, dec("2000"));
    // The price depends on the years passed: 2500 for these two, against 2000 with the defaults.
    EXPECT_EQ(loadGroundwaterReference(recordDb(), 2013, 2017).basePrice, dec("2500"));
    ASSERT_EQ(ref.userClasses.size(), 5);
    EXPECT_EQ(ref.userClasses[1].factors[1], dec("3"));

    // 600 m3, shallow water, small trade, no damage: FNA 1.3, 1.6 and 1.9
    const GroundwaterChoice choice{ref.sources[0].factor, ref.userClasses[1], ref.recoveries[0].factor};
    // The third band holds the remaining 100 m3, so 100 × 2000 × 1.9 = 380000.
    const BandComputation c = computeBands(dec("600"), ref.bands, ref.weights, choice, dec("2000"));
    ASSERT_TRUE(c.ok()) << c.error.toStdString();
    EXPECT_EQ(c.total, dec("1950000")); // 130 000 + 1 440 000 + 380 000
    EXPECT_EQ(groundwaterTax(c.total, dec("20"), std::nullopt), dec("390000"));
    EXPECT_TRUE(loadGroundwaterReference(recordDb(), 1999).error.contains("1999"));
}

TEST_P(GroundwaterReferenceRows, BandColumnNamesComeOnlyFromTheFixedList)
{
    // The result is the number of the factor, matched without regard to case, and 0 stands for a
    // column that is not a factor.
    EXPECT_EQ(userFactorOfColumn("refairtanahpemakai_vol6"), 6);
    EXPECT_EQ(userFactorOfColumn("REFAIRTANAHPEMAKAI_VOL1"), 1);
    EXPECT_EQ(userFactorOfColumn("refairtanahpemakai_nama"), 0);
    // The name begins with a valid column but has more text after it. Only a whole name counts, so
    // loading stops with an error that names the band and the text found.
    runSql(recordDb(), "UPDATE refairtanahvolume SET refairtanahvolume_field = 'refairtanahpemakai_vol1 FROM x' "
                       "WHERE refairtanahvolume_batasbawah = 500");
    EXPECT_EQ(loadGroundwaterReference(recordDb()).error, "Golongan volume 501 - 1000 M3 menunjuk kolom faktor pemakai "
                                                          "'refairtanahpemakai_vol1 FROM x' yang tidak dikenal");
}

TEST_P(GroundwaterReferenceRows, BandRowsBelongToTheirRecord)
{
    const GroundwaterReference ref = loadGroundwaterReference(recordDb());
    const GroundwaterChoice choice{ref.sources[0].factor, ref.userClasses[0], ref.recoveries[0].factor};
    // two records of one month, at two locations
    const qlonglong first = addRecord(3, 1), second = addRecord(3, 2);
    const BandComputation big = computeBands(dec("600"), ref.bands, ref.weights, choice, dec("2000"));
    const BandComputation small = computeBands(dec("20"), ref.bands, ref.weights, choice, dec("2000"));
    // Both calls pass the same taxpayer, year and month, so only the id keeps the two sets of rows
    // apart. Only bands that were reached are stored: three for 600 m3, one for 20 m3.
    replaceBandRows(recordDb(), {first, 7, 25, 3}, big, ref.weights, choice, ref.basePrice);
    replaceBandRows(recordDb(), {second, 7, 25, 3}, small, ref.weights, choice, ref.basePrice);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblairtanahdetil WHERE sptibt_id = ?", {first}), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblairtanahdetil WHERE sptibt_id = ?", {second}), 1);
    QSqlQuery band = runSql(recordDb(),
                            "SELECT tblairtanahdetil_volume, tblairtanahdetil_rupiah, tblairtanahdetil_hab, "
                            "refairtanahbobot_sda FROM tblairtanahdetil WHERE sptibt_id = ? "
                            "AND tblairtanahdetil_urut = 3",
                            {first});
    ASSERT_TRUE(band.next());
    EXPECT_EQ(Decimal::fromVariant(band.value(0)), dec("100"));
    EXPECT_EQ(Decimal::fromVariant(band.value(1)), dec("260000")); // 100 × 2000 × FNA 1.3
    // Price and weight are stored with each row, so it shows what it was computed with.
    EXPECT_EQ(band.value(2).toString(), "2000");
    EXPECT_EQ(band.value(3).toString(), "0.6");

    // a new computation replaces the record's rows and only those
    replaceBandRows(recordDb(), {first, 7, 25, 3}, small, ref.weights, choice, ref.basePrice);
    // Going from three rows to one shows that the old rows are removed, not just overwritten.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblairtanahdetil WHERE sptibt_id = ?", {first}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblairtanahdetil WHERE sptibt_id = ?", {second}), 1);

    // one record per key
    EXPECT_THROW(addRecord(3, 1), DbError);
}
