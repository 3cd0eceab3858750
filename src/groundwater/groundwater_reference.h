#pragma once
#include "groundwater/groundwater_calc.h"

#include <QSqlDatabase>

// The reference rows of the band computation, by bound queries, for one
// reference period (the entry windows use 2013; the acquisition-value window
// takes its price from 2017).

// A source or recovery class: its name and factor.
struct NamedFactor {
    QString name;
    Decimal factor;
};

struct GroundwaterReference {
    QList<VolumeBand> bands;       // lowest first
    GroundwaterWeights weights;    // the highest id of the period
    Decimal basePrice;             // refairtanahharga_rupiah ("HAB"), the highest id of the price period
    QList<NamedFactor> sources;    // by refairtanahsda_urut
    QList<UserClass> userClasses;  // by refairtanahpemakai_urut
    QList<NamedFactor> recoveries; // by refairtanahpemulihan_urut
    QString error;                 // empty when everything the computation needs is there
    bool ok() const { return error.isEmpty(); }
};

GroundwaterReference loadGroundwaterReference(const QSqlDatabase &db, int period = 2013, int pricePeriod = 2013);

// The factor (1 to 6) of refairtanahpemakai that a band's
// refairtanahvolume_field names; 0 when it names no factor column.
int userFactorOfColumn(const QString &column);
