#include "returns/returns_windows.h"

#include "returns/formpendataanbphtb.h"
#include "returns/formpendataanhotel.h"
#include "returns/keringanan_forms.h"
#include "ui/window_factory.h"

void registerReturnsWindows()
{
    window_factory::add("FormPendataanHotel", [] { return new TFormPendataanHotel; });
    window_factory::add("Formpendataanbphtb", [] { return new TFormpendataanbphtb; });
    window_factory::add("FormPendataankeringananhiburan", [] { return new TFormPendataankeringananhiburan; });
    window_factory::add("FormPendataankeringananparkir", [] { return new TFormPendataankeringananparkir; });
}
