#pragma once
#include "guarantees/guarantee_counter.h"
#include "guarantees/guarantee_records.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <optional>

// The counter's side of a rental: the advertiser pays the rent and the
// counter writes the rental's one payment slip (setbpd, AYT 23, AYSU 'J')
// for the bank to validate. The bank's columns stay empty here.

// The first rental of the typed key (by row id), or none.
std::optional<QSqlRecord> findRentalByKey(const QSqlDatabase &db, const AdvertisingObjectKey &key);

// The rental's slip, when the counter took its rent.
std::optional<QSqlRecord> rentalSlipOf(const QSqlDatabase &db, const QSqlRecord &rental);

// Whether another rental slip of the year holds the number.
bool rentalSlipNumberUsed(const QSqlDatabase &db, const QSqlRecord &rental, const QString &number);

// Writes the slip of the rental with its audit row in one transaction, under
// the rental's money lock, after checking again that the rental is as the
// window read it, its rent above 0 and no slip exists; the unique slip index
// refuses a second counter that passed the same check. The rental's version
// moves on.
CounterResult takeRentAtCounter(const QSqlDatabase &db, const CounterTake &take);
