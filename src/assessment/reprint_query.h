#pragma once
#include "assessment/candidate_search.h"
#include "db/bound_query.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// The issued assessments (NOUSKP filled) of entertainment ("spthi"),
// advertising ("sptre") and groundwater ("sptibt") that the reprint searches
// find again. The searches hand the grid this filter, never SQL text; the
// grid runs it again for the prints of the whole result.
struct ReprintFilter {
    QString table;
    // The period: the year (four digits) filters unless `byDate` leaves its
    // tick off; month and day only when ticked.
    std::optional<int> periodYear;
    std::optional<int> month;
    std::optional<int> day;
    // The advertising kind KDRE ("I": every kind but "T"); other tables
    // ignore it. Empty: any.
    QString kind;
    QDate entryDate;           // the return-entry date; invalid: any
    QDate assessedOn;          // the assessment date; invalid: any
    std::optional<int> number; // the letter number NOSKP
    // The search by assessment date: groundwater and advertising list only
    // records with a whole assessment date, within the range when both ends
    // are given; advertising only of 2014 up to serverYear.
    bool byDate = false;
    QDate rangeFrom;
    QDate rangeTo;
    int serverYear = 0;
};

// The statement of the filter: the result columns of its table (see
// reprintColumns), in the order of the assessment numbers. `forReport`
// adds the number as NOUSKP1, the key the templates print and link the
// amount in words by. Throws DbError for a table or kind outside the lists.
BoundQuery reprintQuery(const ReprintFilter &filter, bool forReport = false);

// The names of the result columns, as the grid shows them.
QStringList reprintColumns(const ReprintFilter &filter);

// The rows of the filter: each record's id, its values in the order of the
// columns, PAJAK and NOUSKP (as the issued number).
Candidates findReprints(const QSqlDatabase &db, const ReprintFilter &filter);
