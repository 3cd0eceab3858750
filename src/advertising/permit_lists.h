#pragma once
#include "db/list_query.h"

#include <QString>

#include <optional>

// The advertising records the permit reprint and the permit-expiry notice
// list print: the taxpayer's PR, NOPOK, GOL, NOFP, NOPOKL, GOLL, NPWPP,
// BNAMA, BAL, BRTRW, BKEC and BKEL, then every column of sptre and its
// display period as dates (displayDateColumns).

// A date picked part by part: each part counts only when its box is ticked.
struct DatePicks {
    int year = 2000; // four digits
    int month = 1;
    int day = 1;
    bool yearTicked = false;
    bool monthTicked = false;
    bool dayTicked = false;
};

// The advertising kinds a record carries in KDRE.
inline const QString kAdvertisingKindLetters = QStringLiteral("TIMSBURPA");

struct PermitNoticeFilter {
    // the period: the day, else the month, else the year, whichever ticked
    // part is the finest, with the picked year and month above it
    DatePicks period;
    std::optional<qint64> nopok;
    std::optional<qint64> location; // KE
    QString kind;                   // KDRE; empty: any kind
    // the end of display: each ticked part compared on its own
    DatePicks displayEnd;
};

// The notice list's records, ordered by the end of display; a billboard
// without one comes last, alike on both engines.
ListQuery permitNoticeQuery();
ListFilter permitNoticeFilter(const PermitNoticeFilter &filter);

// The reprint's records of the period and taxpayer, in the order they were
// entered.
ListQuery permitReprintQuery();
ListFilter permitReprintFilter(const DatePicks &period, std::optional<qint64> nopok);
