/*
 * Works out what is owed on a tax record and books its payment at the counter. lookUpPayment()
 * finds the record, goes through the reasons to refuse and computes the amounts for the window.
 * savePayment() takes those amounts back, lets the gate compare them with the present state of the
 * record, and then writes the payment on the record, a payment slip and an audit line before it
 * commits. Expected refusals come back as outcomes or results with messages, while an unusable due
 * date travels as an exception that the lookup turns into a message.
 */
#include "payments/counter_payment.h"

#include "common/date_triple.h"
#include "db/audit.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/first_row.h"
#include "db/transaction.h"
#include "payments/payment_figures.h"
#include "payments/payment_kind.h"
#include "payments/payment_number.h"
#include "taxrecord/record_money.h"
#include "taxrecord/record_rows.h"
#include "taxrecord/tax_table_check.h"
#include "ui/office_texts.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// Compared with RPOMZ by a strict less-than: 4999999 is below the threshold, 5000000 is not.
const Decimal kRestaurantThreshold(5000000);

// An assessment's penalty (also a return's, where the window charges one).
Decimal assessmentPenalty(const PaymentPenaltyRule &rule, const Decimal &principal, int months)
{
    return rule.wholeRupiah ? penalty::wholeRupiah(principal, months) : penalty::unrounded(principal, months);
}

// The order of the columns is the order of the code. A null column gives an empty text between two
// dots, so the parts after it keep their places.
QString accountCodeOf(const QSqlRecord &account)
{
    static const char *const parts[] = {"URS",  "PEM", "ORG", "PRG", "KGT", "DIN", "BID",
                                        "PEND", "PAD", "PJK", "AYT", "JEN", "SUB"};
    QStringList code;
    for (const char *part : parts)
        code << account.value(QLatin1String(part)).toString();
    return code.join(QLatin1Char('.'));
}

// Takes the lowest id when several tblrek rows match. A null part in the record matches no row,
// because SQL's = is not true for null; the code and name then stay as they were.
void readAccount(PaymentLookup &found)
{
    QVariantList parts;
    for (const char *column : {"PEND", "PAD", "PJK", "AYT", "JEN"})
        parts << found.record.value(QLatin1String(column));
    const QSqlRecord account = firstRow(recordDb(),
                                        QStringLiteral("SELECT * FROM tblrek WHERE PEND = ? AND PAD = ? AND PJK = ? "
                                                       "AND AYT = ? AND JEN = ? ORDER BY id"),
                                        parts);
    if (account.isEmpty())
        return;
    found.accountCode = accountCodeOf(account);
    found.accountName = account.value(QStringLiteral("NMREK")).toString();
}

} // namespace

// Takes off what was already collected for this kind's document. The principal is left as it came,
// and a kind without a document gets its amounts back unchanged.
PaymentAmounts amountsStillDue(const QSqlRecord &record, PaymentKind kind, const PaymentAmounts &amounts)
{
    const std::optional<DocumentKind> document = documentOf(kind);
    if (!document)
        return amounts;
    const TakenAmounts taken = record_money::taken(recordDb(), record, *document);
    const DueAmounts due = record_money::stillOwed(
        {amounts.bunga, amounts.denda, amounts.principal, amounts.ddkb, amounts.ddret}, taken);
    PaymentAmounts a = amounts;
    a.bunga = due.interest;
    a.denda = due.penalty;
    a.ddkb = due.penaltyMonths;
    a.ddret = due.increase;
    // The total must be added up again after the deduction. ddkb and ddret are not added: interest
    // 10000, penalty 20000 and principal 100000 give 130000 whatever those two hold.
    a.total = a.bunga + a.denda + a.principal;
    // Remembered so that refusalAtGate() can tell at the save whether more was collected since the
    // lookup.
    a.taken = taken.total();
    return a;
}

// Throws instead of returning an invalid date, so no penalty is counted from a day that does not
// exist. lookUpPayment() catches this and shows the text.
QDate dueDateOf(const QSqlRecord &record, const char *prefix)
{
    const QDate due = recordDate(record, prefix);
    if (!due.isValid())
        throw penalty::InvalidDueDate();
    return due;
}

QSqlRecord firstRecordRow(const QString &sql, const QVariantList &values)
{
    return firstRow(recordDb(), sql, values);
}

// Reads the number as text, so a null, blank or non-numeric value counts as no number, and so does
// 0. A value such as " 12 " is trimmed and accepted.
bool hasAssessmentNumber(const QSqlRecord &record)
{
    bool ok = false;
    const qlonglong number = record.value(QStringLiteral("NOSKP")).toString().trimmed().toLongLong(&ok);
    return ok && number > 0;
}

// Adds the message and reports the result but refuses nothing itself; lookUpPayment() uses the
// answer later to keep the record from being payable.
bool markRestaurantBelowThreshold(PaymentLookup &found, const PaymentWindowSettings &settings, const QString &table,
                                  PaymentKind kind)
{
    const bool below = table == QLatin1String("sptrm") && settings.restaurantRuleKinds.contains(kind)
                       && recordAmount(found.record, "RPOMZ") < kRestaurantThreshold;
    if (below)
        found.messages << payment_texts::restaurantBelowThreshold();
    return below;
}

// A missing column, like a value that cannot be read as a number, counts as 0, so the sums go on.
// A caller cannot tell such a column from a stored zero.
Decimal recordAmount(const QSqlRecord &record, const char *column)
{
    const QString name = QLatin1String(column);
    return record.contains(name) ? Decimal::fromVariant(record.value(name)).value_or(Decimal()) : Decimal();
}

// The prefix is the ending shared by three columns: "BSKP" reads THBSKP, BLBSKP and HRBSKP, the
// year, month and day.
QDate recordDate(const QSqlRecord &record, const char *prefix)
{
    const QString p = QLatin1String(prefix);
    return GabungTanggal(record.value(QStringLiteral("TH") + p), record.value(QStringLiteral("BL") + p),
                         record.value(QStringLiteral("HR") + p));
}

// Gives the amounts as the record and the penalty rule state them, before anything already
// collected is taken off; amountsStillDue() does that afterwards.
PaymentAmounts paymentAmounts(const PaymentPenaltyRule &rule, PaymentKind kind, const QSqlRecord &record,
                              const QDateTime &reference, bool recompute)
{
    PaymentAmounts a;
    switch (kind) {
    case PaymentKind::Sptpd:
    case PaymentKind::Skpd: {
        a.bunga = recordAmount(record, "BUSPT");
        a.principal = recordAmount(record, "PAJAK");
        // An assessment is always charged. A return is charged only when the caller recomputes and
        // the window's rule asks for it, so the first lookup, which passes false, shows none.
        const bool charged = kind == PaymentKind::Skpd || (recompute && rule.chargesReturnAtRecompute);
        if (charged) {
            // The due date is read only inside this branch, so a return that is not charged needs
            // no valid one.
            const int months = HitungBulanDenda(dueDateOf(record, "BSKP"), reference, rule.cap);
            a.denda = assessmentPenalty(rule, a.principal, months);
        }
        break;
    }
    case PaymentKind::Stpd:
        a.bunga = recordAmount(record, "BUSTP");
        a.principal = recordAmount(record, "PAJAK");
        break;
    case PaymentKind::Skpdkb: {
        a.bunga = recordAmount(record, "BUKB");
        // The principal of an underpayment comes from PAJAKP, not from PAJAK as in the other
        // kinds.
        a.principal = recordAmount(record, "PAJAKP");
        const int months = HitungBulanDenda(dueDateOf(record, "BKB"), reference, rule.cap);
        const penalty::Underpayment kb{recordAmount(record, "RPKB"), recordAmount(record, "BUNGARP"),
                                       recordAmount(record, "NAKB")};
        // Only the whole-rupiah rule splits the penalty into the ddkb and ddret parts, which
        // counterSlip() writes to columns of their own.
        if (rule.wholeRupiah) {
            const penalty::UnderpaymentPenalty p = penalty::underpaymentWholeRupiah(kb, months);
            a.denda = p.denda;
            a.ddkb = p.ddkb;
            a.ddret = p.ddret;
        } else {
            a.denda = penalty::underpaymentWithoutIncreaseUnrounded(kb, months);
        }
        break;
    }
    case PaymentKind::None:
        a.principal = recordAmount(record, "RPSSP");
        return a; // nothing is worked out: the total stays 0
    }
    a.total = a.bunga + a.denda + a.principal;
    return a;
}

// Figures for a record that is already paid, for display. The principal shown is the RPSSP booked
// on the record; an underpayment takes its interest and penalty from the slip, the other kinds
// from the record.
PaymentAmounts paidAmounts(const PaymentWindowSettings &settings, PaymentKind kind, const QSqlRecord &record,
                           const QSqlRecord &underpaymentSlip)
{
    PaymentAmounts a;
    a.principal = recordAmount(record, "RPSSP");
    switch (kind) {
    case PaymentKind::Skpdkb:
        // Without a slip there is nothing to take the interest and penalty from, so only the
        // principal is filled.
        if (underpaymentSlip.isEmpty())
            return a;
        a.bunga = recordAmount(underpaymentSlip, "BUKB");
        a.denda = recordAmount(underpaymentSlip, "DDKB");
        if (settings.paidUnderpaymentShowsIncrease)
            a.denda += recordAmount(underpaymentSlip, "DDRET");
        a.total = a.bunga + a.denda + recordAmount(underpaymentSlip, "PAJAK");
        return a;
    case PaymentKind::Sptpd:
    case PaymentKind::Skpd:
        a.bunga = recordAmount(record, "BUSPT");
        if (kind == PaymentKind::Skpd) {
            const QDate due = recordDate(record, "BSKP");
            const QDate paidOn = recordDate(record, "SSP");
            // Unlike dueDateOf(), a missing date does not throw here. It counts as 0 months, so a
            // paid record can still be shown.
            const int months = due.isValid() && paidOn.isValid()
                                   ? HitungBulanDenda(due, penalty::atMidnight(paidOn), settings.penalty.cap)
                                   : 0;
            // shown only: the counter rounds half to even, the simulation not at all
            const Decimal pajak = recordAmount(record, "PAJAK");
            a.denda = settings.penalty.wholeRupiah ? penalty::halfEven(pajak, months)
                                                   : penalty::unrounded(pajak, months);
        }
        break;
    case PaymentKind::Stpd: a.bunga = recordAmount(record, "BUSTP"); break;
    case PaymentKind::None: return a;
    }
    a.total = a.bunga + a.denda + recordAmount(record, "PAJAK");
    return a;
}

PaymentLookup findRecordToPay(const PaymentKey &key, const LocationChooser &chooseLocation)
{
    // A table name cannot be bound as a value and is put into the SQL text below, so it has to
    // pass this check first.
    requireTaxTable(key.table);
    PaymentLookup found;
    const QList<RecordLocation> locations = recordLocations(recordDb(), key.table, key.nopok, key.year2, key.month,
                                                            key.day.value_or(0));
    std::optional<qint64> recordId;
    // A single match is taken without asking and several go to the chooser, whose empty answer
    // cancels the lookup. With no match the record stays empty, which the caller reports as not
    // found.
    if (locations.size() == 1)
        recordId = locations.first().id;
    else if (locations.size() > 1 && !(recordId = chooseLocation(locations))) {
        found.outcome = LookupOutcome::Cancelled;
        return found;
    }
    if (recordId)
        found.record = firstRow(recordDb(), QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(key.table),
                                {*recordId});
    return found;
}

// Needs found.record to be filled. If a number occurs twice in wpr the lowest id is used; an empty
// taxpayer is left for lookUpPayment() to report.
void readPayer(PaymentLookup &found)
{
    found.taxpayer = firstRow(recordDb(), QStringLiteral("SELECT * FROM wpr WHERE NOPOK = ? ORDER BY id"),
                              {found.record.value(QStringLiteral("NOPOK"))});
    readAccount(found);
}

// If several slips were booked for the underpayment, the one with the lowest id is used.
QSqlRecord firstUnderpaymentSlip(const QSqlRecord &record)
{
    const RowCondition paid = underpaymentPaymentsOf(record);
    return firstRow(recordDb(), QStringLiteral("SELECT * FROM setbpd WHERE %1 ORDER BY id").arg(paid.sql), paid.values);
}

// Hands the gate what the clerk was shown, so a change since the lookup can be noticed. The
// passage that comes back also carries the record's row, from which the later steps work.
money_gate::Passage enterPaymentGate(const PaymentEntry &entry)
{
    return money_gate::enter(recordDb(), entry.table, entry.recordId, gateDocumentOf(entry.kind),
                             money_gate::Change::Pay, entry.shown);
}

// Turns the gate's answer into a save result, or nullopt when the payment may go on. The tests for
// a missing record and document come first, because the last test reads the passage's record.
std::optional<SaveResult> refusalAtGate(const money_gate::Passage &passage, PaymentKind kind,
                                        const PaymentAmounts &amounts)
{
    if (passage.recordGone())
        return SaveResult::RecordGone;
    if (passage.state == money_gate::State::Gone)
        return SaveResult::DocumentGone;
    if (passage.documentChanged)
        return SaveResult::DocumentChanged;
    if (passage.verdict == money_gate::Verdict::Refused) {
        // A refusal in one of the two plan states means that an instalment plan covers the debt. A
        // refusal in any other state is reported as paid in the meantime.
        const bool planned = passage.state == money_gate::State::PlanNoTermPaid
                             || passage.state == money_gate::State::PlanTermPaid;
        return planned ? SaveResult::UnderInstalment : SaveResult::PaidMeanwhile;
    }
    // what is still owed is what the clerk was shown
    const std::optional<DocumentKind> document = documentOf(kind);
    // If 25000 had been taken at the lookup and 40000 has been taken now, the amounts on the
    // screen are out of date and the payment is refused. A smaller figure is refused as well.
    if (document && record_money::taken(recordDb(), passage.record, *document).total() != amounts.taken)
        return SaveResult::InterestTakenMeanwhile;
    return std::nullopt;
}

// The order of the checks decides which message the clerk sees. found.payable is set only near the
// end, after the record was found, is unpaid and has a registered taxpayer; the earlier returns
// leave it alone.
PaymentLookup lookUpPayment(const PaymentWindowSettings &settings, const PaymentKey &key, PaymentKind kind,
                            const QDateTime &serverTime, const LocationChooser &chooseLocation)
{
    PaymentLookup found = findRecordToPay(key, chooseLocation);
    if (found.outcome == LookupOutcome::Cancelled)
        return found;

    const bool belowThreshold = markRestaurantBelowThreshold(found, settings, key.table, kind);
    // Comes before the test for a missing record, so it has to check for an empty record itself.
    if (settings.instalmentRule && kind == PaymentKind::Skpdkb && !found.record.isEmpty()
        && record_money::underInstalment(recordDb(), key.table, found.record)) {
        found.messages << payment_texts::underInstalment();
        found.outcome = LookupOutcome::Refused;
        return found;
    }
    if (found.record.isEmpty()) {
        found.messages << payment_texts::notFound();
        return found;
    }

    readPayer(found);

    // An underpayment is judged apart from the record's own tax, so one can still be open on a
    // record whose tax is paid.
    if (kind == PaymentKind::Skpdkb) {
        // a record without an SKPDKB owes none, which is no fault of its dates
        if (!record_money::underpaymentIssued(found.record)) {
            found.messages << payment_texts::nothingToPay();
            found.outcome = LookupOutcome::Refused;
            return found;
        }
        if (record_money::underpaymentPaid(recordDb(), found.record)) {
            found.messages << payment_texts::underpaymentAlreadyPaid();
            found.outcome = LookupOutcome::AlreadyPaid;
            found.amounts = paidAmounts(settings, kind, found.record, firstUnderpaymentSlip(found.record));
            return found;
        }
    } else if (record_money::ownTaxPaid(found.record)) {
        found.messages << payment_texts::alreadyPaid();
        found.outcome = LookupOutcome::AlreadyPaid;
        found.amounts = paidAmounts(settings, kind, found.record, {});
        return found;
    }

    // Checked after the paid test, so a paid record without a number is shown as paid and not as
    // lacking an assessment.
    if (kind == PaymentKind::Skpd && !hasAssessmentNumber(found.record)) {
        found.messages << payment_texts::noAssessment();
        found.outcome = LookupOutcome::Refused;
        return found;
    }
    found.outcome = LookupOutcome::Open;
    // The record counts as open, but the return comes before payable and the amounts are set.
    if (found.taxpayer.isEmpty()) {
        found.messages << office_texts::notRegistered();
        return found;
    }
    if (kind == PaymentKind::None)
        found.messages << payment_texts::noKindChosen();
    // With no kind chosen the lookup still goes on to fill the amounts, but the record cannot be
    // paid.
    found.payable = settings.saves && !belowThreshold && kind != PaymentKind::None;
    try {
        found.amounts = amountsStillDue(found.record, kind,
                                        paymentAmounts(settings.penalty, kind, found.record, serverTime, false));
        found.computed = true;
    } catch (const penalty::InvalidDueDate &e) {
        // computed is not set on this path, which lets the caller tell missing amounts from
        // amounts of 0.
        found.messages << QString::fromUtf8(e.what());
    }
    return found;
}

// Returns an empty text when the number can be used. A blank number is caught first, so it gets
// its own message and not the one about the format.
QString paymentNumberError(const QString &nossp)
{
    if (nossp.trimmed().isEmpty())
        return payment_texts::noPaymentNumber();
    return paymentNumberFormatError(nossp);
}

// A number must be unique within one tax table and one THP, so the same number under another THP
// does not count. The record being paid is left out, so its own number is no duplicate.
bool paymentNumberUsed(const QString &table, int year2, const QString &nossp, qint64 exceptRecordId)
{
    requireTaxTable(table);
    return !firstRow(recordDb(), QStringLiteral("SELECT id FROM %1 WHERE NOSSP = ? AND THP = ? AND id <> ?").arg(table),
                     {nossp, year2, exceptRecordId})
                .isEmpty();
}

// The record must already state this payment, as the one savePayment() passes does, because NOSSP
// and RPSSP are copied from it as the slip's number and principal.
RowValues counterSlip(const QSqlRecord &record, const QSqlRecord &taxpayer, PaymentKind kind,
                      const PaymentAmounts &amounts, const QDate &depositOn, const QDate &enteredOn,
                      const QString &stamp)
{
    const auto copy = [&record](const char *column) { return record.value(QLatin1String(column)); };
    // The letter goes into both AYSU and KDTAG and stays null for a return or an assessment.
    const QVariant letter = kind == PaymentKind::Skpdkb ? QVariant(QStringLiteral("K"))
                            : kind == PaymentKind::Stpd ? QVariant(QStringLiteral("T"))
                                                        : QVariant();
    const bool underpayment = kind == PaymentKind::Skpdkb;
    const QVariant denda = BulatkanRupiah(amounts.denda, 0).toVariant();
    // The deposit day fills the SET columns and the entry day the ESSP columns. A date that cannot
    // be split leaves its three columns null.
    const std::optional<DateTriple> deposit = PecahTanggal(depositOn);
    const std::optional<DateTriple> entry = PecahTanggal(enteredOn);
    const QVariant principal = copy("RPSSP");
    const QVariant zero(0);
    // the interest of the kind is what was taken; the other kinds' stay as the record states them
    const auto interestOf = [&](const char *column, PaymentKind columnKind) {
        // An assessment shares the return's column. For an Stpd with 20000 taken, BUSTP gets
        // 20000, while BUSKP and BUKB are copied from the record's BUSPT and BUKB.
        const bool own = kind == columnKind || (columnKind == PaymentKind::Sptpd && kind == PaymentKind::Skpd);
        return own ? amounts.bunga.toVariant() : copy(column);
    };

    // The slip calls the sequence KEP where the record calls it KE.
    RowValues slip = {{"THP", copy("THP")}, {"BLP", copy("BLP")},     {"HRP", copy("HRP")}, {"KEP", copy("KE")},
                      {"PR", copy("PR")},   {"NOPOK", copy("NOPOK")}, {"GOL", copy("GOL")}};
    for (const char *column :
         {"PEND", "PAD", "PJK", "AYT", "JEN", "URS", "PEM", "ORG", "PRG", "KGT", "DIN", "BID", "SUB"})
        slip.append({QLatin1String(column), copy(column)});
    slip << RowValues{
        {"AYSU", letter},
        {"KEC", taxpayer.value(QStringLiteral("BKEC"))},
        {"KEL", taxpayer.value(QStringLiteral("BKEL"))},
        {"NMSU", paymentKindWord(kind)},
        {"THSU", copy("THSKP")},
        {"BLSU", copy("BLSKP")},
        {"HRSU", copy("HRSKP")},
        {"THBSU", copy("THBSKP")},
        {"BLBSU", copy("BLBSKP")},
        {"HRBSU", copy("HRBSKP")},
        {"NOSU", copy("NOSKP")},
        {"TPSET", copy("TPSET")},
        {"KDMED", zero},
        {"KDREF", zero},
        {"KDSET", 1},
        {"KDBANK", 10},
        {"THSET", deposit ? QVariant(deposit->year2) : QVariant()},
        {"BLSET", deposit ? QVariant(deposit->month) : QVariant()},
        {"HRSET", deposit ? QVariant(deposit->day) : QVariant()},
        {"THESSP", entry ? QVariant(entry->year2) : QVariant()},
        {"BLESSP", entry ? QVariant(entry->month) : QVariant()},
        {"HRESSP", entry ? QVariant(entry->day) : QVariant()},
        {"NOSSP", copy("NOSSP")},
        {"TGCGT", zero},
        {"TGCAIR", zero},
        {"KDTAG", letter},
        {"THSTP", copy("THSTP")},
        {"BLSTP", copy("BLSTP")},
        {"HRSTP", copy("HRSTP")},
        {"PAJAK", principal},
        {"RPSET", principal},
        {"RPSKP", copy("RPSKP")},
        {"RPSTP", copy("RPSTP")},
        {"RPKB", copy("RPKB")},
        {"BUSKP", interestOf("BUSPT", PaymentKind::Sptpd)},
        {"BUSTP", interestOf("BUSTP", PaymentKind::Stpd)},
        {"BUKB", interestOf("BUKB", PaymentKind::Skpdkb)},
        {"BURET", zero},
        {"DDKB", underpayment ? amounts.ddkb.toVariant() : zero},
        {"DDSTP", zero},
        // the penalty taken: a return or collection letter carries none here,
        // whatever the record states, so the bank books only what was paid
        {"DDSKP", denda},
        {"DDRET", underpayment ? amounts.ddret.toVariant() : QVariant()},
        {"NAIK", zero},
        {"ADM", zero},
        {"RPSSKP", principal},
    };
    for (const char *column : {"RPSSTP", "RPSKB", "RPSRET", "UK1", "UK2", "UK3"})
        slip.append({QLatin1String(column), zero});
    slip << RowValues{{"NMUK", stamp}, {"DUP", zero}, {"KDRE", copy("KDRE")}};
    return slip;
}

// The record, the slip and the audit line are written in this order before the one commit(). A
// refusal returns before it, so a refused payment is never committed.
SaveResult savePayment(const PaymentEntry &entry)
{
    requireStorablePayment(entry);
    const QSqlDatabase db = recordDb();
    Transaction tx(db);
    const PaidRecord paid = writePaymentGroupOf(entry);
    if (paid.result != SaveResult::Saved)
        return paid.result;
    PaymentStore(db).appendSlip(counterSlip(paid.record, paid.taxpayer, entry.kind, entry.amounts, entry.depositOn,
                                            entry.enteredOn, counterStamp(entry.operatorName, entry.serverTime)));
    SimpanHistoriProses(paymentAuditText(paid.record, entry.accountName), entry.operatorName,
                        payment_texts::auditKind());
    tx.commit();
    return SaveResult::Saved;
}

// Expects the caller to hold the transaction, as savePayment() does. The gate judges the record
// first, and the write then tests once more that it is unpaid.
PaidRecord writePaymentGroupOf(const PaymentEntry &entry)
{
    requireTaxTable(entry.table);
    const money_gate::Passage gate = enterPaymentGate(entry);
    if (const std::optional<SaveResult> refused = refusalAtGate(gate, entry.kind, entry.amounts))
        return {*refused, {}, {}};
    const QString byId = QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(entry.table);
    const QSqlRecord &before = gate.record;
    const QSqlRecord taxpayer = firstRow(recordDb(), QStringLiteral("SELECT * FROM wpr WHERE NOPOK = ? ORDER BY id"),
                                         {before.value("NOPOK")});
    // A TPSET already on the record is kept; a blank one becomes "B", but only when the taxpayer
    // is registered.
    QString tpset = before.value(QStringLiteral("TPSET")).toString();
    if (tpset.trimmed().isEmpty() && !taxpayer.isEmpty())
        tpset = QStringLiteral("B");

    // The entry day serves as both the payment date and the entry date. The deposit day is not
    // stored on the record; it goes only to the slip.
    const PaymentGroup group{entry.nossp, entry.enteredOn, entry.enteredOn, entry.amounts.principal,
                             tpset,       entry.nosstp,    entry.noskb};
    // An underpayment may be due on a record whose own tax is already booked, so an empty
    // principal cannot be its test for being unpaid.
    const UnpaidTest test = entry.kind == PaymentKind::Skpdkb ? UnpaidTest::NoUnderpaymentBooked
                                                              : UnpaidTest::PrincipalEmpty;
    if (!PaymentStore(recordDb()).writePaymentGroup(entry.table, entry.recordId, group, test))
        return {SaveResult::PaidMeanwhile, {}, {}};
    // Reported to the gate only once the write has succeeded.
    money_gate::passed(recordDb(), entry.table, gate);
    return {SaveResult::Saved, withThisPayment(firstRow(recordDb(), byId, {entry.recordId}), entry, tpset), taxpayer};
}

// Lays this payment's number, principal, dates and TPSET over the row read back, so the slip
// states this payment whatever the row holds in those columns. It changes a copy in memory, not
// the database.
QSqlRecord withThisPayment(QSqlRecord paid, const PaymentEntry &entry, const QString &tpset)
{
    const std::optional<DateTriple> on = PecahTanggal(entry.enteredOn);
    const QVariant year = on ? QVariant(on->year2) : QVariant();
    const QVariant month = on ? QVariant(on->month) : QVariant();
    const QVariant day = on ? QVariant(on->day) : QVariant();
    const RowValues thisPayment{{"NOSSP", entry.nossp}, {"RPSSP", entry.amounts.principal.toVariant()},
                                {"THSSP", year},        {"BLSSP", month},
                                {"HRSSP", day},         {"THESSP", year},
                                {"BLESSP", month},      {"HRESSP", day},
                                {"TPSET", tpset}};
    for (const auto &[column, value] : thisPayment)
        paid.setValue(column, value);
    return paid;
}

QString paymentAuditText(const QSqlRecord &record, const QString &accountName)
{
    const auto part = [&record](const char *column) { return record.value(QLatin1String(column)).toString(); };
    // The values go in through one arg() call, so a percent sign in the account name is not taken
    // for a later placeholder. The payer is written as GOL, NOPOK, KEC and KEL joined by dots,
    // such as 2.123.1.4.
    return QStringLiteral("Entri data Penyetoran %1 TH:%2 BL:%3 HRP:%4 KE:%5 Berhasil, Nopok :%6")
        .arg(accountName, part("THP"), part("BLP"), part("HRP"), part("KE"),
             QStringList{part("GOL"), part("NOPOK"), part("KEC"), part("KEL")}.join(QLatin1Char('.')));
}
