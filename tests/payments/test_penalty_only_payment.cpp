#include "db/connection.h"
#include "payments/penalty_only_payment.h"
#include "payments/slip_validation.h"
#include "payments_fixture.h"
#include "save_race.h"
#include "second_process.h"

#include "db/server_clock.h"

namespace {

// The hotel record with a return due on 15 April 2025, its tax paid on
// 20 April (except where `extra` says otherwise) and a stated BUNGARP.
const QVariantMap kPaidReturn{{"THBSPT", 25},     {"BLBSPT", 4},       {"HRBSPT", 15}, {"BUNGARP", 3000},
                              {"RPSSP", 1000000}, {"NOSSP", "SSPD/1"}, {"THSSP", 25},  {"BLSSP", 4},
                              {"HRSSP", 20},      {"THESSP", 25},      {"BLESSP", 4},  {"HRESSP", 20}};

QVariantMap paidReturnWith(const QVariantMap &extra)
{
    QVariantMap values = kPaidReturn;
    for (auto it = extra.begin(); it != extra.end(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

Decimal sumOf(const QString &sql)
{
    QSqlQuery q = runSql(recordDb(), sql);
    return q.next() ? Decimal::fromVariant(q.value(0)).value_or(Decimal(-1)) : Decimal(-1);
}

// The second workstation's penalty-only counter on the hotel record of March
// 2025: the lookup keeps what it found, the save saves it.
PaymentEntry lookedUpPenalty;

const bool penaltyWorkRegistered = registerProcessWork(
                                       "look up penalty",
                                       [](const QStringList &) {
                                           server_clock::pin(QDateTime(QDate(2025, 5, 12), QTime(9, 30)));
                                           const PaymentLookup found = lookUpPenaltyOnly(
                                               penaltyOnlyCounterSettings(), PenaltyOnlyBy::Counter,
                                               {"sptht", 1001, 25, 3, {}}, PaymentKind::Sptpd, WaktuServer(),
                                               QDate(2025, 4, 16),
                                               [](const QList<RecordLocation> &) { return std::nullopt; });
                                           if (!found.savable())
                                               return QStringLiteral("refused: ") + found.messages.join(' ');
                                           lookedUpPenalty = paymentEntryOf(found, PaymentKind::Sptpd, "DND/1",
                                                                            QDate(2025, 5, 12), QDate(2025, 5, 12));
                                           return found.amounts.total.toString();
                                       })
                                   && registerProcessWork("save penalty", [](const QStringList &) {
                                          switch (savePenaltyOnly(PenaltyOnlyBy::Counter, lookedUpPenalty)) {
                                          case PenaltyOnlyResult::Saved: return QStringLiteral("saved");
                                          case PenaltyOnlyResult::PaidBefore:
                                          case PenaltyOnlyResult::TakenWithTax: return QStringLiteral("refused");
                                          default: return QStringLiteral("not saved");
                                          }
                                      });

} // namespace

class PenaltyOnlyPaymentTest : public PaymentsTest {
protected:
    static const PaymentWindowSettings &settingsOf(PenaltyOnlyBy by)
    {
        return by == PenaltyOnlyBy::Counter ? penaltyOnlyCounterSettings() : penaltyOnlyTransferSettings();
    }

    static PaymentLookup lookUpPenalty(PenaltyOnlyBy by, PaymentKind kind, const QDate &entryDate)
    {
        return lookUpPenaltyOnly(settingsOf(by), by, hotelKey(), kind, WaktuServer(), entryDate,
                                 [](const QList<RecordLocation> &) {
                                     ADD_FAILURE() << "one location expected";
                                     return std::nullopt;
                                 });
    }

    static PaymentEntry entryOf(const PaymentLookup &found, PaymentKind kind, const QString &nossp = "DND/1")
    {
        return paymentEntryOf(found, kind, nossp, QDate(2025, 5, 12), QDate(2025, 5, 12));
    }

    static void clearPayments()
    {
        for (const char *table : {"sptht", "seto", "setbpd", "tblhistoriproses"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
};

// The amounts of each kind at the counter and by transfer, at the lookup
// (server time 12 May 2025 09:30) and at a recount with a picked date. The
// assessment fell due on 10 April, the underpayment on 10 January, the
// return on 15 April.
TEST_P(PenaltyOnlyPaymentTest, AmountsOfEachKindAtTheLookupAndTheRecount)
{
    using By = PenaltyOnlyBy;
    using K = PaymentKind;
    const struct {
        By by;
        K kind;
        QDate entry;
        std::optional<QDate> picked;
        QVariantMap extra;
        const char *bunga, *denda;
        int months;
    } cases[] = {
        // a return counts to the entry date: the due day none, the day after one
        {By::Counter, K::Sptpd, QDate(2025, 4, 15), {}, {}, "20000", "0", 0},
        {By::Counter, K::Sptpd, QDate(2025, 4, 16), {}, {}, "40000", "0", 1},
        {By::Counter, K::Sptpd, QDate(2025, 4, 16), {}, {{"PAJAK", 1000025}}, "40001", "0", 1},
        // the counter's recount charges the months alone
        {By::Counter, K::Sptpd, QDate(2025, 4, 16), QDate(2025, 5, 16), {}, "40000", "0", 2},
        // the server time at the lookup: 10 April and 10 May lie before it
        {By::Counter, K::Skpd, QDate(2025, 4, 16), {}, {}, "20000", "40000", 0},
        {By::Counter, K::Skpd, QDate(2025, 4, 16), QDate(2025, 4, 10), {}, "20000", "0", 0},
        {By::Counter, K::Skpd, QDate(2025, 4, 16), {}, {{"THBSKP", 22}, {"BLBSKP", 11}}, "20000", "480000", 0},
        {By::Counter, K::Stpd, QDate(2025, 4, 16), {}, {}, "5000", "0", 0},
        // five months of 2 % of RPKB, with BUNGARP, without the increase NAKB
        {By::Counter, K::Skpdkb, QDate(2025, 4, 16), {}, {}, "7000", "1003000", 0},
        // the transfer's lookup charges an assessment as a return, an
        // underpayment nothing beyond its interest
        {By::Transfer, K::Skpd, QDate(2025, 4, 16), {}, {}, "40000", "0", 1},
        {By::Transfer, K::Skpdkb, QDate(2025, 4, 16), {}, {}, "7000", "0", 0},
        {By::Transfer, K::Sptpd, QDate(2025, 5, 16), QDate(2025, 4, 16), {}, "40000", "0", 1},
        {By::Transfer, K::Skpd, QDate(2025, 4, 16), QDate(2025, 5, 11), {}, "20000", "40000", 0},
        {By::Transfer, K::Skpdkb, QDate(2025, 4, 16), QDate(2025, 2, 11), {}, "7000", "403000", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4")
                         .arg(c.by == By::Counter ? "counter" : "transfer", paymentKindWord(c.kind),
                              c.entry.toString(Qt::ISODate), c.picked ? c.picked->toString(Qt::ISODate) : "-")
                         .toStdString());
        clearPayments();
        const qint64 id = addRecord(paidReturnWith(c.extra));
        const QSqlRecord record = firstRecordRow("SELECT * FROM sptht WHERE id = ?", {id});
        const PenaltyOnlyAmounts a = penaltyOnlyAmounts(c.by, c.kind, record, WaktuServer(), c.entry, c.picked);
        EXPECT_EQ(a.amounts.bunga, dec(c.bunga));
        EXPECT_EQ(a.amounts.denda, dec(c.denda));
        EXPECT_EQ(a.amounts.total, dec(c.bunga) + dec(c.denda)) << "the total never contains the tax";
        if (c.kind == K::Sptpd) {
            EXPECT_EQ(a.months, c.months);
        }
    }
}

// The counter writes one slip per kind and leaves the record alone; the
// bank's penalty-only validation then books exactly what the slip took, and
// a second penalty-only payment of the record and kind is refused.
TEST_P(PenaltyOnlyPaymentTest, CounterSlipReachesTheLedgerOnceAndLeavesTheRecordAlone)
{
    const struct {
        PaymentKind kind;
        const char *total;
        QStringList booked; // NMSU of the ledger rows after the validation
        QString again;      // the refusal of a second lookup
    } cases[] = {
        {PaymentKind::Sptpd, "40000", {"BNG SKP"}, payment_texts::penaltyAlreadyPaid()},
        {PaymentKind::Skpd, "60000", {"BNG SKP", "DND SKP"}, payment_texts::penaltyAlreadyPaid()},
        {PaymentKind::Stpd, "5000", {"BNG STP"}, payment_texts::penaltyAlreadyPaid()},
        // the SKPDKB itself stays unpaid: only its interest and penalty were taken
        {PaymentKind::Skpdkb, "1010000", {"BNG SKB", "DND SKB"}, payment_texts::penaltyAlreadyPaid()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(paymentKindWord(c.kind).toStdString());
        clearPayments();
        const qint64 id = addRecord(kPaidReturn);
        const PaymentLookup found = lookUpPenalty(PenaltyOnlyBy::Counter, c.kind, QDate(2025, 4, 16));
        ASSERT_EQ(found.outcome, LookupOutcome::Open) << found.messages.join(" ").toStdString();
        ASSERT_TRUE(found.savable());
        EXPECT_EQ(found.amounts.total, dec(c.total));

        const PaymentEntry entry = entryOf(found, c.kind);
        ASSERT_EQ(savePenaltyOnly(PenaltyOnlyBy::Counter, entry), PenaltyOnlyResult::Saved);
        ASSERT_EQ(count("setbpd"), 1);
        EXPECT_EQ(sumOf("SELECT RPSET FROM setbpd"), dec(c.total));
        EXPECT_EQ(sumOf("SELECT RPSKP FROM setbpd"), dec("0"));
        EXPECT_EQ(sumOf("SELECT PAJAK FROM setbpd"), found.amounts.principal);
        EXPECT_EQ(scalar("SELECT NOSSP FROM setbpd").toString(), "DND/1");
        EXPECT_EQ(scalar("SELECT JENSET FROM setbpd").toString(), "B");
        expectStored(recordDb(), "sptht", id,
                     {{"NOSSP", "SSPD/1"}, {"RPSSP", 1000000}, {"HRSSP", 20}, {"HRESSP", 20}, {"NOSSTP", {}}});
        ASSERT_EQ(auditRows().size(), 1);
        EXPECT_TRUE(auditRows().first().endsWith("| Operator Satu | Input Penyetoran"));

        const qint64 slipId = scalar("SELECT id FROM setbpd").toLongLong();
        ASSERT_TRUE(validateSlip(recordDb(), slipId, SlipValidation::PenaltyOnly, "Teller", WaktuServer()));
        QStringList booked;
        QSqlQuery q = runSql(recordDb(), "SELECT NMSU FROM seto ORDER BY id");
        while (q.next())
            booked << q.value(0).toString();
        EXPECT_EQ(booked, c.booked);
        EXPECT_EQ(sumOf("SELECT SUM(RPSET) FROM seto"), dec(c.total)) << "the ledger holds what was received";

        const PaymentLookup again = lookUpPenalty(PenaltyOnlyBy::Counter, c.kind, QDate(2025, 4, 16));
        EXPECT_EQ(again.outcome, LookupOutcome::AlreadyPaid);
        EXPECT_EQ(again.messages, QStringList{c.again});
        EXPECT_FALSE(again.savable());
        EXPECT_EQ(savePenaltyOnly(PenaltyOnlyBy::Counter, entry), PenaltyOnlyResult::PaidBefore);
        EXPECT_EQ(count("setbpd"), 1);
    }
}

// A transfer books its interest and penalty rows, marked JENSET "B" without
// a tax part; the record's payment dates and numbers stay those of its tax.
// A second transfer, or a counter payment after it, is refused.
TEST_P(PenaltyOnlyPaymentTest, TransferBooksItsOwnRowsOnceAndKeepsTheTaxPaymentsDates)
{
    const struct {
        PaymentKind kind;
        std::optional<QDate> picked;
        QStringList labels;
        const char *total;
    } cases[] = {
        {PaymentKind::Sptpd, {}, {"BNG SKP"}, "40000"},
        {PaymentKind::Skpd, QDate(2025, 5, 11), {"BNG SKP", "DND SKP"}, "60000"},
        {PaymentKind::Stpd, {}, {"BNG STP"}, "5000"},
        {PaymentKind::Skpdkb, QDate(2025, 2, 11), {"BNG KB", "DND KB"}, "410000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(paymentKindWord(c.kind).toStdString());
        clearPayments();
        const qint64 id = addRecord(kPaidReturn);
        PaymentLookup found = lookUpPenalty(PenaltyOnlyBy::Transfer, c.kind, QDate(2025, 4, 16));
        ASSERT_EQ(found.outcome, LookupOutcome::Open) << found.messages.join(" ").toStdString();
        if (c.picked)
            found.amounts = penaltyOnlyAmounts(PenaltyOnlyBy::Transfer, c.kind, found.record, WaktuServer(),
                                               QDate(2025, 4, 16), c.picked)
                                .amounts;
        ASSERT_EQ(savePenaltyOnly(PenaltyOnlyBy::Transfer, entryOf(found, c.kind, QString())),
                  PenaltyOnlyResult::Saved);
        QStringList labels;
        QSqlQuery q = runSql(recordDb(), "SELECT NMSU, JENSET, LUNAS, PAJAK, PJK, AYT, HRSET FROM seto ORDER BY id");
        while (q.next()) {
            labels << q.value(0).toString();
            EXPECT_EQ(q.value(1).toString(), "B");
            EXPECT_EQ(q.value(2).toString(), "L");
            EXPECT_EQ(Decimal::fromVariant(q.value(3)), dec("0"));
            EXPECT_EQ(q.value(4).toInt(), 4);
            EXPECT_EQ(q.value(6).toInt(), 12) << "the transfer's own date";
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(sumOf("SELECT SUM(RPSET) FROM seto"), dec(c.total));
        EXPECT_EQ(scalar("SELECT NMUK FROM seto ORDER BY id").toString(), "BKP     Operator Satu  12:05:2509:30:00");
        EXPECT_EQ(count("setbpd"), 0);
        expectStored(recordDb(), "sptht", id, {{"NOSSP", "SSPD/1"}, {"RPSSP", 1000000}, {"HRSSP", 20}, {"HRESSP", 20}});
        EXPECT_TRUE(auditRows().first().endsWith("| Input Penyetoran Transfer"));

        const PaymentLookup again = lookUpPenalty(PenaltyOnlyBy::Transfer, c.kind, QDate(2025, 4, 16));
        EXPECT_EQ(again.messages, QStringList{payment_texts::penaltyAlreadyPaid()});
        EXPECT_FALSE(again.savable());
        EXPECT_EQ(savePenaltyOnly(PenaltyOnlyBy::Transfer, entryOf(found, c.kind)), PenaltyOnlyResult::PaidBefore);
        EXPECT_EQ(savePenaltyOnly(PenaltyOnlyBy::Counter, entryOf(found, c.kind)), PenaltyOnlyResult::PaidBefore);
        EXPECT_EQ(sumOf("SELECT SUM(RPSET) FROM seto"), dec(c.total));
    }
}

// What stops a lookup before the record opens, or leaves nothing to save.
TEST_P(PenaltyOnlyPaymentTest, RefusalsLeaveNothingToSave)
{
    const struct {
        const char *name;
        PenaltyOnlyBy by;
        PaymentKind kind;
        QVariantMap extra;
        LookupOutcome outcome;
        QString message;
    } cases[] = {
        {"no kind",
         PenaltyOnlyBy::Counter,
         PaymentKind::None,
         {},
         LookupOutcome::Refused,
         payment_texts::noKindChosen()},
        {"no due date",
         PenaltyOnlyBy::Counter,
         PaymentKind::Sptpd,
         {{"HRBSPT", QVariant()}},
         LookupOutcome::Refused,
         QString::fromUtf8(penalty::InvalidDueDate().what())},
        {"no assessment",
         PenaltyOnlyBy::Counter,
         PaymentKind::Skpd,
         {{"NOSKP", QVariant()}},
         LookupOutcome::Refused,
         payment_texts::noAssessment()},
        {"tax not paid",
         PenaltyOnlyBy::Transfer,
         PaymentKind::Stpd,
         {{"RPSSP", QVariant()}},
         LookupOutcome::AlreadyPaid,
         payment_texts::taxNotPaidYet()},
        {"paid on time without interest",
         PenaltyOnlyBy::Transfer,
         PaymentKind::Sptpd,
         {{"BUSPT", 0}},
         LookupOutcome::Open,
         payment_texts::noPenaltyToPay()},
        {"restaurant below the threshold",
         PenaltyOnlyBy::Counter,
         PaymentKind::Skpd,
         {{"RPOMZ", 4999999}},
         LookupOutcome::Open,
         payment_texts::restaurantBelowThreshold()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clearPayments();
        runSql(recordDb(), "DELETE FROM sptrm");
        const bool restaurant = c.extra.contains("RPOMZ");
        addRecord(paidReturnWith(c.extra), restaurant ? "sptrm" : "sptht");
        const PaymentLookup found = lookUpPenaltyOnly(settingsOf(c.by), c.by, hotelKey(restaurant ? "sptrm" : "sptht"),
                                                      c.kind, WaktuServer(), QDate(2025, 4, 15),
                                                      [](const QList<RecordLocation> &) { return std::nullopt; });
        EXPECT_EQ(found.outcome, c.outcome);
        EXPECT_TRUE(found.messages.contains(c.message)) << found.messages.join(" | ").toStdString();
        EXPECT_FALSE(found.savable() && found.amounts.total > Decimal());
        if (c.outcome == LookupOutcome::Open && !restaurant) {
            PaymentEntry entry = entryOf(found, c.kind);
            EXPECT_EQ(savePenaltyOnly(c.by, entry), PenaltyOnlyResult::NothingToPay);
        }
    }
    // an underpayment's penalty is taken by transfer before its tax is
    clearPayments();
    addRecord(paidReturnWith({{"RPSSP", QVariant()}}));
    EXPECT_EQ(lookUpPenalty(PenaltyOnlyBy::Transfer, PaymentKind::Skpdkb, QDate(2025, 4, 15)).outcome,
              LookupOutcome::Open);
    EXPECT_EQ(count("setbpd") + count("seto"), 0);
}

// Interest and penalty are taken once: after the payment of the tax with its
// interest (at the counter, or booked by a transfer) a penalty-only payment
// of the same kind is refused, at the lookup and at the save.
TEST_P(PenaltyOnlyPaymentTest, InterestTakenWithTheTaxIsNotTakenAgain)
{
    // on the interest (4.6) and penalty (4.7) accounts of the hotel kind
    const RowValues transferRows[] = {
        {{"NMSU", "BNG SKP"}, {"RPSET", 20000}, {"AYT", 6}},
        {{"NMSU", "BNG STP"}, {"RPSET", 5000}, {"AYT", 6}},
        {{"NMSU", "DND KB"}, {"RPSET", 1003000}, {"AYT", 7}},
    };
    const struct {
        PaymentKind kind;
        std::optional<RowValues> booked; // else the counter's slip of the kind
    } cases[] = {
        {PaymentKind::Sptpd, {}},
        {PaymentKind::Stpd, {}},
        {PaymentKind::Sptpd, transferRows[0]},
        {PaymentKind::Skpd, transferRows[0]},
        {PaymentKind::Stpd, transferRows[1]},
        {PaymentKind::Skpdkb, transferRows[2]},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2").arg(paymentKindWord(c.kind), c.booked ? "transfer" : "counter").toStdString());
        clearPayments();
        addRecord(kPaidReturn);
        const PaymentLookup open = lookUpPenalty(PenaltyOnlyBy::Counter, c.kind, QDate(2025, 4, 16));
        ASSERT_TRUE(open.savable());
        if (c.booked) {
            RowValues row = *c.booked;
            for (const char *column : {"NOPOK", "THP", "BLP", "HRP", "PEND", "PAD"})
                row.append({QLatin1String(column), open.record.value(column)});
            row << RowValues{{"KEP", 0}, {"PJK", 4}, {"JEN", open.record.value("AYT")}, {"LUNAS", "L"}};
            PaymentStore(recordDb()).appendLedgerRow(row);
        } else {
            // the tax paid at the counter with the interest of the kind
            PaymentStore(recordDb())
                .appendSlip(counterSlip(open.record, open.taxpayer, c.kind, open.amounts, QDate(2025, 4, 20),
                                        QDate(2025, 4, 20), "BKP"));
        }
        for (PenaltyOnlyBy by : {PenaltyOnlyBy::Counter, PenaltyOnlyBy::Transfer}) {
            const PaymentLookup again = lookUpPenalty(by, c.kind, QDate(2025, 4, 16));
            EXPECT_EQ(again.outcome, LookupOutcome::AlreadyPaid);
            EXPECT_EQ(again.messages, QStringList{payment_texts::paidBefore()});
            EXPECT_EQ(savePenaltyOnly(by, entryOf(open, c.kind)), PenaltyOnlyResult::TakenWithTax);
        }
        EXPECT_EQ(count("setbpd") + count("seto"), 1) << "nothing taken twice";
    }
}

// What the lookup refuses, the save refuses too when the record changed
// after an earlier lookup: a transfer of a record whose tax payment was
// removed meanwhile, an SKPD whose assessment was cancelled, an SKPDKB paid
// meanwhile at the counter. Nothing is written then.
TEST_P(PenaltyOnlyPaymentTest, TheSaveChecksAgainWhatTheLookupRefuses)
{
    const struct {
        PenaltyOnlyBy by;
        PaymentKind kind;
        const char *change; // on the record, or a slip added
        PenaltyOnlyResult result;
    } cases[] = {
        {PenaltyOnlyBy::Transfer, PaymentKind::Sptpd, "UPDATE sptht SET RPSSP = NULL, NOSSP = NULL",
         PenaltyOnlyResult::TaxNotPaid},
        {PenaltyOnlyBy::Counter, PaymentKind::Skpd, "UPDATE sptht SET NOSKP = NULL", PenaltyOnlyResult::NoAssessment},
        {PenaltyOnlyBy::Counter, PaymentKind::Skpdkb,
         "INSERT INTO setbpd (NOPOK, THP, BLP, HRP, KEP, PEND, PAD, PJK, AYT, JEN, AYSU, NMSU, RPSET) "
         "VALUES (1001, 25, 3, 0, 0, 4, 1, 1, 1, 1, 'K', 'SKPDKB', 400000)",
         PenaltyOnlyResult::UnderpaymentPaid},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        clearPayments();
        addRecord(kPaidReturn);
        const PaymentLookup found = lookUpPenalty(c.by, c.kind, QDate(2025, 4, 16));
        ASSERT_TRUE(found.savable()) << found.messages.join(' ').toStdString();
        runSql(recordDb(), QLatin1String(c.change));
        const int rowsBefore = count("setbpd") + count("seto");
        EXPECT_EQ(savePenaltyOnly(c.by, entryOf(found, c.kind)), c.result);
        EXPECT_EQ(count("setbpd") + count("seto"), rowsBefore);
        EXPECT_EQ(auditRows().size(), 0);
        EXPECT_EQ(penaltyOnlyResultText(c.result), lookUpPenalty(c.by, c.kind, QDate(2025, 4, 16)).messages.value(0))
            << "the save and the lookup tell the clerk the same";
    }
}

// A penalty-only payment and the full payment of the same unpaid record,
// from two workstations at once: one of them takes the interest, never both,
// and the ledger books what the saved one received.
TEST_P(PenaltyOnlyPaymentTest, PenaltyOnlyAgainstFullPaymentTakesTheInterestOnce)
{
    SecondProcess other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (int round = 0; round < kRaceRounds; ++round) {
        SCOPED_TRACE(round);
        clearPayments();
        addRecord({{"THBSPT", 25}, {"BLBSPT", 4}, {"HRBSPT", 15}});
        const QString penaltyTotal = other.run("look up penalty");
        const PaymentLookup full = lookUp(PaymentKind::Sptpd);
        ASSERT_TRUE(full.savable());
        ASSERT_GT(full.amounts.bunga, Decimal());

        other.start("save penalty");
        const SaveResult fullResult = savePayment(
            paymentEntryOf(full, PaymentKind::Sptpd, "SSPD/9", QDate(2025, 5, 12), QDate(2025, 5, 12)));
        const bool fullSaved = fullResult == SaveResult::Saved;
        const QString penalty = other.outcome();
        ASSERT_TRUE(penalty == "saved" || penalty == "refused") << penalty.toStdString();
        EXPECT_NE(fullSaved, penalty == "saved") << "exactly one takes the interest";
        if (!fullSaved) {
            EXPECT_EQ(fullResult, SaveResult::InterestTakenMeanwhile) << "the tax alone is still due, not paid";
        }

        const Decimal received = (fullSaved ? full.amounts.total : Decimal())
                                 + (penalty == "saved" ? Decimal::fromVariant(penaltyTotal).value_or(Decimal())
                                                       : Decimal());
        QList<std::pair<qint64, SlipValidation>> slips;
        QSqlQuery q = runSql(recordDb(), "SELECT id, JENSET FROM setbpd ORDER BY id");
        while (q.next())
            slips.append({q.value(0).toLongLong(),
                          q.value(1).toString() == "B" ? SlipValidation::PenaltyOnly : SlipValidation::Bank});
        for (const auto &[slip, how] : slips)
            ASSERT_TRUE(validateSlip(recordDb(), slip, how, "Teller", WaktuServer()));
        EXPECT_EQ(sumOf("SELECT SUM(RPSET) FROM seto"), received) << "the books hold the money received";
    }
}

INSTANTIATE_ON_ENGINES(PenaltyOnlyPaymentTest);
