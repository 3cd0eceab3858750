/*
 * Saves a reduced tax record, with its history row if there is one, in a single transaction.
 * Checks that need no lock come first, then snapshots of both rows. Inside the transaction the
 * history key is claimed and the record is tested for payments before anything is posted, and the
 * audit entry is written before the commit. The result tells a rival history row and a paid record
 * apart from success, while a DbError puts both rows back into editing and is passed on.
 */
#include "taxrecord/keringanan_save.h"

#include "db/audit.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "taxrecord/edit_snapshot.h"
#include "taxrecord/keringanan_history.h"
#include "taxrecord/money_gate.h"
#include "taxrecord/record_money.h"
#include "taxrecord/tax_record.h"
#include "ui/office_texts.h"

#include <QSqlQuery>

#include <optional>

// Must run inside the saving transaction, so that its answer still holds when the record is
// posted. False means that money was received; a vanished record throws instead.
bool stillUnpaid(const TaxRecord &record)
{
    const QSqlDatabase db = record.query()->database();
    const QVariant id = record.query()->field(QStringLiteral("id"));
    // the tax changes: once money of the return, its STPD or its SKPDKB was
    // received (an interest alone included) it stays as it was taken on
    const money_gate::Passage gate = money_gate::enterTaxChange(db, record.table(), id.toLongLong());
    if (gate.recordGone())
        throw DbError(office_texts::changedElsewhere());
    if (gate.verdict == money_gate::Verdict::Refused)
        return false;
    // Setting NOSSP to itself changes no data, but it tests for payment and takes the row for this
    // transaction in one statement, so a payment cannot slip in between test and save.
    QSqlQuery q = runSql(db,
                         QStringLiteral("UPDATE %1 SET NOSSP = NOSSP WHERE id = ? AND NOT %2")
                             .arg(record.table(), record_money::paymentLocks(QString())),
                         {id});
    if (q.numRowsAffected() == 1)
        return true;
    // No row was updated either because a payment locks the record or because it is gone; this
    // query tells the two apart.
    QSqlQuery exists = runSql(db, QStringLiteral("SELECT id FROM %1 WHERE id = ?").arg(record.table()), {id});
    if (!exists.next())
        throw DbError(office_texts::changedElsewhere());
    return false;
}

ReductionSaveResult saveReduction(TaxRecord &record, ReductionHistory &history, const QString &auditText,
                                  const QString &operatorName)
{
    return saveReduction(record, &history, auditText, operatorName);
}

// A null history saves the record alone; each step on the history below is skipped then.
ReductionSaveResult saveReduction(TaxRecord &record, ReductionHistory *history, const QString &auditText,
                                  const QString &operatorName)
{
    Dataset *recordQuery = record.query();
    if (recordQuery->state() != Dataset::State::Edit || (history && !history->isOpen()))
        throw DbError(QStringLiteral("%1: no reduction being recorded").arg(record.table()));
    // figures the windows refuse are not written by any other way either
    record.requireFiguresStorable();
    if (history) {
        // Copied before the snapshots are taken, so a restored history row has these columns as
        // well.
        history->copyRecord(*recordQuery);
        if (const QString refused = history->figuresRefusal(); !refused.isEmpty())
            throw DbError(refused);
    }
    const EditSnapshot recordBefore(recordQuery);
    const std::optional<EditSnapshot> historyBefore = history
                                                          ? std::optional<EditSnapshot>(EditSnapshot(history->query()))
                                                          : std::nullopt;
    try {
        Transaction tx(recordQuery->database());
        // The two early returns leave before anything is posted, so the rows are still in edit and
        // need no restore.
        if (history && !history->claim())
            return ReductionSaveResult::HistoryTaken;
        if (!stillUnpaid(record))
            return ReductionSaveResult::Paid;
        record.requireOwnRowsKept();
        recordQuery->post();
        if (history)
            history->write();
        SimpanHistoriProses(auditText, operatorName, office_texts::auditUpdate());
        tx.commit();
    } catch (const DbError &) {
        // The transaction object is already destroyed when this handler runs, so restore() reads
        // the rows as they stand after it ended.
        recordBefore.restore();
        if (historyBefore)
            historyBefore->restore();
        throw;
    }
    return ReductionSaveResult::Saved;
}
