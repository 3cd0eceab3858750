/*
 * Finds a taxpayer's records of one month for the placeholder entry and rebuilds month dates from
 * separate year and month columns.
 */
#include "returns/teguran_record.h"

#include "common/date_triple.h"
#include "db/dataset.h"

void findPeriodRecords(TaxRecord &record, const TaxRecordKey &key)
{
    Dataset *query = record.query();
    // A null HRP sorts with the monthly rows as day 0, and the row id settles ties.
    query->setSql(QStringLiteral("SELECT * FROM %1 WHERE NOPOK = :nopok AND THP = :thp AND BLP = :blp "
                                 "ORDER BY COALESCE(HRP, 0), COALESCE(KE, 0), id")
                      .arg(record.table()));
    query->setUpdateTable(record.table());
    query->setParam(QStringLiteral("nopok"), key.nopok);
    query->setParam(QStringLiteral("thp"), key.thp);
    query->setParam(QStringLiteral("blp"), key.blp);
    query->open();
}

QDate firstOfTripleMonth(const TaxRecord &record, const QString &suffix)
{
    const QVariant year = record.query()->field(QStringLiteral("TH") + suffix);
    const QVariant month = record.query()->field(QStringLiteral("BL") + suffix);
    // The year is tested as text because 0 is a real value, the year 2000; a month of 0 counts as
    // missing.
    if (year.toString().trimmed().isEmpty() || month.toInt() == 0)
        return QDate();
    return GabungTanggal(year, month, 1);
}
