/*
 * Holds the fixed settings of three rental windows, each built on first use and then shared by
 * reference for the rest of the program. Fields not named in an initializer keep the defaults of
 * the struct.
 */
#include "guarantees/rental_entry_settings.h"

#include "guarantees/rental_rent.h"

namespace {

const QString kFormulaLine = QStringLiteral("Harga Dasar x Panjang x Lebar  x Jumlah pasang    =");

} // namespace

const RentalEntrySettings &rentalEntrySettings()
{
    static const RentalEntrySettings s{
        .windowName = QStringLiteral("FormEntrySewaAset"),
        .caption = QStringLiteral("Form Entry Sewa Aset"),
        .newBasePrice = kYearlyRentBasePrice,
        .formulaLine = kFormulaLine,
    };
    return s;
}

const RentalEntrySettings &dailyRentalEntrySettings()
{
    // The only variant with a day count, so its formula line carries the extra day factor.
    static const RentalEntrySettings s{
        .windowName = QStringLiteral("FormEntrySewaAsetNonLelang"),
        .caption = QStringLiteral("Form Entry Sewa Aset Non Lelang"),
        .daily = true,
        .newBasePrice = kDailyRentBasePrice,
        .copiesContractValue = true,
        .formulaLine = QStringLiteral("Harga Dasar x Panjang x Lebar  x Jumlah pasang  x (Jumlah Hari/Tahun)   ="),
    };
    return s;
}

const RentalEntrySettings &rentalReductionSettings()
{
    // `newBasePrice` stays at its default 0 here: with `creates` false this window never starts a
    // new rental, the one case that uses it.
    static const RentalEntrySettings s{
        .windowName = QStringLiteral("FormEntryKeringananSewaAset"),
        .caption = QStringLiteral("Form Entry Keringanan Sewa Aset"),
        .creates = false,
        .figuresEditable = false,
        .formulaLine = kFormulaLine,
    };
    return s;
}
