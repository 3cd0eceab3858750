/*
 * Finds rentals and their payment slips, and takes the rent by writing a slip. A slip holds no
 * rental id: the two are matched by taxpayer, year, month, day, sequence number and advertising
 * letter. Taking the rent runs in one transaction that locks first, then checks, then writes the
 * slip and its audit row, and raises the version last.
 */
#include "guarantees/rental_counter.h"

#include "db/audit.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "guarantees/guarantee_slips.h"
#include "guarantees/rental_records.h"
#include "payments/payment_store.h"
#include "taxrecord/money_gate.h"
#include "taxrecord/record_money.h"

#include <QSqlQuery>

namespace {

const QString kTable = QStringLiteral("sptaset");

// The slip keeps the rental's KE in KEP and its KDRE in KDKB. COALESCE lets a slip with NULL in a
// number column match a rental that has 0 there.
const QString kSlipOfKey = QStringLiteral(
    "SELECT * FROM setbpd WHERE AYT = 23 AND AYSU = 'J' AND NOPOK = ? AND THP = ? "
    "AND COALESCE(BLP, 0) = ? AND COALESCE(HRP, 0) = ? AND COALESCE(KEP, 0) = ? "
    "AND COALESCE(KDKB, '') = ? ORDER BY id");

} // namespace

std::optional<QSqlRecord> findRentalByKey(const QSqlDatabase &db, const AdvertisingObjectKey &key)
{
    QString sql = QStringLiteral("SELECT * FROM sptaset WHERE NOPOK = ? AND THP = ? AND COALESCE(KE, 0) = ?");
    QVariantList values{key.nopok, key.thp, key.ke};
    // Without a month the search covers the whole year's records and the lowest id wins. With a
    // month, a missing day is searched as 0.
    if (key.blp) {
        sql += QStringLiteral(" AND BLP = ? AND HRP = ?");
        values << *key.blp << key.hrp.value_or(0);
    }
    QSqlQuery q = runSql(db, sql + QStringLiteral(" ORDER BY id"), values);
    if (!q.next())
        return std::nullopt;
    return q.record();
}

std::optional<QSqlRecord> rentalSlipOf(const QSqlDatabase &db, const QSqlRecord &rental)
{
    // `toInt()` turns a NULL month, day or sequence number into 0, the same value the query's
    // COALESCE gives the slip's side.
    QSqlQuery q = runSql(db, kSlipOfKey,
                         {rental.value(QStringLiteral("NOPOK")), rental.value(QStringLiteral("THP")),
                          rental.value(QStringLiteral("BLP")).toInt(), rental.value(QStringLiteral("HRP")).toInt(),
                          rental.value(QStringLiteral("KE")).toInt(), rental.value(QStringLiteral("KDRE")).toString()});
    if (!q.next())
        return std::nullopt;
    return q.record();
}

bool rentalSlipNumberUsed(const QSqlDatabase &db, const QSqlRecord &rental, const QString &number)
{
    // A blank number never counts as used, so slips without a number do not block each other.
    if (number.trimmed().isEmpty())
        return false;
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT COUNT(*) FROM setbpd WHERE AYT = 23 AND THP = ? AND TRIM(NOSSP) = ?"),
                         {rental.value(QStringLiteral("THP")), number.trimmed()});
    return q.next() && q.value(0).toInt() > 0;
}

CounterResult takeRentAtCounter(const QSqlDatabase &db, const CounterTake &take)
{
    // Declared outside the `try` so that the handler can look for the slip again. It is still
    // empty when the failure came before the record was read, and the error is then passed on.
    std::optional<QSqlRecord> rental;
    try {
        Transaction transaction(db);
        const money_gate::Passage gate = money_gate::enterAsShown(db, kTable, take.recordId, take.shownVersion);
        if (gate.recordGone())
            return CounterResult::Gone;
        if (gate.documentChanged)
            return CounterResult::Changed;
        rental = gate.record;
        // the rent keeps the advertising record it was copied from: taken under
        // that record's lock too, which its removal takes
        if (const qint64 advertising = advertisingRecordOf(db, *rental); advertising > 0)
            record_money::lockMoneyOf(db, QStringLiteral("sptre"), advertising);
        // A rent that is NULL or not a number is refused like a rent of 0.
        const std::optional<Decimal> rent = Decimal::fromVariant(rental->value(QStringLiteral("RPASET")));
        if (!rent || *rent <= Decimal(0))
            return CounterResult::NothingToPay;
        // The refusals up to here come before the first write.
        if (rentalSlipOf(db, *rental))
            return CounterResult::AlreadyTaken;
        RowValues slip = rentalSlip(*rental, take.paidOn);
        setRowValue(slip, QStringLiteral("NOSSP"), take.number);
        PaymentStore(db).appendSlip(slip);
        SimpanHistoriProses(
            db, rentalAuditText(QStringLiteral("Validasi"), *rental) + QStringLiteral(" Nomor ") + take.number,
            take.operatorName, QStringLiteral("Validasi Sewa Aset"));
        // The version is raised inside the transaction, so it moves only together with the slip.
        money_gate::passed(db, kTable, gate);
        transaction.commit();
        return CounterResult::Saved;
    } catch (const DbError &) {
        // another counter's slip of the same rental, written after our check
        if (rental && rentalSlipOf(db, *rental))
            return CounterResult::AlreadyTaken;
        throw;
    }
}
