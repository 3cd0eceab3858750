#include "letters/letters_windows.h"

#include "letters/letter_window.h"
#include "ui/window_factory.h"

void registerLettersWindows()
{
    window_factory::add("FormEntrySKPDKBPajak", [] { return new TFormEntrySKPDKBPajak; });
}
