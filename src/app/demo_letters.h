#pragma once
#include <QDate>
#include <QSqlDatabase>

// Demo letters, instalments, guarantees and rentals, dated in the demo month
// (the month before `today`): underpayment assessments of hotel taxpayers, a
// decided plan whose first term is paid at the counter and validated by the
// bank, dismantling guarantees of two billboards taken at the counter (one
// validated into the guarantee ledger), and the rental of one billboard's
// site, paid and validated. Added once: a run that finds plans or guarantee
// slips adds none of them again.
void addLettersDemo(const QSqlDatabase &db, const QDate &today);
