#pragma once
#include <QString>

// What the guarantee and rental prints read beyond their record's columns,
// over the record table named "t": each a list of ", expression AS NAME".
namespace print_columns {

// A rental's reduction as its rent counts it: the percent, and the amount
// only while a percent is set (a reduction cleared later keeps its old
// amount); the rent before the reduction.
inline constexpr char kReductionPercent[] = "COALESCE(t.PCRINGANASET, 0)";
inline constexpr char kReduction[] = "CASE WHEN t.PCRINGANASET IS NULL THEN 0 ELSE COALESCE(t.RPRINGANASET, 0) END";
inline constexpr char kFullRent[] =
    "COALESCE(t.RPASET, 0) + CASE WHEN t.PCRINGANASET IS NULL THEN 0 ELSE COALESCE(t.RPRINGANASET, 0) END";

// MASAPAJAK: the record's period as the office writes it, the day and the
// month left out where the record has none.
QString period();

// The period, TGLSEWA (the rent date as a date), PERSENKERINGANAN and
// KERINGANAN.
QString rental();

} // namespace print_columns
