#pragma once
#include "guarantees/print_selection.h"
#include "ui/list_print_settings.h"

// The rental list ("Cetak Daftar Sewa Aset"): rentals with their taxpayers by
// period, taxpayer and rent date, printed as "daftar sewaaset" or on the small
// print. FormcetakSuratSewaAset.
ListPrintSettings rentalListSettings();

// The rental letters' selection ("Cetak Sewa Aset"): rentals by period and
// taxpayer, handed to the print grid of the marker "sptaset".
// FormcetakSewaAset.
ListPrintSettings rentalLetterSelection();
