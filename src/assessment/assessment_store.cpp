/*
 * Gives assessment numbers to tax records and takes them back. The number proposed to the clerk is
 * not reserved; issuing re-reads the record under a lock and checks number and tax again, because
 * another workstation may have acted in between. Foreseen outcomes come back as results, while bad
 * input and a number already in use throw DbError. Table names go into the SQL as text, so
 * requireTaxTable runs first in each public function.
 */
#include "assessment/assessment_store.h"

#include "common/date_triple.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/kept_statements.h"
#include "db/transaction.h"
#include "taxrecord/money_gate.h"
#include "taxrecord/record_money.h"
#include "taxrecord/tax_table_check.h"
#include "ui/office_texts.h"

#include <QSqlQuery>

namespace {

// Called before the transaction opens, so a date that cannot be split stops the issue with nothing
// locked or written.
DateTriple storable(const QDate &date)
{
    const auto triple = PecahTanggal(date);
    if (!triple)
        throw DbError(QStringLiteral("Tanggal SKPD tidak valid."));
    return *triple;
}

// Used by both statements of cancelAssessment, so the refusal and the reason given for it rest on
// the same condition.
const QString kPaid = record_money::paymentLocks(QString());

} // namespace

int nextAssessmentNumber(const QSqlDatabase &db, const QString &table, int periodYear2)
{
    requireTaxTable(table);
    QSqlQuery own;
    QSqlQuery &q = runKept(
        own, db, QStringLiteral("SELECT MAX(NOUSKP) FROM %1 WHERE THP = ? AND COALESCE(NOUSKP, 0) <> 0").arg(table),
        {periodYear2});
    // MAX over no rows yields one row holding NULL, which toInt turns into 0, so the first number
    // is 1; a largest number of 41 gives 42.
    const int largest = q.next() ? q.value(0).toInt() : 0;
    return largest + 1;
}

IssueResult issueAssessment(const QSqlDatabase &db, const QString &table, qint64 recordId, const AssessmentIssue &issue)
{
    requireTaxTable(table);
    if (issue.number <= 0)
        throw DbError(office_texts::assessmentNumberRequired());
    const DateTriple assessed = storable(issue.assessedOn);
    const DateTriple due = storable(issue.dueOn);

    Transaction tx(db);
    QSqlQuery ownYear;
    // The period year is read before the lock is taken, as it forms part of the lock's name, for
    // example "sptibt/nouskp/13".
    QSqlQuery &year = runKept(ownYear, db, QStringLiteral("SELECT THP FROM %1 WHERE id = ?").arg(table), {recordId});
    if (!year.next()) {
        tx.commit();
        return IssueResult::Changed;
    }
    const QVariant thp = year.value(0);
    // Numbers are per table and period year; take them one writer at a time.
    dialect::lockScope(db, QStringLiteral("%1/nouskp/%2").arg(table, thp.toString()));
    // the return the clerk looked up, still standing with the same tax and
    // nothing of it taken, is assessed; else the look-up no longer holds
    const money_gate::Passage gate = money_gate::enterTaxChange(db, table, recordId);
    if (gate.recordGone()) {
        tx.commit();
        return IssueResult::Changed;
    }
    // Tested before the tax, so a record issued meanwhile is reported as AlreadyIssued even if its
    // tax has changed too.
    if (gate.record.value(QStringLiteral("NOUSKP")).toLongLong() != 0) {
        tx.commit();
        return IssueResult::AlreadyIssued;
    }
    if (gate.verdict == money_gate::Verdict::Refused
        || Decimal::fromVariant(gate.record.value(QStringLiteral("PAJAK"))).value_or(Decimal()) != issue.amount) {
        tx.commit();
        return IssueResult::Changed;
    }
    QSqlQuery ownTaken;
    // This check relies on the lock above: without it, two writers could both find the number free
    // and both write it.
    QSqlQuery &taken = runKept(ownTaken, db,
                               QStringLiteral("SELECT id FROM %1 WHERE THP = ? AND NOUSKP = ? AND id <> ?").arg(table),
                               {thp, issue.number, recordId});
    if (taken.next())
        throw DbError(office_texts::assessmentNumberTaken().arg(issue.number));

    QSqlQuery ownUpdate;
    // The WHERE repeats the not-issued test, and the count of affected rows decides between Issued
    // and AlreadyIssued.
    const QSqlQuery &q = runKept(
        ownUpdate, db,
        QStringLiteral("UPDATE %1 SET NOSKP = ?, NOUSKP = ?, RPSKP = ?, THSKP = ?, BLSKP = ?, HRSKP = ?, "
                       "THBSKP = ?, BLBSKP = ?, HRBSKP = ?, row_version = row_version + 1 "
                       "WHERE id = ? AND COALESCE(NOUSKP, 0) = 0")
            .arg(table),
        {issue.number, issue.number, issue.amount.toVariant(), assessed.year2, assessed.month, assessed.day, due.year2,
         due.month, due.day, recordId});
    const bool issued = q.numRowsAffected() == 1;
    tx.commit();
    return issued ? IssueResult::Issued : IssueResult::AlreadyIssued;
}

CancelResult cancelAssessment(const QSqlDatabase &db, const QString &table, qint64 recordId)
{
    requireTaxTable(table);
    Transaction tx(db);
    QSqlQuery q = runSql(
        db,
        QStringLiteral("UPDATE %1 SET THSKP = NULL, BLSKP = NULL, HRSKP = NULL, NOSKP = NULL, NOUSKP = NULL, "
                       "THBSKP = NULL, BLBSKP = NULL, HRBSKP = NULL, RPSKP = NULL, row_version = row_version + 1 "
                       "WHERE id = ? AND COALESCE(NOUSKP, 0) > 0 AND NOT %2")
            .arg(table, kPaid),
        {recordId});
    CancelResult result = CancelResult::Cancelled;
    // The update carries its own conditions, and a second query asks for the reason only when it
    // missed. A record that meets the paid condition gives Paid even if it has no number.
    if (q.numRowsAffected() != 1) {
        QSqlQuery paid = runSql(db, QStringLiteral("SELECT id FROM %1 WHERE id = ? AND %2").arg(table, kPaid),
                                {recordId});
        result = paid.next() ? CancelResult::Paid : CancelResult::NotIssued;
    }
    tx.commit();
    return result;
}
