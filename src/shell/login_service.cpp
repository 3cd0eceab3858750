/*
 * Checks an operator's password against the hash in tblpengguna, reads the operator's rows of
 * tblmenu and replaces the stored hash. The login check and the rights go through userDb(); the
 * later password check and the change go through recordDb() and share findOperator, which also
 * requires the full name to match. Values are bound to placeholders, not joined into the SQL text.
 */
#include "shell/login_service.h"

#include "common/password_hash.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/transaction.h"

#include <QSqlQuery>

namespace {

// Checked against when the operator is unknown, so that the answer does not
// come noticeably sooner than for a wrong password.
const QString &standInHash()
{
    // Hashed once, on the first call, and kept, so later unknown ids cost one verifyPassword, as a
    // wrong password does.
    static const QString hash = hashPassword(QStringLiteral("belunor stand-in"));
    return hash;
}

struct StoredOperator {
    QVariant rowId;
    QString nama;
    QString hash;
};

// The operator's row of tblpengguna whose full name is nama.
std::optional<StoredOperator> findOperator(const QSqlDatabase &db, const QString &userId, const QString &nama)
{
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT id, tblpengguna_nama, tblpengguna_password "
                                        "FROM tblpengguna WHERE tblpengguna_id = ?"),
                         {userId});
    // The name is compared here and not in SQL, so it must match exactly, case and blanks
    // included, whatever collation the column has.
    if (!q.next() || q.value(1).toString() != nama)
        return std::nullopt;
    return StoredOperator{q.value(0), q.value(1).toString(), q.value(2).toString()};
}

} // namespace

std::optional<OperatorIdentity> checkOperatorLogin(const QString &userId, const QString &password)
{
    QSqlQuery q = runSql(userDb(),
                         QStringLiteral("SELECT tblpengguna_id, tblpengguna_nama, tblpengguna_password, "
                                        "tblkendalibloksistem_id FROM tblpengguna WHERE tblpengguna_id = ?"),
                         {userId});
    if (!q.next()) {
        verifyPassword(password, standInHash());
        return std::nullopt;
    }
    if (!verifyPassword(password, q.value(2).toString()))
        return std::nullopt;
    // The id is taken from the row, not from what was typed, so the caller goes on with the stored
    // spelling.
    return OperatorIdentity{q.value(0).toString(), q.value(1).toString(), q.value(3).toString()};
}

QList<HakAkses> readOperatorRights(const QString &userId)
{
    QSqlQuery q = runSql(userDb(),
                         QStringLiteral("SELECT tblmenu_group, tblmenu_indeks FROM tblmenu "
                                        "WHERE tblpengguna_id = ?"),
                         {userId});
    QList<HakAkses> rows;
    while (q.next())
        rows.append(HakAkses{q.value(0).toString(), q.value(1).toInt()});
    return rows;
}

bool operatorPasswordMatches(const QString &userId, const QString &nama, const QString &password)
{
    const auto stored = findOperator(recordDb(), userId, nama);
    return stored && verifyPassword(password, stored->hash);
}

bool changeOperatorPassword(const QString &userId, const QString &nama, const QString &currentPassword,
                            const QString &newPassword)
{
    const QSqlDatabase db = recordDb();
    // The read and the update share one connection and one transaction; a return before commit()
    // leaves the change uncommitted.
    Transaction tx(db);
    const auto stored = findOperator(db, userId, nama);
    if (!stored || !verifyPassword(currentPassword, stored->hash))
        return false;
    // The old hash in the condition keeps a change made meanwhile elsewhere.
    QSqlQuery q = runSql(
        db,
        QStringLiteral("UPDATE tblpengguna SET tblpengguna_password = ?, row_version = row_version + 1 "
                       "WHERE id = ? AND tblpengguna_password = ?"),
        {hashPassword(newPassword), stored->rowId, stored->hash});
    // Zero rows means the hash changed after it was read, or the row is gone: the new password is
    // then not stored.
    if (q.numRowsAffected() != 1)
        return false;
    tx.commit();
    return true;
}
