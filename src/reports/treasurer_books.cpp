/*
 * Registers the six treasurer windows with the window factory, pairing each window name with the
 * function that builds its settings.
 */
#include "reports/treasurer_books.h"

#include "ui/list_print_window.h"
#include "ui/window_factory.h"

void registerTreasurerBooks()
{
    const struct {
        const char *name;
        ListPrintSettings (*settings)();
    } books[] = {
        {"Fcetaklaporansetoranbkp", bankDepositsSettings},
        {"FcetakLampiranLaporanHarian", dailyReportAttachmentSettings},
        {"FormcetakPenerimaanBKP", receiptsPerAccountSettings},
        {"Formcetakbku", cashBookSettings},
        {"Fcetakdaftarsetoran", receiptsListSettings},
        {"FRekapPenerimaanHarian", dailyRecapSettings},
    };
    for (const auto &book : books) {
        // Copied by value because books is gone when the lambda runs. The settings are built at
        // each opening, not at registration.
        auto *make = book.settings;
        window_factory::add(QString::fromLatin1(book.name), [make] { return new ListPrintWindow(make()); });
    }
}
