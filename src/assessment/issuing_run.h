#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// One run of "&Proses SKPD": the ticked rows of the issuing grid written as
// numbered assessments in one transaction, with one audit row.
//
// Numbers are taken under the numbering lock of the table and period year.
// A number the grid proposed that another workstation took meanwhile moves on
// to the next free one, keeping the order of the rows; a number the operator
// typed is kept, and when it is taken the run is refused naming the rows.
// A record issued meanwhile by another workstation is skipped and reported,
// never issued twice; so is one removed, whose tax changed or whose money was
// taken since the search. Any failure rolls the whole run back.

struct RunRow {
    qint64 id = 0;
    int number = 0;
    bool typed = false; // overtyped by the operator: kept as it is
    Decimal amount;     // PAJAK as the search read it
    QString label;      // names the row in messages
};

struct IssuingRun {
    QString table;
    int periodYear2 = 0; // the run's THP
    QDate assessedOn;
    QDate dueOn;
    QList<RunRow> rows; // in the order of the grid
    QString operatorName;
};

struct RunOutcome {
    QList<qint64> issued;
    QList<int> numbers;  // of the issued rows, in the same order
    QStringList skipped; // labels of rows issued meanwhile elsewhere
    QStringList changed; // labels of rows removed, changed or paid meanwhile elsewhere: not issued
};

// Refusals before anything is written: no row, a row without a number above
// 0, two rows with one number, a typed number taken. Thrown as DbError with
// the message for the operator.
RunOutcome issueRun(const QSqlDatabase &db, const IssuingRun &run);

// The rows issued under another number than the grid showed or the operator
// typed, as "<label>: <shown> menjadi <issued>", in the order of the grid.
QStringList renumberedRows(const QList<RunRow> &rows, const RunOutcome &outcome);

// The audit kind of a run.
QString issuingAuditKind();
