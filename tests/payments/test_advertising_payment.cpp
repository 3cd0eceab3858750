#include "advertising_payment_fixture.h"
#include "payments/advertising_payment.h"
#include "payments/bank_validation_settings.h"
#include "payments/cash_entries.h"
#include "payments/ledger_rows.h"
#include "payments/slip_validation.h"
#include "payments_fixture.h"
#include "save_race.h"

namespace {

AdvertisingKey permanentKey()
{
    return {1001, 25, 1, std::nullopt, 0};
}

PaymentEntry entryOf(const PaymentLookup &found, PaymentKind kind)
{
    PaymentEntry e;
    e.table = QStringLiteral("sptre");
    e.recordId = found.record.value("id").toLongLong();
    e.kind = kind;
    e.nossp = QStringLiteral("SSPD/31");
    e.nosstp = QStringLiteral("STP-4");
    e.noskb = QStringLiteral("KB-4");
    e.enteredOn = QDate(2025, 4, 9);
    e.depositOn = QDate(2025, 4, 9);
    e.amounts = found.amounts;
    e.accountName = found.accountName;
    e.operatorName = QStringLiteral("Operator Satu");
    e.serverTime = WaktuServer();
    return e;
}

QDateTime at(int y, int m, int d, int hour = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hour, 0));
}

} // namespace

class AdvertisingPaymentTest : public PaymentsTest {
protected:
    static PaymentLookup lookUpAdvertising(PaymentKind kind, const PaymentWindowSettings &settings,
                                           const AdvertisingKey &key = permanentKey())
    {
        return lookUpAdvertisingPayment(settings, key, kind, WaktuServer(), [](const QList<AdvertisingCandidate> &) {
            ADD_FAILURE() << "one record expected";
            return std::nullopt;
        });
    }
};

// What each kind owes: an SKPD counts advertising months from its due date
// (the time of day counts, there is no cap); the counter shows the penalty
// unrounded, the transfer in whole rupiah half up; STPD and SKPDKB carry
// their own interest and never a penalty.
TEST_P(AdvertisingPaymentTest, AmountsFollowTheKindAndTheAdvertisingMonthCount)
{
    const struct {
        PaymentKind kind;
        int pajak;
        QDateTime reference;
        const char *counterDenda, *transferDenda, *bunga;
    } cases[] = {
        {PaymentKind::Skpd, 1234567, at(2025, 3, 10, 10), "0", "0", "15000"},
        {PaymentKind::Skpd, 1234567, at(2025, 4, 8, 23), "0", "0", "15000"},
        {PaymentKind::Skpd, 1234567, at(2025, 4, 9, 8), "24691.34", "24691", "15000"},
        {PaymentKind::Skpd, 1234590, at(2025, 4, 9, 8), "24691.8", "24692", "15000"},
        {PaymentKind::Skpd, 1234567, at(2025, 5, 9, 8), "49382.68", "49383", "15000"},
        {PaymentKind::Skpd, 1234567, at(2027, 9, 9, 8), "740740.2", "740740", "15000"}, // 30 months, 60 %
        {PaymentKind::Stpd, 1234567, at(2027, 9, 9, 8), "0", "0", "5000"},
        {PaymentKind::Skpdkb, 1234567, at(2027, 9, 9, 8), "0", "0", "7000"},
    };
    const qint64 id = addRecord(advertisingRecord(), "sptre");
    for (const auto &c : cases) {
        runSql(recordDb(), "UPDATE sptre SET PAJAK = ? WHERE id = ?", {c.pajak, id});
        const QSqlRecord record = row("SELECT * FROM sptre WHERE id = ?", {id});
        const PaymentAmounts counter = advertisingAmounts(advertisingPaymentSettings().penalty, c.kind, record,
                                                          c.reference);
        const PaymentAmounts transfer = advertisingAmounts(advertisingTransferSettings().penalty, c.kind, record,
                                                           c.reference);
        SCOPED_TRACE(c.reference.toString(Qt::ISODate).toStdString() + " " + paymentKindWord(c.kind).toStdString());
        EXPECT_EQ(counter.denda, dec(c.counterDenda));
        EXPECT_EQ(transfer.denda, dec(c.transferDenda));
        EXPECT_EQ(counter.bunga, dec(c.bunga));
        // an SKPDKB's principal is its PAJAKP, as in every payment window
        EXPECT_EQ(counter.principal, c.kind == PaymentKind::Skpdkb ? Decimal(400000) : Decimal(c.pajak));
        EXPECT_EQ(counter.total, counter.bunga + counter.denda + counter.principal);
    }
}

// A lookup stops short of a payment when the kind is unknown, the due date is
// missing, the taxpayer is not registered or nothing is owed; a paid record
// shows as paid.
TEST_P(AdvertisingPaymentTest, LookupRefusesWhatCannotBePaid)
{
    const struct {
        const char *what;
        QVariantMap record;
        PaymentKind kind;
        LookupOutcome outcome;
        QString message;
    } cases[] = {
        {"no kind", {}, PaymentKind::None, LookupOutcome::Open, payment_texts::noKindChosen()},
        {"no due date",
         {{"HRBSKP", QVariant()}},
         PaymentKind::Skpd,
         LookupOutcome::Open,
         "Tanggal jatuh tempo tidak valid"},
        {"not registered", {}, PaymentKind::Skpd, LookupOutcome::Open, {}},
        {"nothing owed",
         {{"PAJAK", 0}, {"BUNGARP", 0}},
         PaymentKind::Skpd,
         LookupOutcome::Open,
         payment_texts::nothingToPay()},
        {"paid", {{"RPSSP", 1234567}}, PaymentKind::Skpd, LookupOutcome::AlreadyPaid, payment_texts::alreadyPaid()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        runSql(recordDb(), "DELETE FROM sptre");
        if (QLatin1String(c.what) == QLatin1String("not registered"))
            runSql(recordDb(), "DELETE FROM wpr");
        else if (count("wpr") == 0)
            addTaxpayer(1001);
        addRecord(advertisingRecord(c.record), "sptre");
        const PaymentLookup found = lookUpAdvertising(c.kind, advertisingPaymentSettings());
        EXPECT_EQ(found.outcome, c.outcome);
        EXPECT_FALSE(found.savable());
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(found.messages.contains(c.message)) << found.messages.join(" | ").toStdString();
        }
    }
}

// The counter marks the record paid and writes the slip with the interest
// charged in BUSKP and the penalty in whole rupiah; the bank teller's
// validation of that slip books the interest. A second payment of the
// record, from a lookup made before the first, is refused and writes nothing.
TEST_P(AdvertisingPaymentTest, CounterWritesSlipWhoseInterestReachesTheLedger)
{
    server_clock::pin(at(2025, 4, 9, 8));
    const qint64 id = addRecord(advertisingRecord(), "sptre");
    const PaymentLookup found = lookUpAdvertising(PaymentKind::Skpd, advertisingPaymentSettings());
    ASSERT_TRUE(found.savable()) << found.messages.join(" | ").toStdString();
    EXPECT_EQ(found.accountName, "Reklame Papan, Billboard dan Videotron");
    EXPECT_EQ(found.amounts.total, dec("1274258.34"));

    const PaymentEntry entry = entryOf(found, PaymentKind::Skpd);
    ASSERT_EQ(saveAdvertisingPayment(PaymentBooking::Slip, permanentKey(), found.record, entry),
              AdvertisingSaveResult::Saved);
    expectStored(recordDb(), "sptre", id,
                 {{"NOSSP", "SSPD/31"},
                  {"RPSSP", 1234567},
                  {"THSSP", 25},
                  {"BLSSP", 4},
                  {"HRSSP", 9},
                  {"THESSP", 25},
                  {"BLESSP", 4},
                  {"HRESSP", 9},
                  {"NOSSTP", {}},
                  {"row_version", 1}});
    const QSqlRecord slip = row("SELECT * FROM setbpd");
    const std::pair<const char *, const char *> columns[] = {
        {"BUSKP", "15000"},   {"DDSKP", "24691"},   {"DDKB", "15000"}, {"RPSET", "1234567"},
        {"PAJAK", "1234567"}, {"RPSKP", "1234567"}, {"DDRET", "0"},    {"KEP", "1"}};
    for (const auto &[column, value] : columns)
        EXPECT_EQ(money(slip, column), dec(value)) << column;
    EXPECT_EQ(slip.value("NMSU").toString(), "SKPD");
    EXPECT_EQ(slip.value("NOSU").toString(), "15");
    EXPECT_EQ(slip.value("NOSSP").toString(), "SSPD/31");
    EXPECT_EQ(auditRows(), QStringList{"Entri data Penyetoran Reklame Papan, Billboard dan Videotron TH:25 BL:0 "
                                       "HRP:0 KE:1 Berhasil, Nopok :3.1001.2.4 | Operator Satu | Input Penyetoran"});

    const std::optional<SlipBooking> booking = bookingOfSlip(slip);
    ASSERT_TRUE(booking);
    EXPECT_EQ(booking->interest, dec("15000"));
    EXPECT_EQ(booking->penalty, dec("24691"));
    EXPECT_EQ(booking->received(), dec("1274258"));

    EXPECT_EQ(saveAdvertisingPayment(PaymentBooking::Slip, permanentKey(), found.record, entry),
              AdvertisingSaveResult::PaidMeanwhile);
    EXPECT_EQ(count("setbpd"), 1);
    EXPECT_EQ(auditRows().size(), 1);
}

// A transfer books interest (BUNGARP for an assessment), penalty and tax rows
// marked paid that add up to the total; an SKPDKB's principal is its PAJAKP
// in the total and the rows alike, and it writes only its own number NOSKB
// into the record, whose payment columns belong to its own tax; every row
// carries the record's kind letter.
TEST_P(AdvertisingPaymentTest, TransferBooksRowsThatAddUpToTheTotal)
{
    server_clock::pin(at(2025, 4, 9, 8));
    const struct {
        PaymentKind kind;
        QStringList labels;
        const char *total, *assessed;
    } cases[] = {
        {PaymentKind::Skpd, {"BNG SKP", "DND SKP", "SKPD"}, "1274258", "1234567"},
        {PaymentKind::Skpdkb, {"BNG KB", "SKPDKB"}, "407000", "400000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(paymentKindWord(c.kind).toStdString());
        runSql(recordDb(), "DELETE FROM sptre");
        runSql(recordDb(), "DELETE FROM seto");
        const qint64 id = addRecord(advertisingRecord(), "sptre");
        const PaymentLookup found = lookUpAdvertising(c.kind, advertisingTransferSettings());
        ASSERT_TRUE(found.savable()) << found.messages.join(" | ").toStdString();
        EXPECT_EQ(found.amounts.total, dec(c.total));
        ASSERT_EQ(
            saveAdvertisingPayment(PaymentBooking::Transfer, permanentKey(), found.record, entryOf(found, c.kind)),
            AdvertisingSaveResult::Saved);
        QStringList labels;
        Decimal sum;
        QSqlQuery q = runSql(recordDb(), "SELECT NMSU, RPSET, RPSSKP, LUNAS, KDRE FROM seto ORDER BY id");
        while (q.next()) {
            labels << q.value(0).toString();
            sum += Decimal::fromVariant(q.value(1)).value_or(Decimal());
            EXPECT_EQ(Decimal::fromVariant(q.value(2)), dec(c.assessed));
            EXPECT_EQ(q.value(3).toString(), "L");
            EXPECT_EQ(q.value(4).toString(), "T") << "the record's kind letter";
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(sum, dec(c.total));
        if (c.kind == PaymentKind::Skpdkb)
            expectStored(recordDb(), "sptre", id,
                         {{"NOSKB", "KB-4"}, {"NOSSP", {}}, {"NOSSTP", {}}, {"RPSSP", {}}, {"THSSP", {}}});
        else
            expectStored(
                recordDb(), "sptre", id,
                {{"NOSSP", "SSPD/31"}, {"NOSSTP", "STP-4"}, {"RPSSP", QString::fromLatin1(c.assessed).toInt()}});
        EXPECT_TRUE(auditRows().last().endsWith("| Input Penyetoran  Transfer"));
    }
    EXPECT_EQ(Decimal::fromVariant(scalar("SELECT RPSET FROM seto WHERE NMSU = 'BNG KB'")), dec("7000"));
    EXPECT_EQ(count("setbpd"), 0);
}

// An incidental record is keyed by month and day; one whose day is empty is
// found and paid with day 0, and neither its sibling of another day nor a
// yearly search reaches it.
TEST_P(AdvertisingPaymentTest, IncidentalRecordWithEmptyDayIsPaidWithDayZero)
{
    const qint64 empty = addRecord(advertisingRecord({{"BLP", 6}, {"HRP", QVariant()}, {"KE", 2}, {"KDRE", "I"}}),
                                   "sptre");
    const qint64 fifth = addRecord(advertisingRecord({{"BLP", 6}, {"HRP", 5}, {"KE", 2}, {"KDRE", "I"}}), "sptre");
    EXPECT_EQ(
        lookUpAdvertising(PaymentKind::Skpd, advertisingPaymentSettings(), {1001, 25, 2, std::nullopt, 0}).outcome,
        LookupOutcome::NotFound);

    const AdvertisingKey key{1001, 25, 2, 6, 0};
    const PaymentLookup found = lookUpAdvertising(PaymentKind::Stpd, advertisingPaymentSettings(), key);
    ASSERT_TRUE(found.savable()) << found.messages.join(" | ").toStdString();
    EXPECT_EQ(found.record.value("id").toLongLong(), empty);
    ASSERT_EQ(saveAdvertisingPayment(PaymentBooking::Slip, key, found.record, entryOf(found, PaymentKind::Stpd)),
              AdvertisingSaveResult::Saved);
    expectStored(recordDb(), "sptre", empty, {{"NOSSP", "SSPD/31"}, {"RPSSP", 1234567}});
    expectStored(recordDb(), "sptre", fifth, {{"NOSSP", {}}, {"RPSSP", {}}});
    EXPECT_EQ(scalar("SELECT COALESCE(HRP, 0) FROM setbpd").toInt(), 0);
}

// The record changed on another workstation after the lookup: the payment is
// refused and nothing is written.
TEST_P(AdvertisingPaymentTest, PaymentOfARecordChangedMeanwhileWritesNothing)
{
    const qint64 id = addRecord(advertisingRecord(), "sptre");
    const PaymentLookup found = lookUpAdvertising(PaymentKind::Skpd, advertisingPaymentSettings());
    runSql(recordDb(), "UPDATE sptre SET PAJAK = 2000000, row_version = row_version + 1 WHERE id = ?", {id});
    EXPECT_EQ(
        saveAdvertisingPayment(PaymentBooking::Slip, permanentKey(), found.record, entryOf(found, PaymentKind::Skpd)),
        AdvertisingSaveResult::ChangedMeanwhile);
    EXPECT_EQ(count("setbpd"), 0);
    EXPECT_EQ(auditRows().size(), 0);
    expectStored(recordDb(), "sptre", id, {{"RPSSP", {}}});
}

// Records of one taxpayer, period, location and account that differ only in
// their kind letter (a permanent and a semi-permanent one), and a payment
// without assessment beside an incidental record of its day and sequence:
// every slip paid at the counter is found and booked at each bank station,
// into ledger rows of its own letter, and then once only.
TEST_P(AdvertisingPaymentTest, SlipsOfOneKeyAndAccountAreBookedByTheirKindLetterAtEveryStation)
{
    server_clock::pin(at(2025, 4, 9, 8));
    const struct {
        const char *name;
        QList<QVariantMap> records; // paid at the advertising counter
        bool withoutAssessment;     // and a payment without assessment of the key's day and location
        AdvertisingKey key;
        QMap<QString, Decimal> booked; // by kind letter, "" none
    } cases[] = {
        {"permanent and semi-permanent",
         {advertisingRecord(), advertisingRecord({{"KDRE", "S"}})},
         false,
         permanentKey(),
         {{"T", dec("1274258")}, {"S", dec("1274258")}}},
        {"incidental beside a payment without assessment",
         {advertisingRecord({{"BLP", 4}, {"HRP", 9}, {"KE", 2}, {"KDRE", "I"}})},
         true,
         {1001, 25, 2, 4, 9},
         {{"I", dec("1274258")}, {"TK", dec("500000")}}}, // the payment without assessment by its own letter
    };
    const struct {
        const BankValidationSettings &station;
        const char *kind; // as the teller picks it
    } stations[] = {
        {bankValidationSettings(), ""}, {olderBankValidationSettings(), "SKPD"}, {penaltyOnlyValidationSettings(), ""}};

    for (const auto &c : cases) {
        for (const auto &s : stations) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(c.name, s.station.windowName).toStdString());
            for (const char *table : {"sptre", "setbpd", "seto"})
                runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(table));
            if (c.withoutAssessment) {
                CashEntry cash;
                cash.kind = CashEntryKind::WithoutAssessment;
                cash.day = QDate(2025, 4, 9);
                cash.payer = 1001;
                cash.sequence = c.key.ke;
                cash.account = *findCashAccount(cash.kind, {1, 1, 4, 62, {}});
                cash.taxpayer = *findTaxpayer(1001);
                cash.slipNumber = QStringLiteral("TK-1");
                cash.amount = dec("500000");
                saveCashEntry(cash, QStringLiteral("Operator Satu"), false);
            }
            for (const QVariantMap &record : c.records) {
                const QString letter = record.value("KDRE").toString();
                addRecord(record, "sptre");
                const PaymentLookup found = lookUpAdvertisingPayment(
                    advertisingPaymentSettings(), c.key, PaymentKind::Skpd, WaktuServer(),
                    [&](const QList<AdvertisingCandidate> &candidates) -> std::optional<qint64> {
                        for (const AdvertisingCandidate &candidate : candidates)
                            if (candidate.kindLetter == letter)
                                return candidate.id;
                        return std::nullopt;
                    });
                ASSERT_TRUE(found.savable()) << found.messages.join(" | ").toStdString();
                PaymentEntry entry = entryOf(found, PaymentKind::Skpd);
                entry.nossp = "SSPD/" + letter;
                ASSERT_EQ(saveAdvertisingPayment(PaymentBooking::Slip, c.key, found.record, entry),
                          AdvertisingSaveResult::Saved);
            }

            SlipSearch search;
            search.nopok = 1001;
            search.year = 25;
            search.month = c.key.month;
            search.day = c.key.day > 0 ? std::optional(c.key.day) : std::nullopt;
            search.location = c.key.ke;
            search.kind = QLatin1String(s.kind);
            search.ayt = 4;
            search.jen = 62;
            search.today = WaktuServer().date();
            for (qsizetype i = 0; i < c.booked.size(); ++i) {
                const SlipLookup found = lookUpSlip(recordDb(), s.station.search, search);
                ASSERT_EQ(found.outcome, SlipLookup::Outcome::Found) << "slip " << i;
                ASSERT_TRUE(validateSlip(recordDb(), found.slip.value("id").toLongLong(), s.station.search.how,
                                         "Teller Satu", WaktuServer()));
            }
            EXPECT_EQ(lookUpSlip(recordDb(), s.station.search, search).outcome, SlipLookup::Outcome::AlreadyBooked);

            QMap<QString, Decimal> booked;
            QSqlQuery q = runSql(recordDb(),
                                 "SELECT COALESCE(KDRE, ''), SUM(RPSET) FROM seto GROUP BY COALESCE(KDRE, '')");
            while (q.next())
                booked.insert(q.value(0).toString(), *Decimal::fromVariant(q.value(1)));
            EXPECT_EQ(booked, c.booked);
        }
    }
}

INSTANTIATE_ON_ENGINES(AdvertisingPaymentTest);
