/*
 * Supplies the two fixed sets of choices that turn one entry window class into either the
 * permanent or the incidental window. Each function builds its set on the first call and hands out
 * a reference to that same object from then on.
 */
#include "guarantees/guarantee_entry_settings.h"

const GuaranteeEntrySettings &permanentGuaranteeSettings()
{
    // Fields not named here keep the defaults of the struct, so this window prices by removal
    // work, offers removal and dates the guarantee by the day of the save.
    static const GuaranteeEntrySettings s{
        .windowName = QStringLiteral("FormEntryJabongTetap"),
        .caption = QStringLiteral("Entry Jabong"),
        .groupTitle = QStringLiteral("Setoran Pajak Lain-lain"),
        .computationLine = QStringLiteral("D. Perhitungan Jaminan Bongkar(JABONG) = (Harga x Luas x index bongkar x "
                                          "Jumlah pasang)+(biaya pemutusan* jumlah pasang)"),
        .receiptTemplate = QStringLiteral("TANDA_TERIMA_JABONG"),
    };
    return s;
}

const GuaranteeEntrySettings &incidentalGuaranteeSettings()
{
    static const GuaranteeEntrySettings s{
        .windowName = QStringLiteral("FormEntryJabongInsidentil"),
        .caption = QStringLiteral("Entry Jabong Insidentil"),
        .byRemovalWork = false,
        .alwaysByDay = true,
        .offersRemoval = false,
        .datedByPeriod = true,
        .groupTitle = QStringLiteral("Entry Jabong Insidentil"),
        .computationLine = QStringLiteral("Perhitungan Jabong Insidentil"),
        .computeName = "cxButton2",
        .receiptTemplate = QStringLiteral("TANDA_TERIMA_JABONG_INSIDENTIL"),
    };
    return s;
}
