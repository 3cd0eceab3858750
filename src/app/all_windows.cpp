#include "app/all_windows.h"

#include "advertising/advertising_letter_windows.h"
#include "groundwater/groundwater_copy_windows.h"
#include "payments/payments_windows.h"
#include "register/register_windows.h"
#include "returns/returns_windows.h"
#include "shell/formoperator.h"

void registerAllWindows()
{
    registerRegisterWindows();
    registerReturnsWindows();
    registerPaymentsWindows();
    registerGroundwaterCopyWindows();
    registerAdvertisingLetterWindows();
    registerOperatorWindow();
}
