/*
 * Ties the form names of the guarantee and rental windows to functions that create them. Entry
 * windows have classes of their own, while counter, bank and list windows are shared types told
 * apart by the settings they receive.
 */
#include "guarantees/guarantee_windows.h"

#include "guarantees/counter_settings.h"
#include "guarantees/guarantee_bank.h"
#include "guarantees/guarantee_lists.h"
#include "guarantees/guarantee_variants.h"
#include "guarantees/rental_bank.h"
#include "guarantees/rental_lists.h"
#include "guarantees/rental_variants.h"
#include "ui/list_print_window.h"
#include "ui/window_factory.h"

// The strings are the keys the windows are registered under, so they must stay the same when a
// class is renamed. Settings are built inside the functions, afresh for each window created.
void registerGuaranteeWindows()
{
    window_factory::add("FormEntryJabongTetap", [] { return new TFormEntryJabongTetap; });
    window_factory::add("FormEntryJabongInsidentil", [] { return new TFormEntryJabongInsidentil; });
    // Guarantees and rentals share one counter window and, below, one bank validation window; a
    // change to either affects both kinds.
    window_factory::add("FormEntryvalidasiJabong", [] { return newCounterWindow(guaranteeCounterSettings()); });
    window_factory::add("FormEntryvalidasiSewaaset", [] { return newCounterWindow(rentalCounterSettings()); });
    window_factory::add("FormEntrySetoranBankBPDJabong",
                        [] { return newBankValidationWindow(guaranteeBankValidationSettings()); });
    window_factory::add("FormEntrySetoranBankBPDsewaaset",
                        [] { return newBankValidationWindow(rentalBankValidationSettings()); });
    // The list windows differ only in their settings, so a new list needs settings and a line
    // here, not a class.
    window_factory::add("FormcetakSewaAset", [] { return new ListPrintWindow(rentalLetterSelection()); });
    window_factory::add("FormcetakSuratSewaAset", [] { return new ListPrintWindow(rentalListSettings()); });
    window_factory::add("FormEntrySewaAset", [] { return new TFormEntrySewaAset; });
    window_factory::add("FormEntrySewaAsetNonLelang", [] { return new TFormEntrySewaAsetNonLelang; });
    window_factory::add("FormEntryKeringananSewaAset", [] { return new TFormEntryKeringananSewaAset; });
    window_factory::add("FormcetakDaftarJabong", [] { return new ListPrintWindow(guaranteeListSettings()); });
    window_factory::add("FormcetakJabong", [] { return new ListPrintWindow(guaranteeLetterSelection()); });
    window_factory::add("FormcetakBukupembantuJabong", [] { return new ListPrintWindow(guaranteeLedgerSettings()); });
}
