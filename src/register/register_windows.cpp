#include "register/register_windows.h"

#include "ui/window_factory.h"

void registerRegisterWindows()
{
    // window_factory::add("formjalan", [] { return new Tformjalan; });
}
