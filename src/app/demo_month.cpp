/*
 * Runs the demo steps in order of need: the teller exists before anything is validated, billboards
 * before their guarantees, and the records to be paid before the payments.
 */
#include "app/demo_month.h"

#include "app/demo_audits.h"
#include "app/demo_letters.h"
#include "app/demo_payments.h"
#include "app/demo_returns.h"
#include "app/demo_staff.h"
#include "app/demo_targets.h"
#include "app/demo_tax_objects.h"
#include "db/transaction.h"

void addDemoMonth(const QSqlDatabase &db, const QDate &today)
{
    Transaction tx(db);
    addDemoTeller(db);
    addAdvertisingDemo(db, today);
    addGroundwaterDemo(db, today);
    addLettersDemo(db, today);
    addReturnsDemo(db, today);
    addPaymentsDemo(db, today);
    addAuditLettersDemo(db, today);
    addTargetsDemo(db, today);
    tx.commit();
}
