/*
 * Gives the window factory a name and a creating function for each window of the returns module.
 * Registering builds nothing: a window is constructed only when its function is called, and each
 * call yields a new one.
 */
#include "returns/returns_windows.h"

#include "returns/formpendataanbphtb.h"
#include "returns/formpendataanhotel.h"
#include "returns/fpendataancari.h"
#include "returns/fpendataangrid.h"
#include "returns/keringanan_forms.h"
#include "returns/return_variants.h"
#include "returns/salinspt.h"
#include "returns/teguran.h"
#include "ui/window_factory.h"

void registerReturnsWindows()
{
    // The windows are created without a parent. Capitals in the names are uneven, as in
    // FormPendataanparkir and Formpendataanbphtb, so copy a name exactly; FormSalinSPT is also the
    // object name its window gives itself.
    window_factory::add("FormPendataanHotel", [] { return new TFormPendataanHotel; });
    window_factory::add("FormPendataanRumahmakan", [] { return new TFormPendataanRumahmakan; });
    window_factory::add("FormPendataanparkir", [] { return new TFormPendataanparkir; });
    window_factory::add("FormPendataanhiburan", [] { return new TFormPendataanhiburan; });
    window_factory::add("FormPendataanBurungWalet", [] { return new TFormPendataanBurungWalet; });
    window_factory::add("Formpendataanbphtb", [] { return new TFormpendataanbphtb; });
    window_factory::add("FormPendataankeringananhiburan", [] { return new TFormPendataankeringananhiburan; });
    window_factory::add("FormPendataankeringananparkir", [] { return new TFormPendataankeringananparkir; });
    window_factory::add("FormSalinSPT", [] { return new TFormSalinSPT; });
    window_factory::add("FormPendataanTeguranSPTPD", [] { return new TFormPendataanTeguranSPTPD; });
    window_factory::add("fpendataancari", [] { return new Tfpendataancari; });
    window_factory::add("fpendataangrid", [] { return new Tfpendataangrid; });
}
