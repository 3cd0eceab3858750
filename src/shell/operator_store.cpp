/*
 * Writes operators and their rights. Each writing function opens a transaction, checks the right,
 * runs its statements and commits last, so an exception on the way skips the commit. An operator's
 * row is addressed by its row id, but the rights rows in tblmenu refer to the user id text;
 * functions that touch the rights of an existing operator therefore read the stored user id first.
 * Changes to an existing operator also depend on the row_version the caller loaded.
 */
#include "shell/operator_store.h"

#include "common/password_hash.h"
#include "db/column_widths.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/row_version.h"
#include "db/transaction.h"
#include "ui/office_texts.h"

#include <QSqlQuery>

namespace {

// The user id stored in the row; throws when the row is gone.
QString storedUserId(const QSqlDatabase &db, const QVariant &rowId)
{
    QSqlQuery q = runSql(db, QStringLiteral("SELECT tblpengguna_id FROM tblpengguna WHERE id = ?"), {rowId});
    if (!q.next())
        throw DbError(office_texts::changedElsewhere());
    return q.value(0).toString();
}

// Refuses the change unless the operator at work holds the right now.
void requireOperatorsRight()
{
    if (!access_guard::loggedIn())
        throw DbError(office_texts::loginNeeded());
    const RightsNeeded needs = operatorsRight();
    if (!access_guard::holds(needs)) {
        // The message names the first right and its first grant, here group and index as "admin
        // 1", so operatorsRight() must return at least one right with one grant.
        const NeededRight &right = needs.first();
        const Grant &grant = right.grants.first();
        throw DbError(
            office_texts::rightMissing().arg(right.name, QStringLiteral("%1 %2").arg(grant.group).arg(grant.index)));
    }
}

// The operator's id and name fit their columns, named by the window's boxes.
void requireFittingTexts(const OperatorData &data)
{
    // The name is checked first: when both texts are too long, only the message about the name is
    // seen.
    requireFitsColumn(QStringLiteral("tblpengguna"), QStringLiteral("tblpengguna_nama"), data.nama,
                      QStringLiteral("NAMA LENGKAP"));
    requireFitsColumn(QStringLiteral("tblpengguna"), QStringLiteral("tblpengguna_id"), data.userId,
                      QStringLiteral("USER"));
}

} // namespace

RightsNeeded operatorsRight()
{
    // Group word and index are the same pair that a rights row stores in tblmenu_group and
    // tblmenu_indeks.
    return access_guard::right(QStringLiteral("admin"), 1);
}

QVariant addOperator(const OperatorData &data, const QString &password)
{
    const QSqlDatabase db = userDb();
    Transaction tx(db);
    requireOperatorsRight();
    requireFittingTexts(data);
    QSqlQuery q = runSql(db,
                         QStringLiteral("INSERT INTO tblpengguna (tblpengguna_id, tblpengguna_nama, "
                                        "tblpengguna_password, tblkendalibloksistem_id) "
                                        "VALUES (?, ?, ?, ?) RETURNING id"),
                         {data.userId, data.nama, hashPassword(password), data.idBlokSistem});
    // The id has to be copied out before finish(), which drops the result row.
    const QVariant rowId = q.next() ? q.value(0) : QVariant();
    q.finish(); // SQLite commits only once no statement is still reading
    tx.commit();
    return rowId;
}

void changeOperator(const QVariant &rowId, const QVariant &loadedVersion, const OperatorData &data,
                    const QString &newPassword)
{
    const QSqlDatabase db = userDb();
    Transaction tx(db);
    requireOperatorsRight();
    requireFittingTexts(data);
    // Must be read before the update: afterwards the row holds the new user id, and the old one is
    // needed to find the rights rows.
    const QString oldUserId = storedUserId(db, rowId);
    // Each placeholder takes the value at the same position in the list below, so both lists must
    // grow together, as they do for the password. Without a new password its column is not in the
    // statement at all.
    QStringList assignments{QStringLiteral("tblpengguna_id = ?"), QStringLiteral("tblpengguna_nama = ?"),
                            QStringLiteral("tblkendalibloksistem_id = ?")};
    QVariantList values{data.userId, data.nama, data.idBlokSistem};
    if (!newPassword.isEmpty()) {
        assignments << QStringLiteral("tblpengguna_password = ?");
        values << hashPassword(newPassword);
    }
    // Comes before the rights rows are touched, so a version conflict stops the call here.
    updateLoadedRow(db, QStringLiteral("tblpengguna"), assignments, values, rowId, loadedVersion);
    // A change from "op1" to "op2" moves every rights row of "op1" along; otherwise they would be
    // left under an id no longer stored in this row.
    if (oldUserId != data.userId)
        runSql(db, QStringLiteral("UPDATE tblmenu SET tblpengguna_id = ? WHERE tblpengguna_id = ?"),
               {data.userId, oldUserId});
    tx.commit();
}

void removeOperator(const QVariant &rowId, const QVariant &loadedVersion)
{
    const QSqlDatabase db = userDb();
    Transaction tx(db);
    requireOperatorsRight();
    const QString userId = storedUserId(db, rowId);
    // Runs before the version is checked; if the delete below finds no matching row, the exception
    // keeps this one from being committed.
    runSql(db, QStringLiteral("DELETE FROM tblmenu WHERE tblpengguna_id = ?"), {userId});
    // With the version in the condition, check and delete are one statement, leaving no gap
    // between them for another change.
    const QSqlQuery removed = runSql(db, QStringLiteral("DELETE FROM tblpengguna WHERE id = ? AND row_version = ?"),
                                     {rowId, loadedVersion});
    // No row affected means that the operator is gone or that its row_version has moved on.
    if (removed.numRowsAffected() == 0)
        throwNotSaved(db, QStringLiteral("tblpengguna"), rowId);
    tx.commit();
}

void saveOperatorRights(const QVariant &rowId, const QVariant &loadedVersion, const QList<HakAkses> &rights)
{
    const QSqlDatabase db = userDb();
    Transaction tx(db);
    requireOperatorsRight();
    const QString userId = storedUserId(db, rowId);
    // the rights belong to the operator's row: saving them moves its version on
    updateLoadedRow(db, QStringLiteral("tblpengguna"), {}, {}, rowId, loadedVersion);
    // The old rows go first and the given list is written anew, so an empty list leaves the
    // operator without rights rows.
    runSql(db, QStringLiteral("DELETE FROM tblmenu WHERE tblpengguna_id = ?"), {userId});
    for (const HakAkses &r : rights)
        runSql(db,
               QStringLiteral("INSERT INTO tblmenu (tblpengguna_id, tblmenu_group, tblmenu_indeks) "
                              "VALUES (?, ?, ?)"),
               {userId, r.group, r.index});
    tx.commit();
}
