#include "payments/payments_windows.h"

#include "payments/bank_validation_window.h"
#include "payments/formentrysetoranbg.h"
#include "ui/window_factory.h"

void registerPaymentsWindows()
{
    window_factory::add("FormEntrySetoranBankBPDmanual", [] { return new TFormEntrySetoranBankBPDmanual; });
    window_factory::add("FormEntrySetoranBankBPDlama", [] { return new TFormEntrySetoranBankBPDlama; });
    window_factory::add("FormEntrySetoranKhususDendaBankBPDmanual",
                        [] { return new TFormEntrySetoranKhususDendaBankBPDmanual; });
    window_factory::add("FormEntrySetoranBG", [] { return new TFormEntrySetoranBG; });
}
