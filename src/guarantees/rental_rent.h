#pragma once
#include "common/decimal.h"

#include <QString>

#include <optional>

// The rent of a municipal site for an advertising object: base price x
// length x width x units x the two rent indices, and for a non-auction daily
// rental the share of the year rented (days / 365, to hundredths, a half to
// the even neighbour). A reduction in percent comes off the rent. Every
// amount is whole rupiah, a half to the even neighbour, and the reduction
// plus the rent make up the full rent.

inline constexpr int kYearlyRentBasePrice = 100000; // HDASET of a new rental
inline constexpr int kDailyRentBasePrice = 500000;  // HDASET of a non-auction daily rental

struct RentInput {
    Decimal units;                           // JUMREK
    Decimal indexK;                          // IDASETK
    Decimal indexS;                          // IDASETS
    Decimal length;                          // PANJANG
    Decimal width;                           // LEBAR
    Decimal basePrice;                       // HDASET
    std::optional<int> days;                 // JUMHRASET: a non-auction daily rental when given
    std::optional<Decimal> reductionPercent; // PCRINGANASET; none when the field is empty
};

struct Rent {
    Decimal dayFactor; // 1 for a yearly rental
    Decimal reduction; // RPRINGANASET
    Decimal rent;      // RPASET
    QString error;     // for the operator; no amount when set

    bool ok() const { return error.isEmpty(); }
};

// The rent of a record, also when only its reduction changes: a record with
// a day count keeps its day factor. A negative size, count or index, or a
// percent outside 0 to 100, is refused.
Rent rentalRent(const RentInput &input);

// The day factor alone, for the window to show: days / 365 to hundredths.
Decimal rentDayFactor(int days);
