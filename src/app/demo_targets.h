#pragma once
#include <QDate>
#include <QSqlDatabase>

// The budget year's targets (the year of the demo month) of every account the
// demo's receipts book that year, added as the targets window adds them: a
// year of the month's takings and a tenth more, in whole millions.
void addTargetsDemo(const QSqlDatabase &db, const QDate &today);
