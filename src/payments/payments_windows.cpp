#include "payments/payments_windows.h"

#include "payments/cash_entry_window.h"
#include "payments/cetaksetoranharian.h"
#include "payments/formcetakstsharian.h"
#include "ui/window_factory.h"

void registerPaymentsWindows()
{
    window_factory::add("cetaksetoranharian", [] { return new Tcetaksetoranharian; });
    window_factory::add("FormCetakSTSHarian", [] { return new TFormCetakSTSHarian; });
    window_factory::add("FormEntrySetoranBPDkeBKP", [] { return new TFormEntrySetoranBPDkeBKP; });
    window_factory::add("FormEntrySetoranLain", [] { return new TFormEntrySetoranLain; });
    window_factory::add("FormEntrySetoranTanpaKetetapan", [] { return new TFormEntrySetoranTanpaKetetapan; });
    window_factory::add("FormEditSetoranTanpaKetetapan", [] { return new TFormEditSetoranTanpaKetetapan; });
}
