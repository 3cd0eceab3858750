/*
 * Reads and writes the instalment plans in angsur and the decision columns on the tax records.
 * saveInstalmentDecision ties the parts together: it locks the period and checks every record,
 * replaces the plan when terms are given, takes the number, writes the columns and then the audit
 * row. The order matters, because the checks must come before any write and the number must be
 * known before it is written and logged. The writing functions open a Transaction of their own,
 * which joins the outer one, so a throw from any step undoes the whole save.
 */
#include "letters/instalment_store.h"

#include "common/date_triple.h"
#include "db/audit.h"
#include "db/db_error.h"
#include "db/row_version.h"
#include "db/transaction.h"
#include "letters/letter_numbers.h"
#include "letters/letter_writes.h"
#include "taxrecord/money_gate.h"
#include "taxrecord/tax_table_check.h"
#include "ui/office_texts.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

// The order of the placeholders here must stay that of the values in periodValues.
const QString kPlanCondition = QStringLiteral("TABEL = ? AND NOPOK = ? AND THP = ? AND BLP = ?");
// There is no TABEL here because the table is named in the FROM clause, so three values are bound
// instead of four.
const QString kRecordCondition = QStringLiteral("NOPOK = ? AND THP = ? AND BLP = ? AND COALESCE(THKB, 0) <> 0");

QVariantList periodValues(const PlanPeriod &period)
{
    return {period.table, period.nopok, period.thp, period.blp};
}

// Null and values that cannot be read as a decimal both become 0, so sums and comparisons need no
// special case.
Decimal amount(const QVariant &value)
{
    return value.isNull() ? Decimal() : Decimal::fromVariant(value).value_or(Decimal());
}

// The month is not part of the scope, so all months of a year draw on the same numbers.
LetterNumberScope decisionScope(const PlanPeriod &period)
{
    return {LetterNumberKind::InstalmentDecision, period.table, period.thp, 0};
}

// A missing date gives null for each of its parts, so the columns are emptied and not set to 0.
QVariant triplePart(const std::optional<DateTriple> &date, int DateTriple::*part)
{
    return date ? QVariant((*date).*part) : QVariant();
}

bool planned(money_gate::State state)
{
    return state == money_gate::State::PlanNoTermPaid || state == money_gate::State::PlanTermPaid;
}

// Every SKPDKB of the decision passes the money gate under the lock of its
// whole period: put under a plan while nothing of it was received, or its
// plan replaced. The refusal names what stands in the way; nothing is written.
QList<money_gate::Passage> enterDecisionGates(const QSqlDatabase &db, const DecisionSave &save)
{
    const PlanPeriod &period = save.period;
    // The lock comes before the states are read, so that they still hold when the writes follow.
    money_gate::lockPeriod(db, period.table, period.nopok, period.thp, period.blp);
    QList<money_gate::Passage> gates;
    for (const PeriodRecord &record : save.records) {
        money_gate::Passage gate = money_gate::enter(db, period.table, record.id, money_gate::Document::Underpayment,
                                                     money_gate::Change::PutUnderPlan);
        // A record already under a plan is judged as a plan replacement, not as being put under a
        // plan for the first time.
        if (planned(gate.state))
            gate.verdict = money_gate::verdictOf(gate.state, money_gate::Change::ReplacePlan);
        // A record that is gone is reported as an assessment not issued, ahead of the verdict, so
        // the operator is not told of a payment instead.
        if (gate.recordGone() || gate.state == money_gate::State::Gone)
            throw DbError(office_texts::underpaymentNotIssued());
        if (gate.verdict == money_gate::Verdict::Refused)
            throw DbError(underpaymentReceivedText());
        gates << gate;
    }
    return gates;
}

} // namespace

// Sums are built while reading, so they always match the listed terms. RPSKP is not summed:
// replaceUnpaidPlan writes the whole assessment total on each term row, and adding it up would
// count it once per term.
StoredPlan readPlan(const QSqlDatabase &db, const PlanPeriod &period)
{
    requireTaxTable(period.table);
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT id, KE, THBSKP, BLBSKP, HRBSKP, RPANG, RPBUNGA, RPSKP, RPSET "
                                        "FROM angsur WHERE %1 ORDER BY KE, id")
                             .arg(kPlanCondition),
                         periodValues(period));
    StoredPlan plan;
    while (q.next()) {
        StoredTerm term;
        term.id = q.value(0).toLongLong();
        term.term = q.value(1).toInt();
        term.due = GabungTanggal(q.value(2), q.value(3), q.value(4));
        term.principal = amount(q.value(5));
        term.interest = amount(q.value(6));
        term.rpskp = amount(q.value(7));
        term.paid = amount(q.value(8));
        plan.principalSum += term.principal;
        plan.interestSum += term.interest;
        plan.paidSum += term.paid;
        plan.terms << term;
    }
    return plan;
}

// An empty location counts as 0 and sorts with it. The row version is read along with each record
// because writeDecisionColumns later uses it to detect a change made in between.
QList<PeriodRecord> periodRecords(const QSqlDatabase &db, const PlanPeriod &period)
{
    requireTaxTable(period.table);
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT id, COALESCE(KE, 0), COALESCE(NOANG, 0), %1 FROM %2 WHERE %3 "
                                        "ORDER BY COALESCE(KE, 0), id")
                             .arg(kRowVersion, period.table, kRecordCondition),
                         {period.nopok, period.thp, period.blp});
    QList<PeriodRecord> records;
    while (q.next())
        records.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toLongLong(), q.value(3)});
    return records;
}

// The sum is kept beside the message so that a caller can use the figure without parsing the text.
PlanHasPayments::PlanHasPayments(const Decimal &paid)
    : DbError(planHasPaymentsText(paid))
    , paid_(paid)
{
}

QString planHasPaymentsText(const Decimal &paid)
{
    return QStringLiteral("Angsuran SKP Sudah pernah Diinputkan.... Dan Sudah ada Pembayaran Sebesar ")
           + paid.toString();
}

QString underpaymentReceivedText()
{
    return QStringLiteral("SKPDKB sudah pernah dibayar, tidak bisa diangsur...!!!");
}

// When several rows match, the lowest register id and then the lowest chart id wins, so repeated
// calls agree. The order of the five values is the order in which replaceUnpaidPlan inserts them.
QVariantList businessTypeAccountKey(const QSqlDatabase &db, int nopok)
{
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT b.PEND, b.PAD, b.PJK, b.AYAT, b.JENIS FROM tabbdu b "
                                        "INNER JOIN wpr w ON w.BBU = b.KDBU WHERE w.NOPOK = ? ORDER BY w.id, b.id"),
                         {nopok});
    if (!q.next())
        return {};
    return {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
}

void replaceUnpaidPlan(const QSqlDatabase &db, const PlanPeriod &period, const QList<PlanTerm> &terms,
                       const PlanRowSource &source)
{
    requireTaxTable(period.table);
    // The decision date is split before anything is locked or deleted, so a bad date costs
    // nothing.
    const auto decided = PecahTanggal(source.decidedOn);
    if (!decided)
        throw DbError(office_texts::entryDateInvalid());
    Transaction tx(db);
    // a term paid meanwhile is seen here: its payment takes the same locks
    money_gate::lockPeriod(db, period.table, period.nopok, period.thp, period.blp);
    // The sum is null when no plan is stored, and amount() turns that into 0, so a first plan
    // passes.
    QSqlQuery paid = runSql(db,
                            QStringLiteral("SELECT SUM(COALESCE(RPSET, 0)) FROM angsur WHERE %1").arg(kPlanCondition),
                            periodValues(period));
    if (paid.next()) {
        const Decimal sum = amount(paid.value(0));
        if (sum > Decimal())
            throw PlanHasPayments(sum);
    }
    // a paid term is never deleted
    runSql(db, QStringLiteral("DELETE FROM angsur WHERE %1 AND COALESCE(RPSET, 0) = 0").arg(kPlanCondition),
           periodValues(period));

    const QSqlRecord &r = source.record;
    // An account without exactly five values is replaced by five nulls. The list must keep its
    // length, or every value after it would land in the wrong column.
    const QVariantList account = source.account.size() == 5 ? source.account : QVariantList(5);
    // Each row binds 31 values: 14 up to NOSKP, 5 for the account, 6 for the decision date, 3 for
    // the due date and 3 amounts. KDSU and the six THASKP to HRTSKP parts are fixed in the text,
    // so a new column needs its place in both the statement and the list below.
    const QString sql = QStringLiteral(
        "INSERT INTO angsur (TABEL, NOPOK, THP, BLP, HRP, KE, PR, GOL, KEC, KEL, BNAMA, BAL, CARA, KDSU, NOSKP, "
        "PEND, PAD, PJK, AYT, JEN, THSKP, BLSKP, HRSKP, THESKP, BLESKP, HRESKP, "
        "THASKP, BLASKP, HRASKP, THTSKP, BLTSKP, HRTSKP, THBSKP, BLBSKP, HRBSKP, RPANG, RPBUNGA, RPSKP) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "0, 0, 0, 0, 0, 0, ?, ?, ?, ?, ?, ?)");
    for (const PlanTerm &term : terms) {
        const auto due = PecahTanggal(term.due);
        // The old terms are already deleted at this point; leaving without the commit is what
        // brings them back.
        if (!due)
            throw DbError(QStringLiteral("Tanggal Batas angsuran ke %1 tidak valid.").arg(term.term));
        // NOSKP is stored as a number: " 0123 " becomes 123, and text that is no number becomes 0.
        QVariantList values{period.table,
                            period.nopok,
                            period.thp,
                            period.blp,
                            r.value(QStringLiteral("HRP")),
                            term.term,
                            r.value(QStringLiteral("PR")),
                            r.value(QStringLiteral("GOL")),
                            r.value(QStringLiteral("KEC")),
                            r.value(QStringLiteral("KEL")),
                            source.name,
                            source.address,
                            r.value(QStringLiteral("CARA")),
                            r.value(QStringLiteral("NOSKP")).toString().trimmed().toLongLong()};
        values << account;
        // The decision date goes in twice, for THSKP to HRSKP and for THESKP to HRESKP.
        values << decided->year2 << decided->month << decided->day << decided->year2 << decided->month << decided->day;
        values << due->year2 << due->month << due->day << term.principal.toVariant();
        // Without interest RPBUNGA is stored as null, not 0; readPlan gives 0 for both.
        values << (source.withInterest ? term.interest.toVariant() : QVariant())
               << amount(r.value(QStringLiteral("RPKB"))).toVariant();
        runSql(db, sql, values);
    }
    tx.commit();
}

qint64 takeDecisionNumber(const QSqlDatabase &db, const PlanPeriod &period, qint64 shown, bool typed)
{
    // The records are read again here instead of using the loaded ones, so a number stored since
    // then is seen.
    const QList<PeriodRecord> records = periodRecords(db, period);
    QList<qint64> ids;
    qint64 own = 0;
    for (const PeriodRecord &record : records) {
        ids << record.id;
        // The first positive number in order of location wins: with 0, 12 and 15 stored, the
        // period keeps 12.
        if (own == 0 && record.noang > 0)
            own = record.noang;
    }
    // The period's own number goes before a typed one, so a decision saved again is not
    // renumbered. The ids tell the numbering which records are the period's own.
    if (own > 0) {
        takeLetterNumber(db, decisionScope(period), own, ids);
        return own;
    }
    // An untyped number is only a proposal and is not looked at, so the stored number can differ
    // from the one shown; callers must use the returned value.
    if (!typed)
        return takeNextLetterNumber(db, decisionScope(period));
    takeLetterNumber(db, decisionScope(period), shown, ids);
    return shown;
}

void writeDecisionColumns(const QSqlDatabase &db, const QString &table, const QList<PeriodRecord> &records,
                          const DecisionValues &values, DecisionColumns columns)
{
    requireTaxTable(table);
    // Values that failed their own check are refused with their message before any row is touched.
    if (!values.ok())
        throw DbError(values.error);
    // The assignments and the bound values are built side by side and must stay in the same order.
    QStringList sets{QStringLiteral("SPT_JMLANGSUR = ?")};
    QVariantList bound{values.terms};
    // With TermsOnly the two columns are left out of the update, so whatever they hold stays.
    if (columns == DecisionColumns::WithExtraInterest) {
        sets << QStringLiteral("SPTANG_BNGTMBHN = ?") << QStringLiteral("SPTANG_TOTTMBHN = ?");
        bound << values.extraInterest.toVariant() << values.principalTotal.toVariant();
    }
    sets << QStringLiteral("THANG = ?") << QStringLiteral("BLANG = ?") << QStringLiteral("HRANG = ?")
         << QStringLiteral("NOANG = ?") << QStringLiteral("THSANG1 = ?") << QStringLiteral("BLSANG1 = ?")
         << QStringLiteral("HRSANG1 = ?");
    bound << values.decidedOn.year2 << values.decidedOn.month << values.decidedOn.day << values.number
          << triplePart(values.appliedOn, &DateTriple::year2) << triplePart(values.appliedOn, &DateTriple::month)
          << triplePart(values.appliedOn, &DateTriple::day);
    // One transaction covers all records: a conflict on the second also undoes the first, and the
    // locations never end up with different decisions.
    Transaction tx(db);
    for (const PeriodRecord &record : records)
        updateLoadedRow(db, table, sets, bound, record.id, record.version);
    tx.commit();
}

qint64 saveInstalmentDecision(const QSqlDatabase &db, const DecisionSave &save, const QString &operatorName)
{
    // An empty list would otherwise take a number and write an audit row for a decision that no
    // record holds.
    if (save.records.isEmpty())
        throw DbError(office_texts::underpaymentNotIssued());
    Transaction tx(db);
    // The gates are entered even when the stored plan is kept, so a decision on a received
    // assessment is refused in that case too.
    const QList<money_gate::Passage> gates = enterDecisionGates(db, save);
    if (!save.terms.isEmpty())
        replaceUnpaidPlan(db, save.period, save.terms, save.source);
    DecisionValues values = save.values;
    // The number goes into a copy of the values, since it may differ from the one shown; the
    // columns, the audit row and the result all use this one.
    values.number = takeDecisionNumber(db, save.period, values.number, save.numberTyped);
    writeDecisionColumns(db, save.period.table, save.records, values, save.columns);
    SimpanHistoriProses(db,
                        QStringLiteral("Simpan Penetapan Angsuran %1 TH:%2 BL:%3 Nopok :%4 No:%5 Angsur:%6")
                            .arg(save.period.table)
                            .arg(save.period.thp)
                            .arg(save.period.blp)
                            .arg(save.period.nopok)
                            .arg(values.number)
                            .arg(values.terms),
                        operatorName, QStringLiteral("Simpan Ketetapan"));
    // Each gate is reported as passed only after all writes have succeeded, and still inside the
    // transaction.
    for (const money_gate::Passage &gate : gates)
        money_gate::passed(db, save.period.table, gate);
    tx.commit();
    return values.number;
}
