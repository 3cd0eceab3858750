/*
 * Builds the queries and filters behind the two advertising prints. Both queries share one column
 * list and join and differ only in their order, while both filters share the period rule. Dates
 * are stored as separate numbers with the year counted from 2000, so they are compared part by
 * part.
 */
#include "advertising/permit_lists.h"

#include "taxrecord/display_dates.h"

namespace {

// The join is an inner one, so a record whose NOPOK has no row in wpr is left out of both prints.
ListQuery permitQuery(const QStringList &order)
{
    ListQuery q;
    q.columns = QStringLiteral("wpr.PR, wpr.NOPOK, wpr.GOL, wpr.NOFP, wpr.NOPOKL, wpr.GOLL, wpr.NPWPP, wpr.BNAMA, "
                               "wpr.BAL, wpr.BRTRW, wpr.BKEC, wpr.BKEL, sptre.*")
                + displayDateColumns(QStringLiteral("sptre"));
    q.from = QStringLiteral("sptre INNER JOIN wpr ON sptre.NOPOK = wpr.NOPOK");
    q.keys = order;
    q.rowId = QStringLiteral("sptre.id");
    return q;
}

// The period: the finest ticked part, with the picked parts above it.
void addPeriod(ListFilter &filter, const DatePicks &period)
{
    if (!period.yearTicked && !period.monthTicked && !period.dayTicked)
        return;
    // A ticked day or month brings the parts above it along even when they are unticked. With only
    // the day ticked and 15 March 2024 picked, the conditions are THP 24, BLP 3 and HRP 15.
    filter.equal(QStringLiteral("sptre.THP"), period.year - 2000);
    if (period.monthTicked || period.dayTicked)
        filter.equal(QStringLiteral("sptre.BLP"), period.month);
    if (period.dayTicked)
        filter.equal(QStringLiteral("sptre.HRP"), period.day);
}

} // namespace

// Order keys are never NULL: the missing end is a key of its own.
ListQuery permitNoticeQuery()
{
    // An end on 15 March 2024 sorts as 0, 24, 3, 15 and a missing year starts with 1, so it
    // follows every dated row. The id settles ties between equal ends.
    return permitQuery({QStringLiteral("CASE WHEN sptre.THARE IS NULL THEN 1 ELSE 0 END"),
                        QStringLiteral("COALESCE(sptre.THARE, 0)"), QStringLiteral("COALESCE(sptre.BLARE, 0)"),
                        QStringLiteral("COALESCE(sptre.HRARE, 0)"), QStringLiteral("sptre.id")});
}

// The conditions add up. The kind is compared as it comes, so the caller must already have trimmed
// it and put it in capitals.
ListFilter permitNoticeFilter(const PermitNoticeFilter &filter)
{
    ListFilter where;
    addPeriod(where, filter.period);
    if (filter.nopok)
        where.equal(QStringLiteral("sptre.NOPOK"), *filter.nopok);
    if (filter.location)
        where.equal(QStringLiteral("sptre.KE"), *filter.location);
    // the end of display: each ticked part on its own
    const DatePicks &end = filter.displayEnd;
    // Unlike the period, a part does not bring the others along: only the month ticked on March
    // selects displays ending in March of any year.
    if (end.yearTicked)
        where.equal(QStringLiteral("sptre.THARE"), end.year - 2000);
    if (end.monthTicked)
        where.equal(QStringLiteral("sptre.BLARE"), end.month);
    if (end.dayTicked)
        where.equal(QStringLiteral("sptre.HRARE"), end.day);
    if (!filter.kind.isEmpty())
        where.equal(QStringLiteral("sptre.KDRE"), filter.kind);
    return where;
}

ListQuery permitReprintQuery()
{
    return permitQuery({QStringLiteral("sptre.id")});
}

ListFilter permitReprintFilter(const DatePicks &period, std::optional<qint64> nopok)
{
    ListFilter where;
    addPeriod(where, period);
    if (nopok)
        where.equal(QStringLiteral("sptre.NOPOK"), *nopok);
    return where;
}
