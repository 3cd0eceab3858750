#include "guarantees/guarantee_windows.h"

#include "guarantees/guarantee_bank.h"
#include "guarantees/guarantee_counter_window.h"
#include "guarantees/guarantee_lists.h"
#include "guarantees/guarantee_variants.h"
#include "guarantees/print_selection_window.h"
#include "ui/list_print_window.h"
#include "ui/window_factory.h"

void registerGuaranteeWindows()
{
    window_factory::add("FormEntryJabongTetap", [] { return new TFormEntryJabongTetap; });
    window_factory::add("FormEntryJabongInsidentil", [] { return new TFormEntryJabongInsidentil; });
    window_factory::add("FormEntryvalidasiJabong", [] { return new GuaranteeCounterWindow; });
    window_factory::add("FormEntrySetoranBankBPDJabong",
                        [] { return newBankValidationWindow(guaranteeBankValidationSettings()); });
    window_factory::add("FormcetakDaftarJabong", [] { return new ListPrintWindow(guaranteeListSettings()); });
    window_factory::add("FormcetakJabong", [] { return new PrintSelectionWindow(guaranteeLetterSelection()); });
    window_factory::add("FormcetakBukupembantuJabong", [] { return new ListPrintWindow(guaranteeLedgerSettings()); });
}
