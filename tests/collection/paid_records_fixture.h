#pragma once
// Tax records made in the test and paid through the program's own payment,
// bank and instalment saves, for the tests that read them back through every
// list, letter and book.
#include "receivables_fixture.h"

#include "guarantees/rental_bank.h"
#include "letters/instalment_payment.h"
#include "letters/instalment_store.h"
#include "payments/advertising_payment.h"
#include "payments/counter_payment.h"
#include "payments/payment_window_settings.h"
#include "payments/penalty_only_payment.h"
#include "payments/slip_validation.h"
#include "payments/transfer_payment.h"

#include <optional>

inline const QDate kToday(2025, 5, 5); // the fixture's server day
inline const qint64 kTax = 1000000;    // PAJAK and RPSKP of a hotel or restaurant record
inline const qint64 kAudited = 400000; // PAJAKP: what an SKPDKB's payment books as its tax
inline const qint64 kSkpdkb = 10000000;
inline const qint64 kGroundwater = 500000;
inline const qint64 kBillboard = 1234567;

// How a payment is taken, and which bank station validates its slip.
enum class Way {
    Counter,             // a counter slip, not yet validated
    CounterValidated,    // ... validated at the bank's station
    CounterOlder,        // ... validated at the older bank station
    CounterRental,       // ... validated at the rental bank station
    Transfer,            // booked from a transfer
    AdminTransfer,       // booked from the administrator's transfer, the tax as assessed
    PenaltyOnly,         // interest and penalty alone at the counter, validated at the bank's station
    PenaltyOnlyStation,  // ... validated at the penalty-only station
    PenaltyOnlyRental,   // ... validated at the rental bank station
    PenaltyOnlyTransfer, // interest and penalty alone booked from a transfer
};

// A record made for a state.
struct Made {
    qint64 id = 0;
    QString table;
    int nopok = 0;
    int ke = 0;
    int thp = 25;
    int blp = 3;
    std::optional<int> hrp; // of a daily record
};

class PaidRecordsTest : public ReceivablesTest {
protected:
    // A hotel (or other table's) record of March 2025 with its return, its
    // assessment, its collection letter and its SKPDKB.
    void record(const QString &label, const QString &table, int nopok, const NamedValues &more = {})
    {
        ++number;
        NamedValues row{
            {"NOPOK", nopok}, {"THP", 25},     {"BLP", 3},       {"HRP", 0},           {"KE", 0},
            {"PR", "P"},      {"GOL", 3},      {"KEC", 2},       {"KEL", 4},           {"URS", 1},
            {"PEM", 20},      {"ORG", 5},      {"PRG", 0},       {"KGT", 0},           {"DIN", 1},
            {"BID", 0},       {"PEND", 4},     {"PAD", 1},       {"PJK", 1},           {"AYT", kindOf(table)},
            {"JEN", 1},       {"SUB", 0},      {"CARA", "S"},    {"RPOMZ", 10000000},  {"PAJAK", kTax},
            {"BUSPT", 20000}, {"THBSPT", 25},  {"BLBSPT", 4},    {"HRBSPT", 15},       {"NOSKP", number},
            {"THSKP", 25},    {"BLSKP", 4},    {"HRSKP", 1},     {"THBSKP", 25},       {"BLBSKP", 4},
            {"HRBSKP", 10},   {"RPSKP", kTax}, {"BUSTP", 5000},  {"RPSTP", 1005000},   {"THSTP", 25},
            {"BLSTP", 4},     {"HRSTP", 2},    {"NOKB", number}, {"PAJAKP", kAudited}, {"RPKB", kSkpdkb},
            {"NAKB", 250000}, {"BUKB", 7000},  {"THKB", 25},     {"BLKB", 1},          {"HRKB", 5},
            {"THBKB", 25},    {"BLBKB", 1},    {"HRBKB", 10},    {"NOANG", 0}};
        overrideValues(row, more);
        const qint64 id = addRecord(table, row);
        Made m;
        m.id = id;
        m.table = table;
        m.nopok = nopok;
        for (const auto &[column, value] : row) {
            if (column == QLatin1String("KE"))
                m.ke = value.toInt();
            else if (column == QLatin1String("THP"))
                m.thp = value.toInt();
            else if (column == QLatin1String("BLP"))
                m.blp = value.toInt();
            else if (column == QLatin1String("HRP") && value.toInt() > 0)
                m.hrp = value.toInt();
        }
        made.insert(label, m);
    }

    static qint64 lastSlip()
    {
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT MAX(id) FROM setbpd"));
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    static void validate(qint64 slip, SlipValidation how = SlipValidation::Bank)
    {
        ASSERT_TRUE(validateSlip(recordDb(), slip, how, QStringLiteral("Teller Satu"), WaktuServer()));
    }

    PaymentEntry entryOf(const Made &r, const PaymentLookup &found, PaymentKind kind)
    {
        PaymentEntry e;
        e.table = r.table;
        e.recordId = found.record.value("id").toLongLong();
        e.kind = kind;
        e.nossp = QStringLiteral("SSPD/%1/%2").arg(r.nopok).arg(++slips);
        if (kind == PaymentKind::Skpdkb)
            e.noskb = QStringLiteral("KB/%1/%2").arg(r.nopok).arg(slips);
        if (kind == PaymentKind::Stpd)
            e.nosstp = QStringLiteral("STP/%1/%2").arg(r.nopok).arg(slips);
        e.enteredOn = enteredOn;
        e.depositOn = depositOn;
        e.amounts = found.amounts;
        e.accountName = found.accountName;
        e.operatorName = QStringLiteral("Operator Satu");
        e.serverTime = WaktuServer();
        return e;
    }

    // Pays the record's document of `kind` the way given: `lastTaken` holds
    // what the clerk took, and what the ledger now holds of it adds to the
    // record's `inLedger` (and to `underpaymentInLedger` for an SKPDKB).
    void pay(const char *label, PaymentKind kind, Way way)
    {
        takeOnce(label, kind, way);
        if (HasFatalFailure() || way == Way::Counter)
            return;
        inLedger[QString::fromLatin1(label)] += lastTaken;
        atTheBank[QString::fromLatin1(label)] += lastAtTheBank;
        taxInLedger[QString::fromLatin1(label)] += lastTax;
        taxAtTheBank[QString::fromLatin1(label)] += lastTaxAtTheBank;
        if (kind == PaymentKind::Skpdkb) {
            underpaymentInLedger[QString::fromLatin1(label)] += lastTaken;
            underpaymentAtTheBank[QString::fromLatin1(label)] += lastAtTheBank;
            underpaymentTaxInLedger[QString::fromLatin1(label)] += lastTax;
            underpaymentTaxAtTheBank[QString::fromLatin1(label)] += lastTaxAtTheBank;
        }
    }
    void takeOnce(const char *label, PaymentKind kind, Way way)
    {
        const Made r = made.value(QString::fromLatin1(label));
        SCOPED_TRACE(label);
        const PaymentKey key{r.table, r.nopok, r.thp, r.blp, r.hrp};
        const auto thisOne = [&](const QList<RecordLocation> &) { return std::optional<qint64>(r.id); };
        lastTaken = lastTax = lastAtTheBank = lastTaxAtTheBank = Decimal();
        switch (way) {
        case Way::Counter:
        case Way::CounterValidated:
        case Way::CounterOlder:
        case Way::CounterRental: {
            const PaymentLookup found = lookUpPayment(counterPaymentSettings(), key, kind, WaktuServer(), thisOne);
            ASSERT_TRUE(found.savable()) << found.messages.join(' ').toStdString();
            ASSERT_EQ(savePayment(entryOf(r, found, kind)), SaveResult::Saved);
            lastTaken = found.amounts.principal + found.amounts.bunga + found.amounts.denda;
            lastTax = found.amounts.principal;
            if (way != Way::Counter)
                lastAtTheBank = lastTaxAtTheBank = found.amounts.principal;
            validateAt(way, lastSlip());
            return;
        }
        case Way::Transfer:
        case Way::AdminTransfer: {
            const TransferBy by = way == Way::AdminTransfer ? TransferBy::Administrator : TransferBy::Office;
            PaymentLookup found = lookUpPayment(by == TransferBy::Office ? transferPaymentSettings()
                                                                         : adminTransferSettings(),
                                                key, kind, WaktuServer(), thisOne);
            ASSERT_TRUE(found.savable()) << found.messages.join(' ').toStdString();
            found.amounts = amountsStillDue(found.record, kind,
                                            transferAmounts(by, kind, found.record, enteredOn, WaktuServer().date()));
            const PaymentEntry e = entryOf(r, found, kind);
            ASSERT_EQ(saveTransfer(by, e, e.amounts.principal), TransferResult::Saved);
            lastTaken = found.amounts.principal + found.amounts.bunga + found.amounts.denda;
            lastTax = found.amounts.principal;
            return;
        }
        case Way::PenaltyOnly:
        case Way::PenaltyOnlyStation:
        case Way::PenaltyOnlyRental:
        case Way::PenaltyOnlyTransfer: {
            const bool transfer = way == Way::PenaltyOnlyTransfer;
            const PenaltyOnlyBy by = transfer ? PenaltyOnlyBy::Transfer : PenaltyOnlyBy::Counter;
            const PaymentLookup found = lookUpPenaltyOnly(transfer ? penaltyOnlyTransferSettings()
                                                                   : penaltyOnlyCounterSettings(),
                                                          by, key, kind, WaktuServer(), enteredOn, thisOne);
            ASSERT_TRUE(found.savable()) << found.messages.join(' ').toStdString();
            ASSERT_GT(found.amounts.total, Decimal());
            ASSERT_EQ(savePenaltyOnly(by, entryOf(r, found, kind)), PenaltyOnlyResult::Saved);
            lastTaken = found.amounts.bunga + found.amounts.denda;
            if (!transfer)
                lastAtTheBank = lastTaken;
            if (way == Way::PenaltyOnlyRental)
                validateAt(Way::CounterRental, lastSlip());
            else if (!transfer)
                validate(lastSlip(),
                         way == Way::PenaltyOnlyStation ? SlipValidation::PenaltyOnly : SlipValidation::Bank);
            return;
        }
        }
    }

    // A permanent billboard of 2025 at location 1 of the kind letter, with
    // an SKPDKB when `more` gives its amounts.
    void billboard(const char *label, int nopok, const char *kind, const NamedValues &more = {})
    {
        NamedValues row{{"BLP", 0},
                        {"KE", 1},
                        {"KDRE", kind},
                        {"JEN", 62},
                        {"PAJAK", kBillboard},
                        {"RPSKP", kBillboard},
                        {"BUNGARP", 15000},
                        {"THBSKP", 25},
                        {"BLBSKP", 3},
                        {"HRBSKP", 10}};
        const bool underpayment = std::any_of(more.begin(), more.end(),
                                              [](const auto &v) { return v.first == "RPKB"; });
        if (!underpayment) // no SKPDKB; one given keeps the record's own number
            row += NamedValues{{"NOKB", QVariant()}, {"RPKB", QVariant()}, {"PAJAKP", QVariant()}};
        overrideValues(row, more);
        record(label, QStringLiteral("sptre"), nopok, row);
    }
    // Pays a billboard's document of `kind` at the counter (its slip
    // validated at the station `way` names) or by transfer.
    void payBillboard(const char *label, Way way = Way::CounterValidated, PaymentKind kind = PaymentKind::Skpd)
    {
        const Made r = made.value(QString::fromLatin1(label));
        const AdvertisingKey key{r.nopok, 25, 1, std::nullopt, 0};
        const bool transfer = way == Way::Transfer;
        const PaymentLookup found = lookUpAdvertisingPayment(
            transfer ? advertisingTransferSettings() : advertisingPaymentSettings(), key, kind, WaktuServer(),
            [&](const QList<AdvertisingCandidate> &) { return std::optional<qint64>(r.id); });
        ASSERT_TRUE(found.savable()) << found.messages.join(' ').toStdString();
        ASSERT_EQ(saveAdvertisingPayment(transfer ? PaymentBooking::Transfer : PaymentBooking::Slip, key, found.record,
                                         entryOf(r, found, kind)),
                  AdvertisingSaveResult::Saved);
        // the counter's slip takes the penalty it shows unrounded in whole rupiah
        lastTaken = found.amounts.principal + found.amounts.bunga
                    + (transfer ? found.amounts.denda : BulatkanRupiah(found.amounts.denda, 0));
        lastTax = found.amounts.principal;
        lastAtTheBank = lastTaxAtTheBank = transfer ? Decimal() : found.amounts.principal;
        if (!transfer)
            validateAt(way, lastSlip());
    }

    // Validates a counter slip at the bank station the way names; a slip
    // left at the counter, or a way that wrote none, stays as it is.
    static void validateAt(Way way, qint64 slip)
    {
        switch (way) {
        case Way::CounterValidated: validate(slip); return;
        case Way::CounterOlder: validate(slip, SlipValidation::Older); return;
        case Way::CounterRental:
            ASSERT_TRUE(validateRentalSlip(recordDb(), slip, QStringLiteral("Teller Sewa"), WaktuServer()));
            return;
        default: return;
        }
    }

    // An SKPDKB decided for two equal terms (each with `interest`), the first
    // paid the way given: at the counter (its slip validated at the bank
    // station `way` names) or by transfer, with the late `penalty` the clerk
    // enters.
    void halfPaidPlan(const char *label, Way way = Way::CounterValidated, qint64 interest = 0, qint64 penalty = 0)
    {
        const Made r = made.value(QString::fromLatin1(label));
        QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(r.table), {r.id});
        ASSERT_TRUE(q.next());
        const QSqlRecord loaded = q.record();
        replaceUnpaidPlan(recordDb(), {r.table, r.nopok, 25, 3},
                          {{1, QDate(2025, 6, 10), Decimal(kSkpdkb / 2), Decimal(interest)},
                           {2, QDate(2025, 7, 10), Decimal(kSkpdkb / 2), Decimal(interest)}},
                          {loaded,
                           QStringLiteral("HOTEL"),
                           QStringLiteral("Jl."),
                           {4, 1, 1, kindOf(r.table), 1},
                           kToday,
                           interest > 0});
        const QSqlRecord term = findTerm(recordDb(), {r.table, r.nopok, 25, 3, std::nullopt, 1});
        ASSERT_FALSE(term.isEmpty());
        TermPaymentEntry e{term.value("id").toLongLong(),
                           QStringLiteral("ANG/%1").arg(r.nopok),
                           kToday,
                           kToday,
                           Decimal(penalty),
                           QStringLiteral("Pajak Hotel"),
                           QStringLiteral("Operator Satu"),
                           WaktuServer()};
        if (way == Way::Transfer) {
            ASSERT_EQ(saveTransferTermPayment(recordDb(), e), TermSaveResult::Saved);
        } else {
            ASSERT_EQ(saveCounterTermPayment(recordDb(), e), TermSaveResult::Saved);
            validateAt(way, lastSlip());
        }
        lastTaken = Decimal(kSkpdkb / 2 + interest + penalty);
        lastTax = Decimal(kSkpdkb / 2);
        lastAtTheBank = lastTaxAtTheBank = way == Way::Counter || way == Way::Transfer ? Decimal() : lastTax;
    }

    QHash<QString, Made> made;
    QDate depositOn = kToday; // the payments' "Tanggal Setor", the day the ledger books them
    QDate enteredOn = kToday; // and their entry date
    int number = 100, slips = 0;
    Decimal lastTaken, lastTax; // and of it the tax, without interest and penalty
    // What the bank's daily receipts list of it: the tax part of a slip a
    // teller validated, or the interest and penalty of one without tax.
    Decimal lastAtTheBank;
    Decimal lastTaxAtTheBank;                                       // the tax part of a slip a teller validated
    QHash<QString, Decimal> inLedger, underpaymentInLedger;         // by record
    QHash<QString, Decimal> atTheBank, underpaymentAtTheBank;       // of them, what the bank's receipts list
    QHash<QString, Decimal> taxInLedger, underpaymentTaxInLedger;   // and the tax rows
    QHash<QString, Decimal> taxAtTheBank, underpaymentTaxAtTheBank; // the tax rows a teller booked
};
