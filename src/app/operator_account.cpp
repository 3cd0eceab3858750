/*
 * Stores one operator together with the complete set of menu rights in a single transaction. Width
 * checks and password hashing come before the transaction, so a text that does not fit is refused
 * before the lock is taken. Under the scope lock a row count chooses between UPDATE and INSERT,
 * and the rights are then rebuilt from rightsTable().
 */
#include "app/operator_account.h"

#include "common/password_hash.h"
#include "db/column_widths.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/transaction.h"
#include "shell/access_rights.h"

#include <QPair>
#include <QSet>

void saveOperatorWithAllRights(const QSqlDatabase &db, const QString &id, const QString &name, const QString &password)
{
    requireFitsColumn(QStringLiteral("tblpengguna"), QStringLiteral("tblpengguna_id"), id,
                      QStringLiteral("--operator"));
    requireFitsColumn(QStringLiteral("tblpengguna"), QStringLiteral("tblpengguna_nama"), name,
                      QStringLiteral("--name"));
    const QString hash = hashPassword(password);
    Transaction tx(db);
    // two runs saving one operator at one moment take turns: the second
    // finds the first one's row and updates it
    dialect::lockScope(db, QStringLiteral("tblpengguna/%1").arg(id));
    // COUNT(*) gives one row even when no operator matches, so the value can be read right after
    // next().
    QSqlQuery found = runSql(db, QStringLiteral("SELECT COUNT(*) FROM tblpengguna WHERE tblpengguna_id = ?"), {id});
    found.next();
    if (found.value(0).toInt() > 0)
        runSql(db,
               QStringLiteral("UPDATE tblpengguna SET tblpengguna_nama = ?, tblpengguna_password = ?, "
                              "row_version = row_version + 1 WHERE tblpengguna_id = ?"),
               {name, hash, id});
    else
        runSql(db,
               QStringLiteral("INSERT INTO tblpengguna (tblpengguna_id, tblpengguna_nama, "
                              "tblpengguna_password) VALUES (?, ?, ?)"),
               {id, name, hash});
    // Old rights go first, so a repeated run leaves just the pairs of the current table.
    runSql(db, QStringLiteral("DELETE FROM tblmenu WHERE tblpengguna_id = ?"), {id});
    QSet<QPair<QString, int>> granted;
    for (const RightsEntry &r : rightsTable()) {
        const QPair<QString, int> key(QString::fromLatin1(r.group), r.index);
        // A group and index pair listed twice in the table is granted once.
        if (granted.contains(key))
            continue;
        granted.insert(key);
        runSql(db,
               QStringLiteral("INSERT INTO tblmenu (tblpengguna_id, tblmenu_group, tblmenu_indeks) "
                              "VALUES (?, ?, ?)"),
               {id, key.first, key.second});
    }
    tx.commit();
}
