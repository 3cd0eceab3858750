/*
 * Finds advertising records in sptre and writes or clears the guarantee columns on them. A save
 * and a removal take the same path: open a transaction, lock the record's money, read the row
 * again, test it, update it by id and loaded version, write the audit row, commit. A refusal
 * returns before the commit. The slip lookup ties a record to its row in jabpd and stands between
 * both writes and a guarantee the counter has already taken.
 */
#include "guarantees/guarantee_records.h"

#include "db/audit.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/row_version.h"
#include "db/transaction.h"
#include "letters/letter_numbers.h"
#include "taxrecord/record_money.h"

#include <QSqlQuery>

namespace {

// Saves and removals are both logged under this action, so only the caller's audit text tells them
// apart.
const QString kAuditAction = QStringLiteral("Jaminan Bongkar");

// Reads the row as it stands now; the writes test this copy and not the one the window loaded.
std::optional<QSqlRecord> recordById(const QSqlDatabase &db, qint64 id)
{
    QSqlQuery q = runSql(db, QStringLiteral("SELECT * FROM sptre WHERE id = ?"), {id});
    if (!q.next())
        return std::nullopt;
    return q.record();
}

// Costs are stored in whole rupiah; the unit price does not pass through here and keeps its
// fraction.
qlonglong rupiah(const Decimal &amount)
{
    return amount.roundedToRupiah().toLongLong();
}

} // namespace

std::optional<QSqlRecord> findAdvertisingRecord(const QSqlDatabase &db, const AdvertisingObjectKey &key)
{
    // Each optional condition adds its placeholder and its value together, which keeps the
    // positional values in step with the text. Without a day in the key, records of any day of
    // that year match and the lowest id wins.
    QString sql = QStringLiteral("SELECT * FROM sptre WHERE NOPOK = ? AND THP = ? AND KE = ?");
    QVariantList values{key.nopok, key.thp, key.ke};
    if (key.blp) {
        sql += QStringLiteral(" AND BLP = ?");
        values << *key.blp;
    }
    if (key.hrp) {
        sql += QStringLiteral(" AND HRP = ?");
        values << *key.hrp;
    }
    QSqlQuery q = runSql(db, sql + QStringLiteral(" ORDER BY id"), values);
    if (!q.next())
        return std::nullopt;
    return q.record();
}

bool hasGuarantee(const QSqlRecord &record)
{
    // A removal cost that gives no number counts as no guarantee, just as 0 does, which is what
    // removeGuarantee leaves behind.
    const std::optional<Decimal> removal = Decimal::fromVariant(record.value(QStringLiteral("RPANG1")));
    return removal && *removal > Decimal(0);
}

bool isPaid(const QSqlRecord &record)
{
    return record_money::paymentLocks(record);
}

std::optional<QSqlRecord> guaranteeSlipOf(const QSqlDatabase &db, const QSqlRecord &record)
{
    // The slip holds the record's KE in KEP and its KDRE in KDKB, as guaranteeSlip writes them. An
    // empty month or day counts as 0 on both sides, so a yearly record with BLP NULL finds a slip
    // whose BLP is NULL or 0.
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT * FROM jabpd WHERE NOPOK = ? AND THP = ? AND COALESCE(BLP, 0) = ? "
                                        "AND COALESCE(HRP, 0) = ? AND KEP = ? AND COALESCE(KDKB, '') = ? ORDER BY id"),
                         {record.value(QStringLiteral("NOPOK")), record.value(QStringLiteral("THP")),
                          record.value(QStringLiteral("BLP")).toInt(), record.value(QStringLiteral("HRP")).toInt(),
                          record.value(QStringLiteral("KE")), record.value(QStringLiteral("KDRE")).toString()});
    if (!q.next())
        return std::nullopt;
    return q.record();
}

bool guaranteeSlipExists(const QSqlDatabase &db, const QSqlRecord &record)
{
    return guaranteeSlipOf(db, record).has_value();
}

GuaranteeWriteResult saveGuarantee(const QSqlDatabase &db, const GuaranteeWrite &write)
{
    Transaction transaction(db);
    // the counter takes the guarantee under the same lock
    record_money::lockMoneyOf(db, QStringLiteral("sptre"), write.recordId);
    // Read only after the lock is held, so that the two tests below judge the row as it stands
    // under the lock.
    const std::optional<QSqlRecord> record = recordById(db, write.recordId);
    if (!record)
        return GuaranteeWriteResult::Gone;
    if (isPaid(*record))
        return GuaranteeWriteResult::Paid;
    if (guaranteeSlipExists(db, *record))
        return GuaranteeWriteResult::SlipTaken;
    // Claimed before the update and in the same transaction: a number held by another record of
    // the year throws before this row is touched.
    takeLetterNumber(db, {.kind = LetterNumberKind::Guarantee, .table = QStringLiteral("sptre"), .year2 = write.thp},
                     write.number, write.recordId);

    const GuaranteeAmounts &a = write.amounts;
    // The SET list ends with the version step, so a second save from the same loaded version no
    // longer matches. The date is split into three columns: 5 March 2024 is stored as 24, 3 and 5.
    QString sql = QStringLiteral("UPDATE sptre SET NOJABONG = ?, RPANG1 = ?, RPANG4 = ?, RPANG5 = ?, KDTAGIH = 'J', "
                                 "THANG1 = ?, BLANG1 = ?, HRANG1 = ?, ")
                  + kNextRowVersion;
    QVariantList values{write.number,
                        rupiah(a.removal),
                        rupiah(a.total),
                        a.unitPrice.toVariant(),
                        write.guaranteeDate.year() % 100,
                        write.guaranteeDate.month(),
                        write.guaranteeDate.day()};
    // These values must be added before the id and version below, because the placeholders are
    // filled by position.
    if (write.difficulty) {
        sql += QStringLiteral(", RPANG2 = ?, TLPC = ?");
        values << rupiah(a.cutOff) << write.difficulty->toVariant();
    }
    values << write.recordId << write.loadedVersion;
    QSqlQuery update = runSql(
        db, sql + QStringLiteral(" WHERE id = ? AND row_version = ? AND NOT ") + record_money::paymentLocks(QString()),
        values);
    // No row matched, so either the version moved on or a payment arrived. Reading the row again
    // separates the two: a payment is reported as a result, anything else is thrown.
    if (update.numRowsAffected() != 1) {
        if (const std::optional<QSqlRecord> now = recordById(db, write.recordId); now && isPaid(*now))
            return GuaranteeWriteResult::Paid;
        throwNotSaved(db, QStringLiteral("sptre"), write.recordId);
    }
    // Written before the commit, so the audit row and the change stand or fall together.
    SimpanHistoriProses(db, write.auditText, write.operatorName, kAuditAction);
    transaction.commit();
    return GuaranteeWriteResult::Saved;
}

GuaranteeWriteResult removeGuarantee(const QSqlDatabase &db, qint64 recordId, const QVariant &loadedVersion,
                                     const QString &operatorName, const QString &auditText)
{
    Transaction transaction(db);
    record_money::lockMoneyOf(db, QStringLiteral("sptre"), recordId);
    const std::optional<QSqlRecord> record = recordById(db, recordId);
    if (!record)
        return GuaranteeWriteResult::Gone;
    if (guaranteeSlipExists(db, *record))
        return GuaranteeWriteResult::SlipTaken;
    // Clears the cut-off cost and the difficulty index for every kind of object, although a save
    // writes them only when a difficulty is given. THANG1, BLANG1 and HRANG1 are not in the list
    // and keep the date.
    updateLoadedRow(db, QStringLiteral("sptre"),
                    {QStringLiteral("NOJABONG = NULL"), QStringLiteral("RPANG1 = 0"), QStringLiteral("RPANG2 = 0"),
                     QStringLiteral("RPANG4 = 0"), QStringLiteral("KDTAGIH = '0'"), QStringLiteral("RPANG5 = 0"),
                     QStringLiteral("TLPC = 0")},
                    {}, recordId, loadedVersion);
    SimpanHistoriProses(db, auditText, operatorName, kAuditAction);
    transaction.commit();
    return GuaranteeWriteResult::Saved;
}

void openKeyedRecords(Dataset &rows, const QString &select, const QString &table, const AdvertisingObjectKey &key)
{
    // a location left empty is location 0
    QString sql = select
                  + QStringLiteral(" %1.NOPOK = :nopok AND %1.THP = :thp AND COALESCE(%1.KE, 0) = :ke").arg(table);
    // The month alone decides whether both day conditions are added, and the day is read along
    // with it below. A key that has blp must therefore have hrp too; typedAdvertisingKey sets both
    // or neither.
    if (key.blp)
        sql += QStringLiteral(" AND %1.BLP = :blp AND %1.HRP = :hrp").arg(table);
    rows.close();
    rows.setSql(sql + QStringLiteral(" ORDER BY %1.id").arg(table));
    rows.setParam(QStringLiteral("nopok"), key.nopok);
    rows.setParam(QStringLiteral("thp"), key.thp);
    rows.setParam(QStringLiteral("ke"), key.ke);
    // Bound under the same test that put :blp and :hrp into the text, so parameters and
    // placeholders agree.
    if (key.blp) {
        rows.setParam(QStringLiteral("blp"), *key.blp);
        rows.setParam(QStringLiteral("hrp"), *key.hrp);
    }
    rows.open();
}
