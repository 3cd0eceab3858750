/*
 * Takes the interest and penalty of a tax record as a payment of their own, at the counter as a
 * slip or by transfer as ledger rows. A lookup finds the record, asks penaltyOnlyRefusal() whether
 * it may be paid and works out the sums with penaltyOnlyAmounts(). The save asks the same refusal
 * again on the record read inside its transaction, but books the sums handed over in the entry
 * without working them out anew. The PenaltyOnlyBy value passed through the functions selects
 * between the counter's and the transfer's rules.
 */
#include "payments/penalty_only_payment.h"

#include "db/audit.h"
#include "db/connection.h"
#include "db/transaction.h"
#include "payments/ledger_rows.h"
#include "payments/payment_figures.h"
#include "payments/payment_slip_print.h"
#include "payments/payment_texts.h"
#include "payments/transfer_payment.h"
#include "shell/main_reports.h"
#include "taxrecord/record_money.h"
#include "taxrecord/tax_table_check.h"
#include "ui/office_texts.h"

namespace {

// The prefix selects which of the record's due dates counts: BSPT, BSKP or BKB. The cap is fixed
// here; the penalty rule in the window settings is not consulted.
int monthsLate(const QSqlRecord &record, const char *duePrefix, const QDateTime &reference)
{
    return HitungBulanDenda(dueDateOf(record, duePrefix), reference, penalty::Cap::TwentyFourMonths);
}

// The record's stated interest of the kind.
const char *interestColumn(PaymentKind kind)
{
    // The default covers returns and assessments, which share BUSPT.
    switch (kind) {
    case PaymentKind::Stpd: return "BUSTP";
    case PaymentKind::Skpdkb: return "BUKB";
    default: return "BUSPT";
    }
}

Decimal taxOfKind(const QSqlRecord &record, PaymentKind kind)
{
    return recordAmount(record, kind == PaymentKind::Skpdkb ? "PAJAKP" : "PAJAK");
}

// The read-only display of a record refused because its penalty was taken
// before (or, at the transfer, because its tax is not paid yet): the stated
// interest, and for an assessment the penalty of its first underpayment slip.
PaymentAmounts refusalDisplay(PaymentKind kind, const QSqlRecord &record)
{
    PaymentAmounts a;
    a.bunga = recordAmount(record, interestColumn(kind));
    if (kind == PaymentKind::Skpd)
        a.denda = recordAmount(firstUnderpaymentSlip(record), "DDSKP");
    a.principal = taxOfKind(record, kind);
    // The tax is shown but not added: with interest 20,000, penalty 5,000 and tax 1,000,000 the
    // total is 25,000. The lookup replaces this total for two of the refusals.
    a.total = a.bunga + a.denda;
    return a;
}

QVariant inWholeRupiah(const Decimal &amount)
{
    return BulatkanRupiah(amount, 0).toVariant();
}

// Interest and totals keep two decimals, while penalties are stored in whole rupiah.
QVariant inHundredths(const Decimal &amount)
{
    return BulatkanRupiah(amount, -2).toVariant();
}

// The record as the window holds it at the save: the typed numbers, the
// place of payment and the tax of the kind.
QSqlRecord editBuffer(const QSqlRecord &record, const QSqlRecord &taxpayer, const PaymentEntry &entry)
{
    // Works on a copy, so the record read at the save stays as it was for the audit text.
    // QSqlRecord ignores a value set for a field it does not have.
    QSqlRecord buffer = record;
    buffer.setValue(QStringLiteral("NOSSP"), entry.nossp);
    buffer.setValue(QStringLiteral("NOSSTP"), entry.nosstp);
    buffer.setValue(QStringLiteral("NOSKB"), entry.noskb);
    buffer.setValue(QStringLiteral("RPSSP"), entry.amounts.principal.toVariant());
    // A place already on the record is kept. B is filled in only where the place is blank and the
    // taxpayer was found.
    if (buffer.value(QStringLiteral("TPSET")).toString().trimmed().isEmpty() && !taxpayer.isEmpty())
        buffer.setValue(QStringLiteral("TPSET"), QStringLiteral("B"));
    return buffer;
}

} // namespace

// Returns the first reason that applies, or nothing when the payment may go on. The lookup and the
// save both call it, so a rule added here holds for both. The order decides which message the
// operator sees: an SKPDKB that is under instalments and also paid is reported as under
// instalments.
std::optional<PenaltyOnlyResult> penaltyOnlyRefusal(PenaltyOnlyBy by, const QString &table, PaymentKind kind,
                                                    const QSqlRecord &record)
{
    const QSqlDatabase db = recordDb();
    const bool counter = by == PenaltyOnlyBy::Counter;
    if (kind == PaymentKind::Skpdkb && record_money::underInstalment(db, table, record))
        return PenaltyOnlyResult::UnderInstalment;
    if (kind == PaymentKind::Skpdkb && record_money::underpaymentPaid(db, record))
        return PenaltyOnlyResult::UnderpaymentPaid;
    // Only the transfer insists that the tax was paid first; at the counter such a record goes on
    // to the checks below.
    if (!counter && kind != PaymentKind::Skpdkb && !record_money::ownTaxPaid(record))
        return PenaltyOnlyResult::TaxNotPaid;
    if (const std::optional<DocumentKind> document = documentOf(kind)) {
        // Any sum above zero that was already taken refuses the payment, even if more would be due
        // now. Whether it was taken on its own or together with the tax only changes the message.
        const TakenAmounts taken = record_money::taken(db, record, *document);
        if (taken.total() > Decimal())
            return taken.onTheirOwn ? PenaltyOnlyResult::PaidBefore : PenaltyOnlyResult::TakenWithTax;
    }
    // Comes last, so an assessment without a number whose penalty was already taken is reported as
    // taken.
    if (counter && kind == PaymentKind::Skpd && !hasAssessmentNumber(record))
        return PenaltyOnlyResult::NoAssessment;
    return std::nullopt;
}

QString penaltyOnlyResultText(PenaltyOnlyResult result)
{
    switch (result) {
    // There is no default branch, so a compiler can warn when a new result has no text. Saved
    // yields an empty string.
    case PenaltyOnlyResult::PaidBefore: return payment_texts::penaltyAlreadyPaid();
    case PenaltyOnlyResult::TakenWithTax: return payment_texts::paidBefore();
    case PenaltyOnlyResult::TaxNotPaid: return payment_texts::taxNotPaidYet();
    case PenaltyOnlyResult::UnderpaymentPaid: return payment_texts::underpaymentAlreadyPaid();
    case PenaltyOnlyResult::UnderInstalment: return payment_texts::underInstalment();
    case PenaltyOnlyResult::NoAssessment: return payment_texts::noAssessment();
    case PenaltyOnlyResult::NothingToPay: return payment_texts::noPenaltyToPay();
    case PenaltyOnlyResult::RecordGone: return payment_texts::notFound();
    case PenaltyOnlyResult::DocumentGone: return office_texts::changedElsewhere();
    case PenaltyOnlyResult::Saved: break;
    }
    return {};
}

// Works out interest, penalty and total without touching the database. An empty picked date gives
// the figures of the lookup, a set one those of a recount, and the two follow different rules for
// some kinds. An unusable due date can end the calculation with penalty::InvalidDueDate, which the
// lookup catches.
PenaltyOnlyAmounts penaltyOnlyAmounts(PenaltyOnlyBy by, PaymentKind kind, const QSqlRecord &record,
                                      const QDateTime &serverTime, const QDate &entryDate,
                                      const std::optional<QDate> &picked)
{
    const bool counter = by == PenaltyOnlyBy::Counter;
    // Invalid when no date was picked; the uses below test picked first.
    const QDateTime pickedAt = picked ? penalty::atMidnight(*picked) : QDateTime();
    // the counter counts assessments to the moment of the lookup
    const QDateTime assessedTo = picked ? pickedAt : serverTime;
    PenaltyOnlyAmounts result;
    PaymentAmounts &a = result.amounts;
    if (kind == PaymentKind::None)
        return result;
    a.principal = taxOfKind(record, kind);
    // The starting point for every kind. An STPD matches none of the branches below, so its stated
    // interest is also its total.
    a.bunga = recordAmount(record, interestColumn(kind));
    // the transfer's lookup charges an assessment as a return
    const bool asReturn = kind == PaymentKind::Sptpd || (kind == PaymentKind::Skpd && !counter && !picked);
    if (asReturn) {
        // Without a picked date a return is counted to midnight of the entry date, at the counter
        // too, and not to the server time. The month count is set in this branch only; the window
        // shows it at the counter's recount of a return.
        result.months = monthsLate(record, "BSPT", picked ? pickedAt : penalty::atMidnight(entryDate));
        // With 10,000 stated on the record and 40,000 charged for the months, the lookup gives
        // 50,000, the counter's recount 40,000 and the transfer's recount of a return again
        // 50,000.
        const Decimal charged = penalty::wholeRupiah(a.principal, result.months);
        // the counter's recount charges the months alone
        a.bunga = counter && picked ? charged : a.bunga + charged;
    } else if (kind == PaymentKind::Skpd) {
        // Reached by the counter in any case, but by the transfer only with a picked date. The
        // charge goes into the penalty here, not into the interest as for a return.
        a.denda = penalty::wholeRupiah(a.principal, monthsLate(record, "BSKP", assessedTo));
    } else if (kind == PaymentKind::Skpdkb && (counter || picked)) {
        // The transfer's lookup skips this branch, so an SKPDKB first shows its stated interest
        // alone and gets a penalty once a date is picked.
        const penalty::Underpayment kb{recordAmount(record, "RPKB"), recordAmount(record, "BUNGARP"),
                                       recordAmount(record, "NAKB")};
        a.denda = penalty::underpaymentWithoutIncrease(kb, monthsLate(record, "BKB", assessedTo));
    }
    // The tax stays out of the total, so a total of zero means that there is nothing to take.
    a.total = a.bunga + a.denda;
    return result;
}

PaymentLookup lookUpPenaltyOnly(const PaymentWindowSettings &settings, PenaltyOnlyBy by, const PaymentKey &key,
                                PaymentKind kind, const QDateTime &serverTime, const QDate &entryDate,
                                const LocationChooser &chooseLocation)
{
    // Tested before the database is read, since the columns and rules below depend on the kind.
    if (kind == PaymentKind::None) {
        PaymentLookup refused;
        refused.outcome = LookupOutcome::Refused;
        refused.messages << payment_texts::noKindChosen();
        return refused;
    }
    // A cancelled choice of location goes back as it is, without a message added here.
    PaymentLookup found = findRecordToPay(key, chooseLocation);
    if (found.outcome == LookupOutcome::Cancelled)
        return found;
    const bool belowThreshold = markRestaurantBelowThreshold(found, settings, key.table, kind);
    if (found.record.isEmpty()) {
        found.messages << payment_texts::notFound();
        return found;
    }
    // Read before the refusals, so that a record shown read-only carries its payer too.
    readPayer(found);

    if (const std::optional<PenaltyOnlyResult> refused = penaltyOnlyRefusal(by, key.table, kind, found.record)) {
        found.messages << penaltyOnlyResultText(*refused);
        // These two refusals return without amounts; the others fill the window with figures that
        // cannot be saved.
        if (*refused == PenaltyOnlyResult::NoAssessment || *refused == PenaltyOnlyResult::UnderInstalment) {
            found.outcome = LookupOutcome::Refused;
            return found;
        }
        // shown read-only
        found.outcome = LookupOutcome::AlreadyPaid;
        found.amounts = refusalDisplay(kind, found.record);
        if (*refused == PenaltyOnlyResult::UnderpaymentPaid) {
            const QSqlRecord slip = firstUnderpaymentSlip(found.record);
            found.amounts.bunga = recordAmount(slip, "BUKB");
            found.amounts.denda = recordAmount(slip, "DDKB");
            // Here the tax does count: the slip's interest 20,000, penalty 5,000 and tax 1,000,000
            // show as 1,025,000.
            found.amounts.total = found.amounts.bunga + found.amounts.denda + recordAmount(slip, "PAJAK");
        } else if (*refused == PenaltyOnlyResult::TaxNotPaid) {
            // Clears the penalty that refusalDisplay() may have set for an assessment. The total
            // then names what is still open, interest plus tax.
            found.amounts.denda = Decimal();
            found.amounts.total = found.amounts.bunga + found.amounts.principal;
        }
        return found;
    }
    if (found.taxpayer.isEmpty()) {
        // opened, but nothing is worked out and nothing can be saved
        found.outcome = LookupOutcome::Open;
        found.messages << office_texts::notRegistered();
        return found;
    }
    try {
        found.amounts = penaltyOnlyAmounts(by, kind, found.record, serverTime, entryDate).amounts;
    } catch (const penalty::InvalidDueDate &e) {
        found.messages << QString::fromUtf8(e.what());
        found.outcome = LookupOutcome::Refused;
        return found;
    }
    found.outcome = LookupOutcome::Open;
    found.computed = true;
    // Below the restaurant threshold the sums are still worked out and shown, but they cannot be
    // paid.
    found.payable = !belowThreshold;
    // A zero total adds only a message and leaves payable alone; the refusal itself comes at the
    // save.
    if (found.amounts.total <= Decimal())
        found.messages << payment_texts::noPenaltyToPay();
    return found;
}

RowValues penaltyOnlySlip(const QSqlRecord &buffer, const QSqlRecord &taxpayer, PaymentKind kind,
                          const PaymentAmounts &amounts, const QDate &depositOn, const QDate &enteredOn,
                          const QString &stamp)
{
    // The ordinary counter slip is the base, and the columns listed below are then set to the sums
    // of this payment, with the tax RPSKP at zero.
    RowValues slip = counterSlip(buffer, taxpayer, kind, amounts, depositOn, enteredOn, stamp);
    const QVariant zero(0);
    // For an STPD with interest 20,000 and no penalty, RPSET, BUSKP and BUSTP hold 20,000 and the
    // penalty columns 0. For an SKPDKB with a penalty of 5,000 that sum stands in both DDSKP and
    // DDKB.
    const QVariant interest = inHundredths(amounts.bunga);
    const QVariant penalty = inWholeRupiah(amounts.denda);
    // The interest and penalty also stand in the columns of their kind, which
    // the bank validation books: the ledger then holds what was received.
    const RowValues amountColumns{
        {"RPSET", inHundredths(amounts.total)},
        {"BUSKP", interest},
        {"BUSTP", kind == PaymentKind::Stpd ? interest : zero},
        {"RPSKP", zero},
        {"DDSKP", penalty},
        {"DDSTP", kind == PaymentKind::Stpd ? penalty : zero},
        {"DDKB", kind == PaymentKind::Skpdkb ? penalty : zero},
        {"DDRET", zero},
        {"JENSET", QStringLiteral("B")},
    };
    for (const auto &[column, value] : amountColumns)
        setRowValue(slip, column, value);
    return slip;
}

// Yields one row for the interest and one for the penalty, leaving out a part that is not above
// zero: interest 20,000 with no penalty gives a single row. The record's own AYT moves to JEN,
// because AYT marks the kind of row here, 6 for interest and 7 for penalty.
QList<RowValues> penaltyOnlyLedgerRows(const QSqlRecord &buffer, const QSqlRecord &taxpayer, PaymentKind kind,
                                       const PaymentAmounts &amounts, const QDate &depositOn, const QDate &enteredOn,
                                       const QString &stamp)
{
    const RowValues common = transferRowBase(LedgerWriter::PenaltyOnlyTransfer, buffer, taxpayer, kind, depositOn,
                                             enteredOn);
    const TransferRowLabels labels = transferRowLabels(kind);
    const QVariant interest = inHundredths(amounts.bunga);
    // a return's or assessment's rows name the interest as their tax
    const bool returnOrAssessment = kind == PaymentKind::Sptpd || kind == PaymentKind::Skpd;
    // A return with interest 20,000 carries 20,000 in RPSSKP on both of its rows; an STPD or
    // SKPDKB carries its real tax there.
    const QVariant tax = returnOrAssessment ? interest : amounts.principal.toVariant();
    // as the bank books a penalty-only slip: the interest row holds the
    // interest in BUSKP, the penalty row the penalty in DDSKP (and an
    // SKPDKB's in DDKB), which the books of interest and penalty add up
    const auto row = [&](const QString &label, const QVariant &amount, const QVariant &buskp, const QVariant &ddskp,
                         int ayt) {
        return common + RowValues{{"NMSU", label},  {"RPSET", amount}, {"BUSKP", buskp},
                                  {"DDSKP", ddskp}, {"RPSSKP", tax},   {"RPSKP", 0},
                                  {"PJK", 4},       {"AYT", ayt},      {"JEN", buffer.value(QStringLiteral("AYT"))}};
    };
    QList<RowValues> rows;
    if (amounts.bunga > Decimal()) {
        rows << row(labels.interest, interest, interest, 0, 6);
        // Added to the interest row alone, which is why it is not part of the shared row lambda.
        rows.last().append({QStringLiteral("NMUK"), stamp});
    }
    if (amounts.denda > Decimal()) {
        const QVariant penalty = inWholeRupiah(amounts.denda);
        rows << row(labels.penalty, penalty, 0, penalty, 7);
        if (kind == PaymentKind::Skpdkb)
            setRowValue(rows.last(), QStringLiteral("DDKB"), penalty);
    }
    return rows;
}

PenaltyOnlyResult savePenaltyOnly(PenaltyOnlyBy by, const PaymentEntry &entry)
{
    // Comes first because the table name is handed on to the database code below.
    requireTaxTable(entry.table);
    // Both checks on the entry run before the transaction begins, so an entry that cannot be
    // booked never waits for another workstation.
    if (entry.amounts.total <= Decimal())
        return PenaltyOnlyResult::NothingToPay;
    requireStorablePayment(entry);
    const QSqlDatabase db = recordDb();
    Transaction tx(db);
    // two workstations taking the same interest wait for each other here; the
    // station's own rules below say when interest may be taken on its own
    const money_gate::Passage gate = money_gate::enter(db, entry.table, entry.recordId, gateDocumentOf(entry.kind),
                                                       money_gate::Change::Pay, entry.shown);
    // From here on the record the gate returned counts, not the one the window displayed. Another
    // workstation may have changed it since the lookup.
    const QSqlRecord &record = gate.record;
    if (gate.recordGone())
        return PenaltyOnlyResult::RecordGone;
    // the station's own refusal words it where it has one; the gate decides
    if (const std::optional<PenaltyOnlyResult> refused = penaltyOnlyRefusal(by, entry.table, entry.kind, record))
        return *refused;
    if (gate.documentChanged || gate.state == money_gate::State::Gone)
        return PenaltyOnlyResult::DocumentGone;
    // Several rows may share a NOPOK; the one with the lowest id is taken. An empty result does
    // not stop the save, it only leaves a blank place of payment blank.
    const QSqlRecord taxpayer = firstRecordRow(QStringLiteral("SELECT * FROM wpr WHERE NOPOK = ? ORDER BY id"),
                                               {record.value(QStringLiteral("NOPOK"))});
    const QSqlRecord buffer = editBuffer(record, taxpayer, entry);
    const QString stamp = counterStamp(entry.operatorName, entry.serverTime);
    PaymentStore store(db);
    if (by == PenaltyOnlyBy::Counter) {
        store.appendSlip(
            penaltyOnlySlip(buffer, taxpayer, entry.kind, entry.amounts, entry.depositOn, entry.enteredOn, stamp));
    } else {
        // Both rows are written in the same transaction, so interest and penalty reach the ledger
        // together or not at all.
        for (const RowValues &row : penaltyOnlyLedgerRows(buffer, taxpayer, entry.kind, entry.amounts, entry.depositOn,
                                                          entry.enteredOn, stamp))
            store.appendLedgerRow(row);
    }
    // Uses the record as read and not the edit buffer, so the typed numbers are not in the record
    // passed to the audit text.
    SimpanHistoriProses(paymentAuditText(record, entry.accountName), entry.operatorName,
                        by == PenaltyOnlyBy::Counter ? payment_texts::auditKind() : payment_texts::transferAuditKind());
    // Reported to the gate after the rows are written and before the commit, so that it belongs to
    // the same transaction.
    money_gate::passed(db, entry.table, gate);
    tx.commit();
    return PenaltyOnlyResult::Saved;
}

// Prepares the print through the ordinary slip and returns the name of the penalty template to use
// in its place.
QString preparePenaltyOnlyPrint(PenaltyOnlyBy by, const QString &table, qint64 recordId, const QString &accountName,
                                const PaymentAmounts &amounts, PaymentKind kind, const QString &nossp,
                                const TransferStamp &transferStamp)
{
    const bool transfer = by == PenaltyOnlyBy::Transfer;
    // The counter passes no stamp on, whatever the caller handed in.
    const std::optional<TransferStamp> stamp = transfer ? std::optional(transferStamp) : std::nullopt;
    const QString base = prepareSlipPrint(table, recordId, accountName, amounts, paymentKindWord(kind), stamp);
    // the record keeps the number of its tax payment: the receipt shows this one's
    mainReports().setHeader(slipHeader(accountName, amounts, paymentKindWord(kind), stamp)
                            << qMakePair(QStringLiteral("NOSSPDENDA"), QVariant(nossp)));
    // The ordinary template's name serves only to tell whether the record is printed as BPHTB. A
    // further BPHTB template would have to be added to this comparison, or its penalty receipts
    // would use the general form.
    const bool bphtb = base == kBphtbSlipTemplate || base == kBphtbTransferSlipTemplate;
    if (transfer)
        return bphtb ? kBphtbPenaltyTransferTemplate : kPenaltyTransferTemplate;
    return bphtb ? kBphtbPenaltySlipTemplate : kPenaltySlipTemplate;
}
