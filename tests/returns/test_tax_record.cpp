/*
 * The tests run a TaxRecord over the module's one ZQpendataan dataset and check it from outside
 * with plain SQL. Rows are placed by SQL and found by key, changed through the dataset and saved,
 * and then the table and its audit rows are read back. The record and the test share that dataset,
 * so its state, fields and row count show what the record did. For a new row the order is find,
 * insert, setKey, fields, save; for a change it is find, edit, fields, save. Cases that reuse
 * taxpayer 1001 and March 2025 clear the table first, because that key may be held once.
 */
#include "returns_fixture.h"

#include "db/dataset.h"
#include "save_race.h"
#include "taxrecord/tax_record.h"

namespace {

// Rows go in past TaxRecord, so a test can set up states that its save would refuse or write
// differently.
class TaxRecordTest : public ReturnsTest {
protected:
    // The dataset stays the module's own; a TaxRecord built on it works on this same object, so a
    // test can read the loaded row here.
    Dataset *query() const { return module.ZQpendataan; }

    // A hotel record of taxpayer 1001 for March 2025, with further columns.
    static QVariant addRecord(const QString &columns = {}, const QVariantList &values = {}, int hrp = -1)
    {
        // Column names and marks grow together: "NOSPT" with one value gives (NOPOK, THP, BLP,
        // HRP, NOSPT) VALUES (1001, 25, 3, ?, ?). The caller must pass as many values as it names
        // columns.
        const QString extra = columns.isEmpty() ? QString() : ", " + columns;
        QString marks;
        for (qsizetype i = 0; i < values.size(); ++i)
            marks += ", ?";
        // The day comes first because its mark stands before the added ones. A negative hrp stores
        // an empty day, while 0 is stored as a real 0; the key tests need both.
        QVariantList all{hrp < 0 ? QVariant() : QVariant(hrp)};
        all += values;
        runSql(recordDb(),
               QString("INSERT INTO sptht (NOPOK, THP, BLP, HRP%1) VALUES (1001, 25, 3, ?%2)").arg(extra, marks), all);
        // Ids rise with each insert, so the highest one belongs to the row just added.
        return scalar("SELECT MAX(id) FROM sptht");
    }
};
INSTANTIATE_ON_ENGINES(TaxRecordTest);

} // namespace

TEST_P(TaxRecordTest, FindsAMonthlyRecordWhoseDayIsEmptyOrZero)
{
    TaxRecord record(query(), "sptht");
    // Two records of the same month, one with an empty day and one with day 5, so a search that
    // ignored the day would load both.
    const QVariant monthly = addRecord("NOSPT", {"bulanan"});
    const QVariant daily = addRecord("NOSPT", {"harian"}, 5);

    // A key built without a day means the monthly record. It has to match the empty HRP, and the
    // key read back then gives the day as 0.
    record.find(TaxRecordKey::of(1001, QDate(2025, 3, 1)));
    ASSERT_FALSE(record.isEmpty());
    EXPECT_EQ(query()->field("id"), monthly);
    EXPECT_EQ(query()->rowCount(), 1);
    EXPECT_EQ(record.key().hrp, 0);

    record.find(TaxRecordKey::of(1001, QDate(2025, 3, 1), 5));
    EXPECT_EQ(query()->field("id"), daily);
    EXPECT_EQ(record.key().hrp, 5);

    record.find(TaxRecordKey::of(1001, QDate(2025, 4, 1)));
    EXPECT_TRUE(record.isEmpty());
    // The table is checked on construction, before any search: a table that holds no tax records
    // throws at once.
    EXPECT_THROW(TaxRecord(query(), "wpr"), DbError);
}

TEST_P(TaxRecordTest, OneReturnPerKeyWhileAdvertisingKeepsSeveralObjects)
{
    // This row has an empty day and no KE. The next two attempts repeat its period, once with day
    // 0 and once with an empty day, and the database itself refuses both.
    addRecord();
    // an empty day and day 0 are the same period
    EXPECT_THROW(addRecord({}, {}, 0), DbError);
    EXPECT_THROW(addRecord(), DbError);
    addRecord({}, {}, 7);
    runSql(recordDb(), "INSERT INTO sptht (NOPOK, THP, BLP, KE) VALUES (1001, 25, 3, 2)");
    // The three are the monthly row, the one of day 7 and the one with KE 2; the two refused
    // inserts left nothing.
    EXPECT_EQ(count("sptht"), 3);

    // advertising objects of one period: one per location and kind letter
    for (const char *kind : {"T", "M"})
        for (int ke : {1, 2})
            runSql(recordDb(), "INSERT INTO sptre (NOPOK, THP, BLP, HRP, KE, KDRE) VALUES (1001, 25, 0, 0, ?, ?)",
                   {ke, kind});
    // Two letters times two locations give four rows of one period, so KDRE and KE both belong to
    // the key here.
    EXPECT_EQ(count("sptre"), 4);
    EXPECT_THROW(
        runSql(recordDb(), "INSERT INTO sptre (NOPOK, THP, BLP, HRP, KE, KDRE) VALUES (1001, 25, 0, 0, 2, 'M')"),
        DbError);
}

// The lock is read from three columns of the loaded row, and one of them is enough to set it.
TEST_P(TaxRecordTest, RecordLockIsAPaymentOrAssessmentNumberOrAnAmountPaid)
{
    struct Case {
        QVariant nossp;
        QVariant noskp;
        QVariant rpssp;
        bool locked;
    };
    // The two numbers are judged differently. NOSSP is text, and blank or "0" with spaces around
    // it counts as none; NOSKP locks as soon as it is filled, even with 0. An amount of 0 in RPSSP
    // does not lock.
    const Case cases[] = {
        {QVariant(), QVariant(), QVariant(), false},
        {QString(""), QVariant(), QVariant(), false},
        // an older row's "0" is no number
        {QString(" 0"), QVariant(), 0, false},
        {QString("SSP-7"), QVariant(), QVariant(), true},
        {QString("SSP-7"), QVariant(), 0, true},
        // money on the record's own tax without a number
        {QVariant(), QVariant(), 150000, true},
        {QVariant(), 12, QVariant(), true},
        {QVariant(), 0, QVariant(), true},
    };
    TaxRecord record(query(), "sptht");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nossp.toString().toStdString() + "/" + c.noskp.toString().toStdString() + "/"
                     + c.rpssp.toString().toStdString());
        // The cases share one key, so the row of the case before would make the next insert fail.
        runSql(recordDb(), "DELETE FROM sptht");
        addRecord("NOSSP, NOSKP, RPSSP", {c.nossp, c.noskp, c.rpssp});
        record.find(TaxRecordKey::of(1001, QDate(2025, 3, 1)));
        EXPECT_EQ(record.isLocked(), c.locked);
    }
}

// A placeholder needs all its marks at once: return day 1, no turnover, an entry month equal to
// the period's and an entry day that is empty, 0 or 1.
TEST_P(TaxRecordTest, RecognisesTheHotelPlaceholder)
{
    struct Case {
        const char *what;
        QVariant hrspt, rpomz, hrespt, blespt;
        bool placeholder;
    };
    // The rows are of month 3, so an entry month of 3 fits and 4 does not. The last four cases
    // each break one mark and leave the others right.
    const Case cases[] = {
        {"reminder row", 1, 0, 0, 3, true},      {"no turnover at all", 1, QVariant(), 0, 3, true},
        {"entry day 1", 1, 0, 1, 3, true},       {"entry day empty", 1, 0, QVariant(), 3, true},
        {"entry day 5", 1, 0, 5, 3, false},      {"other entry month", 1, 0, 0, 4, false},
        {"filed on the 2nd", 2, 0, 0, 3, false}, {"turnover declared", 1, 1000, 0, 3, false},
    };
    TaxRecord record(query(), "sptht");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        runSql(recordDb(), "DELETE FROM sptht");
        addRecord("HRSPT, RPOMZ, HRESPT, BLESPT", {c.hrspt, c.rpomz, c.hrespt, c.blespt});
        record.find(TaxRecordKey::of(1001, QDate(2025, 3, 1)));
        EXPECT_EQ(record.isPlaceholder(hotelReturnSettings().placeholder), c.placeholder);
    }
}

TEST_P(TaxRecordTest, TheSaveThatReplacesAPlaceholderRemovesOnlyThatRow)
{
    const TaxRecordKey march = TaxRecordKey::of(1001, QDate(2025, 3, 1));
    const QVariant placeholder = addRecord("HRSPT, RPOMZ, HRESPT, BLESPT", {1, 0, 0, 3});
    // A neighbour in the same month that differs by KE alone; with the row of day 9 it would be
    // lost if the removal went by period instead of by id.
    runSql(recordDb(), "INSERT INTO sptht (NOPOK, THP, BLP, KE, NOSPT) VALUES (1001, 25, 3, 1, 'lokasi 1')");
    addRecord("NOSPT", {"harian"}, 9);
    TaxRecord record(query(), "sptht");
    record.find(march);
    ASSERT_EQ(query()->field("id"), placeholder);

    // Called while the placeholder is still the row found, since insert() then moves the dataset
    // to the new row.
    record.replaceOnSave();
    query()->insert();
    record.setKey(march, false);
    query()->setField("NOSPT", "baru");
    EXPECT_EQ(record.save("Entri baru", "Operator Satu"), TaxRecord::SaveResult::Saved);
    EXPECT_TRUE(record.placeholderRemoved());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sptht WHERE id = ?", {placeholder}).toInt(), 0);
    // One row went and one came: the location row, the row of day 9 and the new record remain. The
    // audit rows show the removal first.
    EXPECT_EQ(count("sptht"), 3);
    EXPECT_EQ(auditRows(),
              (QStringList{"Hapus Data Teguran sptht TH:25 BL:3 Nopok :1001 | Operator Satu | Hapus Pendataan",
                           "Entri baru | Operator Satu | Input Data"}));

    // paid meanwhile on another workstation: it stays, and holds its period
    runSql(recordDb(), "DELETE FROM sptht");
    runSql(recordDb(), "DELETE FROM tblhistoriproses");
    addRecord("HRSPT, RPOMZ, HRESPT, BLESPT", {1, 0, 0, 3});
    record.find(march);
    record.replaceOnSave();
    // The payment arrives after find(), so the loaded copy still looks unpaid. The save has to
    // look at the stored row again before removing it.
    runSql(recordDb(), "UPDATE sptht SET NOSSP = 'SSP-1'");
    query()->insert();
    record.setKey(march, false);
    // The kept placeholder still holds March, so the new record collides with it and the save as a
    // whole writes nothing.
    EXPECT_EQ(record.save("Entri baru", "Operator Satu"), TaxRecord::SaveResult::Duplicate);
    EXPECT_FALSE(record.placeholderRemoved());
    EXPECT_EQ(count("sptht"), 1);
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(TaxRecordTest, DateTriplesNeedEveryPartFilledAndNotZero)
{
    // A date lies in three columns, TH, BL and HR before its name, with a two-digit year: 25, 4, 5
    // under SPT is 5 April 2025. BSPT gets no day column here.
    addRecord("THSPT, BLSPT, HRSPT, THTSPT, BLTSPT, HRTSPT, THESPT, BLESPT, HRESPT, THBSPT, BLBSPT",
              {25, 4, 5, 0, 4, 5, 25, 3, 0, 25, 4});
    TaxRecord record(query(), "sptht");
    record.find(TaxRecordKey::of(1001, QDate(2025, 3, 1)));
    EXPECT_EQ(record.date("SPT"), QDate(2025, 4, 5));
    EXPECT_FALSE(record.date("TSPT").isValid()); // year 0
    EXPECT_FALSE(record.date("ESPT").isValid()); // day 0: a placeholder's entry day
    EXPECT_FALSE(record.date("BSPT").isValid()); // day empty

    // setDate writes into the dataset's fields, so the row must be in edit first. A year before
    // 2000 has no two-digit form here: it is refused and the columns stay empty.
    query()->edit();
    EXPECT_TRUE(record.setDate("MUJ", QDate(2025, 3, 1)));
    EXPECT_FALSE(record.setDate("AKJ", QDate(1999, 3, 31)));
    EXPECT_EQ(query()->field("THMUJ").toInt(), 25);
    EXPECT_EQ(query()->field("BLMUJ").toInt(), 3);
    EXPECT_EQ(query()->field("HRMUJ").toInt(), 1);
    EXPECT_TRUE(query()->field("THAKJ").isNull());
}

TEST_P(TaxRecordTest, SavesTheRecordAndItsAuditRowTogether)
{
    TaxRecord record(query(), "sptht");
    record.find(TaxRecordKey::of(1001, QDate(2025, 3, 1)));
    query()->insert();
    record.setKey(TaxRecordKey::of(1001, QDate(2025, 3, 1)), false);
    query()->setField("PAJAK", "12346");
    EXPECT_EQ(record.save("Entri baru", "Operator Satu"), TaxRecord::SaveResult::Saved);
    EXPECT_EQ(query()->state(), Dataset::State::Browse);
    EXPECT_EQ(count("sptht"), 1);
    // The key's day 0 is written as an empty HRP, the form a monthly record has.
    EXPECT_TRUE(scalar("SELECT HRP FROM sptht").isNull());
    EXPECT_EQ(auditRows(), QStringList{"Entri baru | Operator Satu | Input Data"});

    query()->edit();
    query()->setField("PAJAK", "500");
    EXPECT_EQ(record.save("Ubah", "Operator Satu"), TaxRecord::SaveResult::Saved);
    EXPECT_EQ(Decimal::fromVariant(scalar("SELECT PAJAK FROM sptht")), Decimal(500));
    EXPECT_EQ(auditRows().last(), "Ubah | Operator Satu | Update Data");

    // without the audit row nothing is written, and the record stays in edit
    runSql(recordDb(), "DROP TABLE tblhistoriproses");
    query()->edit();
    query()->setField("PAJAK", "700");
    EXPECT_THROW(record.save("Ubah lagi", "Operator Satu"), DbError);
    // The table still has the old 500 while the dataset keeps the typed 700, so the user can try
    // the save again.
    EXPECT_EQ(Decimal::fromVariant(scalar("SELECT PAJAK FROM sptht")), Decimal(500));
    EXPECT_EQ(query()->state(), Dataset::State::Edit);
    EXPECT_EQ(Decimal::fromVariant(query()->field("PAJAK")), Decimal(700));
}

TEST_P(TaxRecordTest, ANewRecordFailingItsAuditRowStaysNew)
{
    // Dropped before the first save, so the row's insert must be undone together with the failed
    // audit row.
    runSql(recordDb(), "DROP TABLE tblhistoriproses");
    TaxRecord record(query(), "sptht");
    record.find(TaxRecordKey::of(1001, QDate(2025, 3, 1)));
    query()->insert();
    record.setKey(TaxRecordKey::of(1001, QDate(2025, 3, 1)), false);
    query()->setField("NOSPT", "S-1");
    EXPECT_THROW(record.save("Entri baru", "Operator Satu"), DbError);
    EXPECT_EQ(count("sptht"), 0);
    EXPECT_EQ(query()->state(), Dataset::State::Insert);
    EXPECT_EQ(query()->fieldText("NOSPT"), "S-1");
}

TEST_P(TaxRecordTest, ASaveLosesToAnotherWorkstation)
{
    // A second connection to the same database; its writes reach the tables without touching the
    // dataset loaded here.
    const SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();

    // assessed on another workstation after the record was loaded
    const QVariant id = addRecord("PAJAK", {"100"});
    TaxRecord record(query(), "sptht");
    record.find(TaxRecordKey::of(1001, QDate(2025, 3, 1)));
    query()->edit();
    query()->setField("PAJAK", "900");
    // The number is set after find() and edit(), so it is unknown to the loaded row; the save sees
    // the lock in the table.
    other.saveRow("sptht", id, {{"NOSKP", 31}});
    EXPECT_EQ(record.save("Ubah", "Operator Satu"), TaxRecord::SaveResult::Locked);
    EXPECT_EQ(Decimal::fromVariant(scalar("SELECT PAJAK FROM sptht")), Decimal(100));
    EXPECT_TRUE(auditRows().isEmpty());

    // the same period started on another workstation first
    runSql(recordDb(), "DELETE FROM sptht");
    record.find(TaxRecordKey::of(1001, QDate(2025, 3, 1)));
    query()->insert();
    record.setKey(TaxRecordKey::of(1001, QDate(2025, 3, 1)), false);
    // March was free when find() looked, so the collision shows up at the save. The dataset stays
    // in insert and keeps the typed values.
    runSql(other.db(), "INSERT INTO sptht (NOPOK, THP, BLP) VALUES (1001, 25, 3)");
    EXPECT_EQ(record.save("Entri", "Operator Satu"), TaxRecord::SaveResult::Duplicate);
    EXPECT_EQ(count("sptht"), 1);
    EXPECT_EQ(query()->state(), Dataset::State::Insert);
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(TaxRecordTest, TheLaterOfTwoSavesOfOneRecordIsRefused)
{
    const QVariant id = addRecord("RPOMZ, PAJAK", {"100000", "10000"});
    // The two saves change different columns. Were both accepted, the row would pair a turnover of
    // 200000 with a tax of 30000 that was computed for another one.
    SaveRace race{"sptht", id, {{"RPOMZ", "200000"}}, {{"PAJAK", "30000"}}};
    race.save = [](Dataset &row) {
        TaxRecord record(&row, "sptht");
        // A refusal comes back as a result, not an exception, so it is turned into one for the
        // race to notice.
        if (record.save("Ubah", "Operator Satu") != TaxRecord::SaveResult::Saved)
            throw DbError("not saved");
    };
    expectLaterSaveRefused(*database, race);
    EXPECT_EQ(auditRows(), QStringList{"Ubah | Operator Satu | Update Data"});
}

// Whatever window computed them, the save checks the figures last: a value,
// size or turnover below 0, a percent outside 0 to 100, a tax past the money a
// record holds or money of more than two decimals is refused by name and
// nothing is written; the record stays in insert with what was typed.
TEST_P(TaxRecordTest, FiguresThatCannotBeStoredAreRefusedByName)
{
    // 3099999999999997 has 16 digits before the point, one more than the 15 allowed, and
    // 100000.999 has three decimals where two are allowed. The other values fall outside their
    // range.
    const struct {
        const char *table;
        const char *column;
        const char *value;
        QString message;
    } cases[] = {
        {"spttb", "PCRING", "150", "Keringanan harus antara 0 sampai 100 %...!!!"},
        {"spttb", "PAJAK", "-13500000", "Pajak tidak boleh kurang dari 0...!!!"},
        {"spttb", "NJOPT", "-5000000", "NJOP Tanah tidak boleh kurang dari 0...!!!"},
        {"spttb", "NIPASAR", "-1", "Nilai Pasar / Nilai Jual Beli tidak boleh kurang dari 0...!!!"},
        {"sptht", "PAJAK", "3099999999999997",
         "Pajak hasil hitungan melebihi 15 angka di depan koma, data tidak dapat disimpan...!!!"},
        {"sptht", "RPOMT", "100000.999", "Omset Harian hanya dapat diisi 2 angka di belakang koma...!!!"},
        {"sptht", "PCRING", "-1", "Keringanan harus antara 0 sampai 100 %...!!!"},
        {"spttb", "TARIFPC", "150", "Tarif harus antara 0 sampai 100 %...!!!"},
        {"sptre", "PCRINGAN", "150", "Keringanan harus antara 0 sampai 100 %...!!!"},
        {"sptre", "PANJANG", "-1", "Panjang tidak boleh kurang dari 0...!!!"},
        {"sptibt", "VOLUM", "-1", "Volume tidak boleh kurang dari 0...!!!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        TaxRecord record(query(), c.table);
        record.find(TaxRecordKey::of(1001, QDate(2025, 3, 1)));
        query()->insert();
        record.setKey(TaxRecordKey::of(1001, QDate(2025, 3, 1)), false);
        query()->setField(c.column, c.value);
        // The refusal can be asked for without saving, and save() must give the same text.
        EXPECT_EQ(record.figuresRefusal(), c.message);
        // Caught by hand because the message is compared as well as the type.
        try {
            record.save("Entri baru", "Operator Satu");
            ADD_FAILURE() << "saved";
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(count(c.table), 0);
        EXPECT_TRUE(auditRows().isEmpty());
        EXPECT_EQ(query()->state(), Dataset::State::Insert);
        // Leaves the insert, as the next case searches with the same dataset, perhaps in another
        // table.
        query()->cancel();
    }
}
