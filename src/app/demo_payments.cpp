#include "app/demo_payments.h"

#include "app/demo_staff.h"
#include "app/demo_tax_objects.h"
#include "common/date_triple.h"
#include "db/db_error.h"
#include "db/kept_statements.h"
#include "db/transaction.h"
#include "payments/advertising_payment.h"
#include "payments/cash_entries.h"
#include "payments/counter_payment.h"
#include "payments/penalty_only_payment.h"
#include "payments/slip_validation.h"
#include "payments/transfer_payment.h"
#include "taxrecord/record_money.h"

#include <QSqlQuery>

namespace {

const QString kGroundwater = QStringLiteral("sptibt");

// The asset rental's kind, and the payer the "Setoran Sewa Aset MOU" preset types.
constexpr int kAssetRental = 23;
constexpr qint64 kRentalPayer = 101190;

// What the payment windows look up for the record, as the operator types its
// taxpayer and period; the record's own location when there are several.
PaymentKey keyOf(const QString &table, const QSqlRecord &record)
{
    return {table, record.value("NOPOK").toInt(), record.value("THP").toInt(), record.value("BLP").toInt(), {}};
}

LocationChooser locationOf(const QSqlRecord &record)
{
    const qint64 id = record.value("id").toLongLong();
    return [id](const QList<RecordLocation> &) { return std::optional<qint64>(id); };
}

PaymentEntry entryOf(const QString &table, const PaymentLookup &found, PaymentKind kind, const QString &number,
                     const QDate &day)
{
    if (!found.savable())
        throw DbError(QStringLiteral("Pembayaran demo %1: %2").arg(number, found.messages.join(QLatin1Char(' '))));
    PaymentEntry entry;
    entry.table = table;
    entry.recordId = found.record.value("id").toLongLong();
    entry.kind = kind;
    entry.nossp = number;
    entry.enteredOn = day;
    entry.depositOn = day;
    entry.amounts = found.amounts;
    entry.accountName = found.accountName;
    entry.operatorName = kDemoCashier;
    entry.serverTime = demoTime(day, 9);
    return entry;
}

// The bank teller validates the slip of that number at one of the stations.
void validate(const QSqlDatabase &db, const QString &number, SlipValidation how, const QDate &day)
{
    QSqlQuery own;
    QSqlQuery &slip = runKept(own, db, QStringLiteral("SELECT id FROM setbpd WHERE NOSSP = ? ORDER BY id"), {number});
    if (!slip.next() || !validateSlip(db, slip.value(0).toLongLong(), how, kDemoTeller, demoTime(day, 10)))
        throw DbError(QStringLiteral("Validasi demo %1 gagal.").arg(number));
}

// Paid at the counter: the record's payment group and its slip.
void payAtCounter(const QSqlDatabase &db, const QString &table, qint64 id, PaymentKind kind, const QString &number,
                  const QDate &day)
{
    const QSqlRecord record = demoRecord(db, table, id);
    const PaymentLookup found = lookUpPayment(counterPaymentSettings(), keyOf(table, record), kind, demoTime(day, 9),
                                              locationOf(record));
    if (savePayment(entryOf(table, found, kind, number, day)) != SaveResult::Saved)
        throw DbError(QStringLiteral("Pembayaran demo %1 tidak tersimpan.").arg(number));
}

// Paid by transfer: the record's payment group and its ledger rows.
void payByTransfer(const QSqlDatabase &db, const QString &table, qint64 id, PaymentKind kind, const QString &number,
                   const QDate &day)
{
    const QSqlRecord record = demoRecord(db, table, id);
    PaymentLookup found = lookUpPayment(transferPaymentSettings(), keyOf(table, record), kind, demoTime(day, 9),
                                        locationOf(record));
    if (found.savable())
        found.amounts = transferAmounts(TransferBy::Office, kind, found.record, day, day);
    const PaymentEntry entry = entryOf(table, found, kind, number, day);
    if (saveTransfer(TransferBy::Office, entry, entry.amounts.principal) != TransferResult::Saved)
        throw DbError(QStringLiteral("Transfer demo %1 tidak tersimpan.").arg(number));
}

// The interest and penalty of a record whose tax was paid late, paid on
// their own at the counter: a slip of interest and penalty alone.
void payPenaltyAtCounter(const QSqlDatabase &db, const QString &table, qint64 id, PaymentKind kind,
                         const QString &number, const QDate &day)
{
    const QSqlRecord record = demoRecord(db, table, id);
    const PaymentLookup found = lookUpPenaltyOnly(penaltyOnlyCounterSettings(), PenaltyOnlyBy::Counter,
                                                  keyOf(table, record), kind, demoTime(day, 9), day,
                                                  locationOf(record));
    if (savePenaltyOnly(PenaltyOnlyBy::Counter, entryOf(table, found, kind, number, day)) != PenaltyOnlyResult::Saved)
        throw DbError(QStringLiteral("Pembayaran denda demo %1 tidak tersimpan.").arg(number));
}

// The groundwater returns of the three months before: every third paid by
// transfer, the others at the counter and validated at the bank; the first
// late one at the station for older slips, its interest and penalty then
// paid on a slip of their own and validated at the penalty-only station.
void payGroundwater(const QSqlDatabase &db, const QDate &start)
{
    QList<qint64> records = demoRecordsOfPeriod(db, kGroundwater, start.addMonths(-1), DemoPaid::No);
    const qsizetype onTime = records.size(); // due on the 15th of the demo month
    records << demoRecordsOfPeriod(db, kGroundwater, start.addMonths(-2), DemoPaid::No)
            << demoRecordsOfPeriod(db, kGroundwater, start.addMonths(-3), DemoPaid::No);
    const QString month = start.toString(QStringLiteral("yyMM"));
    bool penaltyTaken = false;
    for (int i = 0; i < records.size(); ++i) {
        const QDate day = start.addDays(2 + (3 * i) % 24);
        if (i % 3 == 1) {
            payByTransfer(db, kGroundwater, records[i], PaymentKind::Sptpd,
                          QStringLiteral("TRF/%1/%2").arg(month).arg(i + 1), day);
            continue;
        }
        const QString number = QStringLiteral("SSPD/%1/%2").arg(month).arg(i + 1);
        payAtCounter(db, kGroundwater, records[i], PaymentKind::Sptpd, number, day);
        const bool firstLate = i >= onTime && !penaltyTaken;
        if (!firstLate) {
            validate(db, number, SlipValidation::Bank, day);
            continue;
        }
        validate(db, number, SlipValidation::Older, day.addDays(2));
        const QString penalty = QStringLiteral("DND/%1/%2").arg(month).arg(i + 1);
        payPenaltyAtCounter(db, kGroundwater, records[i], PaymentKind::Sptpd, penalty, start.addDays(25));
        validate(db, penalty, SlipValidation::PenaltyOnly, start.addDays(25));
        penaltyTaken = true;
    }
}

// The self-assessed returns filed in the demo month: each paid at the counter
// two days after it came in and validated by the bank the same day, but the
// second return of each kind, which stays unpaid.
void payReturns(const QSqlDatabase &db, const QDate &start)
{
    const QString month = start.toString(QStringLiteral("yyMM"));
    int n = 0;
    for (const char *name : {"sptht", "sptrm", "spthi", "sptpk", "sptbr"}) {
        const QString table = QString::fromLatin1(name);
        const QList<qint64> records = demoRecordsOfPeriod(db, table, start.addMonths(-1), DemoPaid::No);
        for (int i = 0; i < records.size(); ++i) {
            if (i == 1)
                continue;
            const QSqlRecord record = demoRecord(db, table, records[i]);
            const QDate received = GabungTanggal(record.value("THTSPT"), record.value("BLTSPT"),
                                                 record.value("HRTSPT"));
            const QDate day = received.addDays(2);
            const QString number = QStringLiteral("SSPD/%1/S%2").arg(month).arg(++n);
            payAtCounter(db, table, records[i], PaymentKind::Sptpd, number, day);
            validate(db, number, SlipValidation::Bank, day);
        }
    }
}

// Two assessed billboards without a guarantee, paid at the counter in the
// demo month with the penalty of their months since the due date and
// validated by the bank; the other advertising stays unpaid.
void payAdvertising(const QSqlDatabase &db, const QDate &start)
{
    QSqlQuery q = runSql(db, QStringLiteral("SELECT id FROM sptre WHERE KDRE = 'T' AND COALESCE(NOSKP, 0) > 0 "
                                            "AND %1 AND COALESCE(NOJABONG, 0) = 0 ORDER BY id DESC LIMIT 2")
                                 .arg(record_money::ownTaxUnpaid(QString())));
    QList<qint64> ids;
    while (q.next())
        ids << q.value(0).toLongLong();
    const QString month = start.toString(QStringLiteral("yyMM"));
    for (int i = 0; i < ids.size(); ++i) {
        const QSqlRecord record = demoRecord(db, QStringLiteral("sptre"), ids[i]);
        const AdvertisingKey key{record.value("NOPOK").toInt(), record.value("THP").toInt(), record.value("KE").toInt(),
                                 std::nullopt, 0};
        const QDate day = start.addDays(8 + 4 * i);
        const qint64 id = ids[i];
        const PaymentLookup found = lookUpAdvertisingPayment(
            advertisingPaymentSettings(), key, PaymentKind::Skpd, demoTime(day, 9),
            [id](const QList<AdvertisingCandidate> &) { return std::optional<qint64>(id); });
        const QString number = QStringLiteral("SSPD/%1/R%2").arg(month).arg(i + 1);
        const PaymentEntry entry = entryOf(QStringLiteral("sptre"), found, PaymentKind::Skpd, number, day);
        if (saveAdvertisingPayment(PaymentBooking::Slip, key, found.record, entry) != AdvertisingSaveResult::Saved)
            throw DbError(QStringLiteral("Pembayaran demo %1 tidak tersimpan.").arg(number));
        validate(db, number, SlipValidation::Bank, day);
    }
}

// The underpayment assessment that is not under instalments, paid at the
// counter before its due date and validated the same day.
void payUnderpayment(const QSqlDatabase &db, const QDate &end)
{
    QSqlQuery q = runSql(db, QStringLiteral("SELECT id FROM sptht WHERE COALESCE(NOKB, 0) > 0 AND "
                                            "COALESCE(NOANG, 0) = 0 AND %1 ORDER BY id")
                                 .arg(record_money::ownTaxUnpaid(QString())));
    if (!q.next())
        return;
    const QString number = QStringLiteral("SKPDKB/%1/1").arg(end.toString(QStringLiteral("yyMM")));
    payAtCounter(db, QStringLiteral("sptht"), q.value(0).toLongLong(), PaymentKind::Skpdkb, number, end.addDays(-3));
    validate(db, number, SlipValidation::Bank, end.addDays(-3));
}

CashEntry cashEntry(CashEntryKind kind, const QDate &day, qint64 payer, int pad, int pjk, int ayt, int jen)
{
    AccountText parts;
    parts.pad = pad;
    parts.pjk = pjk;
    parts.ayt = ayt;
    parts.jen = jen;
    const std::optional<QSqlRecord> account = findCashAccount(kind, parts);
    if (!account)
        throw DbError(QStringLiteral("Rekening demo %1.%2.%3.%4 tidak ada.").arg(pad).arg(pjk).arg(ayt).arg(jen));
    CashEntry entry;
    entry.kind = kind;
    entry.day = day;
    entry.payer = payer;
    entry.account = *account;
    entry.sequence = nextFreeSequence(entry);
    return entry;
}

// A receipt of the asset rental under an agreement, booked by hand.
void addOtherReceipt(const QDate &start)
{
    CashEntry entry = cashEntry(CashEntryKind::OtherReceipt, start.addDays(15), kRentalPayer, 1, 4, kAssetRental, 0);
    entry.remark = QStringLiteral("SEWA ASET MOU");
    entry.slipNumber = QStringLiteral("LAIN/%1/1").arg(start.toString(QStringLiteral("yyMM")));
    entry.amount = Decimal(2500000);
    saveCashEntry(entry, kDemoTreasurer, false);
}

// On the month's last day the treasurer deposits into the bank what each
// kind took in the month, its interest and penalty included.
void depositTheMonth(const QSqlDatabase &db, const QDate &start, const QDate &end)
{
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT CASE WHEN PJK = 4 AND AYT IN (6, 7) THEN JEN ELSE AYT END AS kind, "
                                        "SUM(RPSET) FROM seto WHERE COALESCE(KDBANK, 0) <> 20 AND THSET = ? "
                                        "AND BLSET = ? GROUP BY CASE WHEN PJK = 4 AND AYT IN (6, 7) THEN JEN "
                                        "ELSE AYT END ORDER BY 1"),
                         {start.year() - 2000, start.month()});
    QList<QPair<int, Decimal>> kinds;
    while (q.next())
        kinds.append({q.value(0).toInt(), Decimal::fromVariant(q.value(1)).value_or(Decimal())});
    int n = 0;
    for (const auto &[kind, amount] : kinds) {
        CashEntry entry = cashEntry(CashEntryKind::Deposit, end, 0, 1, kind == kAssetRental ? 4 : 1, kind, 0);
        entry.remark = QStringLiteral("SETORAN KE BANK");
        entry.slipNumber = QStringLiteral("STS/%1/%2").arg(start.toString(QStringLiteral("yyMM"))).arg(++n);
        entry.amount = amount;
        saveCashEntry(entry, kDemoTreasurer, false);
    }
}

} // namespace

void addPaymentsDemo(const QSqlDatabase &db, const QDate &today)
{
    QSqlQuery booked = runSql(db, QStringLiteral("SELECT COUNT(*) FROM seto WHERE KDBANK = 20"));
    if (booked.next() && booked.value(0).toInt() > 0)
        return;
    const QDate start = demoMonthStart(today);
    const QDate end = demoMonthEnd(today);
    Transaction tx(db);
    payGroundwater(db, start);
    payReturns(db, start);
    payAdvertising(db, start);
    payUnderpayment(db, end);
    addOtherReceipt(start);
    depositTheMonth(db, start, end);
    tx.commit();
}
