/*
 * Deletes one tax record and writes its audit row in a single transaction. The money gate is asked
 * first, then the row is read for its version and for the audit text, then it is deleted under a
 * condition that repeats the version and lock tests. Every outcome but Removed leaves before the
 * commit.
 */
#include "returns/fpendataangrid_delete.h"

#include "common/tax_kind.h"
#include "db/audit.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "taxrecord/money_gate.h"
#include "taxrecord/tax_record.h"
#include "taxrecord/tax_table_check.h"
#include "ui/office_texts.h"

#include <QSqlQuery>

TaxRecordRemoval hapusDataPendataan(const QString &table, const QVariant &id, const QVariant &loadedVersion,
                                    const QString &operatorName)
{
    // The table name goes into the SQL as text, since a name cannot be bound, so it is checked
    // before any statement is built.
    requireTaxTable(table);
    const QSqlDatabase db = recordDb();
    Transaction tx(db);
    // the record goes with its return and its SKPDKB: no money received or plan is left without it
    if (!money_gate::recordMayGo(db, table, id.toLongLong()))
        return TaxRecordRemoval::Locked;
    QSqlQuery key = runSql(db, QStringLiteral("SELECT NOPOK, THP, BLP, row_version FROM %1 WHERE id = ?").arg(table),
                           {id});
    if (!key.next())
        return TaxRecordRemoval::Gone;
    if (key.value(3).toLongLong() != loadedVersion.toLongLong())
        throw SaveConflict(); // changed since the grid read it: the operator looks again first
    QSqlQuery removed = runSql(db,
                               QStringLiteral("DELETE FROM %1 WHERE id = ? AND row_version = ? AND %2")
                                   .arg(table, TaxRecord::unlockedCondition()),
                               {id, loadedVersion});
    // The row was just read with the right version, so no row deleted means it is locked or was
    // changed in between. Both are reported as Locked.
    if (removed.numRowsAffected() != 1)
        return TaxRecordRemoval::Locked;
    SimpanHistoriProses(QStringLiteral("Hapus Data Pendataan %1 TH:%2 BL:%3 Nopok :%4")
                            .arg(table, key.value(1).toString(), key.value(2).toString(), key.value(0).toString()),
                        operatorName, office_texts::auditDeleteRecord());
    tx.commit();
    return TaxRecordRemoval::Removed;
}
