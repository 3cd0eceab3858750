/*
 * Checks how ReductionHistory keeps one reduction row per taxpayer, year and location, and how
 * saveReduction rejects bad figures. The fixture seeds one sptre row, which serves both as the
 * source copied into the history and as the record being reduced. A history goes through open, the
 * setters, claim and write, with the last two inside one transaction. The tests then read the
 * tables back, so they judge what was stored and not what the objects hold in memory.
 */
#include "keringanan_fixture.h"

#include "db/transaction.h"
#include "taxrecord/keringanan_history.h"
#include "taxrecord/keringanan_save.h"

namespace {

// The history row as the advertising reductions keep it: by taxpayer, year
// and location, without the interest, audit tax and percent columns.
class ReductionHistoryTest : public ReductionTest {
protected:
    void SetUp() override
    {
        ReductionTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // PAJAKP and PCRING are given non-zero values so that a null in the history proves they
        // were not copied. PCRINGAN is left out, which is why the refusal test can expect it to
        // stay null.
        insert("sptre", {{"NOPOK", 3003},
                         {"THP", 25},
                         {"BLP", 0},
                         {"KE", 2},
                         {"GOL", 1},
                         {"PEND", 4},
                         {"PAD", 1},
                         {"PJK", 1},
                         {"AYT", 4},
                         {"JEN", 84},
                         {"NOPER", "A9"},
                         {"PAJAKP", 500},
                         {"PCRING", 10},
                         {"PAJAK", 1000}});
        record = std::make_unique<Dataset>("record", kConnRecord);
        record->setSql("SELECT * FROM sptre");
        record->open();
    }

    void write(ReductionHistory &history)
    {
        Transaction tx(recordDb());
        // A failed assertion returns from this helper alone, before write and commit; the calling
        // test carries on.
        ASSERT_TRUE(history.claim());
        history.write();
        tx.commit();
    }

    // 3003 and 25 are the seeded NOPOK and THP. The location is not taken from the key but passed
    // to open separately, as 2 for the seeded KE.
    const TaxRecordKey key{3003, 25, 0, 0};
    std::unique_ptr<Dataset> record;
};
INSTANTIATE_ON_ENGINES(ReductionHistoryTest);

} // namespace

TEST_P(ReductionHistoryTest, RowsByLocationKeepTheirAmountsBeforeTheFirstReduction)
{
    ReductionHistory history(module.ZQkeringananpajak, ReductionHistory::Match::Location);
    history.open(key, 2);
    ASSERT_TRUE(history.isNew());
    history.setBefore(std::nullopt, Decimal(1000));
    history.setAfter(Decimal(100), std::nullopt, Decimal(900));
    history.setDate(QDate(2025, 7, 4));
    history.copyRecord(*record);
    write(history);

    QSqlRecord h = historyRow();
    // AYT and JEN can only come from copyRecord, as no other call supplies them. The date
    // 2025-07-04 is split into THRING 25, a two-digit year, BLRING 7 and HRRING 4.
    const QList<QPair<const char *, int>> numbers{{"NOPOK", 3003}, {"THP", 25},    {"KE", 2},     {"AYT", 4},
                                                  {"JEN", 84},     {"THRING", 25}, {"BLRING", 7}, {"HRRING", 4}};
    for (const auto &[field, value] : numbers)
        EXPECT_EQ(h.value(QStringLiteral("REFHISTKERINGANAN_") + field).toInt(), value) << field;
    EXPECT_EQ(h.value("REFHISTKERINGANAN_NOPER").toString(), "A9");
    EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPLAMA"), Decimal(1000));
    EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPRING"), Decimal(100));
    EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPBARU"), Decimal(900));
    // advertising keeps no interest, audit tax or percent in the history
    for (const char *unwritten : {"BULAMA", "BUBARU", "PAJAKP", "PCRING"})
        EXPECT_TRUE(h.value(QStringLiteral("REFHISTKERINGANAN_") + unwritten).isNull()) << unwritten;

    // a later reduction of the location changes the row, not what it had before
    history.open(key, 2);
    ASSERT_FALSE(history.isNew());
    // 5555 matches no stored amount, so it would show up at once if RPLAMA were overwritten; the
    // row must keep 1000 while RPBARU moves from 900 to 700.
    history.setBefore(std::nullopt, Decimal(5555));
    history.setAfter(Decimal(300), std::nullopt, Decimal(700));
    // A null date must leave the stored one alone, so HRRING is still 4 below.
    history.setDate(QDate());
    write(history);
    EXPECT_EQ(count("refhistkeringanan"), 1);
    h = historyRow();
    EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPLAMA"), Decimal(1000));
    EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPBARU"), Decimal(700));
    EXPECT_EQ(h.value("REFHISTKERINGANAN_HRRING").toInt(), 4);

    // another location of the same taxpayer and year has a row of its own
    history.open(key, 1);
    EXPECT_TRUE(history.isNew());
}

TEST_P(ReductionHistoryTest, ANewRowIsNotAppendedOverOneWrittenMeanwhile)
{
    ReductionHistory history(module.ZQkeringananpajak, ReductionHistory::Match::Location);
    history.open(key, 2);
    ASSERT_TRUE(history.isNew());
    // another workstation records the first reduction of the location
    insert("refhistkeringanan",
           {{"REFHISTKERINGANAN_NOPOK", 3003}, {"REFHISTKERINGANAN_THP", 25}, {"REFHISTKERINGANAN_KE", 2}});
    // The row was inserted after open had found none, so isNew is out of date by now and claim has
    // to notice the row itself.
    Transaction tx(recordDb());
    EXPECT_FALSE(history.claim());
}

// The save of a reduction refuses, before it writes either row, the figures
// its windows refuse, with their words.
TEST_P(ReductionHistoryTest, TheSaveRefusesWhatTheWindowsRefuseAndWritesNothing)
{
    const struct {
        Dataset *row;
        const char *column;
        const char *value;
        QString refusal;
    } cases[] = {
        {module.ZQpendataan, "PCRINGAN", "150", "Keringanan harus antara 0 sampai 100 %...!!!"},
        {module.ZQpendataan, "PAJAK", "-1", "Pajak tidak boleh kurang dari 0...!!!"},
        {module.ZQkeringananpajak, "REFHISTKERINGANAN_NORING", "-5",
         "No Reg. Keringanan tidak boleh kurang dari 0...!!!"},
    };
    TaxRecord reduced(module.ZQpendataan, "sptre");
    ReductionHistory history(module.ZQkeringananpajak, ReductionHistory::Match::Location);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        reduced.find(key);
        module.ZQpendataan->edit();
        history.open(key, 2);
        // The bad value goes in after find, edit and open, so it is the only difference from the
        // stored data and the refusal can be tied to it.
        c.row->setField(c.column, c.value);
        try {
            saveReduction(reduced, history, "Keringanan", "Operator Satu");
            ADD_FAILURE() << "saved";
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), c.refusal);
        }
        EXPECT_EQ(count("refhistkeringanan"), 0);
        const QSqlRecord stored = row("SELECT * FROM sptre");
        EXPECT_EQ(money(stored, "PAJAK"), Decimal(1000));
        EXPECT_TRUE(stored.value("PCRINGAN").isNull());
        EXPECT_TRUE(auditRows().isEmpty());
        // Both datasets are reset before the next case; a leftover PCRINGAN of 150 could otherwise
        // raise the first refusal again in place of the one expected for PAJAK.
        history.close();
        module.ZQpendataan->cancel();
    }
}
