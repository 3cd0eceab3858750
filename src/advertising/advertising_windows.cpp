#include "advertising/advertising_windows.h"

#include "advertising/advertising_variants.h"
#include "ui/window_factory.h"

void registerAdvertisingWindows()
{
    window_factory::add("Formpendataanreklame", [] { return new TFormpendataanreklame; });
    window_factory::add("Formpendataanreklame2016", [] { return new TFormpendataanreklame2016; });
}
