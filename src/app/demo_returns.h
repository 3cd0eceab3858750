#pragma once
#include "common/decimal.h"
#include "taxrecord/return_settings.h"

#include <QDate>
#include <QSqlDatabase>

// The returns of the self-assessed taxes (hotel, restaurant, entertainment,
// parking and swiftlet nests) for the month before the demo month, filed in
// the demo month: up to three taxpayers of each kind whose business the
// kind's return window serves, the last of them filed after the due day.
void addReturnsDemo(const QSqlDatabase &db, const QDate &today);

// One return saved as the return window saves it: the account of the
// taxpayer's business, the whole month's turnover, the tax and the late
// interest of the received date, the dates the window proposes, the
// taxpayer's identity with the tax as the assessed amount, and the audit row.
// Returns the record's row id. Throws DbError when the window would refuse
// the taxpayer or the save fails.
qint64 saveDemoReturn(const QSqlDatabase &db, const ReturnWindowSettings &settings, int nopok, const QDate &period,
                      const Decimal &turnover, const QDate &received);
