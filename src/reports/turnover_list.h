#pragma once
#include "db/list_query.h"
#include "ui/list_print_settings.h"

#include <QString>
#include <QStringList>

#include <optional>

// "Cetak Omset Tahunan" (Formcetakomsetahunan): for one tax kind (any but
// advertising) and one period year, the turnover each taxpayer declared month
// by month, shown in the preview grid with "omset.fr3". The year is the
// period year typed in "TANGGAL PAJAK"; without it the print is refused.
// The method is the kind's: self-assessed, official for groundwater, none
// for entertainment, and the letter typed for BPHTB alone, shown read-only
// in the method box while a kind forces it.
ListPrintSettings turnoverListSettings();

// The method a kind forces; none for BPHTB, whose method is the typed one.
std::optional<QString> turnoverMethod(int ayt);

// The twelve month columns of the list, as the template knows them.
QStringList turnoverMonths();

// One row per taxpayer with a selected record of the table (aliased "t"):
// GOL, NOPOK, BKEC, BKEL, BNAMA, BAL and each month's sum of RPOMZ (an empty
// turnover counted as 0), by district, sub-district and taxpayer; the records
// of the method only when one is given.
ListQuery turnoverQuery(const QString &table, const QString &method);
