#pragma once
#include "ui/list_print_settings.h"

// The warning-letter windows: each a setting of the search, tick and print
// window. They only read: nothing is written to the database.

// `FormCetakSTPD`: self-assessed returns with tax and no payment, of one tax
// kind and year; letters "surat teguran pajak hotel".
ListPrintSettings sptpdWarningLetters();
// `FormCetakSTPDSKPD`: advertising assessments issued and not paid; letters
// "surat teguran pajak reklame" and the list "surat daftar teguran pajak
// reklame skpd" with its two counts.
ListPrintSettings advertisingWarningLetters();
// `FormCetakSTPDSKPDKB`: one taxpayer's underpayment assessments with no
// booked payment; letters "surat teguran pajak".
ListPrintSettings skpdkbWarningLetters();
// `FormCetakDaftarSKPDKB`: underpayment assessments without instalment plan
// and without booked payment; letters and the list "daftar surat teguran
// skpdkb".
ListPrintSettings skpdkbArrearsLetters();
// `FormCetakSTPDAirtanah`: groundwater arrears of five years per taxpayer;
// letters "surat teguran pajak airtanah2" and the grid as a spreadsheet.
ListPrintSettings groundwaterWarningLetters();
// `FormCetakSTPDsebelum2013`: assessment arrears of five years per taxpayer
// of one tax kind; letters "surat teguran pajak baru" and the list "daftar
// surat teguran".
ListPrintSettings olderArrearsLetters();
// `FormCetakSTPDSKPDA`: underpayment assessments with an open instalment
// plan, the focused one's plan; letters "surat teguran pajak angsur" with the
// unpaid terms of the ticked taxpayers and the list "daftar surat teguran
// angsuran".
ListPrintSettings instalmentWarningLetters();
// `FormCetakBukuPiutangSKPDAdanSKPDKB`: the receivables book of five due
// years per taxpayer; the letter "surat teguran pajak airtanah" and the list
// "surat teguran pajak hotel".
ListPrintSettings receivablesBook();
// `FormLaporanPiutangPajakperTHKB`: the receivables report of underpayment
// assessments; "laporan piutang berdasar skpdkb".
ListPrintSettings receivablesReport();
// `FormCetakKartuPiutang`: one taxpayer's receivables card, "kartu_piutang",
// each assessment followed by its terms.
ListPrintSettings receivablesCard();
