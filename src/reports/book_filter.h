#pragma once
#include "db/list_query.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

// The optional choices of a book window, each already checked
// (typed_period.h); one left unset adds no condition. Period parts, keys and
// account parts are numbers, so "7" and "07" select the same month.
struct BookChoices {
    std::optional<int> year;        // THP, two digits
    std::optional<int> month;       // BLP
    QString method;                 // CARA, compared as typed
    QVariant street;                // KDJLN: the chosen tabjalan KODE
    QVariant district;              // KEC: the chosen tabkec KEC
    std::optional<qint64> taxpayer; // NOPOK
    // Assessments dated (THSKP, BLSKP, HRSKP) strictly before this day.
    std::optional<QDate> cutOff = {};
    // Assessments of this two-digit year (THSKP), and within it of the
    // months from..to (BLSKP) when both are set.
    std::optional<int> assessmentYear = {};
    std::optional<int> assessmentMonthFrom = {};
    std::optional<int> assessmentMonthTo = {};
};

// A column as a book's filter names it: qualified with the record table or
// its alias ("sptht.THP"), or plain ("THP") where the statement selects from
// a derived table. The qualifier comes from the code (TabelPajak or a fixed
// alias), never from what was typed.
QString bookColumn(const QString &qualifier, const char *column);

// The choices as bound conditions on the record's columns, in a fixed
// order: period, method, street, district, cut-off, taxpayer, assessment
// year and months. Qualified with `qualifier`, or plain when it is empty.
ListFilter bookFilter(const BookChoices &choices, const QString &qualifier = {});

// The assessment date as one number the cut-off compares: 2016-03-05 gives
// 160305 (the records keep two-digit years).
int assessmentDateKey(const QDate &date);
