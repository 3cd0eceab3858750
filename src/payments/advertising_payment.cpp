/*
 * Finds an advertising record by its key, works out what is due on it and books the payment. The
 * lookup narrows the matching rows to one, reads its payer and stops at the first check that
 * fails, leaving outcome, computed and payable to tell how far it got. The save takes the record
 * as the lookup read it, passes the money gate, marks the row paid and then adds slip or ledger
 * rows and the audit entry, all before one commit. Lookup and update share the same key condition,
 * so they cannot disagree about which record is meant. Printing is a separate step that works from
 * the stored row.
 */
#include "payments/advertising_payment.h"

#include "common/date_triple.h"
#include "db/audit.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "payments/payment_figures.h"
#include "payments/payment_slip_print.h"
#include "payments/transfer_payment.h"
#include "shell/main_reports.h"
#include "taxrecord/record_money.h"
#include "ui/office_texts.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>

namespace {

const QString kCounterTemplate = QStringLiteral("sspdreklame");
const QString kTransferTemplate = QStringLiteral("sspd_transfer_reklame");

// The key as the lookup and the payment both state it.
struct KeyCondition {
    QString sql;
    QVariantList values;
};

// Builds the condition and its bind values side by side. A key with taxpayer 12, year 26, month 3,
// location 0 and day 5 binds 12, 26, 3, 0, 5. Without a month, BLP must be 0 and the day is not
// tested, so yearly records of different days can all match.
KeyCondition keyCondition(const AdvertisingKey &key)
{
    KeyCondition c{QStringLiteral("NOPOK = ? AND THP = ? AND COALESCE(BLP, 0) = ? AND COALESCE(KE, 0) = ?"),
                   {key.nopok, key.year2, key.month.value_or(0), key.ke}};
    if (key.month) {
        // Text and value are added together because the placeholders are positional; a condition
        // added without its value would shift each bind after it.
        c.sql += QStringLiteral(" AND COALESCE(HRP, 0) = ?");
        c.values << key.day;
    }
    return c;
}

QList<AdvertisingCandidate> candidatesOf(const AdvertisingKey &key)
{
    const KeyCondition c = keyCondition(key);
    // Ordering by id keeps the choices in the same order each time the operator is asked.
    QSqlQuery q = runSql(recordDb(),
                         QStringLiteral("SELECT id, KDRE, COALESCE(HRP, 0) FROM sptre WHERE %1 ORDER BY id").arg(c.sql),
                         c.values);
    QList<AdvertisingCandidate> found;
    while (q.next())
        found << AdvertisingCandidate{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt()};
    return found;
}

// Turns a missing due date into an exception, so no penalty is counted from an invalid date. The
// lookup catches it in both places where it computes amounts.
QDate dueDateOf(const QSqlRecord &record)
{
    const QDate due = recordDate(record, "BSKP");
    if (!due.isValid())
        throw penalty::InvalidDueDate();
    return due;
}

// The columns a payment writes into the record; a transfer also stores the
// letter slip numbers the operator typed.
enum class GroupWrite { Counter, Transfer };

// Marks the record paid while it is unpaid, as the record's money owner reads
// it, and unchanged since the lookup. An SKPDKB writes its own number NOSKB
// only: the record's own payment columns belong to its own tax.
bool markPaid(GroupWrite write, const AdvertisingKey &key, const QSqlRecord &loaded, const PaymentEntry &entry)
{
    // The entry date is needed as separate year, month and day columns. A date that cannot be
    // split stops the payment before the update runs.
    const std::optional<DateTriple> entered = PecahTanggal(entry.enteredOn);
    if (!entered)
        throw DbError(payment_texts::noEntryDate());
    const QString table = QStringLiteral("sptre");
    QString set;
    QVariantList values;
    QString unpaid;
    if (entry.kind == PaymentKind::Skpdkb) {
        set = QStringLiteral("NOSKB = ?");
        values << entry.noskb;
        // The unpaid test is part of the UPDATE itself, so of two saves of the same SKPDKB the
        // later one matches no row.
        unpaid = QStringLiteral("NOT ") + record_money::underpaymentPaid(table, table);
    } else {
        // The entry date fills both date triples, THSSP to HRSSP and THESSP to HRESSP. RPSSP takes
        // the principal alone, without interest or penalty. The eight placeholders and the eight
        // values below must stay in the same order.
        set = QStringLiteral("NOSSP = ?, THSSP = ?, BLSSP = ?, HRSSP = ?, THESSP = ?, BLESSP = ?, HRESSP = ?, "
                             "RPSSP = ?");
        values << entry.nossp << entered->year2 << entered->month << entered->day << entered->year2 << entered->month
               << entered->day << entry.amounts.principal.toVariant();
        if (write == GroupWrite::Transfer) {
            set += QStringLiteral(", NOSSTP = ?, NOSKB = ?");
            values << entry.nosstp << entry.noskb;
        }
        unpaid = record_money::ownTaxUnpaid(table);
    }
    const KeyCondition c = keyCondition(key);
    // Binds follow the statement from left to right: the SET values, the key, then id and
    // row_version. The unpaid condition comes last and brings no values of its own.
    values << c.values << loaded.value(QStringLiteral("id")) << loaded.value(QStringLiteral("row_version"));
    // Raising row_version makes any other workstation's earlier copy of the row stale: its own
    // save then finds no row with the version it loaded.
    const int affected = runSql(recordDb(),
                                QStringLiteral("UPDATE sptre SET %1, row_version = row_version + 1 WHERE %2 "
                                               "AND id = ? AND row_version = ? AND %3")
                                    .arg(set, c.sql, unpaid),
                                values)
                             .numRowsAffected();
    if (affected > 1)
        throw DbError(QStringLiteral("Lebih dari satu data reklame cocok dengan kunci pembayaran."));
    // No row hit means the key, the version or the unpaid state no longer holds; the caller
    // reports this as a change made meanwhile.
    return affected == 1;
}

// Replaces the values of the named columns, keeping the row's column order.
void replaceValues(RowValues &row, const QHash<QString, QVariant> &values)
{
    // A named column the row does not have is ignored, not appended, so a misspelt name leaves the
    // row unchanged without an error.
    for (auto &[column, value] : row)
        if (values.contains(column))
            value = values.value(column);
}

} // namespace

QStringList advertisingKindItems()
{
    // SPTPD is not offered here, although advertisingAmounts treats it the same way as SKPD.
    return {paymentKindWord(PaymentKind::Skpd), paymentKindWord(PaymentKind::Stpd),
            paymentKindWord(PaymentKind::Skpdkb)};
}

PaymentAmounts advertisingAmounts(const PaymentPenaltyRule &rule, PaymentKind kind, const QSqlRecord &record,
                                  const QDateTime &reference)
{
    PaymentAmounts a;
    a.principal = recordAmount(record, kind == PaymentKind::Skpdkb ? "PAJAKP" : "PAJAK");
    switch (kind) {
    case PaymentKind::Sptpd:
    case PaymentKind::Skpd: {
        a.bunga = recordAmount(record, "BUNGARP");
        // Only SPTPD and SKPD need the due date, so an STPD or SKPDKB without one is still
        // computed.
        const int months = HitungBulanDendaReklame(dueDateOf(record), reference);
        a.denda = rule.wholeRupiah ? penalty::wholeRupiah(a.principal, months)
                                   : penalty::unrounded(a.principal, months);
        break;
    }
    case PaymentKind::Stpd: a.bunga = recordAmount(record, "BUSTP"); break;
    case PaymentKind::Skpdkb: a.bunga = recordAmount(record, "BUKB"); break;
    // Drops the principal read above, so an unchosen kind never shows a tax amount.
    case PaymentKind::None: return {};
    }
    // With PAJAK 500000, BUNGARP 10000 and three months at 2 %, an SKPD has a penalty of 30000 and
    // a total of 540000.
    a.total = a.bunga + a.denda + a.principal;
    return a;
}

PaymentLookup lookUpAdvertisingPayment(const PaymentWindowSettings &settings, const AdvertisingKey &key,
                                       PaymentKind kind, const QDateTime &serverTime, const AdvertisingChooser &choose)
{
    PaymentLookup found;
    const QList<AdvertisingCandidate> candidates = candidatesOf(key);
    std::optional<qint64> recordId;
    // A single match is taken without asking. With several, an empty answer from the chooser ends
    // the lookup as Cancelled, which is kept apart from finding nothing.
    if (candidates.size() == 1)
        recordId = candidates.first().id;
    else if (candidates.size() > 1 && !(recordId = choose(candidates))) {
        found.outcome = LookupOutcome::Cancelled;
        return found;
    }
    if (!recordId) {
        found.messages << payment_texts::notFound();
        return found;
    }
    // The whole row is read because the save needs its id and row_version later. It is a second
    // query, so the row may have gone since the candidates were listed, hence the check for an
    // empty record.
    found.record = firstRecordRow(QStringLiteral("SELECT * FROM sptre WHERE id = ?"), {*recordId});
    if (found.record.isEmpty()) {
        found.messages << payment_texts::notFound();
        return found;
    }
    // Read before the refusals below, so that a refused or already paid record still comes back
    // with its payer.
    readPayer(found);

    const bool underpayment = kind == PaymentKind::Skpdkb;
    // Tested before the paid check, so an SKPDKB under an instalment plan is Refused whatever its
    // paid state.
    if (underpayment && settings.instalmentRule
        && record_money::underInstalment(recordDb(), QStringLiteral("sptre"), found.record)) {
        found.messages << payment_texts::underInstalment();
        found.outcome = LookupOutcome::Refused;
        return found;
    }
    if (underpayment ? record_money::underpaymentPaid(recordDb(), found.record)
                     : record_money::ownTaxPaid(found.record)) {
        found.messages << (underpayment ? payment_texts::underpaymentAlreadyPaid() : payment_texts::alreadyPaid());
        found.outcome = LookupOutcome::AlreadyPaid;
        try {
            found.amounts = advertisingAmounts(settings.penalty, kind, found.record, serverTime);
        } catch (const penalty::InvalidDueDate &) {
            // shown without amounts: nothing is to be paid any more
        }
        // A paid record shows the amount stored at payment in place of the assessed tax. An SKPDKB
        // is left out because its payment does not write RPSSP.
        if (!underpayment)
            found.amounts.principal = recordAmount(found.record, "RPSSP");
        return found;
    }
    // From here the outcome stays Open even when a check fails; computed and payable remain unset
    // and the message gives the reason.
    found.outcome = LookupOutcome::Open;
    if (found.taxpayer.isEmpty()) {
        found.messages << office_texts::notRegistered();
        return found;
    }
    if (kind == PaymentKind::None) {
        found.messages << payment_texts::noKindChosen();
        return found;
    }
    try {
        found.amounts = amountsStillDue(found.record, kind,
                                        advertisingAmounts(settings.penalty, kind, found.record, serverTime));
    } catch (const penalty::InvalidDueDate &e) {
        found.messages << QString::fromUtf8(e.what());
        return found;
    }
    // Set before the zero check, so a record with nothing left to pay still counts as computed and
    // its amounts can be shown.
    found.computed = true;
    if (found.amounts.total <= Decimal()) {
        found.messages << payment_texts::nothingToPay();
        return found;
    }
    // Payable also depends on the window: one whose settings do not save can look up but not pay.
    found.payable = settings.saves;
    return found;
}

RowValues advertisingCounterSlip(const QSqlRecord &record, const QSqlRecord &taxpayer, PaymentKind kind,
                                 const PaymentAmounts &amounts, const QDate &depositOn, const QDate &enteredOn,
                                 const QString &stamp)
{
    RowValues slip = counterSlip(record, taxpayer, kind, amounts, depositOn, enteredOn, stamp);
    const QVariant denda = BulatkanRupiah(amounts.denda, 0).toVariant();
    // the interest charged is what the bank books; an SKPDKB carries no penalty
    replaceValues(
        slip, {{QStringLiteral("BUSKP"), amounts.bunga.toVariant()},
               {QStringLiteral("DDSKP"), denda},
               {QStringLiteral("DDKB"), kind == PaymentKind::Skpdkb ? denda : record.value(QStringLiteral("BUNGARP"))},
               {QStringLiteral("DDRET"), 0},
               {QStringLiteral("NOSU"), record.value(QStringLiteral("NOSKP")).toString().trimmed()},
               {QStringLiteral("RPSKP"), amounts.principal.toVariant()},
               {QStringLiteral("RPSSKP"), record.value(QStringLiteral("RPSKP"))}});
    return slip;
}

AdvertisingSaveResult saveAdvertisingPayment(PaymentBooking booking, const AdvertisingKey &key,
                                             const QSqlRecord &loaded, const PaymentEntry &entry)
{
    // Checked before the transaction opens, so an entry that cannot be stored never reaches the
    // record.
    requireStorablePayment(entry);
    const QSqlDatabase db = recordDb();
    Transaction tx(db);
    const QVariant id = loaded.value(QStringLiteral("id"));
    const QString byId = QStringLiteral("SELECT * FROM sptre WHERE id = ?");
    // Entered inside the transaction and before the update. The gate gets the loaded record and
    // hands back the current one, which the refusal check then judges against the amounts the
    // operator saw.
    const money_gate::Passage gate = money_gate::enter(db, QStringLiteral("sptre"), id.toLongLong(),
                                                       gateDocumentOf(entry.kind), money_gate::Change::Pay, loaded);
    const QSqlRecord &now = gate.record;
    if (const std::optional<SaveResult> refused = refusalAtGate(gate, entry.kind, entry.amounts)) {
        // Refusals without a counterpart in this window's result are reported as ChangedMeanwhile.
        // Each return here leaves the transaction uncommitted.
        switch (*refused) {
        case SaveResult::InterestTakenMeanwhile: return AdvertisingSaveResult::InterestTakenMeanwhile;
        case SaveResult::UnderInstalment: return AdvertisingSaveResult::UnderInstalment;
        case SaveResult::PaidMeanwhile: return AdvertisingSaveResult::PaidMeanwhile;
        default: return AdvertisingSaveResult::ChangedMeanwhile;
        }
    }
    // Any booking other than Slip goes the transfer way, so a new PaymentBooking value would write
    // ledger rows unless it is handled here.
    const bool transfer = booking != PaymentBooking::Slip;
    if (!markPaid(transfer ? GroupWrite::Transfer : GroupWrite::Counter, key, loaded, entry))
        return AdvertisingSaveResult::ChangedMeanwhile;
    PaymentLookup paid;
    // The row is read again after the update so that slip and audit text carry the stored payment.
    // TPSET is taken from the gate's record, which was read before the update.
    paid.record = withThisPayment(firstRecordRow(byId, {id}), entry, now.value(QStringLiteral("TPSET")).toString());
    readPayer(paid);
    PaymentStore store(db);
    const QString stamp = counterStamp(entry.operatorName, entry.serverTime);
    if (transfer) {
        // The ledger rows need the full assessed tax beside the amounts paid; the column is chosen
        // as in advertisingAmounts.
        const Decimal assessedTax = recordAmount(paid.record, entry.kind == PaymentKind::Skpdkb ? "PAJAKP" : "PAJAK");
        const QList<RowValues> rows = transferLedgerRows(paid.record, paid.taxpayer, entry.kind, entry.amounts,
                                                         assessedTax, entry.depositOn, entry.enteredOn, stamp);
        for (const RowValues &row : rows)
            store.appendLedgerRow(row);
    } else {
        store.appendSlip(advertisingCounterSlip(paid.record, paid.taxpayer, entry.kind, entry.amounts, entry.depositOn,
                                                entry.enteredOn, stamp));
    }
    // Written before the commit, so a failure in the audit also leaves the payment unbooked.
    SimpanHistoriProses(paymentAuditText(paid.record, entry.accountName), entry.operatorName,
                        transfer ? payment_texts::advertisingTransferAuditKind() : payment_texts::auditKind());
    tx.commit();
    return AdvertisingSaveResult::Saved;
}

QString prepareAdvertisingSlipPrint(qint64 recordId, const QString &accountName, const PaymentAmounts &amounts,
                                    const QString &kindText, bool transfer, const QDateTime &serverTime)
{
    // Has to run first: the month below is read from the report rows it fills.
    prepareSlipPrint(QStringLiteral("sptre"), recordId, accountName, amounts, kindText);
    Dataset &rows = *mainReports().ZQreport;
    // a permanent record is yearly: its month is 0 and prints no month name
    const int month = rows.isEmpty() ? 0 : rows.field(QStringLiteral("BLP")).toInt();
    QList<MainReports::Field> header = slipHeader(accountName, amounts, kindText);
    // BLP 3 prints the third month's name in the default locale; anything outside 1 to 12 prints
    // blank.
    header << MainReports::Field{QStringLiteral("bulan"),
                                 month >= 1 && month <= 12 ? QLocale().standaloneMonthName(month) : QString()}
           << MainReports::Field{QStringLiteral("Datetimecetak"),
                                 serverTime.toString(QStringLiteral("dd/MM/yy hh:mm"))};
    mainReports().setHeader(header);
    return transfer ? kTransferTemplate : kCounterTemplate;
}
