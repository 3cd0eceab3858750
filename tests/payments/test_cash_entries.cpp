/*
 * Checks how cash entries are saved, replaced, numbered and corrected, by calling the payment
 * functions directly and reading the tables back. Deposits and other receipts go straight into the
 * ledger seto, deposits with a matching bankbkp row, while a payment without assessment becomes a
 * setbpd slip that the bank validates later. Saving with the last argument true first moves the
 * earlier entry to the history tables. The tests surround an entry with near twins that differ in
 * one respect, to show that only its own rows are touched. Slip corrections start from a loaded
 * copy and are refused when the stored slip has changed since.
 */
#include "cash_fixture.h"

#include "office_account.h"
#include "payments/cash_entries.h"
#include "payments/slip_correction.h"
#include "payments/slip_validation.h"
#include "ui/stored_figures.h"

namespace {

// Stored in parts with a two-digit year, so the tables and audit texts below show it as 25, 4 and
// 5.
const QDate kDay(2025, 4, 5);

class CashEntryTest : public CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A second taxpayer for the correction test, which moves a slip here and expects group 4
        // and district 3 to come along.
        insertRow("wpr",
                  {{"NOPOK", 1002}, {"PR", "P"}, {"GOL", 4}, {"BNAMA", "HOTEL MELATI"}, {"BKEC", 3}, {"BKEL", 1}});
    }

    static CashEntry entry(CashEntryKind kind, int ayt, int jen, int sequence, qint64 payer = 0,
                           const char *amount = "500000")
    {
        CashEntry e;
        e.kind = kind;
        e.day = kDay;
        e.payer = payer;
        e.sequence = sequence;
        AccountText parts;
        parts.ayt = ayt;
        parts.jen = jen;
        // Dereferenced unchecked, so the ayt and jen a test passes must name an account this kind
        // of entry may use.
        e.account = *findCashAccount(kind, parts);
        // Only a payment without assessment needs its payer to be a registered taxpayer. A deposit
        // has payer 0, and the other receipt below uses a number for which no taxpayer is looked
        // up.
        if (kind == CashEntryKind::WithoutAssessment)
            e.taxpayer = *findTaxpayer(payer);
        e.slipNumber = QStringLiteral("STS-9");
        e.remark = QStringLiteral("setoran");
        e.amount = *Decimal::parse(QString::fromLatin1(amount));
        return e;
    }

    // An earlier deposit as this window writes it: the ledger row and its bankbkp row.
    static void earlierDeposit(int ayt, int jen, int sequence, const char *nossp)
    {
        receipt({{"NOPOK", 0},
                 {"GOL", 0},
                 {"PR", QVariant()},
                 {"THP", 25},
                 {"BLP", 4},
                 {"HRP", 5},
                 {"KEP", sequence},
                 {"AYT", ayt},
                 {"JEN", jen},
                 {"KDSET", 2},
                 {"KDBANK", 20},
                 {"NOSSP", nossp}});
        // The bank row repeats the ledger row's day, account, sequence and bank under other column
        // names: KEP becomes SETKE and NOSSP becomes NOTOR. The shared number lets a test follow
        // both halves of one deposit.
        insertRow("bankbkp", officeAccount({{"THSET", 25},
                                            {"BLSET", 4},
                                            {"HRSET", 5},
                                            {"AYT", ayt},
                                            {"JEN", jen},
                                            {"SETKE", sequence},
                                            {"KDBANK", 20},
                                            {"NOTOR", nossp}}));
    }

    // Collects the first column of every row as text. The order is that of the query, so tests
    // expecting several rows sort them in the SQL.
    static QStringList column(const QString &sql)
    {
        QStringList list;
        QSqlQuery q = runSql(recordDb(), sql);
        while (q.next())
            list << q.value(0).toString();
        return list;
    }
};
INSTANTIATE_ON_ENGINES(CashEntryTest);

TEST_P(CashEntryTest, ADepositWritesItsLedgerRowItsBankRowAndTheAudit)
{
    // The returned id is that of the new ledger row, and the query below relies on it.
    const qint64 id = saveCashEntry(entry(CashEntryKind::Deposit, 23, 0, 2), "Bendahara", false);

    QSqlQuery q = runSql(recordDb(),
                         "SELECT NOPOK, KEP, PJK, AYT, KDSET, KDBANK, NMUK, RPSET, NOSSP, THSET, BLSET, "
                         "HRSET, GOL, PAJAK, TPSET FROM seto WHERE id = ?",
                         {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_EQ(q.value(1).toInt(), 2);
    EXPECT_EQ(q.value(2).toInt(), 4); // asset rental is other revenue
    EXPECT_EQ(q.value(3).toInt(), 23);
    EXPECT_EQ(q.value(4).toInt(), 2);
    EXPECT_EQ(q.value(5).toInt(), 20);
    // The stamp ends in date and time with nothing between them: 05:04:25 followed by 09:30:00.
    EXPECT_EQ(q.value(6).toString(), "BKP     Bendahara  05:04:2509:30:00");
    EXPECT_EQ(Decimal::fromVariant(q.value(7)), Decimal(500000));
    EXPECT_EQ(q.value(8).toString(), "STS-9");
    EXPECT_EQ(QStringList({q.value(9).toString(), q.value(10).toString(), q.value(11).toString()}),
              QStringList({"25", "4", "5"}));
    EXPECT_EQ(q.value(12).toInt(), 0);
    EXPECT_TRUE(q.value(14).isNull());

    // The bank row must carry the same account, day, sequence and number as the ledger row, since
    // replacing a deposit later has to find both.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM bankbkp WHERE SETKE = 2 AND KDBANK = 20 AND NOTOR = 'STS-9' AND KDTOR = 'K' "
              "AND RSETOR = 500000 AND PJK = 4 AND AYT = 23 AND THSET = 25 AND BLSET = 4 AND HRSET = 5 AND TGOPR = 0"),
        1);
    // A deposit has no payer, so the audit writes the taxpayer number as four zeros where a
    // taxpayer's entry shows group, number, district and village.
    EXPECT_EQ(column("SELECT tblhistoriproses_keterangan || '|' || tblhistoriproses_jenisproses FROM tblhistoriproses"),
              QStringList({"Entri data Penyetoran BKP ke BPD Sewa Aset Daerah (Titik Reklame) TH:25 BL:4 HRP:5 KE:2 "
                           "Berhasil, Nopok :0.0.0.0|Input Penyetoran BKP ke BPD"}));
}

TEST_P(CashEntryTest, ReplacingADepositMovesExactlyItsOwnRowsToTheHistory)
{
    // The first of these is the entry to be replaced. The next two differ from it only in sequence
    // or account, and the last is a ledger row of the same day and sequence that was not written
    // as a deposit and has no bank row.
    earlierDeposit(1, 1, 1, "old");
    earlierDeposit(1, 1, 2, "other-sequence");
    earlierDeposit(2, 1, 1, "other-account");
    receipt({{"NOPOK", 0}, {"GOL", 0}, {"THP", 25}, {"BLP", 4}, {"HRP", 5}, {"KEP", 1}, {"NOSSP", "other-kind"}});

    const CashEntry deposit = entry(CashEntryKind::Deposit, 1, 1, 1);
    EXPECT_EQ(earlierCashEntries(deposit).size(), 1);
    // Sequences 1 and 2 are taken on account 1.1 that day, so 3 is next.
    EXPECT_EQ(nextFreeSequence(deposit), 3);
    saveCashEntry(deposit, "Bendahara", true);

    EXPECT_EQ(column("SELECT NOSSP FROM historypenghapusansetoran"), QStringList({"old"}));
    EXPECT_EQ(column("SELECT NOTOR FROM historypenghapusanbankbkp"), QStringList({"old"}));
    EXPECT_EQ(column("SELECT NOSSP FROM seto ORDER BY NOSSP"),
              QStringList({"STS-9", "other-account", "other-kind", "other-sequence"}));
    // One name fewer than in the ledger, because the row of another kind never had a bank row.
    EXPECT_EQ(column("SELECT NOTOR FROM bankbkp ORDER BY NOTOR"),
              QStringList({"STS-9", "other-account", "other-sequence"}));
    // A moved row must be gone from the ledger and its id not taken by the new entry, or the
    // history would point at a live row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM historypenghapusansetoran h JOIN seto s ON s.id = h.SETO_ID"), 0);
}

TEST_P(CashEntryTest, AReplaceThatFailsPartWayLeavesTheEarlierDepositInPlace)
{
    earlierDeposit(1, 1, 1, "old");
    // With this history table gone, the earlier bank row cannot be moved, so the replacement fails
    // in the middle of its work.
    runSql(recordDb(), "DROP TABLE historypenghapusanbankbkp");

    EXPECT_THROW(saveCashEntry(entry(CashEntryKind::Deposit, 1, 1, 1), "Bendahara", true), DbError);
    // The save has to be all or nothing: the old deposit is still in both tables, and neither a
    // history row, a new entry nor an audit line remains from the failed attempt.
    EXPECT_EQ(column("SELECT NOSSP FROM seto"), QStringList({"old"}));
    EXPECT_EQ(column("SELECT NOTOR FROM bankbkp"), QStringList({"old"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM historypenghapusansetoran"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), 0);
}

TEST_P(CashEntryTest, ReplacingAnOtherReceiptLeavesThePayersTaxReceiptsAlone)
{
    // Both receipts share payer, day and sequence. Only KDSU and NMSU mark the second as an other
    // receipt, so a replacement that matched on the payer and day alone would take the tax receipt
    // away too.
    receipt({{"NOPOK", 2200000}, {"THP", 25}, {"BLP", 4}, {"HRP", 5}, {"KEP", 1}, {"NOSSP", "tax"}});
    receipt({{"NOPOK", 2200000},
             {"THP", 25},
             {"BLP", 4},
             {"HRP", 5},
             {"KEP", 1},
             {"KDSU", "R"},
             {"NMSU", "LAIN-2"},
             {"NOSSP", "old-other"}});

    const CashEntry other = entry(CashEntryKind::OtherReceipt, 23, 0, 1, 2200000, "75000");
    saveCashEntry(other, "Bendahara", true);

    EXPECT_EQ(column("SELECT NOSSP FROM historypenghapusansetoran"), QStringList({"old-other"}));
    EXPECT_EQ(column("SELECT NOSSP FROM seto ORDER BY NOSSP"), QStringList({"STS-9", "tax"}));
    // An other receipt is told from a deposit by bank 10 and KDSET 1 in place of 20 and 2, and it
    // leaves NMUK empty.
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto WHERE NOSSP = 'STS-9' AND KDSU = 'R' AND NMSU = 'LAIN-2' AND PR = 'P' "
                    "AND KDBANK = 10 AND KDSET = 1 AND KEP = 1 AND NOPOK = 2200000 AND PJK = 4 AND AYT = 23 "
                    "AND RPSET = 75000 AND PAJAK = 0 AND NMUK IS NULL"),
              1);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_jenisproses = 'Input Setoran Lain-lain'"),
        1);
}

TEST_P(CashEntryTest, APaymentWithoutAssessmentWritesItsSlipAndTheAuditOfThatSlip)
{
    CashEntry payment = entry(CashEntryKind::WithoutAssessment, 1, 1, 2, 1001, "250000");
    EXPECT_TRUE(earlierCashEntries(payment).isEmpty());
    saveCashEntry(payment, "Bendahara", false);

    // With no assessment behind it, the slip carries the paid 250000 in all three amount columns
    // and 0 as THESSP. Group, district and village are copied from taxpayer 1001.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM setbpd WHERE NOPOK = 1001 AND THP = 25 AND BLP = 4 AND HRP = 5 AND KEP = 2 "
              "AND GOL = 3 AND KEC = 2 AND KEL = 7 AND PR = 'P' AND NMSU = 'SKPD' AND KDBANK = 10 AND TPSET = 'B' "
              "AND RPSET = 250000 AND RPSKP = 250000 AND RPSSKP = 250000 AND THESSP = 0 AND AYT = 1 AND JEN = 1"),
        1);
    EXPECT_EQ(column("SELECT tblhistoriproses_keterangan FROM tblhistoriproses"),
              QStringList({"Entri data Penyetoran Tanpa Ketetapan Hotel Bintang Lima TH:25 BL:4 HRP:5 KE:2 "
                           "Berhasil, Nopok :3.1001.2.7"}));
    // The entry exists only as a slip so far, so the search for earlier entries of this kind has
    // to look in setbpd.
    EXPECT_EQ(earlierCashEntries(payment).size(), 1);
    // Only sequence 2 was written, yet the answer is 3: numbering goes on after the highest used
    // and does not fill the gap at 1.
    EXPECT_EQ(nextFreeSequence(payment), 3);
}

// A daily hotel record of taxpayer 1001 for the day, location 1, had its SKPD
// paid at the counter (its slip as the counter writes it); a payment without
// assessment of the same taxpayer, day, "Setoran Ke" 1 and account stands
// apart from it: no earlier entry of its own, corrected alone, and the bank
// teller books both slips, whichever comes first.
TEST_P(CashEntryTest, APaymentWithoutAssessmentStandsApartFromTheDailyRecordOfItsDay)
{
    for (const bool recordFirst : {true, false}) {
        SCOPED_TRACE(recordFirst ? "the record's slip validated first" : "the payment without assessment first");
        for (const char *table : {"setbpd", "seto"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // Matches the payment without assessment in taxpayer, day, account and KEP 1. What sets it
        // apart is that it belongs to an assessment, with a number in NOSU and a date in THESSP,
        // BLESSP and HRESSP.
        const auto recordsSlip = [] {
            insertRow("setbpd",
                      {{"NOPOK", 1001},    {"THP", 25},    {"BLP", 4},         {"HRP", 5},          {"KEP", 1},
                       {"PR", "P"},        {"GOL", 3},     {"PEND", 4},        {"PAD", 1},          {"PJK", 1},
                       {"AYT", 1},         {"JEN", 1},     {"NMSU", "SKPD"},   {"NOSU", 17},        {"THSET", 25},
                       {"BLSET", 4},       {"HRSET", 5},   {"THESSP", 25},     {"BLESSP", 4},       {"HRESSP", 5},
                       {"RPSET", 1000000}, {"BUSKP", 0},   {"DDSKP", 20000},   {"RPSSKP", 1000000}, {"KDSET", 1},
                       {"KDBANK", 10},     {"TPSET", "B"}, {"NOSSP", "SSPD-1"}});
        };
        const CashEntry payment = entry(CashEntryKind::WithoutAssessment, 1, 1, 1, 1001, "350000");
        // the teller's search offers the slips in the order they were written
        if (recordFirst) {
            recordsSlip();
            EXPECT_TRUE(earlierCashEntries(payment).isEmpty()) << "the record's slip is no payment without assessment";
            // The record's slip already has KEP 1, but it must not use up a sequence of the other
            // kind, so 1 is still free.
            EXPECT_EQ(nextFreeSequence(payment), 1);
        }
        saveCashEntry(payment, "Bendahara", false);
        if (!recordFirst)
            recordsSlip();
        // Both slips answer to this taxpayer, day and sequence, so the amount of 350000 shows
        // which of them was found.
        const auto own = findSlipToCorrect(1001, kDay, 1);
        ASSERT_TRUE(own.has_value());
        EXPECT_EQ(own->value("RPSET").toInt(), 350000) << "the correction finds its own slip";

        SlipSearch search;
        search.nopok = 1001;
        search.year = 25;
        search.month = 4;
        search.day = 5;
        search.location = 1;
        search.ayt = 1;
        search.jen = 1;
        search.today = kDay;
        // The same search runs twice. The first round validates one slip, and the second must then
        // offer the one still open instead of reporting the entry as already done.
        for (int slip = 0; slip < 2; ++slip) {
            const SlipLookup found = lookUpSlip(recordDb(), {}, search);
            ASSERT_EQ(found.outcome, SlipLookup::Outcome::Found) << "slip " << slip + 1;
            ASSERT_TRUE(validateSlip(recordDb(), found.slip.value("id").toLongLong(), SlipValidation::Bank, "Teller",
                                     WaktuServer()));
        }
        // The record's slip brings 1000000 tax and 20000 penalty, the payment without assessment
        // 350000, together 1370000.
        EXPECT_EQ(scalar("SELECT SUM(RPSET) FROM seto").toLongLong(), 1370000) << "every rupiah received is booked";
        // KDRE TK marks the ledger row that came from the payment without assessment, so the two
        // remain distinguishable after booking.
        EXPECT_EQ(count("SELECT COUNT(*) FROM seto WHERE KDRE = 'TK' AND RPSET = 350000"), 1);
    }
}

TEST_P(CashEntryTest, TheAdminCorrectionRewritesTheSlipAndRefusesAValidatedOne)
{
    saveCashEntry(entry(CashEntryKind::WithoutAssessment, 1, 1, 1, 1001, "250000"), "Bendahara", false);
    // The slip was saved with sequence 1 and is found by asking for 0, so 0 does not narrow the
    // search to one sequence.
    const auto slip = findSlipToCorrect(1001, kDay, 0);
    ASSERT_TRUE(slip.has_value());
    // Kept to show later that a correction leaves the stamp of the original entry in place.
    const QString stamp = slip->value("NMUK").toString();

    SlipCorrection c;
    c.slip = *slip;
    c.day = QDate(2025, 4, 7);
    c.sequence = 3;
    c.taxpayer = *findTaxpayer(1002);
    AccountText parts;
    parts.ayt = 2;
    parts.jen = 1;
    c.account = *findCashAccount(CashEntryKind::WithoutAssessment, parts);
    c.amount = Decimal(260000);
    c.slipNumber = "S-2";

    // a sequence its box cannot take: refused, the slip as it was
    c.sequence = kLargestSequence + 1;
    // Caught by hand instead of with EXPECT_THROW because the message text is checked as well.
    // FAIL covers the case where nothing is thrown.
    try {
        saveSlipCorrection(c, "Admin");
        FAIL() << "a slip was corrected to Setoran Ke 1000";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), "Setoran Ke harus angka bulat 0 sampai 999...!!!");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd WHERE NOPOK = 1001 AND KEP = 1 AND RPSET = 250000"), 1);
    // The first save was audited under Bendahara, so any line under Admin could only come from the
    // refused correction.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_pengguna = 'Admin'"), 0);

    c.sequence = 3;
    saveSlipCorrection(c, "Admin");

    // One condition over all the columns proves that they sit on the same row. PAJAK has to follow
    // the new amount, and group and district the new taxpayer.
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd WHERE NOPOK = 1002 AND GOL = 4 AND KEC = 3 AND HRP = 7 AND KEP = 3 "
                    "AND AYT = 2 AND RPSET = 260000 AND PAJAK = 260000 AND NOSSP = 'S-2' AND NMUK = ?",
                    {stamp}),
              1);
    EXPECT_FALSE(findSlipToCorrect(1001, kDay, 0).has_value());
    // The audit keeps the state before and after in one line: day 5 becomes 7, sequence 1 becomes
    // 3, and account 1.1 becomes 2.1.
    EXPECT_EQ(
        column("SELECT tblhistoriproses_keterangan FROM tblhistoriproses WHERE tblhistoriproses_pengguna = 'Admin'"),
        QStringList({"Edit data Penyetoran Tanpa Ketetapan TH:25 BL:4 HRP:5 KE:1 Nopok:1001 Rek:1.1 "
                     "Jumlah:250000 menjadi TH:25 BL:4 HRP:7 KE:3 Nopok:1002 Rek:2.1 Jumlah:260000"}));

    // a second correction from what was loaded before is refused
    EXPECT_THROW(saveSlipCorrection(c, "Admin"), SaveConflict);

    // validated by the bank since it was loaded: refused, nothing written
    const auto current = findSlipToCorrect(1002, QDate(2025, 4, 7), 3);
    ASSERT_TRUE(current.has_value());
    // The mark is set behind the back of the copy loaded just above, which still shows the slip as
    // open. The save therefore has to judge by the stored row and not by the copy it is given.
    runSql(recordDb(), "UPDATE setbpd SET BPD = 'Y'");
    c.slip = *current;
    c.amount = Decimal(1);
    try {
        saveSlipCorrection(c, "Admin");
        FAIL() << "a validated slip was corrected";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), kSlipValidated);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd WHERE RPSET = 260000"), 1);
    // A validated slip can still be found, so a caller has to ask isValidatedSlip before offering
    // it for correction.
    EXPECT_TRUE(isValidatedSlip(*findSlipToCorrect(1002, QDate(2025, 4, 7), 3)));
}

} // namespace
