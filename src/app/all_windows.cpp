#include "app/all_windows.h"

#include "register/register_windows.h"
#include "returns/returns_windows.h"

void registerAllWindows()
{
    registerRegisterWindows();
    registerReturnsWindows();
}
