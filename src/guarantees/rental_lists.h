#pragma once
#include "ui/list_print_settings.h"

// The rental list ("Cetak Daftar Sewa Aset"): rentals with their taxpayers by
// period, taxpayer and rent date, printed as "daftar sewaaset" or on the small
// print. FormcetakSuratSewaAset.
ListPrintSettings rentalListSettings();
