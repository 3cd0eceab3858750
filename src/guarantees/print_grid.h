#pragma once
#include "db/list_query.h"
#include "ui/list_print_settings.h"

#include <QString>

class ListPrintWindow;

// The print grid of guarantee and rental letters ("Data Cetak Sewa Aset"):
// the records a print selection found, ticked and printed one by one
// ("&Cetak Optional") or all at once ("&Cetak Semua"), each with its amount
// in words. Its marker picks the records' table and the template:
inline const QString kGuaranteeMarker = QStringLiteral("sptre"); // guarantees, "cetakjabong"
inline const QString kRentalMarker = QStringLiteral("sptaset");  // rentals, "cetaksewaaset"
inline const char kPrintGridName[] = "FormPencetakanSewaasetjabong";

// The grid of one marker. Its rows come from the record table `t` joined with
// the taxpayer `wpr`; the record key (NOPOK, THP, BLP, HRP, ke) comes first.
// Throws DbError for a marker not in the table.
ListPrintSettings printGridSettings(const QString &marker);

// Opens the print grid of that marker (reusing an open one of the same
// marker) on the records the filter selects, brought to the front. The
// filter's columns name `t.` (the record) or `wpr.` (the taxpayer). Throws
// DbError.
ListPrintWindow *openPrintGrid(const QString &marker, const ListFilter &filter);
