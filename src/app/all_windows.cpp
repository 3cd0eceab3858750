#include "app/all_windows.h"

#include "advertising/advertising_windows.h"
#include "register/register_windows.h"
#include "returns/returns_windows.h"
#include "shell/formoperator.h"

void registerAllWindows()
{
    registerRegisterWindows();
    registerReturnsWindows();
    registerAdvertisingWindows();
    registerOperatorWindow();
}
