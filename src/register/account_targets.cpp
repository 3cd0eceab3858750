/*
 * Adds one account's yearly target, checking for an existing one and inserting inside a single
 * transaction.
 */
#include "register/account_targets.h"

#include "db/bound_query.h"
#include "db/db_error.h"
#include "db/kept_statements.h"
#include "db/transaction.h"
#include "taxrecord/account_list.h"

#include <QSqlQuery>

QStringList targetParts()
{
    return accountParts().mid(0, 12);
}

TargetAdded addAccountTarget(const QSqlDatabase &db, const QVariantList &account, const QVariant &name, int budgetYear2,
                             const Decimal &target)
{
    // The values must stand in the order of targetParts(), since they are bound by position; the
    // year comes last, as in the condition.
    QVariantList key = account.mid(0, 12);
    key << budgetYear2;
    Transaction tx(db);
    QSqlQuery own;
    // The join puts " = ? AND " between the parts only, so the last part gets its " = ?" from the
    // literal that follows.
    QSqlQuery &q = runKept(own, db,
                           QStringLiteral("SELECT COUNT(*) FROM tblrektarget WHERE ")
                               + targetParts().join(QStringLiteral(" = ? AND ")) + QStringLiteral(" = ? AND THPD = ?"),
                           key);
    if (q.next() && q.value(0).toLongLong() > 0)
        return TargetAdded::Taken;
    QVariantList values = account.mid(0, 12);
    values << name << budgetYear2 << target.toVariant();
    runKept(own, db,
            QStringLiteral("INSERT INTO tblrektarget (") + targetParts().join(QStringLiteral(", "))
                + QStringLiteral(", NMREK, THPD, TARGETANGGARAN) VALUES (") + placeholderList(values.size())
                + QStringLiteral(")"),
            values);
    tx.commit();
    return TargetAdded::Added;
}
