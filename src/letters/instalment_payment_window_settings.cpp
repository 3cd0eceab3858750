/*
 * Supplies the three fixed configurations of the instalment payment window: counter, transfer and
 * simulation. Each function builds its object at the first call and returns the same constant one
 * afterwards.
 */
#include "letters/instalment_payment_window_settings.h"

const InstalmentPaymentSettings &counterInstalmentSettings()
{
    // Fields not named keep the defaults of the struct, so changing a default there changes this
    // window too. Named fields must follow the order of their declaration.
    static const InstalmentPaymentSettings s{.windowName = QStringLiteral("FormEntryAngsuranv2"),
                                             .caption = QStringLiteral("Form Entry Angsuran"),
                                             .templateName = QStringLiteral("sspdAngsur")};
    return s;
}

const InstalmentPaymentSettings &transferInstalmentSettings()
{
    // save and paidFrom belong together: a transfer writes ledger rows, so a paid term must be
    // read back from them; looking for a counter slip would show 0.
    static const InstalmentPaymentSettings s{.windowName = QStringLiteral("FormEntryAngsuranTransferv2"),
                                             .caption = QStringLiteral("Form Entry Angsuran Transfer"),
                                             .save = InstalmentPaymentSettings::Save::TransferRows,
                                             .enterName = "cxButton2",
                                             .enterCaption = QStringLiteral("&Enter>>"),
                                             .principalCaption = QStringLiteral("Jumlah Setoran"),
                                             .paidFrom = TermBooking::LedgerRows,
                                             .templateName = QStringLiteral("sspdAngsur_new")};
    return s;
}

const InstalmentPaymentSettings &simulatedInstalmentSettings()
{
    // Sets no template: without a save mode save() returns early and the print button is hidden,
    // so print() is not reached.
    static const InstalmentPaymentSettings s{.windowName = QStringLiteral("FormSimulasiEntryAngsuran"),
                                             .caption = QStringLiteral("Form Simulasi Entry Angsuran"),
                                             .save = InstalmentPaymentSettings::Save::None};
    return s;
}
