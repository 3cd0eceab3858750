/*
 * Tests the path of a counter payment against the database. A lookup finds the record and yields
 * an outcome, messages and amounts; entryOf() turns that into a PaymentEntry, and savePayment()
 * writes the record's payment columns, one slip in setbpd and an audit row. Between lookup and
 * save the record may change, so the save has to check again, which the test with a second
 * connection shows. The rest covers the penalty rules, the payment number and the header of the
 * printed slip, often comparing the counter's settings with those of the simulation.
 */
#include "db/dataset.h"
#include "db/transaction.h"
#include "payments/counter_payment.h"
#include "payments/payment_slip_print.h"
#include "payments_fixture.h"
#include "save_race.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shipped_prints.h"

namespace {

// The stamp expected in NMUK: "BKP" padded to eight characters, the operator, two spaces, then
// date and time run together without a separator, 12:05:25 followed by 09:30:00.
const QString kStamp = QStringLiteral("BKP     Operator Satu  12:05:2509:30:00");

// The two dates differ on purpose of the checks: 13 May ends up in the SSP columns of record and
// slip, 12 May in the slip's THSET, BLSET and HRSET. Equal dates would hide a mix-up of the two.
PaymentEntry entryOf(const PaymentLookup &found, PaymentKind kind, const QString &nossp = QStringLiteral("SSPD/77"))
{
    PaymentEntry e = paymentEntryOf(found, kind, nossp, QDate(2025, 5, 13), QDate(2025, 5, 12));
    e.nosstp = QStringLiteral("STP-1");
    return e;
}

} // namespace

// Adds nothing to the fixture but a suite name of its own, under which the tests are instantiated
// at the end.
class CounterPaymentTest : public PaymentsTest {};

// Each kind paid at the counter: the amounts shown, the payment group of the
// record and the slip columns, 2 months late for the assessment and 5 for
// the underpayment assessment.
TEST_P(CounterPaymentTest, EachKindWritesItsGroupSlipAndAuditRow)
{
    const struct {
        PaymentKind kind;
        // Written as text and turned into decimals by dec(). The first three add up to the total:
        // for the SKPDKB 7000 + 1250000 + 400000 = 1657000, where the 1250000 is itself DDKB
        // 1000000 plus DDRET 250000.
        const char *bunga, *denda, *principal, *total;
        // Holds just what is special to the kind; it is laid over the common columns below. An
        // empty value stands for a column expected to be null, which is not the same as 0.
        QVariantMap slip;
    } cases[] = {
        // clang-format off
        {PaymentKind::Sptpd, "20000", "0", "1000000", "1020000",
         {{"NMSU", "SPTPD"}, {"AYSU", {}}, {"KDTAG", {}}, {"DDKB", 0}, {"DDSTP", 0}, {"DDSKP", 0}, {"DDRET", {}},
          {"PAJAK", 1000000}, {"RPSET", 1000000}, {"RPSSKP", 1000000}}},
        {PaymentKind::Skpd, "20000", "40000", "1000000", "1060000",
         {{"NMSU", "SKPD"}, {"AYSU", {}}, {"DDKB", 0}, {"DDSKP", 40000}, {"DDRET", {}}, {"RPSET", 1000000}}},
        {PaymentKind::Stpd, "5000", "0", "1000000", "1005000",
         {{"NMSU", "STPD"}, {"AYSU", "T"}, {"KDTAG", "T"}, {"DDSKP", 0}, {"DDSTP", 0}, {"RPSET", 1000000}}},
        {PaymentKind::Skpdkb, "7000", "1250000", "400000", "1657000",
         {{"NMSU", "SKPDKB"}, {"AYSU", "K"}, {"KDTAG", "K"}, {"DDKB", 1000000}, {"DDRET", 250000},
          {"DDSKP", 1250000}, {"PAJAK", 400000}, {"RPSET", 400000}, {"RPSSKP", 400000}}},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(paymentKindWord(c.kind).toStdString());
        // Record and slip tables are emptied for each kind, so there is one row of each to look
        // at. The audit table is left alone, which is why it must hold four rows after the loop.
        runSql(recordDb(), "DELETE FROM sptht");
        runSql(recordDb(), "DELETE FROM setbpd");
        const qint64 id = addRecord();
        const PaymentLookup found = lookUp(c.kind);
        ASSERT_EQ(found.outcome, LookupOutcome::Open) << found.messages.join(" ").toStdString();
        EXPECT_TRUE(found.savable());
        EXPECT_EQ(found.accountName, "Hotel Bintang Lima");
        EXPECT_EQ(found.accountCode, "1.20.5.0.0.1.0.4.1.1.1.1.0");
        EXPECT_EQ(found.amounts.bunga, dec(c.bunga));
        EXPECT_EQ(found.amounts.denda, dec(c.denda));
        EXPECT_EQ(found.amounts.principal, dec(c.principal));
        EXPECT_EQ(found.amounts.total, dec(c.total));

        PaymentEntry entry = entryOf(found, c.kind);
        // Given with each kind, but it matters for the SKPDKB, whose payment is marked on the
        // record by this number while NOSSP stays null.
        entry.noskb = QStringLiteral("KB-1");
        ASSERT_EQ(savePayment(entry), SaveResult::Saved);
        if (c.kind == PaymentKind::Skpdkb) {
            // its own number only: the record's payment columns belong to its own tax
            expectStored(recordDb(), "sptht", id,
                         {{"NOSKB", "KB-1"},
                          {"NOSSP", {}},
                          {"RPSSP", {}},
                          {"TPSET", {}},
                          {"NOSSTP", {}},
                          {"THSSP", {}},
                          {"THESSP", {}},
                          {"row_version", 1}});
        } else {
            // RPSSP takes the principal alone, without bunga and denda: 1000000 for the SKPD
            // although 1060000 is due in total.
            expectStored(recordDb(), "sptht", id,
                         {{"NOSSP", "SSPD/77"},
                          {"RPSSP", c.principal},
                          {"TPSET", "B"},
                          {"NOSSTP", "STP-1"},
                          {"THSSP", 25},
                          {"BLSSP", 5},
                          {"HRSSP", 13},
                          {"THESSP", 25},
                          {"BLESSP", 5},
                          {"HRESSP", 13},
                          {"row_version", 1}});
        }
        ASSERT_EQ(count("setbpd"), 1);
        // The columns that come out the same whichever kind is paid. All three interest figures
        // are among them, BUSKP 20000, BUSTP 5000 and BUKB 7000, so a slip carries them even when
        // another kind was paid.
        QVariantMap slip{
            {"THP", 25},      {"BLP", 3},      {"HRP", 0},         {"KEP", 0},           {"PR", "P"},
            {"NOPOK", 1001},  {"GOL", 3},      {"AYT", 1},         {"JEN", 1},           {"ORG", 5},
            {"KEC", 2},       {"KEL", 4},      {"THSU", 25},       {"BLSU", 4},          {"HRSU", 1},
            {"THBSU", 25},    {"BLBSU", 4},    {"HRBSU", 10},      {"NOSU", 15},         {"TPSET", "B"},
            {"KDSET", 1},     {"KDBANK", 10},  {"THSET", 25},      {"BLSET", 5},         {"HRSET", 12},
            {"THESSP", 25},   {"BLESSP", 5},   {"HRESSP", 13},     {"NOSSP", "SSPD/77"}, {"THSTP", 25},
            {"BLSTP", 4},     {"HRSTP", 2},    {"RPSKP", 1000000}, {"RPSTP", 1005000},   {"RPKB", 10000000},
            {"BUSKP", 20000}, {"BUSTP", 5000}, {"BUKB", 7000},     {"BURET", 0},         {"NAIK", 0},
            {"RPSSTP", 0},    {"UK3", 0},      {"NMUK", kStamp},   {"DUP", 0},           {"BPD", {}}};
        // insert() replaces a value already under the key, so the kind's own expectation wins over
        // a common one.
        for (auto it = c.slip.begin(); it != c.slip.end(); ++it)
            slip.insert(it.key(), it.value());
        expectStored(recordDb(), "setbpd", scalar("SELECT id FROM setbpd"), slip);
    }
    const QStringList audit = auditRows();
    ASSERT_EQ(audit.size(), 4);
    // The number at the end is made of GOL 3, NOPOK 1001, KEC 2 and KEL 4, and KE is the sequence
    // KEP.
    EXPECT_EQ(audit.first(), "Entri data Penyetoran Hotel Bintang Lima TH:25 BL:3 HRP:0 KE:0 Berhasil, Nopok "
                             ":3.1001.2.4 | Operator Satu | Input Penyetoran");
}

// Every refusal of the lookup, and what stays payable.
TEST_P(CounterPaymentTest, LookupRefusesWhatMayNotBePaid)
{
    const QString kInvalidDue = QStringLiteral("Tanggal jatuh tempo tidak valid");
    const PaymentWindowSettings *counter = &counterPaymentSettings();
    const PaymentWindowSettings *simulation = &penaltySimulationSettings();
    const auto open = LookupOutcome::Open;
    // Each case gives the whole list of messages in order, so an extra message fails as much as a
    // missing one. The restaurant threshold is tested on both sides: 4999999 is held back, 5000000
    // is payable.
    const struct {
        const char *name;
        QString table;
        // Columns that differ from the fixture's standard record. For instance, NOANG 3 refuses
        // the payment together with NOKB 5 but not by itself.
        QVariantMap record; // no record when it holds "none"
        PaymentKind kind;
        const PaymentWindowSettings *settings;
        LookupOutcome outcome;
        QStringList messages;
        // Does not follow from the outcome: a restaurant below the threshold is Open, since its
        // record was found, but may not be saved. The simulation cases are not savable either,
        // even the one that is Open without a message.
        bool savable;
        const char *slipLetter; // a slip (or with a leading "L" a ledger row) already booked
    } cases[] = {
        // clang-format off
        {"restaurant below the threshold", "sptrm", {{"RPOMZ", 4999999}}, PaymentKind::Sptpd, counter, open,
         {payment_texts::restaurantBelowThreshold()}, false, ""},
        {"restaurant at the threshold", "sptrm", {{"RPOMZ", 5000000}}, PaymentKind::Sptpd, counter, open,
         {}, true, ""},
        {"restaurant assessment, counter", "sptrm", {{"RPOMZ", 0}}, PaymentKind::Skpd, counter, open,
         {}, true, ""},
        {"restaurant assessment, simulation", "sptrm", {{"RPOMZ", 0}}, PaymentKind::Skpd, simulation, open,
         {payment_texts::restaurantBelowThreshold()}, false, ""},
        {"restaurant record missing", "sptrm", {{"none", 1}}, PaymentKind::Sptpd, counter, LookupOutcome::NotFound,
         {payment_texts::restaurantBelowThreshold(), payment_texts::notFound()}, false, ""},
        {"not found", "sptht", {{"none", 1}}, PaymentKind::Sptpd, counter, LookupOutcome::NotFound,
         {payment_texts::notFound()}, false, ""},
        {"instalment", "sptht", {{"NOKB", 5}, {"NOANG", 3}}, PaymentKind::Skpdkb, counter, LookupOutcome::Refused,
         {payment_texts::underInstalment()}, false, ""},
        {"instalment, simulation", "sptht", {{"NOKB", 5}, {"NOANG", 3}}, PaymentKind::Skpdkb, simulation, open,
         {}, false, ""},
        {"instalment number without an SKPDKB", "sptht", {{"NOANG", 3}}, PaymentKind::Skpdkb, counter, open,
         {}, true, ""},
        {"return paid", "sptht", {{"NOSSP", "9"}, {"RPSSP", 1000000}}, PaymentKind::Sptpd, counter,
         LookupOutcome::AlreadyPaid, {payment_texts::alreadyPaid()}, false, ""},
        {"number without amount is unpaid", "sptht", {{"NOSSP", "9"}, {"RPSSP", 0}}, PaymentKind::Stpd, counter,
         open, {}, true, ""},
        {"assessment without number", "sptht", {{"NOSKP", {}}}, PaymentKind::Skpd, counter, LookupOutcome::Refused,
         {payment_texts::noAssessment()}, false, ""},
        {"assessment without due date", "sptht", {{"THBSKP", {}}, {"BLBSKP", {}}, {"HRBSKP", {}}},
         PaymentKind::Skpd, counter, open, {kInvalidDue}, false, ""},
        {"underpayment paid by a slip", "sptht", {}, PaymentKind::Skpdkb, counter, LookupOutcome::AlreadyPaid,
         {payment_texts::underpaymentAlreadyPaid()}, false, "K"},
        {"underpayment paid by a ledger row", "sptht", {}, PaymentKind::Skpdkb, counter, LookupOutcome::AlreadyPaid,
         {payment_texts::underpaymentAlreadyPaid()}, false, "LK"},
        {"ledger row, simulation", "sptht", {}, PaymentKind::Skpdkb, simulation, LookupOutcome::AlreadyPaid,
         {payment_texts::underpaymentAlreadyPaid()}, false, "LK"},
        {"underpayment of a paid return", "sptht", {{"NOSSP", "9"}, {"RPSSP", 1000000}}, PaymentKind::Skpdkb,
         counter, open, {}, true, "T"},
        // nothing is owed, which is no fault of the record's dates
        {"record without an SKPDKB", "sptht",
         {{"NOKB", {}}, {"RPKB", {}}, {"PAJAKP", {}}, {"THBKB", {}}, {"BLBKB", {}}, {"HRBKB", {}}},
         PaymentKind::Skpdkb, counter, LookupOutcome::Refused, {payment_texts::nothingToPay()}, false, ""},
        {"no kind chosen", "sptht", {}, PaymentKind::None, counter, open,
         {payment_texts::noKindChosen()}, false, ""},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All four tables are emptied, so a slip or ledger row booked for one case cannot make the
        // next one look paid.
        for (const char *table : {"sptht", "sptrm", "setbpd", "seto"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(table));
        if (!c.record.contains("none"))
            addRecord(c.record, c.table);
        // The last letter goes into AYSU, and a leading "L" sends the row to seto instead of
        // setbpd. "K" and "LK" both mark the underpayment as paid; "T" belongs to another kind and
        // must leave it payable.
        const QString letter = QString::fromLatin1(c.slipLetter);
        if (!letter.isEmpty())
            runSql(recordDb(),
                   QStringLiteral("INSERT INTO %1 (NOPOK, THP, BLP, HRP, KEP, PEND, PAD, PJK, AYT, JEN, AYSU, PAJAK, "
                                  "BUKB, DDKB, DDRET) "
                                  "VALUES (1001, 25, 3, 0, 0, 4, 1, 1, 1, 1, ?, 400000, 7000, 1000000, 250000)")
                       .arg(QLatin1String(letter.startsWith('L') ? "seto" : "setbpd")),
                   {letter.right(1)});
        // The key is built for the table the case names, so restaurant cases search sptrm and the
        // others sptht.
        const PaymentLookup found = lookUp(c.kind, *c.settings, hotelKey(c.table));
        EXPECT_EQ(found.outcome, c.outcome);
        EXPECT_EQ(found.messages, c.messages);
        EXPECT_EQ(found.savable(), c.savable);
    }
}

// What a record already paid shows: the underpayment from its slip, the
// assessment counted to its stored payment date.
TEST_P(CounterPaymentTest, PaidRecordsShowWhatWasPaid)
{
    // The record counts as paid for its own tax through NOSSP and RPSSP, with 1 June 2025 as
    // payment date. That says nothing about the underpayment, which needs the slip with AYSU 'K'
    // below.
    addRecord({{"NOSSP", "9"}, {"RPSSP", 1000000}, {"THSSP", 25}, {"BLSSP", 6}, {"HRSSP", 1}});
    runSql(recordDb(), "INSERT INTO setbpd (NOPOK, THP, BLP, HRP, KEP, PEND, PAD, PJK, AYT, JEN, AYSU, PAJAK, BUKB, "
                       "DDKB, DDRET) VALUES (1001, 25, 3, 0, 0, 4, 1, 1, 1, 1, 'K', 400000, 7000, 1000000, 250000)");
    // For the same SKPDKB slip the counter shows DDKB and DDRET together, 1250000, while the
    // simulation shows DDKB alone, 1000000. The totals differ by exactly that 250000.
    const struct {
        PaymentKind kind;
        const PaymentWindowSettings *settings;
        const char *denda, *total;
    } cases[] = {
        {PaymentKind::Skpdkb, &counterPaymentSettings(), "1250000", "1657000"},
        {PaymentKind::Skpdkb, &penaltySimulationSettings(), "1000000", "1407000"},
        // 10 April to 1 June: two months
        {PaymentKind::Skpd, &counterPaymentSettings(), "40000", "1060000"},
        {PaymentKind::Sptpd, &counterPaymentSettings(), "0", "1020000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(paymentKindWord(c.kind).toStdString());
        const PaymentLookup found = lookUp(c.kind, *c.settings);
        EXPECT_EQ(found.outcome, LookupOutcome::AlreadyPaid);
        EXPECT_EQ(found.amounts.denda, dec(c.denda));
        EXPECT_EQ(found.amounts.total, dec(c.total));
    }
}

// The counter caps at 24 months and rounds half up; the simulation counts on
// and shows the exact amount, and charges a return once a date is picked.
TEST_P(CounterPaymentTest, PenaltyRulesOfCounterAndSimulation)
{
    // The figures are chosen to show rounding: 2 percent of 1250025 is 25000.5 a month, counted
    // from the due date of 10 November 2022.
    addRecord({{"PAJAK", 1250025}, {"THBSKP", 22}, {"BLBSKP", 11}, {"HRBSKP", 10}});
    const QSqlRecord record = row("SELECT * FROM sptht");
    // Works on the record read once above, so nothing but settings, kind, day and the recompute
    // flag varies between the checks.
    const auto denda = [&](const PaymentWindowSettings &s, PaymentKind kind, const QDate &day, bool recompute) {
        return paymentAmounts(s.penalty, kind, record, penalty::atMidnight(day), recompute).denda;
    };
    // Thirty months after the due date. The counter stops at 24, so 24 x 25000.5 = 600012; the
    // simulation counts all 30 and gives 750015.
    const QDate thirtyMonths(2025, 5, 10);
    EXPECT_EQ(denda(counterPaymentSettings(), PaymentKind::Skpd, thirtyMonths, true), dec("600012"));
    EXPECT_EQ(denda(penaltySimulationSettings(), PaymentKind::Skpd, thirtyMonths, true), dec("750015"));
    EXPECT_EQ(denda(counterPaymentSettings(), PaymentKind::Skpd, QDate(2022, 12, 10), true), dec("25001"));
    EXPECT_EQ(denda(penaltySimulationSettings(), PaymentKind::Skpd, QDate(2022, 12, 10), true), dec("25000.5"));
    // On the due date itself no month has begun, so nothing is charged.
    EXPECT_EQ(denda(counterPaymentSettings(), PaymentKind::Skpd, QDate(2022, 11, 10), true), dec("0"));
    EXPECT_EQ(denda(counterPaymentSettings(), PaymentKind::Sptpd, QDate(2022, 12, 10), true), dec("0"));
    // Same day and settings as the next check; the recompute flag alone decides whether a return
    // is charged.
    EXPECT_EQ(denda(penaltySimulationSettings(), PaymentKind::Sptpd, QDate(2022, 12, 10), false), dec("0"));
    EXPECT_EQ(denda(penaltySimulationSettings(), PaymentKind::Sptpd, QDate(2022, 12, 10), true), dec("25000.5"));
}

// Another workstation pays the record between this counter's lookup and its
// save: the save is refused and only the other slip exists.
TEST_P(CounterPaymentTest, SecondCounterPayingTheSameRecordIsRefused)
{
    for (const PaymentKind kind : {PaymentKind::Sptpd, PaymentKind::Skpdkb}) {
        SCOPED_TRACE(paymentKindWord(kind).toStdString());
        runSql(recordDb(), "DELETE FROM sptht");
        runSql(recordDb(), "DELETE FROM setbpd");
        const qint64 id = addRecord();
        const PaymentLookup found = lookUp(kind);
        ASSERT_TRUE(found.savable());

        // A second connection to the same database. With a single connection both payments would
        // share one transaction state and the conflict would not be a real one.
        SecondWorkstation other(*database);
        ASSERT_EQ(other.error(), "");
        {
            Transaction tx(other.db());
            PaymentStore store(other.db());
            const PaymentGroup group{"OTHER-1", QDate(2025, 5, 12), QDate(2025, 5, 12), found.amounts.principal, "B",
                                     {},        "OTHER-1"};
            // The condition that the record is still unpaid depends on the kind: an SKPDKB asks
            // whether an underpayment has been booked, the others whether the principal is empty.
            // The write reports failure if the condition does not hold.
            ASSERT_TRUE(store.writePaymentGroup("sptht", id, group,
                                                kind == PaymentKind::Skpdkb ? UnpaidTest::NoUnderpaymentBooked
                                                                            : UnpaidTest::PrincipalEmpty));
            const QSqlRecord paid = row("SELECT * FROM sptht"); // the first connection's view is enough here
            store.appendSlip(counterSlip(paid, {}, kind, found.amounts, QDate(2025, 5, 12), QDate(2025, 5, 12),
                                         "BKP     Operator Dua"));
            // Must come before the save below, which runs on the first connection and can see the
            // other payment only once it is committed.
            tx.commit();
        }
        // found still says the record is open, since it was read before the other payment. The
        // save therefore has to test the record itself and may not rely on the lookup.
        EXPECT_EQ(savePayment(entryOf(found, kind)), SaveResult::PaidMeanwhile);
        EXPECT_EQ(count("setbpd"), 1);
        // an SKPDKB keeps its number in NOSKB, never in the record's own NOSSP
        EXPECT_EQ(
            scalar(kind == PaymentKind::Skpdkb ? "SELECT NOSKB FROM sptht" : "SELECT NOSSP FROM sptht").toString(),
            "OTHER-1");
        // The refused save leaves no audit row. The table is not emptied between the two kinds, so
        // this holds for both rounds together.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblhistoriproses").toInt(), 0);
    }
}

// The payment number is checked before anything is written.
TEST_P(CounterPaymentTest, PaymentNumberFormatAndReuse)
{
    // Letters, digits, slash and hyphen pass; a space, a semicolon and an empty number do not. The
    // last two entries mark the length limit: 50 characters pass, 51 are refused.
    const std::pair<const char *, bool> numbers[] = {
        {"SSPD/2025-001", true},
        {"123", true},
        {"", false},
        {"12 3", false},
        {"1;DROP", false},
        {"12345678901234567890123456789012345678901234567890", true},
        {"123456789012345678901234567890123456789012345678901", false},
    };
    for (const auto &[number, ok] : numbers)
        EXPECT_EQ(paymentNumberError(QString::fromLatin1(number)).isEmpty(), ok) << number;

    // The last argument of paymentNumberUsed() is the record being paid, which is left out of the
    // search. Asked for the second record the number is taken; asked for the first it is that
    // record's own, so saving it again is allowed.
    const qint64 first = addRecord({{"NOSSP", "SSPD-5"}, {"RPSSP", 1}});
    const qint64 second = addRecord({{"BLP", 4}});
    EXPECT_TRUE(paymentNumberUsed("sptht", 25, "SSPD-5", second));
    EXPECT_FALSE(paymentNumberUsed("sptht", 25, "SSPD-5", first)) << "its own number";
    EXPECT_FALSE(paymentNumberUsed("sptht", 24, "SSPD-5", second)) << "another year";
    EXPECT_FALSE(paymentNumberUsed("sptrm", 25, "SSPD-5", second)) << "another table";
}

// The print's header: amounts rounded half up as plain digits, the kind, and
// the words of the total; BPHTB records print with their own template.
TEST_P(CounterPaymentTest, SlipPrintHeaderAndWords)
{
    // The amounts are passed in, not read from the record, so values with a half can be used to
    // show the rounding.
    const qint64 id = addRecord();
    PaymentAmounts amounts;
    amounts.bunga = dec("20000");
    amounts.denda = dec("25000.5");
    amounts.principal = dec("1250025");
    amounts.total = dec("1295025.5");
    EXPECT_EQ(prepareSlipPrint("sptht", id, "Hotel Bintang Lima", amounts, "SKPD"), kSlipTemplate);
    const QAbstractItemModel *header = mainReports().ZQvreport();
    QStringList fields;
    // Name and value are joined in column order, so the comparison also fixes which fields the
    // header has and in what order.
    for (int c = 0; c < header->columnCount(); ++c)
        fields << header->headerData(c, Qt::Horizontal).toString() + "=" + header->index(0, c).data().toString();
    EXPECT_EQ(fields, QStringList({"TGLSKP=zevo", "NMREK=Hotel Bintang Lima", "BUNGA=20000", "DENDA=25001",
                                   "TOTPJK=1295026", "berdasar=SKPD"}));
    // The words are made from the rounded total 1295026, the same figure as TOTPJK, and begin with
    // a space.
    EXPECT_EQ(mainReports().ZQvreport2()->index(0, 0).data().toString(),
              " Satu Juta Dua ratus Sembilan puluh Lima Ribu Dua puluh Enam");
    EXPECT_EQ(mainReports().ZQreport->field("BNAMA").toString(), "HOTEL NOMOR 1001");
    // the slip writes its amounts as money
    loginState().NamaTemplate = kSlipTemplate;
    expectPrinted(shippedPrintTexts(), {"20.000", "25.001", "1.295.026"});

    const qint64 bphtb = addRecord({{"AYT", 11}}, "spttb");
    EXPECT_EQ(prepareSlipPrint("spttb", bphtb, "BPHTB", amounts, "SPTPD"), kBphtbSlipTemplate);

    // a transfer's slip also prints its month and the time of the print
    const TransferStamp stamp{QStringLiteral("03"), QDateTime(QDate(2025, 5, 12), QTime(14, 7))};
    // With a stamp the same record prints on the transfer template, and the header gains BULAN and
    // Datetimecetak; the amounts are rounded as before.
    EXPECT_EQ(prepareSlipPrint("sptht", id, "Hotel Bintang Lima", amounts, "SKPD", stamp), kTransferSlipTemplate);
    // Asked for again instead of using the earlier pointer, since the header has been prepared
    // anew in the meantime.
    const QAbstractItemModel *transferHeader = mainReports().ZQvreport();
    fields.clear();
    for (int c = 0; c < transferHeader->columnCount(); ++c)
        fields << transferHeader->headerData(c, Qt::Horizontal).toString() + "="
                      + transferHeader->index(0, c).data().toString();
    EXPECT_EQ(fields, QStringList({"TGLSKP=zevo", "NMREK=Hotel Bintang Lima", "BULAN=03", "BUNGA=20000", "DENDA=25001",
                                   "TOTPJK=1295026", "Datetimecetak=12/05/25 14:07", "berdasar=SKPD"}));
}

// Tests written with TEST_P run only through an instantiation, so without this line none of the
// tests above would be executed.
INSTANTIATE_ON_ENGINES(CounterPaymentTest);
