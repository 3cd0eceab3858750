/*
 * Supplies the two fixed configurations that turn one decision window into a version with interest
 * for four tables and a version without it for a single table.
 */
#include "letters/instalment_window_settings.h"

const InstalmentWindowSettings &instalmentDecisionSettings()
{
    // Built on the first call and shared afterwards; fields not named here keep the defaults of
    // the struct.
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
    // Its one table is also the opening table, so process() accepts it without a choice from
    // elsewhere.
    static const InstalmentWindowSettings settings{
        .windowName = QStringLiteral("FormPenetapanAngsuran"),
        .caption = QStringLiteral("Entry Data Angsuran"),
        .tables = {"sptre"},
        .openingTable = QStringLiteral("sptre"),
        .openingHeading = QStringLiteral("Entry Penetapan Angsuran Pajak Reklame"),
        .withInterest = false,
        .columns = DecisionColumns::TermsOnly,
        // its decisions continue the year's hotel numbering (letter_numbers.cpp)
        .agreementTemplate = QStringLiteral("perjanjian angsuran new"),
    };
    return settings;
}
