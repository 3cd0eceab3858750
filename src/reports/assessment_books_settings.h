#pragma once
#include "reports/control_book_settings.h"

// The members of the control-book window that print the books of
// assessments: the assessed-months recap of each kind ("Rekap Kendali"),
// the SKPDKB and SKPD-A control books and the SKPD realisation recap.

// The recap of one kind, offering only that kind: 1 hotel, 2 restaurant,
// 3 entertainment, 7 parking, 8 groundwater (which also prints the volume).
const ControlBookSettings &assessedRecapSettings(int ayt);
const ControlBookSettings &underpaymentBookSettings();
const ControlBookSettings &instalmentBookSettings();
const ControlBookSettings &skpdRealisationSettings();
