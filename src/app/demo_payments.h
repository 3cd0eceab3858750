#pragma once
#include <QDate>
#include <QSqlDatabase>

// The demo month's takings (the month before `today`), through the services
// the payment windows call: groundwater returns paid at the counter and
// validated at the bank's stations, paid by transfer, and one paid late with
// its interest and penalty on a slip of their own; the self-assessed returns
// filed in the month but the second of each kind; two assessed billboards;
// the underpayment assessment not under instalments; a receipt booked by
// hand; and on the last day the treasurer's deposit into the bank of what
// each kind took. Runs after the letters and returns demos, whose
// instalment, guarantee and rental payments it deposits too. Added once: a ledger holding a deposit gets none of it
// again.
void addPaymentsDemo(const QSqlDatabase &db, const QDate &today);
