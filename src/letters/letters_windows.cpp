#include "letters/letters_windows.h"

#include "letters/instalment_list_window.h"
#include "letters/instalment_payment_window.h"
#include "letters/instalment_window.h"
#include "letters/letter_window.h"
#include "letters/pbb_letter_window.h"
#include "ui/window_factory.h"

void registerLettersWindows()
{
    window_factory::add("FormEntrySKPDKBPajak", [] { return new TFormEntrySKPDKBPajak; });
    window_factory::add("FormEntrySKPDN", [] { return new TFormEntrySKPDN; });
    window_factory::add("FormEntrySKPDLBPajak", [] { return new TFormEntrySKPDLBPajak; });
    window_factory::add("FormEntrySKPDLBPajakReklame", [] { return new TFormEntrySKPDLBPajakReklame; });
    window_factory::add("FormEntrySKPDLBPBB", [] { return new TFormEntrySKPDLBPBB; });
    window_factory::add("FormEntrySTPDPajak", [] { return new TFormEntrySTPDPajak; });
    window_factory::add("FormPenetapanAngsuranv2", [] { return new TFormPenetapanAngsuranv2; });
    // the first version's entry (advertising) is hidden in the menu; the window is there for it
    window_factory::add("FormPenetapanAngsuran", [] { return new TFormPenetapanAngsuran; });
    window_factory::add("FormEntryAngsuranv2", [] { return new TFormEntryAngsuranv2; });
    window_factory::add("FormEntryAngsuranTransferv2", [] { return new TFormEntryAngsuranTransferv2; });
    window_factory::add("FormSimulasiEntryAngsuran", [] { return new TFormSimulasiEntryAngsuran; });
    window_factory::add("FormcetakdaftarAngsuran", [] { return new TFormcetakdaftarAngsuran; });
    // the lookup's menu entries stand on no menu; the window is there for them
    window_factory::add("FormEntryTeguranPajak", [] { return new TFormEntryTeguranPajak; });
}
