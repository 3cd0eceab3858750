#pragma once
#include "ui/list_print_settings.h"

// "Cetak Kartu Data Penetapan" (Formcetakkartupenetapan): the data cards of
// the officially assessed advertising and groundwater records, a setting of
// the list-and-print skeleton without a grid. "&Cetak" shows the cards in the
// preview grid while the window stays open behind it; "&Print Kecil", offered
// while advertising is chosen, writes the small print of the same choices
// (the "TANGGAL TETAP" boxes then read as the return's entry date, the
// office's own taxpayer included) and closes the window. The method is
// always official and shown read-only. Street, kind letter and size class
// belong to advertising: they are hidden, and add nothing, for groundwater.
ListPrintSettings assessmentCardSettings();

// The advertising sub-kinds as the list shows them: the account number
// padded to two digits (never cut), "|" and the name.
QString advertisingSubKindText(int jen, const QString &name);
