#pragma once
#include "common/decimal.h"
#include "db/list_query.h"

#include <QString>

// The statements of the per-taxpayer yearly checks: one taxpayer, one tax
// kind and one period year. Every value is bound; the table comes from the
// tax-kind map.
struct YearlyCheckKey {
    QString table; // the tax table of the kind (TabelPajak)
    int ayt = 0;
    qint64 nopok = 0;
    int year = 0; // two digits, as the records keep it
};

// The check of the payments: every ledger payment of the year of the
// taxpayer's returns and assessments (their own tax rows), every
// instalment term of the year of any kind, paid or not, and the paid
// SKPDKB, each row kept (two equal payments are two rows), ordered by
// year, kind of row, month, day and location; an SKPDKB paid in parts shows
// its principal (PAJAK) on its first row alone. The columns THSKP, BLSKP,
// HRSKP, THP, BLP, HRP, KE, NOPOK, NOSSP, THSET, BLSET, HRSET, PEND, PAD,
// PJK, AYT, JEN, PAJAK, AYSU, NMSU, RPSET, NOSKP, then `part` (1 return or
// assessment, 2 instalment term, 3 SKPDKB) and `record` (the row id of the
// record or term), and for the grid the dates joined as shown (TGLSKPD,
// TGLSETOR) and the row's place `urut`.
ListQuery yearlyPaymentsList(const YearlyCheckKey &key);

// The print of the same: NMSU1 after NMSU ("SKPDKB di angsur" for an SKPDKB
// under an instalment decision), and every SKPDKB of the year, paid or not
// (paid ones only for advertising), its principal once as on the list.
ListQuery yearlyPaymentsReport(const YearlyCheckKey &key);

// The older check: each record of the year with every taxpayer column and
// `jumlah`, what the ledger took on its SKPDKB and on the terms of its
// period's instalment plan (on the plan's record alone); its own tax's
// payment is its RPSSP, so every payment counts once in the totals. The
// grid's columns TGLSSP, BULANKB and TGLKB are the dates as shown. Ordered
// by month and day.
ListQuery yearlyRecordsList(const YearlyCheckKey &key);
// The print of the same, ordered by the return's date first.
ListQuery yearlyRecordsReport(const YearlyCheckKey &key);

// The four totals under a check's list.
struct YearlyTotals {
    Decimal skpd, sspd, skpdkb, sskd;
};

// Over the payments check's rows: J-SKPD the tax due of the returns,
// assessments and instalment terms, each record once however many payments
// it has; J-SSPD what was paid on them; J-SKPDKB the SKPDKB principal, each
// once; J-SSKD what was paid on the SKPDKB.
YearlyTotals paymentTotals(const ListRows &rows);
// Over the records check's rows: the sums of PAJAK, RPSSP, RPKB and jumlah.
YearlyTotals recordTotals(const ListRows &rows);

// The template of the payments print: "PAJAK WP PERTAHUNv3.fr3" when the
// first row is yearly (month 0), "PAJAK WP PERTAHUNv2.fr3" when it has a
// month; a first row without a readable month takes v3 only when no row has
// a month. Empty without rows.
QString yearlyPaymentsTemplate(const ListRows &rows);

// The report title of a kind: "HOTEL", "RUMAH MAKAN", ...; empty for
// advertising, swiftlet nests and kinds without a table.
QString yearlyCheckTitle(int ayt);
