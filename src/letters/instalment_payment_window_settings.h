#pragma once
#include "letters/instalment_payment.h"

#include <QString>

// What makes one instalment payment window differ from the others: where the
// money goes (a slip at the counter, the ledger for a transfer, nowhere for
// the simulation), its Enter button and captions, and its print.
struct InstalmentPaymentSettings {
    enum class Save { None, CounterSlip, TransferRows };

    QString windowName;
    QString caption;
    Save save = Save::CounterSlip;
    const char *enterName = "cxButton1";
    QString enterCaption = QStringLiteral("&Enter >>");
    QString principalCaption = QStringLiteral("Jumlah Angsuran");
    TermBooking paidFrom = TermBooking::CounterSlip; // what a paid term shows
    QString templateName = {};                       // empty: no print
};

// "Form Entry Angsuran": the counter, its slip printed as "sspdAngsur".
const InstalmentPaymentSettings &counterInstalmentSettings();
// "Form Entry Angsuran Transfer": booked in the ledger, printed as "sspdAngsur_new".
const InstalmentPaymentSettings &transferInstalmentSettings();
// "Form Simulasi Entry Angsuran": amounts only.
const InstalmentPaymentSettings &simulatedInstalmentSettings();
