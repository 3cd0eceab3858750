#pragma once
#include <QDate>
#include <QSqlDatabase>

// The audits of returns the demo month took (the month before `today`): of
// the hotel and restaurant returns paid by a slip the bank validated, the
// first gets a nil assessment (SKPDN), the audit having found the tax it
// paid, and the last an overpayment assessment (SKPDLB), the audit having
// found a tenth less; each audited and dated after its payment and saved as
// its letter window saves it. Runs after the payments demo. Added once: a
// run that finds nil or overpayment letters adds none again.
void addAuditLettersDemo(const QSqlDatabase &db, const QDate &today);
