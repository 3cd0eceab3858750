#include "collection/collection_windows.h"

#include "collection/warning_letters.h"
#include "ui/list_print_window.h"
#include "ui/window_factory.h"

#include <functional>

void registerCollectionWindows()
{
    const struct {
        const char *name;
        std::function<ListPrintSettings()> settings;
    } letters[] = {
        {"FormCetakSTPD", sptpdWarningLetters},
        {"FormCetakSTPDSKPD", advertisingWarningLetters},
        {"FormCetakSTPDSKPDKB", skpdkbWarningLetters},
        {"FormCetakDaftarSKPDKB", skpdkbArrearsLetters},
        {"FormCetakSTPDAirtanah", groundwaterWarningLetters},
        {"FormCetakSTPDsebelum2013", olderArrearsLetters},
    };
    for (const auto &[name, settings] : letters)
        window_factory::add(QString::fromLatin1(name), [settings] { return new ListPrintWindow(settings()); });
}
