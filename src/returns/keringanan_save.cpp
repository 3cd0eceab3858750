/*
 * Writes a reduction: the changed tax record, its history row and the audit entry go into one
 * transaction. saveReduction expects both datasets already in editing, copies the record's columns
 * into the history row, claims the history key, holds the record while it is unpaid, then posts.
 * HistoryTaken and Paid return before anything is posted, so the datasets stay in editing. A
 * DbError puts them back there and is passed on to the caller.
 */
#include "returns/keringanan_save.h"

#include "db/audit.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "returns/keringanan_history.h"
#include "returns/tax_record.h"
#include "ui/office_texts.h"

#include <QPair>
#include <QSqlQuery>
#include <QVector>

namespace {

// A row being edited, to be put back when the transaction that posted it
// rolls back: the dataset then holds the posted values as if written.
class EditSnapshot {
public:
    explicit EditSnapshot(Dataset *query)
        : query_(query)
        , state_(query->state())
    {
        for (const QString &name : query->fieldNames())
            values_.append({name, query->field(name)});
    }

    void restore() const
    {
        // Still in its old state, the row was not posted and holds the typed values itself.
        if (query_->state() == state_)
            return;
        query_->open(); // read the row again as the database still holds it
        if (state_ == Dataset::State::Insert) {
            query_->insert();
        } else {
            // If the row has been deleted meanwhile there is nothing to edit, and the dataset
            // stays open without editing.
            if (!query_->locate(QStringLiteral("id"), value(QStringLiteral("id"))))
                return;
            query_->edit();
        }
        for (const auto &[name, value] : values_)
            if (!isId(name))
                query_->setField(name, value);
    }

private:
    static bool isId(const QString &name) { return name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0; }

    QVariant value(const QString &name) const
    {
        for (const auto &[field, value] : values_)
            if (field.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return QVariant();
    }

    Dataset *query_;
    Dataset::State state_;
    QVector<QPair<QString, QVariant>> values_;
};

// Holds the record until the transaction ends, provided it is still unpaid.
bool stillUnpaid(const TaxRecord &record)
{
    const QSqlDatabase db = record.query()->database();
    const QVariant id = record.query()->field(QStringLiteral("id"));
    // Setting NOSSP to itself changes no value, but the update locks the row, and its row count
    // tells whether the record is unpaid.
    QSqlQuery q = runSql(db,
                         QStringLiteral("UPDATE %1 SET NOSSP = NOSSP WHERE id = ? AND (NOSSP IS NULL OR NOSSP = '')")
                             .arg(record.table()),
                         {id});
    if (q.numRowsAffected() == 1)
        return true;
    // No row updated means the record is either paid or deleted; only the second is an error.
    QSqlQuery exists = runSql(db, QStringLiteral("SELECT id FROM %1 WHERE id = ?").arg(record.table()), {id});
    if (!exists.next())
        throw DbError(office_texts::changedElsewhere());
    return false;
}

} // namespace

ReductionSaveResult saveReduction(TaxRecord &record, ReductionHistory &history, const QString &auditText,
                                  const QString &operatorName)
{
    Dataset *recordQuery = record.query();
    if (recordQuery->state() != Dataset::State::Edit || !history.isOpen())
        throw DbError(QStringLiteral("%1: no reduction being recorded").arg(record.table()));
    history.copyRecord(*recordQuery);
    const EditSnapshot recordBefore(recordQuery);
    // Taken after copyRecord, so that a restored history row has the copied columns too.
    const EditSnapshot historyBefore(history.query());
    try {
        // Declared inside the try block, so it has ended before the catch restores the rows and
        // reads them from the database again.
        Transaction tx(recordQuery->database());
        if (!history.claim())
            return ReductionSaveResult::HistoryTaken;
        if (!stillUnpaid(record))
            return ReductionSaveResult::Paid;
        recordQuery->post();
        history.write();
        SimpanHistoriProses(auditText, operatorName, office_texts::auditUpdate());
        tx.commit();
    } catch (const DbError &) {
        recordBefore.restore();
        historyBefore.restore();
        throw;
    }
    return ReductionSaveResult::Saved;
}
