#pragma once
#include "ui/list_print_settings.h"

// The print windows of the collection section: settings of the list-and-print
// skeleton (criteria and buttons, no grid), printing through the preview grid.

ListPrintSettings arrearsListSettings();        // FormcetakTunggakanSKPD
ListPrintSettings arrearsBefore2012Settings();  // FormcetakTunggakanSKPD2012
ListPrintSettings advertisingArrearsSettings(); // FormcetakTunggakanSKPDReklame
ListPrintSettings dueDateListSettings();        // FormcetakJatuhtempo
ListPrintSettings dueDateDataCardSettings();    // FormcetakkartudataJatuhtempo

// Makes the windows of the collection section known to the window registry.
void registerCollectionWindows();
