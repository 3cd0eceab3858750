#pragma once
#include "taxrecord/return_settings.h"

#include <QString>

// What makes the entertainment reduction window differ from the parking one.
struct ReductionWindowSettings {
    QString windowName;     // "FormPendataankeringananhiburan"
    QString caption;        // window caption
    QString kindLabel;      // caption of the kind list KDHR
    bool showsKind = false; // the kind list is shown and editable
    // Only the turnover the record was computed from stays shown after a
    // lookup (the daily one is emptied when there is a monthly one, both when
    // the monthly one is 0), so such records recompute by the monthly formula.
    bool keepsOnlyMonthlyTurnover = false;
    // Table, tax kind, taxpayer group, refusal text and placeholder rule, as
    // the return windows hold them.
    ReturnWindowSettings taxpayer;
};

// Reductions of entertainment tax: table spthi, tax kind 3, taxpayer group 4.
const ReductionWindowSettings &entertainmentReductionSettings();
// Reductions of parking tax: table sptpk, tax kind 7, taxpayer group 2.
const ReductionWindowSettings &parkingReductionSettings();
