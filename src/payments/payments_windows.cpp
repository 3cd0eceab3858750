#include "payments/payments_windows.h"

#include "payments/payment_window.h"
#include "ui/window_factory.h"

void registerPaymentsWindows()
{
    window_factory::add("FormEntrySetoranPajakv2", [] { return new TFormEntrySetoranPajakv2; });
    window_factory::add("FormSimulasiSetoranPajakv2", [] { return new TFormSimulasiSetoranPajakv2; });
}
