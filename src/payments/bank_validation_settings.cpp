/*
 * Holds the settings of three bank teller stations that share one window class. Each function
 * states only what differs from the defaults in the struct, so changing a default changes the
 * stations that do not set it.
 */
#include "payments/bank_validation_settings.h"

#include "payments/payment_texts.h"
#include "ui/office_texts.h"

const BankValidationSettings &bankValidationSettings()
{
    // Built on the first call and kept until the program ends, so a window may hold on to the
    // reference.
    static const BankValidationSettings s = [] {
        BankValidationSettings b;
        b.windowName = QStringLiteral("FormEntrySetoranBankBPDmanual");
        b.caption = QStringLiteral("Form Setoran BPD");
        b.notFound = payment_texts::slipNotFound();
        return b;
    }();
    return s;
}

const BankValidationSettings &olderBankValidationSettings()
{
    static const BankValidationSettings s = [] {
        BankValidationSettings b;
        b.windowName = QStringLiteral("FormEntrySetoranBankBPDlama");
        b.caption = QStringLiteral("Form Entry Setoran Bank");
        // The search rules are filled by position, so their order must follow the declaration of
        // SlipSearchRules.
        b.search = {SlipValidation::Older, false, false, true};
        b.kindEntry = BankValidationSettings::KindEntry::List;
        b.yearCaption = QStringLiteral("Tahun Pajak");
        b.notFound = office_texts::slipNotFoundAnyDay();
        b.receiptButton = false; // the save prints the receipt
        return b;
    }();
    return s;
}

const BankValidationSettings &penaltyOnlyValidationSettings()
{
    static const BankValidationSettings s = [] {
        BankValidationSettings b;
        b.windowName = QStringLiteral("FormEntrySetoranKhususDendaBankBPDmanual");
        b.caption = QStringLiteral("Form Setoran Khusus Denda BPD");
        b.search = {SlipValidation::PenaltyOnly, true, false, false};
        b.subKindDigits = 2;
        b.notFound = payment_texts::slipNotFound();
        return b;
    }();
    return s;
}
