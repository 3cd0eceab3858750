#pragma once
#include "common/decimal.h"
#include "taxrecord/return_calc.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The groundwater tax of a period: the declared volume split over the volume
// bands, each band priced with its factor FNA (water source, user class and
// recovery, weighted), the tax rate on the sum of the band values (NPA), the
// reduction and the late interest. Plain functions on the exact decimal type.

// The record and the water object keep six sets of band columns.
constexpr int kMaxVolumeBands = 6;

// One row of refairtanahvolume.
struct VolumeBand {
    Decimal lowerBound; // m3
    Decimal width;      // m3; 0 for the open top band
    int userFactor = 1; // which factor of the user class (1 to 6) the band takes
    QString caption;
};

// The current row of refairtanahbobot.
struct GroundwaterWeights {
    Decimal source;       // refairtanahbobot_sda
    Decimal compensation; // refairtanahbobot_kompensasi
    Decimal recovery;     // refairtanahbobot_pemulihan
};

// A user class with its factor for each band column.
struct UserClass {
    QString name;
    std::array<Decimal, kMaxVolumeBands> factors{};
};

// The three classes chosen for the taxpayer's water object.
struct GroundwaterChoice {
    Decimal sourceFactor; // refairtanahsda_bobot
    UserClass userClass;
    Decimal recoveryFactor; // refairtanahpemulihan_bobot
};

// The volume of each band of the table, lowest first. The first `reached`
// bands are those whose lower bound the volume reaches: they get band rows,
// also a band reached exactly on its lower bound with volume 0.
struct VolumeSplit {
    QList<Decimal> volumes;
    int reached = 0;
    QString error; // why the volume cannot be split; empty when it can
    bool ok() const { return error.isEmpty(); }
};

// An empty or negative volume, a volume above a closed top band, a band table
// that is empty or has more than six bands give an error.
VolumeSplit splitVolume(const std::optional<Decimal> &volume, const QList<VolumeBand> &bands);

// One band priced.
struct BandValue {
    QString caption;
    Decimal volume;     // NVOLi
    Decimal userFactor; // the user class's factor for the band
    Decimal userValue;  // NTUKi: compensation weight × user factor
    Decimal fna;        // NFAKi: source value + user value + recovery value
    Decimal amount;     // NPNAi: band volume × (water price × FNA)
};

struct BandComputation {
    QString error;
    Decimal sourceValue;    // NBER1..6: source weight × source factor
    Decimal recoveryValue;  // NLIH1..6: recovery weight × recovery factor
    QList<BandValue> bands; // every band of the table, lowest first
    int reached = 0;        // the first `reached` bands get band rows
    Decimal total;          // NPA: the sum of the band amounts
    bool ok() const { return error.isEmpty(); }
};

// The band computation of a volume with the object's water price (HRGA1).
BandComputation computeBands(const std::optional<Decimal> &volume, const QList<VolumeBand> &bands,
                             const GroundwaterWeights &weights, const GroundwaterChoice &choice,
                             const Decimal &waterPrice);

// PAJAK: the rate on the acquisition value, less the reduction percent when
// one is given, rounded to whole rupiah with ties to the even neighbour.
Decimal groundwaterTax(const Decimal &npa, const Decimal &ratePercent, const std::optional<Decimal> &reductionPercent);

// A granted reduction: the reduction amount and the reduced tax, each
// rounded on its own, so they need not add up to the unreduced tax.
struct GroundwaterReduction {
    Decimal tax;       // PAJAK
    Decimal reduction; // RPRING
};
GroundwaterReduction reducedGroundwaterTax(const Decimal &npa, const Decimal &ratePercent,
                                           const std::optional<Decimal> &reductionPercent);

// Months late of a return of the period month received on `received`: a
// return is due by the 15th of the month after the period, and each further
// month counts from the 16th. An invalid date counts none; an impossible
// period is an error with its message.
LateMonthCount groundwaterLateMonths(int year, int month, const QDate &received);

// BUSPT: 2 % of the tax per month late, whole rupiah, ties to even.
Decimal lateInterest(const Decimal &tax, int lateMonths);
