/*
 * Checks the reference data that the advertising tax is computed from, on the database engines the
 * suite is instantiated for. Score weights and rates are loaded directly, without a window: first
 * from the seeded rows, then from missing or unusable ones, where a message must come back instead
 * of a price. The last test writes to sptre itself to show which columns make a record unique.
 */
#include "advertising/advertising_reference.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "decimal_printing.h"
#include "test_database.h"

#include <QSqlQuery>

class AdvertisingReference : public DatabaseTest {
protected:
    static AccountCode account(int jen) { return {1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, jen, 0}; }

    // Returns whether the insert went through, so a test can expect a refusal by the database as
    // well as success. Taxpayer 101 and year 25 are fixed. A negative hrp is bound as NULL, a day
    // left empty.
    static bool insertRecord(int blp, int hrp, int ke, const QVariant &kind)
    {
        QSqlQuery q(recordDb());
        q.prepare("INSERT INTO sptre (NOPOK, THP, BLP, HRP, KE, KDRE) VALUES (101, 25, ?, ?, ?, ?)");
        for (const QVariant &v : {QVariant(blp), hrp < 0 ? QVariant() : QVariant(hrp), QVariant(ke), kind})
            q.addBindValue(v);
        return q.exec();
    }
};
INSTANTIATE_ON_ENGINES(AdvertisingReference);

TEST_P(AdvertisingReference, SeededWeightsAndRatesOfBothRules)
{
    const WeightsLookup w = loadScoreWeights(recordDb());
    ASSERT_TRUE(w.error.isEmpty()) << w.error.toStdString();
    EXPECT_EQ(w.weights.roadClass, dec("50"));
    EXPECT_EQ(w.weights.viewAngle, dec("30"));
    EXPECT_EQ(w.weights.height, dec("20"));

    // Rule, account and kind together decide the price: account 77 under the 2016 rule costs 1500
    // for kind 1 and 2250 for kind 2.
    struct Case {
        RateTable table;
        int jen;
        std::optional<int> kind;
        const char *price;
    } cases[] = {
        {RateTable::Older, 62, std::nullopt, "50000"},
        {RateTable::Rule2016, 77, std::nullopt, "1500"}, // no kind chosen: TARIF
        {RateTable::Rule2016, 77, 1, "1500"},
        {RateTable::Rule2016, 77, 2, "2250"},
        {RateTable::Rule2016, 80, 3, "1000"},
        {RateTable::Rule2016, 97, 1, "60000"},
    };
    for (const Case &c : cases) {
        const RateLookup r = loadRate(recordDb(), c.table, account(c.jen), c.kind);
        ASSERT_TRUE(r.error.isEmpty()) << c.jen << ": " << r.error.toStdString();
        EXPECT_EQ(r.pricing.basePrice, dec(c.price)) << c.jen;
        EXPECT_EQ(r.pricing.ratePercent, dec("25"));
        EXPECT_FALSE(r.accountName.isEmpty());
    }
}

TEST_P(AdvertisingReference, MissingPricesAndWeightsAreErrorsNotAZeroTax)
{
    const QSqlDatabase db = recordDb();
    // a kind whose column names something else than a price column never reaches the SQL
    runSql(db, "INSERT INTO refjenisreklametarif (REFJENISREKLAMETARIF_ID, REFJENISREKLAMETARIF_NAMA, "
               "REFJENISREKLAMETARI_FIELDTARIF) VALUES (8, 'RUSAK', 'NMREK FROM tblrnd_baru; DELETE FROM tblrek; --')");
    runSql(db, "INSERT INTO refjenisreklametarif (REFJENISREKLAMETARIF_ID, REFJENISREKLAMETARIF_NAMA, "
               "REFJENISREKLAMETARI_FIELDTARIF) VALUES (9, 'NAMA', 'NMREK')");
    struct Case {
        RateTable table;
        int jen;
        std::optional<int> kind;
        const char *error;
    } cases[] = {
        {RateTable::Rule2016, 94, 2, "Harga dasar TARIF_ROKOK rekening 1.20.5.0.0.1.0.4.1.1.4.94.0 belum ada"},
        {RateTable::Rule2016, 85, 1, "Harga dasar TARIF_KOMERSIAL rekening 1.20.5.0.0.1.0.4.1.1.4.85.0 belum ada"},
        {RateTable::Older, 97, std::nullopt, "Tarif rekening 1.20.5.0.0.1.0.4.1.1.4.97.0 belum ada di tblrnd"},
        {RateTable::Rule2016, 77, 7, "Jenis tarif reklame 7 tidak ada di referensi"},
        {RateTable::Rule2016, 77, 8,
         "Jenis tarif reklame 8 menunjuk kolom harga 'NMREK FROM tblrnd_baru; DELETE FROM tblrek; --' yang tidak "
         "dikenal"},
        {RateTable::Rule2016, 77, 9, "Jenis tarif reklame 9 menunjuk kolom harga 'NMREK' yang tidak dikenal"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(loadRate(db, c.table, account(c.jen), c.kind).error, QString::fromUtf8(c.error));
    // Run as SQL, the text of kind 8 would empty tblrek; accounts still being there shows it was
    // only quoted in the message.
    QSqlQuery accounts = runSql(db, "SELECT COUNT(*) FROM tblrek");
    ASSERT_TRUE(accounts.next());
    EXPECT_GT(accounts.value(0).toInt(), 0);

    // The order matters: the row must still exist for its height weight to become NULL, and only
    // afterwards is the table emptied to reach the other message.
    runSql(db, "UPDATE refbobotreklame SET refbobotreklame_ketinggian = NULL");
    EXPECT_EQ(loadScoreWeights(db).error, "Bobot reklame di referensi belum lengkap");
    runSql(db, "DELETE FROM refbobotreklame");
    EXPECT_EQ(loadScoreWeights(db).error, "Bobot reklame belum ada di referensi");
}

TEST_P(AdvertisingReference, OneRecordPerKeyAndKindLetter)
{
    // The refusals below mean a duplicate key only if this first row is in, so the test stops here
    // when it is not.
    ASSERT_TRUE(insertRecord(0, 0, 1, "T"));
    EXPECT_FALSE(insertRecord(0, 0, 1, "T"));
    EXPECT_FALSE(insertRecord(0, -1, 1, "T")); // an empty day is day 0
    EXPECT_TRUE(insertRecord(0, 0, 2, "T"));   // another location
    EXPECT_TRUE(insertRecord(3, 7, 1, "M"));   // a daily object beside the yearly one
    EXPECT_TRUE(insertRecord(3, 7, 1, "S"));   // another kind letter on the same day
    EXPECT_FALSE(insertRecord(3, 7, 1, "M"));
    EXPECT_TRUE(insertRecord(3, 8, 1, "M"));
}
