#include "letters/instalment_window_settings.h"

const InstalmentWindowSettings &instalmentDecisionSettings()
{
    static const InstalmentWindowSettings settings{
        .windowName = QStringLiteral("FormPenetapanAngsuranv2"),
        .caption = QStringLiteral("Entry Data Angsuran V2"),
        .tables = {"sptht", "sptrm", "spthi", "sptpk"},
        .agreementTemplate = QStringLiteral("perjanjian angsuran new_baru"),
    };
    return settings;
}

const InstalmentWindowSettings &firstInstalmentDecisionSettings()
{
    static const InstalmentWindowSettings settings{
        .windowName = QStringLiteral("FormPenetapanAngsuran"),
        .caption = QStringLiteral("Entry Data Angsuran"),
        .tables = {"sptre"},
        .openingTable = QStringLiteral("sptre"),
        .openingHeading = QStringLiteral("Entry Penetapan Angsuran Pajak Reklame"),
        .withInterest = false,
        .columns = DecisionColumns::TermsOnly,
        .agreementTemplate = QStringLiteral("perjanjian angsuran new"),
        // advertising decisions continue the year's hotel numbering
        .numberingTable = QStringLiteral("sptht"),
    };
    return settings;
}
