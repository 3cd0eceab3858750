/*
 * Registers the collection windows by pairing each window name with the function that returns its
 * settings. The settings are not built at registration but each time the registry creates a
 * window, so every window gets a fresh set.
 */
#include "collection/collection_windows.h"

#include "collection/warning_letters.h"
#include "ui/list_print_window.h"
#include "ui/window_factory.h"

void registerCollectionWindows()
{
    const struct {
        const char *name;
        ListPrintSettings (*settings)();
    } windows[] = {
        {"FormcetakTunggakanSKPD", arrearsListSettings},
        {"FormcetakTunggakanSKPD2012", arrearsBefore2012Settings},
        {"FormcetakTunggakanSKPDReklame", advertisingArrearsSettings},
        {"FormcetakJatuhtempo", dueDateListSettings},
        {"FormcetakkartudataJatuhtempo", dueDateDataCardSettings},
        {"FormCetakSTPD", sptpdWarningLetters},
        {"FormCetakSTPDSKPD", advertisingWarningLetters},
        {"FormCetakSTPDSKPDKB", skpdkbWarningLetters},
        {"FormCetakDaftarSKPDKB", skpdkbArrearsLetters},
        {"FormCetakSTPDAirtanah", groundwaterWarningLetters},
        {"FormCetakSTPDsebelum2013", olderArrearsLetters},
        {"FormCetakSTPDSKPDA", instalmentWarningLetters},
        {"FormCetakBukuPiutangSKPDAdanSKPDKB", receivablesBook},
        {"FormLaporanPiutangPajakperTHKB", receivablesReport},
        {"FormCetakKartuPiutang", receivablesCard},
    };
    for (const auto &w : windows) {
        // The function pointer is copied into the lambda because the table is local and gone when
        // a window is opened later; capturing w by reference would leave it dangling.
        auto *make = w.settings;
        window_factory::add(QString::fromLatin1(w.name), [make] { return new ListPrintWindow(make()); });
    }
}
