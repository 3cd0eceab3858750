/*
 * Fills the window factory with a name and a creating function for each window of this subsystem,
 * and adds two special menu actions to the dispatcher. No window is built here: a lambda makes its
 * window only when it is called, a new one at each call. This has to run before one of these
 * windows is asked for by name.
 */
#include "register/register_windows.h"

#include "register/formcetakkartudata.h"
#include "register/formkecamatankelurahan.h"
#include "register/formtargetrekening.h"
#include "register/formubahstatuswp.h"
#include "register/fpendaftaran.h"
#include "register/fpendaftarancari.h"
#include "register/fpendaftarangrid.h"
#include "register/fpendaftarangridkartudata.h"
#include "register/reference_editors.h"
#include "shell/dispatch.h"
#include "ui/window_factory.h"

void registerRegisterWindows()
{
    // reference data
    window_factory::add("formkecamatankelurahan", [] { return new Tformkecamatankelurahan; });
    window_factory::add("formpejabat", [] { return new Tformpejabat; });
    window_factory::add("formlokasi", [] { return new Tformlokasi; });
    window_factory::add("formkawasan", [] { return new Tformkawasan; });
    window_factory::add("formjalan", [] { return new Tformjalan; });
    window_factory::add("formrekening", [] { return new Tformrekening; });
    window_factory::add("formindeks", [] { return new Tformindeks; });
    window_factory::add("formtargetrekening", [] { return new Tformtargetrekening; });

    // taxpayer register
    window_factory::add("fpendaftaran", [] { return new Tfpendaftaran; });
    window_factory::add("formubahstatuswp", [] { return new Tformubahstatuswp; });
    window_factory::add("fpendaftarancari", [] { return new Tfpendaftarancari; });
    window_factory::add("fpendaftarangrid", [] { return new Tfpendaftarangrid; });
    window_factory::add("fpendaftarangridkartudata", [] { return new Tfpendaftarangridkartudata; });
    // Both special actions work on the same registration window and differ only in the layout they
    // start, Personal here and Business below. The cast gives null for a window of another type,
    // or for no window, and the action then does nothing.
    dispatch::addSpecial(kPendaftaranPribadi, [](QWidget *window) {
        if (auto *registration = qobject_cast<Tfpendaftaran *>(window))
            registration->startFromMenu(Tfpendaftaran::Layout::Personal);
    });
    dispatch::addSpecial(kPendaftaranBadan, [](QWidget *window) {
        if (auto *registration = qobject_cast<Tfpendaftaran *>(window))
            registration->startFromMenu(Tfpendaftaran::Layout::Business);
    });

    // data-card lists
    window_factory::add("Formcetakkartudata", [] { return new TFormcetakkartudata; });
}
