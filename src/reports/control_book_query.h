#pragma once
#include "db/list_query.h"
#include "reports/lookup_lists.h"

#include <QString>

// The statements of the control books. Each is a fixed statement of the code
// under the window's filter (book_filter.h); the filter's conditions apply to
// the records before they are grouped, every value bound.

// The paid months of a tax kind: one row per taxpayer and period year of
// the kind's table, ordered by district, sub-district and taxpayer, with
// NOPOK, THP, BNAMA, PNAMA, PR, GOL, BKEL, BKEC, BAL, the twelve month
// columns januari .. desember, jumlah_pembayaran and jumlah_skpd. A month
// holds the assessed amounts (RPSKP) of that month's records whose own tax
// is paid; jumlah_skpd counts those records. Taxpayers without a
// business name are left out. With accountName the row also carries
// NMREKening, the name of the records' account. `filter` is qualified with
// the table.
ListQuery paidMonthsQuery(const QString &table, const TaxKindHeading &kind, const ListFilter &filter,
                          bool accountName = false);

// What a month book of a kind adds up, written over the kind's table: a
// record counts when `counted` holds and then adds `amount` to its month
// (BLP) and to jumlah_pembayaran, and 1 to jumlah_skpd. With countedOnly a
// record that does not count takes no part, so a taxpayer and year without
// one has no row. `counted` may use the kind's placeholders :pend, :pad,
// :pjk and :ayt.
struct MonthsMeasure {
    QString counted;
    QString amount;
    bool countedOnly = false;
};
// The paid-months book with another measure.
ListQuery kindMonthsQuery(const QString &table, const TaxKindHeading &kind, const ListFilter &filter,
                          const MonthsMeasure &measure, bool accountName = false);

// The paid advertising assessments: one row per advertising record and
// ledger tax row of its own tax, for assessed records with an assessment
// date, tax and a payment.
// `filter` is plain (the columns of the list).
ListQuery advertisingListQuery(const ListFilter &filter);

// The twelve month columns in order.
QStringList monthColumns();
