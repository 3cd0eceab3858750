#include "returns/teguran_record.h"

#include "common/date_triple.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "ui/office_texts.h"

#include <QSqlQuery>

void findPeriodRecords(TaxRecord &record, const TaxRecordKey &key)
{
    Dataset *query = record.query();
    query->setSql(QStringLiteral("SELECT * FROM %1 WHERE NOPOK = :nopok AND THP = :thp AND BLP = :blp "
                                 "ORDER BY COALESCE(HRP, 0), COALESCE(KE, 0), id")
                      .arg(record.table()));
    query->setUpdateTable(record.table());
    query->setParam(QStringLiteral("nopok"), key.nopok);
    query->setParam(QStringLiteral("thp"), key.thp);
    query->setParam(QStringLiteral("blp"), key.blp);
    query->open();
}

namespace {

bool monthlyKeyTaken(const Dataset &query, const QString &table)
{
    QSqlQuery q = runSql(
        query.database(),
        QStringLiteral("SELECT id FROM %1 WHERE NOPOK = ? AND THP = ? AND BLP = ? "
                       "AND COALESCE(HRP, 0) = 0 AND COALESCE(KE, 0) = 0")
            .arg(table),
        {query.field(QStringLiteral("NOPOK")), query.field(QStringLiteral("THP")), query.field(QStringLiteral("BLP"))});
    return q.next();
}

bool stillUnlocked(const Dataset &query, const QString &table)
{
    // a conditional update: it also holds the row until the transaction ends
    QSqlQuery q = runSql(
        query.database(),
        QStringLiteral("UPDATE %1 SET NOSSP = NOSSP WHERE id = ? AND %2").arg(table, TaxRecord::unlockedCondition()),
        {query.field(QStringLiteral("id"))});
    if (q.numRowsAffected() == 1)
        return true;
    QSqlQuery exists = runSql(query.database(), QStringLiteral("SELECT id FROM %1 WHERE id = ?").arg(table),
                              {query.field(QStringLiteral("id"))});
    if (!exists.next())
        throw DbError(office_texts::changedElsewhere());
    return false;
}

} // namespace

TaxRecord::SaveResult savePlaceholderRecord(TaxRecord &record)
{
    Dataset *query = record.query();
    const Dataset::State state = query->state();
    if (state != Dataset::State::Insert && state != Dataset::State::Edit)
        throw DbError(QStringLiteral("%1: no record being edited").arg(record.table()));
    Transaction tx(query->database());
    if (state == Dataset::State::Insert && monthlyKeyTaken(*query, record.table()))
        return TaxRecord::SaveResult::Duplicate;
    if (state == Dataset::State::Edit && !stillUnlocked(*query, record.table()))
        return TaxRecord::SaveResult::Locked;
    query->post();
    tx.commit();
    return TaxRecord::SaveResult::Saved;
}

QDate firstOfTripleMonth(const TaxRecord &record, const QString &suffix)
{
    const QVariant year = record.query()->field(QStringLiteral("TH") + suffix);
    const QVariant month = record.query()->field(QStringLiteral("BL") + suffix);
    if (year.toString().trimmed().isEmpty() || month.toInt() == 0)
        return QDate();
    return GabungTanggal(year, month, 1);
}
