#pragma once
#include "groundwater/groundwater_calc.h"

#include <QSqlDatabase>
#include <QVariant>

#include <optional>

// The taxpayer's water object (tbair, one row per taxpayer): its water price
// and the factors of the three classes chosen for it. The factors are stored
// as values; a class is found again as the first of its list with that factor.
struct GroundwaterObject {
    QVariant id;      // tbair.id; null while the object is new
    int version = 0;  // row_version as loaded
    Decimal price;    // HRGA1
    Decimal source;   // NSUMBER1
    Decimal user;     // NUNTUK1: the user class's first-band factor
    Decimal recovery; // NPULIH1

    bool isNew() const { return id.isNull(); }
    bool sameChoices(const GroundwaterObject &other) const
    {
        return source == other.source && user == other.user && recovery == other.recovery;
    }
};

// The object of the taxpayer, when there is one.
std::optional<GroundwaterObject> loadGroundwaterObject(const QSqlDatabase &db, int nopok);

// Writes the object with a record's save, inside the caller's transaction. A
// new object is inserted with every band column from the computation (price,
// the three factors and the rate per band); an existing one gets its three
// choices, and only while it holds the version it was loaded with. Throws
// DbError when the database refuses or another workstation changed it.
void writeGroundwaterObject(const QSqlDatabase &db, int nopok, const GroundwaterObject &object,
                            const BandComputation &computation, const Decimal &ratePercent);

// The same for a record taxed without bands: a new object gets only its
// taxpayer number and water price.
void writeGroundwaterObjectWithoutBands(const QSqlDatabase &db, int nopok, const GroundwaterObject &object);
