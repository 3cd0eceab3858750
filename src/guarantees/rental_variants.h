#pragma once
#include "guarantees/rental_entry_window.h"

// The rental windows under the names the menu opens them by.

// "Sewa Aset Tetap" (month and day pickers hidden) and "Sewa Aset
// Insidentil" (shown): an incidental rental is addressed by its day.
class TFormEntrySewaAset : public RentalEntryWindow {
    Q_OBJECT
public:
    explicit TFormEntrySewaAset(QWidget *parent = nullptr)
        : RentalEntryWindow(rentalEntrySettings(), parent)
    {
    }
};

// "Sewa Aset Non Lelang (Harian)".
class TFormEntrySewaAsetNonLelang : public RentalEntryWindow {
    Q_OBJECT
public:
    explicit TFormEntrySewaAsetNonLelang(QWidget *parent = nullptr)
        : RentalEntryWindow(dailyRentalEntrySettings(), parent)
    {
    }
};

// "Keringanan Sewa Aset": stored rentals only, the indices as stored.
class TFormEntryKeringananSewaAset : public RentalEntryWindow {
    Q_OBJECT
public:
    explicit TFormEntryKeringananSewaAset(QWidget *parent = nullptr)
        : RentalEntryWindow(rentalReductionSettings(), parent)
    {
    }
};
