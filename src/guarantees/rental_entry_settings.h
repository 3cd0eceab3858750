#pragma once
#include <QString>

// What makes one rental window differ from another: the yearly entry
// (permanent and incidental sites), the non-auction daily entry and the
// reduction of a stored rental.
struct RentalEntrySettings {
    QString windowName;
    QString caption;
    // A key without a rental gets a new one; otherwise the window only opens
    // stored rentals.
    bool creates = true;
    // The base price and the two indices may be changed; the reduction
    // window keeps them as stored.
    bool figuresEditable = true;
    // The rent covers a number of days ("X ... Hari"), its day factor shown.
    bool daily = false;
    int newBasePrice = 0;             // HDASET of a new rental
    bool copiesContractValue = false; // nilaikontrak taken over from the advertising record
    QString formulaLine;
};

// "Sewa Aset Tetap" and "Sewa Aset Insidentil".
const RentalEntrySettings &rentalEntrySettings();
// "Sewa Aset Non Lelang (Harian)".
const RentalEntrySettings &dailyRentalEntrySettings();
// Keringanan Sewa Aset: "Sewa Aset Tetap" and "Sewa Aset Insidentil".
const RentalEntrySettings &rentalReductionSettings();
