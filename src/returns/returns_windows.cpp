#include "returns/returns_windows.h"

#include "returns/formpendataanhotel.h"
#include "ui/window_factory.h"

void registerReturnsWindows()
{
    window_factory::add("FormPendataanHotel", [] { return new TFormPendataanHotel; });
}
