/*
 * Finds, creates and changes rentals in sptaset, tied to their advertising records in sptre by six
 * key columns instead of a stored id. Creating copies the advertising row, finds the copy by its
 * key and completes it; changing locks the rental, checks for a payment slip and then updates it.
 * Both end in writeFigures, which computes the rent from the stored sizes, and both write the
 * audit row before the commit. Expected refusals come back as a RentalWriteResult, while a stale
 * version or a failed statement is thrown.
 */
#include "guarantees/rental_records.h"

#include "db/audit.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "taxrecord/record_money.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kAuditAction = QStringLiteral("Sewa Aset");

// The key columns of an advertising record and of its rental, compared as
// the unique index of the rentals compares them.
const QString kRentalKey = QStringLiteral("NOPOK = ? AND THP = ? AND COALESCE(BLP, 0) = ? AND COALESCE(HRP, 0) = ? "
                                          "AND COALESCE(KE, 0) = ? AND COALESCE(KDRE, '') = ?");

// The order must match the placeholders of kRentalKey and of the slip query in rentalSlipExists.
// toInt turns a null BLP, HRP or KE into 0, just as COALESCE does on the column side, so a yearly
// record without month and day still matches. NOPOK and THP are compared as they are, and a null
// there matches nothing.
QVariantList keyValues(const QSqlRecord &r)
{
    return {r.value(QStringLiteral("NOPOK")),       r.value(QStringLiteral("THP")),
            r.value(QStringLiteral("BLP")).toInt(), r.value(QStringLiteral("HRP")).toInt(),
            r.value(QStringLiteral("KE")).toInt(),  r.value(QStringLiteral("KDRE")).toString()};
}

// The columns the rental takes over from the advertising record: those both
// tables have, read from the schema, never from outside input.
QStringList copiedColumns(const QSqlDatabase &db, bool withContractValue)
{
    // The names are put into the INSERT as plain text, since column names cannot be bound as
    // values; this pattern admits only those that need no quoting.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // The rental needs its own id and its own version count, so neither may come from the
    // advertising row.
    QStringList left{QStringLiteral("id"), QStringLiteral("row_version")};
    if (!withContractValue)
        left << QStringLiteral("nilaikontrak");
    const QSqlRecord rental = db.record(QStringLiteral("sptaset"));
    const QSqlRecord advertising = db.record(QStringLiteral("sptre"));
    QStringList columns;
    // A column added to both tables is copied without a change here; one that exists only in sptre
    // is skipped.
    for (int i = 0; i < advertising.count(); ++i) {
        const QString name = advertising.fieldName(i);
        if (rental.contains(name) && !left.contains(name, Qt::CaseInsensitive) && plainName.match(name).hasMatch())
            columns << name;
    }
    return columns;
}

qlonglong rupiah(const Decimal &amount)
{
    return amount.roundedToRupiah().toLongLong();
}

// Writes the figures and the rent they give on the rental as read in this
// transaction; the number of rows changed.
int writeFigures(const QSqlDatabase &db, const QSqlRecord &rental, const RentalFigures &f,
                 const QString &extraCondition = {}, const QVariantList &extraValues = {})
{
    // The rent is computed again from the record's sizes instead of being taken from the caller,
    // so the stored rent fits the stored figures. A rent that cannot be computed is thrown, which
    // leaves the caller before its commit.
    const Rent rent = rentOf(rental, f);
    if (!rent.ok())
        throw DbError(rent.error);
    QVariantList values{f.basePrice.toVariant(), f.indexS.toVariant(),
                        f.indexK.toVariant(),    f.reductionPercent.value_or(Decimal()).toVariant(),
                        rupiah(rent.reduction),  rupiah(rent.rent)};
    // Raising row_version is what makes a window that loaded the earlier version fail in
    // changeRental.
    QString sql = QStringLiteral("UPDATE sptaset SET HDASET = ?, IDASETS = ?, IDASETK = ?, PCRINGANASET = ?, "
                                 "RPRINGANASET = ?, RPASET = ?, row_version = row_version + 1");
    // Without a day count JUMHRASET keeps its value. Its placeholder follows the six fixed ones,
    // so the value must be added before the id.
    if (f.days) {
        sql += QStringLiteral(", JUMHRASET = ?");
        values << *f.days;
    }
    // The values follow the text of the statement: figures, days if given, id, then those of
    // extraCondition. A daily change binds nine: six figures, the days, the id and the version.
    values << rental.value(QStringLiteral("id")) << extraValues;
    QSqlQuery q = runSql(db, sql + QStringLiteral(" WHERE id = ?") + extraCondition, values);
    return q.numRowsAffected();
}

} // namespace

std::optional<QSqlRecord> findRental(const QSqlDatabase &db, const QSqlRecord &advertisingRecord)
{
    // The record may come from either table, as only the key columns are read. Should several rows
    // match, the lowest id is taken.
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT * FROM sptaset WHERE ") + kRentalKey + QStringLiteral(" ORDER BY id"),
                         keyValues(advertisingRecord));
    if (!q.next())
        return std::nullopt;
    return q.record();
}

std::optional<QSqlRecord> rentalById(const QSqlDatabase &db, qint64 id)
{
    QSqlQuery q = runSql(db, QStringLiteral("SELECT * FROM sptaset WHERE id = ?"), {id});
    if (!q.next())
        return std::nullopt;
    return q.record();
}

qint64 advertisingRecordOf(const QSqlDatabase &db, const QSqlRecord &rental)
{
    // MIN yields one row even when nothing matches; its null then converts to the 0 that means no
    // record.
    QSqlQuery q = runSql(db, QStringLiteral("SELECT MIN(id) FROM sptre WHERE ") + kRentalKey, keyValues(rental));
    return q.next() ? q.value(0).toLongLong() : 0;
}

bool rentalSlipExists(const QSqlDatabase &db, const QSqlRecord &rental)
{
    // The slip table calls the last two key columns KEP and KDKB, where the rental has KE and
    // KDRE. The values are bound by position, so keyValues serves here too.
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT COUNT(*) FROM setbpd WHERE AYT = 23 AND AYSU = 'J' AND NOPOK = ? AND "
                                        "THP = ? AND COALESCE(BLP, 0) = ? AND COALESCE(HRP, 0) = ? AND "
                                        "COALESCE(KEP, 0) = ? AND COALESCE(KDKB, '') = ?"),
                         keyValues(rental));
    return q.next() && q.value(0).toInt() > 0;
}

Rent rentOf(const QSqlRecord &record, const RentalFigures &f)
{
    // A size that is null or cannot be read as a number counts as 0.
    const auto size = [&record](const char *column) {
        return Decimal::fromVariant(record.value(QString::fromLatin1(column))).value_or(Decimal());
    };
    return rentalRent({.units = size("JUMREK"),
                       .indexK = f.indexK,
                       .indexS = f.indexS,
                       .length = size("PANJANG"),
                       .width = size("LEBAR"),
                       .basePrice = f.basePrice,
                       .days = f.days,
                       .reductionPercent = f.reductionPercent});
}

QString rentalAuditText(const QString &what, const QSqlRecord &r)
{
    // The values go in through a single arg call, so a "%" inside one of them is not taken for a
    // placeholder. A null column leaves its place after the label blank.
    return QStringLiteral("%1 Sewa Aset NOPOK %2 THP %3 BLP %4 HRP %5 KE %6")
        .arg(what, r.value(QStringLiteral("NOPOK")).toString(), r.value(QStringLiteral("THP")).toString(),
             r.value(QStringLiteral("BLP")).toString(), r.value(QStringLiteral("HRP")).toString(),
             r.value(QStringLiteral("KE")).toString());
}

RentalWriteResult createRental(const QSqlDatabase &db, qint64 advertisingId, bool withContractValue,
                               const QDate &rentDate, const RentalWrite &write)
{
    // Declared outside the try block because the catch needs the key to look for a competing
    // rental.
    std::optional<QSqlRecord> advertising;
    try {
        Transaction transaction(db);
        QSqlQuery read = runSql(db, QStringLiteral("SELECT * FROM sptre WHERE id = ?"), {advertisingId});
        if (!read.next())
            return RentalWriteResult::Gone;
        advertising = read.record();
        if (findRental(db, *advertising))
            return RentalWriteResult::AlreadyEntered;
        const QString columns = copiedColumns(db, withContractValue).join(QStringLiteral(", "));
        // The same column list serves the INSERT and the SELECT, which keeps each value under its
        // own name.
        runSql(db, QStringLiteral("INSERT INTO sptaset (%1) SELECT %1 FROM sptre WHERE id = ?").arg(columns),
               {advertisingId});
        // Reading the copy back gives both its id and the sizes writeFigures computes the rent
        // from.
        const std::optional<QSqlRecord> rental = findRental(db, *advertising);
        if (!rental)
            return RentalWriteResult::Gone;
        // This has to follow the copy, which may bring the advertising record's own account along.
        // The year is stored with two digits: 2024 % 100 gives 24.
        runSql(db,
               QStringLiteral("UPDATE sptaset SET PJK = 4, AYT = 23, JEN = 0, THASET = ?, BLASET = ?, HRASET = ? "
                              "WHERE id = ?"),
               {rentDate.year() % 100, rentDate.month(), rentDate.day(), rental->value(QStringLiteral("id"))});
        writeFigures(db, *rental, write.figures);
        SimpanHistoriProses(db, write.auditText, write.operatorName, kAuditAction);
        transaction.commit();
        return RentalWriteResult::Saved;
    } catch (const DbError &) {
        // another workstation's rental of the same key, created after our check
        if (advertising && findRental(db, *advertising))
            return RentalWriteResult::AlreadyEntered;
        // Errors with no competing rental behind them, such as a rent that could not be computed,
        // go on to the caller.
        throw;
    }
}

RentalWriteResult changeRental(const QSqlDatabase &db, qint64 rentalId, int rowVersion, const RentalWrite &write)
{
    // The lock comes before the reads, so the slip check and the update see a rental the counter
    // cannot take the money for in between.
    Transaction transaction(db);
    // the counter takes the rent under the same lock
    record_money::lockMoneyOf(db, QStringLiteral("sptaset"), rentalId);
    const std::optional<QSqlRecord> rental = rentalById(db, rentalId);
    if (!rental)
        return RentalWriteResult::Gone;
    // Checked before the version, so a rental that was both changed and paid is reported as paid,
    // not as a conflict.
    if (rentalSlipExists(db, *rental))
        return RentalWriteResult::SlipWritten;
    // If the window loaded version 5 and another save has made it 6, the condition matches no row,
    // the count is 0 and the conflict is thrown before the audit row is written.
    if (writeFigures(db, *rental, write.figures, QStringLiteral(" AND row_version = ?"), {rowVersion}) != 1)
        throw SaveConflict();
    SimpanHistoriProses(db, write.auditText, write.operatorName, kAuditAction);
    transaction.commit();
    return RentalWriteResult::Saved;
}
