/*
 * Gives assessment numbers to the ticked rows of a run and stores them in one transaction. The
 * input is checked first; then, under a lock for the table and period year, rows issued meanwhile
 * are dropped, the numbers in use are read and the remaining rows get theirs. Rows that can't be
 * stored are reported in the outcome instead of stopping the run. Numbers may differ from those
 * proposed, and renumberedRows turns that difference into messages.
 */
#include "assessment/issuing_run.h"

#include "assessment/assessment_store.h"
#include "db/audit.h"
#include "db/bound_query.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/kept_statements.h"
#include "db/transaction.h"
#include "taxrecord/tax_table_check.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>

namespace {

// All failing rows are gathered before throwing, so the operator sees every label in one message.
void refuseUnnumbered(const QList<RunRow> &rows)
{
    QStringList unnumbered;
    for (const RunRow &r : rows)
        if (r.number <= 0)
            unnumbered << r.label;
    if (!unnumbered.isEmpty())
        throw DbError(
            QStringLiteral("NOMOR SKP harus diisi lebih dari 0: %1").arg(unnumbered.join(QLatin1String(", "))));
}

void refuseSharedNumbers(const QList<RunRow> &rows)
{
    // The map sorts by number, so the message lists shared numbers in ascending order, each with
    // all its labels.
    QMap<int, QStringList> byNumber;
    for (const RunRow &r : rows)
        byNumber[r.number] << r.label;
    QStringList shared;
    for (auto it = byNumber.cbegin(); it != byNumber.cend(); ++it)
        if (it.value().size() > 1)
            shared << QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value().join(QLatin1String(", ")));
    if (!shared.isEmpty())
        throw DbError(
            QStringLiteral("NOMOR SKP dipakai lebih dari satu data: %1").arg(shared.join(QLatin1String("; "))));
}

// The rows of the run whose records were issued meanwhile.
QSet<qint64> issuedMeanwhile(const QSqlDatabase &db, const IssuingRun &run)
{
    QVariantList ids;
    for (const RunRow &r : run.rows)
        ids << r.id;
    QSqlQuery own;
    QSqlQuery &q = runKept(own, db,
                           QStringLiteral("SELECT id FROM %1 WHERE id IN (%2) AND COALESCE(NOUSKP, 0) <> 0")
                               .arg(run.table, placeholderList(ids.size())),
                           ids);
    QSet<qint64> issued;
    while (q.next())
        issued.insert(q.value(0).toLongLong());
    return issued;
}

// Numbers are unique within a table and THP value, so the same number under another THP doesn't
// count as taken.
QSet<int> takenNumbers(const QSqlDatabase &db, const IssuingRun &run)
{
    QSqlQuery own;
    QSqlQuery &q = runKept(
        own, db, QStringLiteral("SELECT NOUSKP FROM %1 WHERE THP = ? AND COALESCE(NOUSKP, 0) > 0").arg(run.table),
        {run.periodYear2});
    QSet<int> taken;
    while (q.next())
        taken.insert(q.value(0).toInt());
    return taken;
}

// Typed numbers stay as typed (refused when taken); proposed numbers keep
// their order and move past the numbers already taken.
QList<int> allocate(const QList<RunRow> &rows, QSet<int> used)
{
    QStringList takenTyped;
    for (const RunRow &r : rows)
        if (r.typed && used.contains(r.number))
            takenTyped << QStringLiteral("%1 (%2)").arg(r.number).arg(r.label);
    if (!takenTyped.isEmpty())
        throw DbError(QStringLiteral("NOMOR SKP sudah dipakai: %1").arg(takenTyped.join(QLatin1String(", "))));
    // Typed numbers are reserved before any proposal is placed; otherwise an earlier row could be
    // moved onto a number typed further down.
    for (const RunRow &r : rows)
        if (r.typed)
            used.insert(r.number);
    QList<int> numbers;
    int lastProposed = 0;
    for (const RunRow &r : rows) {
        if (r.typed) {
            numbers << r.number;
            continue;
        }
        // The lower bound of lastProposed + 1 keeps proposals rising. Take proposals 10 and 11, a
        // typed 12 and a proposal 13, with 11 already taken. The first stays 10, the second passes
        // 11 and 12 to reach 13, the typed one stays 12, and the last becomes 14.
        int n = std::max(r.number, lastProposed + 1);
        while (used.contains(n))
            ++n;
        used.insert(n);
        lastProposed = n;
        numbers << n;
    }
    return numbers;
}

// Ten and thirteen issued in "spthi" for THP 24 read "spthi THP 24 NOSKP 10,13".
QString auditText(const IssuingRun &run, const QList<int> &numbers)
{
    QStringList listed;
    for (int n : numbers)
        listed << QString::number(n);
    return QStringLiteral("%1 THP %2 NOSKP %3")
        .arg(run.table)
        .arg(run.periodYear2)
        .arg(listed.join(QLatin1String(",")));
}

} // namespace

QStringList renumberedRows(const QList<RunRow> &rows, const RunOutcome &outcome)
{
    QStringList moved;
    for (const RunRow &r : rows) {
        // The lists issued and numbers run in parallel, so the position of the id finds its final
        // number. Rows that were not issued are passed over.
        const qsizetype i = outcome.issued.indexOf(r.id);
        if (i >= 0 && outcome.numbers.value(i) != r.number)
            moved << QStringLiteral("%1: %2 menjadi %3").arg(r.label).arg(r.number).arg(outcome.numbers.value(i));
    }
    return moved;
}

QString issuingAuditKind()
{
    return QStringLiteral("Proses SKPD");
}

RunOutcome issueRun(const QSqlDatabase &db, const IssuingRun &run)
{
    requireTaxTable(run.table);
    if (run.rows.isEmpty())
        throw DbError(QStringLiteral("Tidak ada data yang dicentang...!!!"));
    // Unnumbered rows are refused first; otherwise several rows with 0 would be reported as
    // sharing a number.
    refuseUnnumbered(run.rows);
    refuseSharedNumbers(run.rows);

    Transaction tx(db);
    // The lock comes before both reads, so that another run of the same table and year can't pick
    // the same free numbers between reading and storing.
    dialect::lockScope(db, QStringLiteral("%1/nouskp/%2").arg(run.table).arg(run.periodYear2));
    const QSet<qint64> issued = issuedMeanwhile(db, run);
    RunOutcome outcome;
    QList<RunRow> live;
    for (const RunRow &r : run.rows) {
        // Dropping these rows before allocation means they use no number, and a typed number on
        // such a row can't make the run fail as taken.
        if (issued.contains(r.id))
            outcome.skipped << r.label;
        else
            live << r;
    }
    const QList<int> numbers = allocate(live, takenNumbers(db, run));
    for (int i = 0; i < live.size(); ++i) {
        const AssessmentIssue issue{numbers.at(i), live.at(i).amount, run.assessedOn, run.dueOn};
        const IssueResult result = issueAssessment(db, run.table, live.at(i).id, issue);
        // The remaining rows keep the numbers already allocated, so a row turned away here leaves
        // a gap in the sequence.
        if (result != IssueResult::Issued) {
            (result == IssueResult::Changed ? outcome.changed : outcome.skipped) << live.at(i).label;
            continue;
        }
        outcome.issued << live.at(i).id;
        outcome.numbers << numbers.at(i);
    }
    // The history entry lists only the numbers really stored, and it is written before the commit
    // so that it belongs to the same transaction. A run that issued nothing leaves no entry.
    if (!outcome.issued.isEmpty())
        SimpanHistoriProses(db, auditText(run, outcome.numbers), run.operatorName, issuingAuditKind());
    tx.commit();
    return outcome;
}
