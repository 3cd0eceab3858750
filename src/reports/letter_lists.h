#pragma once
#include "ui/list_print_settings.h"

// The lists of issued letters of one tax kind and period year, printed at
// once: underpayment (SKPDKB), nil (SKPD Nihil) and overpayment (SKPDLB)
// assessments issued on one day, in one month or in one year.

// The three windows.
ListPrintSettings underpaymentListSettings(); // cetakSKPDKB
ListPrintSettings nilListSettings();          // cetakSKPDNihil
ListPrintSettings overpaymentListSettings();  // cetakSKPDLB

// Registers the three windows by name.
void addLetterListWindows();
