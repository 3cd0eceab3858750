#pragma once
#include "db/list_query.h"
#include "reports/book_filter.h"
#include "reports/lookup_lists.h"

#include <QString>

// The statements of the books of assessments, underpayment assessments and
// instalments, each for the chosen kind, its table and the window's checked
// choices (year, method, street, district), every value bound. The month
// books yield the control book's columns (control_book_query.h).

// What was assessed: a record with RPSKP above 0 adds it to its month,
// whether paid or not.
ListQuery assessedMonthsQuery(const QString &table, const TaxKindHeading &kind, const BookChoices &choices);
// The same over the period volume VOL.
ListQuery assessedVolumeQuery(const QString &table, const TaxKindHeading &kind, const BookChoices &choices);

// The SKPDKB book: a record with RPKB above 0 that an SKPDKB tax ledger row
// above 0 pays adds its RPKB once to its month; jumlah_skpd counts those
// records. A taxpayer and year without one has no row.
ListQuery underpaymentBookQuery(const QString &table, const TaxKindHeading &kind, const BookChoices &choices);

// The SKPDKB list: one row per underpayment assessment (NOKB above 0) not
// turned into instalments (record_money::underInstalment), with BNAMA, BAL, PNAMA, THP,
// BLP, HRP, PR, GOL, NOPOK, KEC, KEL, NOKB, THBKB, BLBKB, HRBKB, POKOK,
// BUNGA, ADKB, SPT_BULANKBAWAL, SPT_BULANKBAKHIR, JUMLAH, THSSP, BLSSP,
// HRSSP, TERBAYARKAN and TUNGGAKAN. Paid (JUMLAH under TERBAYARKAN, the
// latest booking date of its SKPDKB tax ledger rows in THSSP, BLSSP,
// HRSSP) when such a row above 0 exists, else in arrears (under TUNGGAKAN).
ListQuery underpaymentListQuery(const QString &table, const TaxKindHeading &kind, const BookChoices &choices);

// The SKPD-A book: the instalment terms of the kind's table whose period
// (taxpayer, year, month, day) has a record of the kind under the choices;
// the year picks the terms by their due year THBSKP. A term adds to its
// due month BLBSKP what was paid (RPSET above 0) or, unpaid, minus its
// principal RPANG; jumlah_pembayaran and jumlah_skpd sum and count the
// paid terms. Each term counts once, however many locations its period has.
ListQuery instalmentBookQuery(const QString &table, const TaxKindHeading &kind, const BookChoices &choices);

// The SKPD realisation recap: the records of the kind with THP, BLP, HRP,
// KE, GOL, NOPOK, RPOMZ, PAJAK, THSSP, BLSSP, HRSSP, NOSSP, THSKP, BLSKP,
// HRSKP and RPSKP, by taxpayer, period and location.
ListQuery skpdRealisationQuery(const QString &table, const TaxKindHeading &kind, const BookChoices &choices);
