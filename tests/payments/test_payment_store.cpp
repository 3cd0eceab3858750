/*
 * Runs the payment store against a real database on each engine and reads back with plain SQL what
 * its writes left there. A payment goes from the record's payment group to a slip in setbpd, from
 * the stored slip to a booking, and from that booking to the rows of seto, whose sum must equal
 * the money received. The other tests cover what the store refuses: a second payment or stamp, an
 * unknown column or table, an incomplete payment. They share one unpaid spthi record that is set
 * up anew for each test, and most slips and ledger rows refer to its taxpayer, period, location
 * and account.
 */
#include "common/decimal.h"
#include "db/audit.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "db/transaction.h"
#include "payments/ledger_rows.h"
#include "payments/payment_columns.h"
#include "payments/payment_store.h"
#include "slip_fixture.h"
#include "test_database.h"

#include <QSet>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using namespace slip_fixture;

// A set in upper case makes the comparison independent of column order and of the engine, since
// PostgreSQL reports unquoted names in lower case.
QSet<QString> upper(const QStringList &names)
{
    QSet<QString> set;
    for (const QString &n : names)
        set.insert(n.toUpper());
    return set;
}

} // namespace

// Holds the store and the id of one unpaid record: taxpayer 1001, March 2025 (THP 25, BLP 3),
// location KE 2, account 1-1-3-1. The tests rely on these values when they build slips and ledger
// rows that do or do not belong to the record.
class PaymentStoreTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base set-up returns only from that function, so it has
        // to be asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The pinned moment falls on the same day as the payments and stamps below, which keeps
        // the results independent of the day the tests run.
        server_clock::pin(QDateTime(QDate(2025, 4, 5), QTime(9, 30)));
        store = PaymentStore(recordDb());
        runSql(recordDb(),
               "INSERT INTO wpr (NOPOK, PR, GOL, BNAMA, BKEC, BKEL) VALUES (1001, 'P', 3, 'HIBURAN', 7, 12)");
        // NOSSP, RPSSP, THSSP and NOSKB are left out and therefore NULL, which is what makes the
        // record unpaid for both kinds of UnpaidTest.
        QSqlQuery q = runSql(recordDb(),
                             "INSERT INTO spthi (NOPOK, THP, BLP, HRP, KE, PAJAK, PEND, PAD, PJK, AYT, JEN) "
                             "VALUES (1001, 25, 3, 0, 2, 1000000, 4, 1, 1, 3, 1) RETURNING id");
        ASSERT_TRUE(q.next());
        recordId = q.value(0).toLongLong();
    }

    void TearDown() override
    {
        // The pinned moment does not belong to the fixture object and would otherwise carry over
        // into the next test.
        server_clock::pin(QDateTime());
        DatabaseTest::TearDown();
    }

    PaymentGroup paymentOf(const char *principal) const
    {
        // The values are matched to PaymentGroup's fields by position. The two dates have the same
        // type, so swapping those fields would still compile.
        return {QStringLiteral("SSPD-77"), QDate(2025, 4, 5), QDate(2025, 4, 5), dec(principal),
                QStringLiteral("B"),       QString(),         QString()};
    }

    // One user action: the counter's payment group and slip, the teller's
    // stamp and ledger rows, and the audit row, all in one transaction.
    void payAndValidate(const RowValues &slip)
    {
        // An exception or a failed ASSERT leaves this method before the commit, and the
        // transaction's end then has to undo every write. A failed ASSERT returns only from here,
        // so the calling test goes on to its own checks.
        Transaction tx(recordDb());
        ASSERT_TRUE(store.writePaymentGroup("spthi", recordId, paymentOf("1000000"), UnpaidTest::PrincipalEmpty));
        const qint64 slipId = store.appendSlip(slip);
        ASSERT_TRUE(store.stampValidation(slipId, QStringLiteral("Teller Satu"), QDate(2025, 4, 5)));
        // The booking is worked out from the slip as the database stored it, not from the values
        // passed in, so a column lost or changed on the way shows up in the ledger rows.
        const QSqlRecord stored = row("SELECT * FROM setbpd WHERE id = ?", {slipId});
        const auto booking = bookingOfSlip(stored);
        ASSERT_TRUE(booking.has_value());
        for (const RowValues &ledgerRow : ledgerRowsOfSlip(stored, *booking, 7, 12, QStringLiteral("BPDB  Teller")))
            store.appendLedgerRow(ledgerRow);
        SimpanHistoriProses(QStringLiteral("Entri data Penyetoran"), QStringLiteral("Teller Satu"),
                            QStringLiteral("Input Penyetoran"));
        tx.commit();
    }

    // The database refuses the third ledger row of any payment.
    void refuseThirdLedgerRow(bool refuse)
    {
        const bool sqlite = GetParam() == Engine::SQLite;
        QStringList statements;
        if (refuse && sqlite) {
            // The trigger runs before the insert, so a count of 2 means that the third row is
            // arriving. ABORT takes back only the failing statement in SQLite and keeps the
            // transaction open; the earlier writes vanish only if the transaction is rolled back.
            statements << "CREATE TRIGGER seto_tolak BEFORE INSERT ON seto WHEN (SELECT COUNT(*) FROM seto) >= 2 "
                          "BEGIN SELECT RAISE(ABORT, 'baris buku ditolak'); END";
        } else if (refuse) {
            // PostgreSQL triggers call a function, which must exist first; the statements
            // therefore run in the order of the list.
            statements << "CREATE FUNCTION seto_tolak() RETURNS trigger AS $$ BEGIN "
                          "IF (SELECT COUNT(*) FROM seto) >= 2 THEN RAISE EXCEPTION 'baris buku ditolak'; END IF; "
                          "RETURN NEW; END $$ LANGUAGE plpgsql"
                       << "CREATE TRIGGER seto_tolak BEFORE INSERT ON seto FOR EACH ROW EXECUTE FUNCTION seto_tolak()";
        } else {
            // PostgreSQL needs the table's name to drop a trigger, while SQLite does not accept
            // it.
            statements << (sqlite ? "DROP TRIGGER seto_tolak" : "DROP TRIGGER seto_tolak ON seto");
        }
        for (const QString &sql : statements)
            runSql(recordDb(), sql);
    }

    PaymentStore store{QSqlDatabase()}; // on conn_record once it is open
    qint64 recordId = 0;
};
INSTANTIATE_ON_ENGINES(PaymentStoreTest);

// The failure comes as late as it can among the ledger rows: the payment group, the slip, its
// stamp and two rows are already written when the third is refused. All of them must be gone
// afterwards, and no audit row may tell of a payment that did not happen.
TEST_P(PaymentStoreTest, AFailingThirdLedgerRowLeavesNothingOfTheActionAndARetrySucceeds)
{
    refuseThirdLedgerRow(true);
    // Interest, penalty and tax are all above 0, so the slip gives exactly three ledger rows and
    // the tax row, written last, is the one refused.
    const RowValues slip = slipOf("SKPD", "1000000", "20000", "40000");
    try {
        payAndValidate(slip);
        FAIL() << "the third ledger row was accepted";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("baris buku ditolak")) << e.message().toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM spthi WHERE NOSSP IS NULL AND RPSSP IS NULL AND THSSP IS NULL"), 1);

    refuseThirdLedgerRow(false);
    // The same slip and record are used again. This passes only because the first try left RPSSP
    // empty; otherwise PrincipalEmpty would refuse the payment group.
    payAndValidate(slip);
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd WHERE BPD = 'Y' AND TGBPD = '250405'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto"), 3);
    EXPECT_EQ(sum("SELECT SUM(RPSET) FROM seto WHERE NOSSP = 'SSPD-77'"), dec("1060000"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), 1);
    // Dates are stored in parts with a two-digit year: 5 April 2025 becomes THSSP 25, BLSSP 4 and
    // HRSSP 5.
    EXPECT_EQ(count("SELECT COUNT(*) FROM spthi WHERE NOSSP = 'SSPD-77' AND RPSSP = 1000000 AND THSSP = 25 "
                    "AND BLSSP = 4 AND HRSSP = 5 AND HRESSP = 5"),
              1);
}

// Each case follows one slip from setbpd to seto and checks the received total twice, on the
// booking and as the sum of the rows. For the SKPDKB the interest row holds 10000, the penalty row
// 600000 + 250000 = 850000 and the tax row 2000000, together 2860000.
TEST_P(PaymentStoreTest, LedgerRowsOfAValidatedSlipAddUpToTheMoneyReceived)
{
    const struct {
        const char *kind;
        const char *tax, *interest, *penalty, *increase;
        QStringList labels; // NMSU of the rows in the order written
        const char *jenset;
        const char *received;
    } cases[] = {
        {"SKPD", "1000000", "20000", "40000", "0", {"BNG SKP", "DND SKP", "SKPD"}, "", "1060000"},
        {"SPTPD", "500000", "0", "0", "0", {"SPTPD"}, "", "500000"},
        // interest and penalty alone: both rows marked "B", no tax row
        {"SPTPD", "0", "15000", "5000", "0", {"BNG SKP", "DND SKP"}, "B", "20000"},
        // an underpayment's penalty is its months part and its increase
        {"SKPDKB", "2000000", "10000", "600000", "250000", {"BNG SKB", "DND SKB", "SKPDKB"}, "", "2860000"},
    };
    for (const auto &c : cases) {
        const qint64 slipId = store.appendSlip(slipOf(c.kind, c.tax, c.interest, c.penalty, c.increase));
        const QSqlRecord slip = row("SELECT * FROM setbpd WHERE id = ?", {slipId});
        const auto booking = bookingOfSlip(slip);
        ASSERT_TRUE(booking.has_value()) << c.kind;
        EXPECT_EQ(booking->received(), dec(c.received)) << c.kind;
        QStringList labels;
        // Each label is read back by the id that appendLedgerRow returned, so the list keeps the
        // order of writing without relying on the order of a query.
        for (const RowValues &ledgerRow : ledgerRowsOfSlip(slip, *booking, 7, 12, QStringLiteral("BPDB  Teller")))
            labels << row("SELECT NMSU FROM seto WHERE id = ?", {store.appendLedgerRow(ledgerRow)}).value(0).toString();
        EXPECT_EQ(labels, c.labels) << c.kind;
        EXPECT_EQ(sum("SELECT SUM(RPSET) FROM seto"), dec(c.received)) << c.kind;
        // Counts the rows that differ from what is expected, so 0 means that every row agrees.
        // JENSET may be NULL, and a comparison with NULL would leave the row uncounted, hence the
        // COALESCE. RPSSKP holds the slip's tax on the interest and penalty rows too, not just on
        // the tax row.
        EXPECT_EQ(count("SELECT COUNT(*) FROM seto WHERE COALESCE(JENSET, '') <> ? OR KEC <> 7 OR KEL <> 12 "
                        "OR KEP <> 2 OR NOSSP <> 'SSPD-77' OR THESSP <> 25 OR BLESSP <> 4 OR HRESSP <> 5 "
                        "OR KET <> 'BPDB  Teller' OR PAJAK <> 0 OR RPSSKP <> ?",
                        {QString::fromLatin1(c.jenset), dec(c.tax).toVariant()}),
                  0)
            << c.kind;
        // interest and penalty are booked on the accounts 4.6 and 4.7 of the tax kind
        EXPECT_EQ(count("SELECT COUNT(*) FROM seto WHERE NMSU LIKE 'BNG%' AND (PJK <> 4 OR AYT <> 6 OR JEN <> 3)"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM seto WHERE NMSU LIKE 'DND%' AND (PJK <> 4 OR AYT <> 7 OR JEN <> 3 "
                        "OR DDSKP <> RPSET)"),
                  0);
        const bool underpayment = QLatin1String(c.kind) == QLatin1String("SKPDKB");
        // An underpayment's penalty row repeats its amount in DDKB as well as in DDSKP; for the
        // other kinds DDKB must not equal it.
        EXPECT_EQ(count("SELECT COUNT(*) FROM seto WHERE NMSU LIKE 'DND%' AND DDKB = RPSET"), underpayment ? 1 : 0);
        // the kind letter is copied as it is: empty stays empty
        EXPECT_EQ(count("SELECT COUNT(*) FROM seto WHERE AYSU IS NOT NULL"), underpayment ? labels.size() : 0);
        // The sums and counts above read the whole table, so each case has to start with both
        // tables empty.
        runSql(recordDb(), "DELETE FROM seto");
        runSql(recordDb(), "DELETE FROM setbpd");
    }
}

// A write that comes too late returns false instead of throwing and leaves the first one's values
// in place. The caller has to check the result, as nothing else tells it that the payment or stamp
// was not written.
TEST_P(PaymentStoreTest, ConditionalWritesRefuseWhatAnotherWorkstationDidFirst)
{
    const qint64 slipId = store.appendSlip(slipOf("SKPD", "1000000", "0", "0"));
    EXPECT_TRUE(store.stampValidation(slipId, QStringLiteral("Teller Satu"), QDate(2025, 4, 5)));
    EXPECT_FALSE(store.stampValidation(slipId, QStringLiteral("Teller Dua"), QDate(2025, 4, 6)));
    EXPECT_EQ(row("SELECT KETBPD, TGBPD FROM setbpd WHERE id = ?", {slipId}).value(1).toString(), "250405");

    EXPECT_TRUE(store.writePaymentGroup("spthi", recordId, paymentOf("1000000"), UnpaidTest::PrincipalEmpty));
    // Only the payment number differs, so it shows in the record which of the two payments was
    // kept.
    PaymentGroup second = paymentOf("1000000");
    second.nossp = QStringLiteral("SSPD-99");
    EXPECT_FALSE(store.writePaymentGroup("spthi", recordId, second, UnpaidTest::PrincipalEmpty));
    EXPECT_EQ(row("SELECT NOSSP FROM spthi WHERE id = ?", {recordId}).value(0).toString(), "SSPD-77");
    // The version goes from 0 to 1 with the accepted payment; the refused one must not raise it
    // again.
    EXPECT_EQ(row("SELECT row_version FROM spthi WHERE id = ?", {recordId}).value(0).toInt(), 1)
        << "an entry window that loaded the record before cannot overwrite the payment";
}

// An SKPDKB is paid once a slip or ledger tax row of the record itself (its
// location and account) carries K and the SKPDKB: one of another location,
// of another tax of the period, or of its interest and penalty alone does
// not count. Its payment writes its own number only.
TEST_P(PaymentStoreTest, AnUnderpaymentIsPaidOnceASlipOrLedgerRowOfTheRecordItselfCarriesK)
{
    PaymentGroup underpayment = paymentOf("2000000");
    underpayment.noskb = QStringLiteral("KB-1");
    // Each of these three slips misses the record in one respect: location 5 instead of 2, AYT 1
    // instead of 3, and a tax of 0 with JENSET B. The payment that follows must still be accepted.
    store.appendSlip(slipOf("SKPDKB", "2000000", "0", "0", "0", 5));
    store.appendSlip(with(slipOf("SKPDKB", "2000000", "0", "0", "0", 2), "AYT", 1));
    store.appendSlip(with(slipOf("SKPDKB", "0", "7000", "5000", "0", 2), "JENSET", "B"));
    EXPECT_TRUE(store.writePaymentGroup("spthi", recordId, underpayment, UnpaidTest::NoUnderpaymentBooked));
    const QSqlRecord written = row("SELECT NOSKB, NOSSP, RPSSP, THSSP, TPSET FROM spthi WHERE id = ?", {recordId});
    EXPECT_EQ(written.value("NOSKB").toString(), "KB-1");
    for (const char *column : {"NOSSP", "RPSSP", "THSSP", "TPSET"})
        EXPECT_TRUE(written.value(column).isNull()) << column << " belongs to the record's own tax";

    // This row matches the record in taxpayer, period, location and account; the ledger keeps the
    // location in KEP where the record has KE.
    store.appendLedgerRow({{"NOPOK", 1001},
                           {"THP", 25},
                           {"BLP", 3},
                           {"KEP", 2},
                           {"AYSU", "K"},
                           {"NMSU", "SKPDKB"},
                           {"PEND", 4},
                           {"PAD", 1},
                           {"PJK", 1},
                           {"AYT", 3},
                           {"JEN", 1}});
    // A ledger row alone, without a matching slip, is enough to count as paid.
    EXPECT_FALSE(store.writePaymentGroup("spthi", recordId, underpayment, UnpaidTest::NoUnderpaymentBooked));

    // a K slip of the record's own location counts as well
    QSqlQuery april = runSql(recordDb(), "INSERT INTO spthi (NOPOK, THP, BLP, HRP, KE, PEND, PAD, PJK, AYT, JEN) "
                                         "VALUES (1001, 25, 4, 0, 2, 4, 1, 1, 3, 1) RETURNING id");
    // The April record is new and has no NOSKB and no ledger row, so the refusal below can come
    // only from the slip of month 4.
    ASSERT_TRUE(april.next());
    const qint64 aprilId = april.value(0).toLongLong();
    store.appendSlip(slipOf("SKPDKB", "2000000", "0", "0", "0", 2, 4));
    EXPECT_FALSE(store.writePaymentGroup("spthi", aprilId, underpayment, UnpaidTest::NoUnderpaymentBooked));
    EXPECT_EQ(count("SELECT COUNT(*) FROM spthi WHERE NOSKB IS NOT NULL"), 1);
}

// Column and table names become part of the SQL text and cannot be bound like values, so the store
// takes only names it knows. The refusals are exceptions, not a false result: an unknown column, a
// row without columns, a table that holds no payments and a payment without its first date.
TEST_P(PaymentStoreTest, OnlyKnownColumnsAndTablesAreWritten)
{
    EXPECT_THROW(store.appendSlip({{"NOPOK", 1001}, {"NOPOK) VALUES (1); --", 1}}), DbError);
    EXPECT_THROW(store.appendLedgerRow({}), DbError);
    EXPECT_THROW(store.writePaymentGroup("wpr", 1, paymentOf("1"), UnpaidTest::PrincipalEmpty), DbError);
    EXPECT_THROW(store.writePaymentGroup(
                     "spthi", recordId,
                     {QStringLiteral("X"), QDate(), QDate(2025, 4, 5), dec("1"), QStringLiteral("B"), {}, {}},
                     UnpaidTest::PrincipalEmpty),
                 DbError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM spthi WHERE NOSSP IS NOT NULL"), 0);

    // the lists name exactly the tables' columns
    const auto columnsOf = [](const char *table) {
        QSet<QString> names;
        // Read from the live schema, so a column added to a table but not to its list, or the
        // other way round, fails here.
        const QSqlRecord record = recordDb().record(QLatin1String(table));
        for (int i = 0; i < record.count(); ++i)
            names.insert(record.fieldName(i).toUpper());
        // The row's own id and version are not in the lists; the history tables carry the id of
        // the deleted row in a column of their own.
        names.remove("ID");
        names.remove("ROW_VERSION");
        return names;
    };
    EXPECT_EQ(columnsOf("setbpd"), upper(slipColumns()));
    EXPECT_EQ(columnsOf("seto"), upper(ledgerColumns()));
    EXPECT_EQ(columnsOf("historypenghapusansetoran"), upper(ledgerColumns() + QStringList{"SETO_ID"}));
    EXPECT_EQ(columnsOf("bankbkp"), upper(bankDepositColumns()));
    EXPECT_EQ(columnsOf("historypenghapusanbankbkp"), upper(bankDepositColumns() + QStringList{"BANKBKP_ID"}));
}

// Both rows share taxpayer, period and label, so only the id passed in can decide which one moves.
// The result is the number of rows moved, and an empty list moves none and returns 0.
TEST_P(PaymentStoreTest, ReplacedLedgerRowsMoveToTheHistoryUnchanged)
{
    const qint64 kept = store.appendLedgerRow({{"NOPOK", 2200000},
                                               {"THP", 25},
                                               {"BLP", 4},
                                               {"HRP", 5},
                                               {"KEP", 1},
                                               {"NMSU", "LAIN-2"},
                                               {"RPSET", dec("125000.00").toVariant()}});
    const qint64 replaced = store.appendLedgerRow({{"NOPOK", 2200000},
                                                   {"THP", 25},
                                                   {"BLP", 4},
                                                   {"HRP", 5},
                                                   {"KEP", 2},
                                                   {"NMSU", "LAIN-2"},
                                                   {"KDSU", "R"},
                                                   {"RPSET", dec("99000").toVariant()},
                                                   {"KET", "setoran PBB"}});
    EXPECT_EQ(store.moveLedgerRowsToHistory({replaced}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto WHERE id = ?", {kept}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM seto WHERE id = ?", {replaced}), 0);
    // The history row has its own id; SETO_ID is the way back to the ledger row it was copied
    // from.
    const QSqlRecord copy = row("SELECT * FROM historypenghapusansetoran WHERE SETO_ID = ?", {replaced});
    EXPECT_EQ(copy.value("KEP").toInt(), 2);
    EXPECT_EQ(copy.value("KDSU").toString(), "R");
    EXPECT_EQ(copy.value("KET").toString(), "setoran PBB");
    EXPECT_EQ(Decimal::fromVariant(copy.value("RPSET")), dec("99000"));
    EXPECT_EQ(store.moveLedgerRowsToHistory({}), 0);
}
