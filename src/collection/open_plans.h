#pragma once
#include "ui/list_print_settings.h"

#include <QString>

// Underpayment assessments paid by instalments whose plan still has an
// unpaid principal: what the instalment warning letters and the receivables
// card list. A plan (the terms in angsur) belongs to a taxpayer's period of
// one tax table and is joined to it once, by taxpayer, year, month and day
// (empty as 0) and the table. A plan counts once, whatever the locations of
// its period: it is listed on the record that holds it alone (the first of
// the period with an assessment number, failing one the first carrying the
// decision: an advertising SKPDKB known by its amount).
namespace open_plans {

// The sums of each plan of the table bound as :tabel, one row "p" per
// period (its day empty as 0): Totaltagihan, the principal of its terms,
// the plan's total; Totalangsuran, what was paid on them; jumlahangsur, the
// terms paid; totalangsur, the terms with an amount.
QString planSums();
// The plan sums "p" of the period of the record "t".
QString planSumsOfRecord();

// The records of the chosen kind's table ("t", with "wpr" and the plan's
// sums "p") that have an assessment number and hold an open plan: their key,
// assessment and decision columns, Totaltagihan (the terms' principal),
// Totalangsuran (what was paid on them), sisangasur, jumlahangsur (terms
// paid), totalangsur (terms with an amount), TGLKB and TGLANG (the
// assessment's and the decision's dates as the grid shows them). Ordered by
// the decision's year, then the period.
ListQuery records(const QString &table);

// The grid columns of those records.
QList<GridColumn> columns();

// The plan of the focused record under the list (`cxGrid2`), with the sums
// of the principal and of the payments.
FocusedRowGrid planGrid(const char *taxKindField = "lookpajak");

// The same period on the plan row "a" and the record "t", in the table bound
// as :tabel.
QString samePeriod();

} // namespace open_plans
