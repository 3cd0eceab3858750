#pragma once
#include <QDate>
#include <QSqlDatabase>

// Everything of the demo but the register, for the register's taxpayers:
// the bank's teller, the advertising and groundwater records with their
// assessments, the letters, the self-assessed returns, the demo month's
// payments (the month before `today`), the audits of returns it took and
// the year's targets, each through the saves the windows call. One
// transaction.
void addDemoMonth(const QSqlDatabase &db, const QDate &today);
