#pragma once
#include "payments/slip_validation.h"

#include <QString>

// What makes one bank teller's station differ from another. The station for
// today's slips is the first configuration; the older station and the
// station for penalty-only slips are the same window with other settings.
struct BankValidationSettings {
    QString windowName;
    QString caption;
    SlipSearchRules search;
    // The kind is typed as a letter ("edtnmsu": empty, T, K, A) or chosen
    // from the list "cxComboBox1".
    enum class KindEntry { Letter, List } kindEntry = KindEntry::Letter;
    int subKindDigits = 3; // JEN in the account field
    QString yearCaption = QStringLiteral("Masa Pajak");
    QString notFound;          // no slip for what was typed
    bool receiptButton = true; // "&Cetak Kartu", for operators who may reprint
};

const BankValidationSettings &bankValidationSettings();        // FormEntrySetoranBankBPDmanual
const BankValidationSettings &olderBankValidationSettings();   // FormEntrySetoranBankBPDlama
const BankValidationSettings &penaltyOnlyValidationSettings(); // FormEntrySetoranKhususDendaBankBPDmanual
