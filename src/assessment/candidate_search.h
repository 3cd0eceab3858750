#pragma once
#include "assessment/record_columns.h"
#include "common/decimal.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The records an issuing run may take: not yet issued (NOUSKP empty or 0) and
// joined to a taxpayer of the register other than 0 (for advertising also
// other than 150000), in the tables of entertainment ("spthi"), advertising
// ("sptre") and groundwater ("sptibt"). Searches and the issuing grid hand
// each other this filter, never SQL text.
struct CandidateFilter {
    QString table;
    int periodYear = 0;       // four digits
    std::optional<int> month; // one period month; none: every period of the year
    // The district KEC of the taxpayer's business (entertainment,
    // groundwater) or the street KODE of the record (advertising); null: any.
    QVariant place;
    // The taxpayer's mode letter (wpr.CARA), or for advertising the kind KDRE:
    // "I" takes every kind but "T". Empty: any.
    QString kind;
    QDate entryDate; // the return-entry date; invalid: any
    std::optional<int> taxpayer;
    QSet<qint64> excludedIds; // records the operator took out of the run
    bool byTaxpayer = false;  // rows by taxpayer and month instead of the table's own order
};

// The columns of a table's candidates; throws DbError for another table.
const QList<RecordColumn> &candidateColumns(const QString &table);

// The kind letters of the advertising search.
const QStringList &advertisingKinds();

struct CandidateRow {
    qint64 id = 0;
    QVariantList values;   // one per column; Tgl_ENTRY as its text
    Decimal amount;        // PAJAK
    QVariant issuedNumber; // NOSKP of a re-read issued record
    // "NOPOK/THP/BLP/HRP/KE", naming the row in messages.
    QString label() const;
};

struct Candidates {
    QStringList columns; // in the order of the values; the key first, PAJAK eighth
    QList<CandidateRow> rows;
};

// The candidates of the filter, in the order the grid numbers them. Throws
// DbError for a table or an advertising kind outside the lists.
Candidates findCandidates(const QSqlDatabase &db, const CandidateFilter &filter);

// The issued records of a run read again, with their numbers, in the order
// of their numbers.
Candidates issuedRecords(const QSqlDatabase &db, const QString &table, const QList<qint64> &ids);
