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

namespace {

// The record goes with its return and its SKPDKB: the money gate lets it go
// only while it would let both be cancelled, so no money received, and no
// instalment plan, is left without its record.
bool moneyLetsGo(const QSqlDatabase &db, const QString &table, const QVariant &id)
{
    using money_gate::Change;
    using money_gate::State;
    const money_gate::Passage own = money_gate::enter(db, table, id.toLongLong(), money_gate::Document::Return,
                                                      Change::Cancel);
    if (own.recordGone())
        return true; // the delete finds it gone
    const State underpayment = money_gate::stateOf(db, table, own.record, money_gate::Document::Underpayment);
    return own.verdict != money_gate::Verdict::Refused
           && (underpayment == State::Gone
               || money_gate::verdictOf(underpayment, Change::Cancel) != money_gate::Verdict::Refused);
}

} // namespace

TaxRecordRemoval hapusDataPendataan(const QString &table, const QVariant &id, const QVariant &loadedVersion,
                                    const QString &operatorName)
{
    requireTaxTable(table);
    const QSqlDatabase db = recordDb();
    Transaction tx(db);
    if (!moneyLetsGo(db, table, id))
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
    if (removed.numRowsAffected() != 1)
        return TaxRecordRemoval::Locked;
    SimpanHistoriProses(QStringLiteral("Hapus Data Pendataan %1 TH:%2 BL:%3 Nopok :%4")
                            .arg(table, key.value(1).toString(), key.value(2).toString(), key.value(0).toString()),
                        operatorName, office_texts::auditDeleteRecord());
    tx.commit();
    return TaxRecordRemoval::Removed;
}
