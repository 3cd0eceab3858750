/*
 * Enters the payment windows in the window factory, each as a name and a function that creates the
 * window. Registering builds no window; the lambda does so when it is run, with a new object on
 * each run. A key is the class name without its leading T, so renaming a class does not rename its
 * key.
 */
#include "payments/payments_windows.h"

#include "payments/bank_validation_window.h"
#include "payments/cash_entry_window.h"
#include "payments/cetaksetoranharian.h"
#include "payments/formcetakstsharian.h"
#include "payments/formentrysetoranbg.h"
#include "payments/payment_window.h"
#include "ui/window_factory.h"

void registerPaymentsWindows()
{
    // For the windows that have a settings set, the key is the same text as that set's windowName;
    // the two are written separately and must be changed together.
    window_factory::add("FormEntrySetoranPajakv2", [] { return new TFormEntrySetoranPajakv2; });
    window_factory::add("FormSimulasiSetoranPajakv2", [] { return new TFormSimulasiSetoranPajakv2; });
    window_factory::add("FormEntrySetoranPajakTransferv2", [] { return new TFormEntrySetoranPajakTransferv2; });
    window_factory::add("FormEntrySetoranPajakTransferAdmin", [] { return new TFormEntrySetoranPajakTransferAdmin; });
    window_factory::add("FormEntrySetoranBankBPDmanual", [] { return new TFormEntrySetoranBankBPDmanual; });
    window_factory::add("FormEntrySetoranBankBPDlama", [] { return new TFormEntrySetoranBankBPDlama; });
    window_factory::add("FormEntrySetoranKhususDendaBankBPDmanual",
                        [] { return new TFormEntrySetoranKhususDendaBankBPDmanual; });
    window_factory::add("FormEntrySetoranBG", [] { return new TFormEntrySetoranBG; });
    // The key starts in lower case because the class name does so after its T.
    window_factory::add("cetaksetoranharian", [] { return new Tcetaksetoranharian; });
    window_factory::add("FormCetakSTSHarian", [] { return new TFormCetakSTSHarian; });
    window_factory::add("FormEntrySetoranBPDkeBKP", [] { return new TFormEntrySetoranBPDkeBKP; });
    window_factory::add("FormEntrySetoranLain", [] { return new TFormEntrySetoranLain; });
    window_factory::add("FormEntrySetoranTanpaKetetapan", [] { return new TFormEntrySetoranTanpaKetetapan; });
    window_factory::add("FormEditSetoranTanpaKetetapan", [] { return new TFormEditSetoranTanpaKetetapan; });
    // penalty-only payments
    window_factory::add("FormEntrySetoranDendaPajakv2", [] { return new TFormEntrySetoranDendaPajakv2; });
    window_factory::add("FormEntrySetoranDendaPajakTransferv2",
                        [] { return new TFormEntrySetoranDendaPajakTransferv2; });
    // The created object has no parent here, so whoever runs the lambda has to take charge of it.
    window_factory::add("FormEntrySetoranPajakReklamev2", [] { return new TFormEntrySetoranPajakReklamev2; });
    window_factory::add("FormEntrySetoranPajakReklameTransferv2",
                        [] { return new TFormEntrySetoranPajakReklameTransferv2; });
}
