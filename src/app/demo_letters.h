#pragma once
#include <QDate>
#include <QSqlDatabase>

// Demo letters, instalments, guarantees and rentals: underpayment
// assessments of hotel taxpayers, a decided plan with a paid and an unpaid
// term, dismantling guarantees of two billboards with their slips (one
// validated into the guarantee ledger), and the rental of one billboard's
// site with its slip waiting for the bank. Added once: a run that finds plans
// or guarantee slips adds none of them again.
void addLettersDemo(const QSqlDatabase &db, const QDate &today);
