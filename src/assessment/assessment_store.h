#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The assessment group of a tax record: NOSKP and NOUSKP (the number, greater
// than 0 = issued), RPSKP (the amount), the assessment date THSKP/BLSKP/HRSKP
// and the due date THBSKP/BLBSKP/HRBSKP. Records are addressed by row id; the
// table must be a tax table. Writes join the transaction open on the
// connection; database failures throw DbError.

// The number the search proposes: the largest issued number of the table and
// period year (less 2000) plus 1, or 1 when none is issued.
int nextAssessmentNumber(const QSqlDatabase &db, const QString &table, int periodYear2);

struct AssessmentIssue {
    int number = 0;
    Decimal amount; // the record's PAJAK when it was found
    QDate assessedOn;
    QDate dueOn;
};

enum class IssueResult {
    Issued,
    AlreadyIssued, // another workstation issued the record first: nothing written
    Changed,       // removed, its tax changed, or money of it taken since the look-up: nothing written
};

// Writes the group while the record is not yet issued, through the money
// gate: only while the record still holds the tax `issue.amount` the clerk
// was shown and the gate lets its tax be set. A number already
// given to another record of the table and period year is refused with
// DbError naming it, as are dates that cannot be stored.
IssueResult issueAssessment(const QSqlDatabase &db, const QString &table, qint64 recordId,
                            const AssessmentIssue &issue);

enum class CancelResult {
    Cancelled,
    Paid,      // the record's NOSSP is filled: refused, nothing written
    NotIssued, // nothing to cancel (never issued, cancelled or deleted meanwhile)
};

// Empties the group of an issued record that is not paid; it becomes a
// candidate again.
CancelResult cancelAssessment(const QSqlDatabase &db, const QString &table, qint64 recordId);
