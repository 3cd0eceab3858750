/*
 * Checks how the payment of one instalment term is found, priced, saved and read back, against a
 * real database on each engine. The fixture stores a taxpayer, the record behind the plan and term
 * 3, and entry() builds a valid payment of that term which a test may then alter. A counter
 * payment marks the term in angsur and writes one slip to setbpd; a transfer marks it and books
 * rows in seto; both add a row to tblhistoriproses. RPSET in angsur decides whether the term
 * counts as paid, so a test that pays the same term again first sets it back to NULL.
 */
#include "letters/instalment_payment.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "decimal_printing.h"
#include "save_race.h"
#include "table_rows.h"
#include "test_database.h"

#include <QSqlQuery>

#include <functional>

class InstalmentPayment : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp returns here rather than ending this method,
        // so without the check the inserts would run with no database behind them.
        if (HasFatalFailure() || IsSkipped())
            return;
        // The taxpayer's district pair is 7 and 12 while the plan below holds 5 and 3. The
        // difference shows which of the two a slip or an audit text was filled from.
        insertRow("wpr", {{"NOPOK", 1001}, {"BNAMA", "Hotel Melati"}, {"BKEC", 7}, {"BKEL", 12}});
        // the record the plan's decision stands on
        insertRow("sptht", {{"NOPOK", 1001}, {"THP", 24}, {"BLP", 3}, {"KE", 1}, {"NOANG", 1}, {"AYT", 1}});
        // Principal 83,333 and interest 1,666 make 84,999, the base on which the penalties in
        // these tests are reckoned.
        termId = addTerm(3, "83333", "1666");
    }

    // Term `ke` of the plan of taxpayer 1001, March 2024 in the hotel table,
    // due on the 10th of the month after the term number.
    static qint64 addTerm(int ke, const char *principal, const QVariant &interest)
    {
        // The due month is 3 + ke, so term 3 falls due on 10 June 2024 and term 2 on 10 May. A
        // term number above 9 would give a month past December.
        insertRow("angsur", {{"TABEL", "sptht"},
                             {"NOPOK", 1001},
                             {"THP", 24},
                             {"BLP", 3},
                             {"HRP", 0},
                             {"KE", ke},
                             {"PR", "P"},
                             {"GOL", 1},
                             {"KEC", 5},
                             {"KEL", 3},
                             {"PEND", 4},
                             {"PAD", 1},
                             {"PJK", 1},
                             {"AYT", 1},
                             {"JEN", 1},
                             {"THSKP", 24},
                             {"BLSKP", 4},
                             {"HRSKP", 25},
                             {"THBSKP", 24},
                             {"BLBSKP", 3 + ke},
                             {"HRBSKP", 10},
                             {"RPANG", principal},
                             {"RPBUNGA", interest},
                             {"RPSKP", 1000005}});
        // Ids grow with each insert, so the highest one belongs to the row just written.
        return count("SELECT MAX(id) FROM angsur");
    }

    // Returns the first column of the first row, so it also serves to read an id. With no row at
    // all it gives -1, which no COUNT can return.
    static long long count(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q = runSql(recordDb(), sql, values);
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // Reads money as Decimal so that sums are compared exactly. A missing row or a value that is
    // no number falls back to Decimal().
    static Decimal sum(const QString &sql)
    {
        QSqlQuery q = runSql(recordDb(), sql);
        return q.next() ? Decimal::fromVariant(q.value(0)).value_or(Decimal()) : Decimal();
    }

    // The day paid (15 July) and the day entered (16 July) differ on purpose: a save that swapped
    // them would fail the column checks. The default penalty of 3,400 is the one due when term 3
    // is reckoned on 15 July.
    TermPaymentEntry entry(const char *penalty = "3400") const
    {
        TermPaymentEntry e;
        e.termId = termId;
        e.noset = QStringLiteral("ANG/001");
        e.paidOn = QDate(2024, 7, 15);
        e.enteredOn = QDate(2024, 7, 16);
        e.penalty = dec(penalty);
        e.accountName = QStringLiteral("Pajak Hotel");
        e.operatorName = QStringLiteral("Kasir Satu");
        e.serverTime = QDateTime(QDate(2024, 7, 16), QTime(9, 30, 5));
        return e;
    }

    // The database refuses the third ledger row of any payment.
    void refuseThirdLedgerRow()
    {
        // The trigger runs before each insert and counts the rows already stored: the first two
        // pass with counts 0 and 1, the third meets 2 and is refused. Both engines raise the same
        // text, so the test can look for it without knowing the engine.
        if (GetParam() == Engine::SQLite) {
            runSql(recordDb(), "CREATE TRIGGER seto_tolak BEFORE INSERT ON seto WHEN (SELECT COUNT(*) FROM seto) >= 2 "
                               "BEGIN SELECT RAISE(ABORT, 'baris buku ditolak'); END");
        } else {
            // PostgreSQL triggers call a function, which has to exist before the trigger is
            // created. RETURN NEW lets the first two rows through; returning null there would drop
            // them silently.
            runSql(recordDb(), "CREATE FUNCTION seto_tolak() RETURNS trigger AS $$ BEGIN "
                               "IF (SELECT COUNT(*) FROM seto) >= 2 THEN RAISE EXCEPTION 'baris buku ditolak'; END IF; "
                               "RETURN NEW; END $$ LANGUAGE plpgsql");
            runSql(recordDb(),
                   "CREATE TRIGGER seto_tolak BEFORE INSERT ON seto FOR EACH ROW EXECUTE FUNCTION seto_tolak()");
        }
    }

    // Id of term 3, set by SetUp; entry() copies it, so payments are addressed to this row.
    qint64 termId = 0;
};
// The engine is the test parameter, which refuseThirdLedgerRow() reads through GetParam() to
// choose its SQL dialect.
INSTANTIATE_ON_ENGINES(InstalmentPayment);

TEST_P(InstalmentPayment, TheTermIsFoundByItsKeyAndItsPenaltyCountsMonthsLate)
{
    // The last key field is the term number: the plan exists but has no term 4, and a miss is an
    // empty record rather than an error.
    EXPECT_TRUE(findTerm(recordDb(), {"sptht", 1001, 24, 3, {}, 4}).isEmpty());
    EXPECT_TRUE(findTerm(recordDb(), {"sptrm", 1001, 24, 3, {}, 3}).isEmpty()) << "a plan belongs to its table";
    // The day field is 0 here and left empty in other lookups; both forms find the row stored with
    // HRP 0.
    const QSqlRecord term = findTerm(recordDb(), {"sptht", 1001, 24, 3, 0, 3});
    ASSERT_FALSE(term.isEmpty());
    EXPECT_FALSE(termIsPaid(term));
    // A table field that is no plain table name throws instead of being answered with an empty
    // record, so a bad name can't pass for a term that does not exist.
    EXPECT_THROW(findTerm(recordDb(), {"angsur; --", 1001, 24, 3, {}, 3}), DbError);

    // due 10 June: reckoned 15 July is two months late (84,999 x 4 % = 3,399.96)
    const TermPenalty late = unpaidTermAmounts(term, QDateTime(QDate(2024, 7, 15), QTime(0, 0)));
    // 10 June to 10 July is one full month, and the five days after it begin a second, which
    // counts whole.
    EXPECT_EQ(late.months, 2);
    EXPECT_EQ(late.principal, dec("84999"));
    // 3,399.96 is rounded to the whole rupiah, and the total below is the principal with interest
    // plus this rounded figure: 84,999 + 3,400 = 88,399.
    EXPECT_EQ(late.penalty, dec("3400"));
    EXPECT_EQ(late.total, dec("88399"));
    // The term is due at midnight at the start of 10 June, so ten hours later on the same day a
    // first month has already begun.
    EXPECT_EQ(unpaidTermAmounts(term, QDateTime(QDate(2024, 6, 10), QTime(10, 0))).months, 1) << "the due day at 10:00";
    // Exactly at that midnight nothing is late yet. The time of day in the argument therefore
    // matters, not just its date.
    EXPECT_EQ(unpaidTermAmounts(term, QDateTime(QDate(2024, 6, 10), QTime(0, 0))).penalty, dec("0"));
}

TEST_P(InstalmentPayment, ACounterPaymentMarksTheTermAndWritesItsSlipAndAuditRow)
{
    ASSERT_EQ(saveCounterTermPayment(recordDb(), entry()), TermSaveResult::Saved);
    // RPSET receives the principal alone, 83,333, although 88,399 was paid; interest and penalty
    // are kept on the slip. The SET triple is the day paid and the ESET triple the day entered.
    expectStored(recordDb(), "angsur", termId,
                 {{"RPSET", 83333},
                  {"NOSET", "ANG/001"},
                  {"THSET", 24},
                  {"BLSET", 7},
                  {"HRSET", 15},
                  {"THESET", 24},
                  {"BLESET", 7},
                  {"HRESET", 16}});
    // Asserted because the next statement takes the id of the single slip; with several slips it
    // would check an arbitrary one.
    ASSERT_EQ(count("SELECT COUNT(*) FROM setbpd"), 1);
    // KEC and KEL come from the taxpayer (7 and 12), not from the plan (5 and 3). BLBSU 6 is the
    // term's due month, BUSKP its interest and DDSKP the penalty entered. NMUK ends with the
    // server time run together: 16:07:24 and then 09:30:05.
    expectStored(recordDb(), "setbpd", count("SELECT id FROM setbpd"),
                 {{"THP", 24},        {"BLP", 3},
                  {"KEP", 3},         {"NOPOK", 1001},
                  {"PR", "P"},        {"GOL", 1},
                  {"PEND", 4},        {"JEN", 1},
                  {"URS", 1},         {"PEM", 20},
                  {"ORG", 1},         {"PRG", 20},
                  {"KGT", 26},        {"DIN", 0},
                  {"AYSU", "A"},      {"KDTAG", "A"},
                  {"KEC", 7},         {"KEL", 12},
                  {"NMSU", "SKPD-A"}, {"THSU", 24},
                  {"BLSU", 4},        {"HRSU", 25},
                  {"THBSU", 24},      {"BLBSU", 6},
                  {"HRBSU", 10},      {"KDSET", "1"},
                  {"KDBANK", "10"},   {"THSET", 24},
                  {"BLSET", 7},       {"HRSET", 15},
                  {"THESSP", 24},     {"BLESSP", 7},
                  {"HRESSP", 16},     {"NOSSP", "ANG/001"},
                  {"PAJAK", 83333},   {"RPSKP", 83333},
                  {"RPSET", 83333},   {"RPSSKP", 83333},
                  {"BUSKP", 1666},    {"DDSKP", 3400},
                  {"RPKB", 0},        {"NMUK", "BKP     Kasir Satu  16:07:2409:30:05"},
                  {"DUP", 0}});
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd WHERE TPSET IS NULL AND BPD IS NULL"), 1)
        << "left for the bank validation";
    // The number at the end is built from the term's own row, 1, 1001, 5 and 3, so here the
    // district pair is the plan's and not the taxpayer's as on the slip.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_jenisproses = ? AND "
                    "tblhistoriproses_keterangan = ?",
                    {"Input Penyetoran Angsuran",
                     "Entri data Penyetoran Pajak Hotel TH:24 BL:3 HRP:0 KE:3 Berhasil, Nopok :1.1001.5.3"}),
              1);

    // the paid term shows its own slip's amounts, not another term's
    addTerm(2, "83333", "18333");
    // The term is looked up again because the record must carry the payment just stored. Term 2,
    // added above with another interest, would change the figures if the slip were not matched by
    // term number.
    const TermPenalty shown = paidTermAmounts(recordDb(), findTerm(recordDb(), {"sptht", 1001, 24, 3, {}, 3}),
                                              TermBooking::CounterSlip);
    EXPECT_EQ(shown.principal, dec("84999"));
    EXPECT_EQ(shown.penalty, dec("3400"));
    EXPECT_EQ(shown.total, dec("88399"));
    // Term 2 has a principal and an interest but no slip, so its paid total is 0: the amounts are
    // read from what was booked, not from the plan.
    EXPECT_EQ(paidTermAmounts(recordDb(), findTerm(recordDb(), {"sptht", 1001, 24, 3, {}, 2}), TermBooking::CounterSlip)
                  .total,
              dec("0"));
}

TEST_P(InstalmentPayment, ATransferBooksRowsThatAddUpToTheMoneyReceived)
{
    // A part that is zero gets no ledger row. With all three parts 1,666 + 3,400 + 83,333 =
    // 88,399; without interest 86,733; without penalty 84,999.
    const struct {
        const char *interest, *penalty;
        QStringList labels;
        const char *received;
    } cases[] = {
        {"1666", "3400", {"BNG SK-A", "DND SK-A", "SKPD-A"}, "88399"},
        {"0", "3400", {"DND SK-A", "SKPD-A"}, "86733"},
        {"1666", "0", {"BNG SK-A", "SKPD-A"}, "84999"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.received);
        runSql(recordDb(), "DELETE FROM seto");
        // Emptying RPSET makes the term payable again for the next case; without it the second
        // save would answer AlreadyPaid. The audit rows are left to pile up and are counted after
        // the loop.
        runSql(recordDb(), "UPDATE angsur SET RPSET = NULL, RPBUNGA = ?", {c.interest});
        ASSERT_EQ(saveTransferTermPayment(recordDb(), entry(c.penalty)), TermSaveResult::Saved);
        QStringList labels;
        // Ordering by id gives the order of writing: interest, penalty and then principal.
        QSqlQuery rows = runSql(recordDb(), "SELECT NMSU, KEP, KDSU, LUNAS, TPSET, THSET, BLSET, HRSET, PJK, AYT, JEN "
                                            "FROM seto ORDER BY id");
        while (rows.next()) {
            labels << rows.value(0).toString();
            EXPECT_EQ(rows.value(1).toInt(), 3);
            EXPECT_EQ(rows.value(2).toString(), "03");
            EXPECT_EQ(rows.value(3).toString(), "L");
            EXPECT_EQ(rows.value(4).toString(), "B");
            EXPECT_EQ(
                QString("%1/%2/%3").arg(rows.value(5).toInt()).arg(rows.value(6).toInt()).arg(rows.value(7).toInt()),
                "24/7/15")
                << "the payment date from \"Tangal Setor\"";
            const QString account =
                QString("%1.%2.%3").arg(rows.value(8).toInt()).arg(rows.value(9).toInt()).arg(rows.value(10).toInt());
            // Interest and penalty are booked on accounts of their own, 4.6.1 and 4.7.1, while the
            // principal keeps the term's account 1.1.1.
            EXPECT_EQ(account, labels.last() == "BNG SK-A" ? "4.6.1" : labels.last() == "DND SK-A" ? "4.7.1" : "1.1.1");
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(sum("SELECT SUM(RPSET) FROM seto"), dec(c.received));
        // After a transfer the amounts are read back from the ledger rows, so this call must name
        // LedgerRows; a transfer leaves no slip to read.
        const TermPenalty shown = paidTermAmounts(recordDb(), findTerm(recordDb(), {"sptht", 1001, 24, 3, {}, 3}),
                                                  TermBooking::LedgerRows);
        EXPECT_EQ(shown.total, dec(c.received));
        EXPECT_EQ(shown.penalty, dec(c.penalty));
    }
    // One audit row for each of the three cases, however many ledger rows a case wrote.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_jenisproses = 'Input Angsuran Transfer'"),
        3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd"), 0);
}

TEST_P(InstalmentPayment, TwoWorkstationsPayingOneTermGiveOnePaymentAndOneRefusal)
{
    // A second connection to the same database stands for the other workstation and pays first, so
    // the fixture's connection meets a term that was paid behind its back.
    SecondWorkstation other(*database);
    ASSERT_EQ(other.error(), "");
    TermPaymentEntry second = entry();
    // A different number shows afterwards whose payment the term holds.
    second.noset = QStringLiteral("ANG/002");
    ASSERT_EQ(saveTransferTermPayment(other.db(), second), TermSaveResult::Saved);
    // The entry carries no paid state, so the save has to find it in the stored term. Both ways of
    // paying must refuse, whichever way the first payment took.
    EXPECT_EQ(saveCounterTermPayment(recordDb(), entry()), TermSaveResult::AlreadyPaid);
    EXPECT_EQ(saveTransferTermPayment(recordDb(), entry()), TermSaveResult::AlreadyPaid);
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd"), 0);
    // The three ledger rows and the single audit row are those of the first payment; the two
    // refusals added nothing and left its number in place.
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), 1);
    expectStored(recordDb(), "angsur", termId, {{"NOSET", "ANG/002"}, {"RPSET", 83333}});
}

TEST_P(InstalmentPayment, AFailureOnTheLastLedgerRowLeavesTheTermUnpaidAndNoRow)
{
    // Needs a payment with interest and penalty, as entry() gives, because only then is there a
    // third ledger row to refuse.
    refuseThirdLedgerRow();
    try {
        saveTransferTermPayment(recordDb(), entry());
        FAIL() << "the third ledger row was accepted";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("baris buku ditolak")) << e.message().toStdString();
    }
    // Two ledger rows had gone in before the refusal. Finding none, and the term unmarked, shows
    // that the whole payment is one transaction.
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM angsur WHERE RPSET IS NULL AND NOSET IS NULL AND THSET IS NULL"), 1);
}

// What the window cannot hand on is refused with its words: nothing is written.
TEST_P(InstalmentPayment, APenaltyBelowZeroOrADayATripleCannotHoldIsRefusedAndNothingWritten)
{
    // Each case spoils one field of a valid entry. 1 January 2100 and 31 December 1999 are the
    // first days outside the accepted range on either side, where a two-digit year could no longer
    // tell the century.
    const struct {
        const char *what;
        std::function<void(TermPaymentEntry &)> change;
        QString refusal;
    } cases[] = {
        {"penalty", [](TermPaymentEntry &e) { e.penalty = dec("-1"); }, "Denda tidak boleh kurang dari 0...!!!"},
        {"payment day", [](TermPaymentEntry &e) { e.paidOn = QDate(2100, 1, 1); },
         "Tangal Setor: tanggal harus di antara 01/01/2000 dan 31/12/2099...!!!"},
        {"entry day", [](TermPaymentEntry &e) { e.enteredOn = QDate(1999, 12, 31); },
         "Tanggal Entry SSPD: tanggal harus di antara 01/01/2000 dan 31/12/2099...!!!"},
    };
    for (const auto &c : cases) {
        // Both saves share one signature, so a single loop holds them to the same refusals and the
        // same wording.
        for (const auto save : {&saveCounterTermPayment, &saveTransferTermPayment}) {
            SCOPED_TRACE(c.what);
            TermPaymentEntry e = entry();
            c.change(e);
            try {
                save(recordDb(), e);
                // Records the failure without leaving the test, so the remaining cases and the row
                // counts below still run.
                ADD_FAILURE() << "saved";
            } catch (const DbError &error) {
                EXPECT_EQ(error.message(), c.refusal);
            }
            EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd") + count("SELECT COUNT(*) FROM seto"), 0);
            EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), 0);
            EXPECT_EQ(count("SELECT COUNT(*) FROM angsur WHERE RPSET IS NULL AND NOSET IS NULL AND THSET IS NULL"), 1);
        }
    }
}

TEST_P(InstalmentPayment, ThePaymentNumberIsCheckedAndItsReuseFound)
{
    EXPECT_EQ(termPaymentNumberError(""), "") << "an empty number is accepted";
    EXPECT_EQ(termPaymentNumberError("ANG/2024-01"), "");
    EXPECT_NE(termPaymentNumberError("1;DROP"), "");
    // One character more than the 50 a number may have.
    EXPECT_NE(termPaymentNumberError(QString(51, 'x')), "");

    // The number is put on term 2 while term 3 is the one being paid, so a hit means use by
    // another term of the plan.
    const qint64 other = addTerm(2, "83333", "18333");
    runSql(recordDb(), "UPDATE angsur SET NOSET = 'ANG/001' WHERE id = ?", {other});
    const QSqlRecord term = findTerm(recordDb(), {"sptht", 1001, 24, 3, {}, 3});
    EXPECT_TRUE(termPaymentNumberUsed(recordDb(), term, "ANG/001"));
    EXPECT_FALSE(termPaymentNumberUsed(recordDb(), term, "ANG/009"));
    // An empty number is not reported as used, in keeping with its being accepted above; otherwise
    // payments without a number would collide with each other.
    EXPECT_FALSE(termPaymentNumberUsed(recordDb(), term, ""));
    // Moving term 2 to year 23 is the only change, so the year alone decides that the same number
    // is free again.
    runSql(recordDb(), "UPDATE angsur SET THP = 23 WHERE id = ?", {other});
    EXPECT_FALSE(termPaymentNumberUsed(recordDb(), term, "ANG/001")) << "another year";
}

// An advertising term pays the records of its period under the decision: its
// slip and ledger rows carry their kind letter when they share one.
TEST_P(InstalmentPayment, AnAdvertisingTermCarriesTheKindLetterOfTheRecordsUnderItsDecision)
{
    // Turns the stored term into an advertising one in place; termId still points to it, so
    // entry() needs no change.
    runSql(recordDb(), "UPDATE angsur SET TABEL = 'sptre', AYT = 4, JEN = 62");
    const struct {
        QList<QPair<const char *, int>> records; // kind letter and decision number (0: none) by location
        const char *kind;                        // none: null
    } cases[] = {
        {{{"T", 5}}, "T"},
        {{{"T", 5}, {"S", 0}}, "T"},     // a record without the decision is not paid by it
        {{{"T", 5}, {"S", 5}}, nullptr}, // two letters under one decision
    };
    for (const auto &c : cases) {
        // Gives each case its own trace value: 1 x 10 + 5 = 15, 2 x 10 + 0 = 20 and 2 x 10 + 5 =
        // 25.
        SCOPED_TRACE(c.records.size() * 10 + c.records.last().second);
        for (const char *table : {"sptre", "setbpd", "seto"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(table));
        // Numbers the records of one period from 1 so that they differ by location.
        int location = 0;
        for (const auto &[letter, decision] : c.records)
            insertRow("sptre", {{"NOPOK", 1001},
                                {"THP", 24},
                                {"BLP", 3},
                                {"KE", ++location},
                                {"KDRE", letter},
                                {"NOANG", decision},
                                {"AYT", 4},
                                {"JEN", 62}});
        runSql(recordDb(), "UPDATE angsur SET RPSET = NULL");
        ASSERT_EQ(saveCounterTermPayment(recordDb(), entry()), TermSaveResult::Saved);
        // The counter payment has just marked the term, so it is opened again for the transfer;
        // each case then has a slip and ledger rows to compare.
        runSql(recordDb(), "UPDATE angsur SET RPSET = NULL");
        ASSERT_EQ(saveTransferTermPayment(recordDb(), entry()), TermSaveResult::Saved);
        // UNION ALL keeps equal rows. A plain UNION would fold the four equal letters into one and
        // break the count below.
        QSqlQuery rows = runSql(recordDb(), "SELECT KDRE FROM setbpd UNION ALL SELECT KDRE FROM seto");
        int written = 0;
        while (rows.next()) {
            ++written;
            // Null is turned into a word so that a missing letter and an empty one are told apart.
            EXPECT_EQ(rows.value(0).isNull() ? "null" : rows.value(0).toString(), c.kind ? c.kind : "null");
        }
        EXPECT_EQ(written, 4) << "the slip and three ledger rows";
    }
}
