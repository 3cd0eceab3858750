/*
 * Registers two advertising letter windows with the window factory, each under a fixed name and
 * created without a parent.
 */
#include "advertising/advertising_letter_windows.h"

#include "advertising/formcetaksuratperingatanreklame.h"
#include "ui/window_factory.h"

void registerAdvertisingLetterWindows()
{
    window_factory::add("FormcetakSuratPeringatanReklame", [] { return new TFormcetakSuratPeringatanReklame; });
    window_factory::add("FormcetakSuratIzinReklame", [] { return new TFormcetakSuratIzinReklame; });
}
