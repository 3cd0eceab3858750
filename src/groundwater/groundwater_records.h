#pragma once
#include "groundwater/groundwater_calc.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QVariant>

// What a band computation writes: the band columns of the record and the
// band rows of tblairtanahdetil, which belong to the record by its row id.

// The record's band columns with their values: NBER1..6 and NLIH1..6 (the
// same value each) and, per band of the table, NTUKi, NFAKi, NVOLi and NPNAi;
// then VOL and HRGA and TARIFRP (the water price).
QList<QPair<QString, QVariant>> bandColumns(const BandComputation &c, const Decimal &volume, const Decimal &waterPrice);

// The record's key repeated on its band rows.
struct BandRowKey {
    qlonglong recordId = 0; // sptibt.id
    int nopok = 0;
    int thp = 0;
    int blp = 0;
};

// Replaces the record's band rows by one row per band the volume reaches,
// numbered from 1 in band order. Runs inside the caller's transaction;
// throws DbError when the database refuses.
void replaceBandRows(const QSqlDatabase &db, const BandRowKey &key, const BandComputation &c,
                     const GroundwaterWeights &weights, const GroundwaterChoice &choice, const Decimal &basePrice);
