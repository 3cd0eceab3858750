/*
 * Copies groundwater records into another month. The column list and the fresh values are worked
 * out once; then each source row is read, checked against the target month, overlaid with the
 * fresh values and inserted. The overlay finds its places by column name, so the two lists have to
 * agree. One transaction spans the loop, and the commit comes after the last row.
 */
#include "groundwater/salinabt_copy.h"

#include "common/date_triple.h"
#include "db/bulk_insert.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "groundwater/groundwater_dates.h"
#include "taxrecord/account_list.h"

#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

// Only the insert uses this constant; the two SELECT statements spell the table name out
// themselves.
const QString kTable = QStringLiteral("sptibt");

// Gives year, month and day names in that order, so "MUJ" becomes THMUJ, BLMUJ, HRMUJ. setTriple()
// relies on this order when it pairs names with values.
QStringList triple(const char *suffix)
{
    const QString s = QString::fromLatin1(suffix);
    return {QStringLiteral("TH") + s, QStringLiteral("BL") + s, QStringLiteral("HR") + s};
}

// The columns a copy takes from its source record.
QStringList copiedColumns()
{
    QStringList columns{"THP", "BLP", "HRP", "KE", "PR", "GOL", "NOPOK", "KEC", "KEL"};
    columns += accountParts();
    columns += {"BU",  "JENHR", "NMHR", "PERKB", "PERNI", "PERTA", "KDSET", "KDTEG", "KDTAG", "KDKB",
                "KAS", "BUKU",  "LHP",  "NOTA",  "TIHU",  "CARA",  "MASAM", "MASAA", "THJU"};
    columns += triple("MUJ") + triple("AKJ");
    columns += {"JUMHR", "RPJUHR", "RPOMZ", "RPOMT"};
    columns += triple("OMT");
    columns += {"KWH",     "JAM",     "JUAL",    "IND",     "PLN",    "VOLUM",  "IDXGANG", "IDXLOK",
                "TARIFPC", "TARIFRP", "BUNGAPC", "BUNGARP", "NAIK",   "PCRING", "RPRING",  "PAJAK",
                "PAJAKT",  "TGMUJS",  "TGAKJS",  "RPOMZS",  "PAJAKS", "JUME",   "JUKU",    "JUPE"};
    columns += triple("SPT");
    columns += {"AYSPT", "NOSPT", "KESPT", "BUSPT"};
    // Of these four dates, BSPT and TSPT are replaced by fresh values later, while ASPT and GSPT
    // are carried over from the source.
    columns += triple("ASPT") + triple("BSPT") + triple("TSPT") + triple("GSPT");
    columns += "NOGSPT";
    columns += triple("ESPT");
    // Adds 36 names, from NBER1 to NBER6 through to NPNA1 to NPNA6.
    for (const char *band : {"NBER", "NTUK", "NLIH", "NVOL", "NFAK", "NPNA"})
        for (int i = 1; i <= 6; ++i)
            columns += QString::fromLatin1(band) + QString::number(i);
    columns += {"VOL", "HRGA"};
    return columns;
}

// Appends one date as its three columns, the year in its short form. A date that cannot be split
// throws DbError; this happens while the fresh values are built, before the transaction opens.
void setTriple(QList<QPair<QString, QVariant>> &values, const char *suffix, const QDate &date)
{
    const std::optional<DateTriple> t = PecahTanggal(date);
    if (!t)
        throw DbError(
            QStringLiteral("Tanggal %1 tidak dapat disimpan").arg(date.toString(QStringLiteral("dd/MM/yyyy"))));
    const QStringList names = triple(suffix);
    values += {{names[0], t->year2}, {names[1], t->month}, {names[2], t->day}};
}

// The columns every copy into the target month gets.
QList<QPair<QString, QVariant>> freshColumns(const QDate &targetMonth, const QDate &assessed)
{
    const NewGroundwaterDates dates = newGroundwaterDates(targetMonth.year(), targetMonth.month(), assessed);
    // The year is stored as an offset from 2000: a target in March 2024 gives THP 24, BLP 3 and
    // HRP 0.
    QList<QPair<QString, QVariant>> values{
        {QStringLiteral("THP"), targetMonth.year() - 2000},
        {QStringLiteral("BLP"), targetMonth.month()},
        {QStringLiteral("HRP"), 0},
    };
    setTriple(values, "MUJ", dates.turnoverStart);
    setTriple(values, "AKJ", dates.turnoverEnd);
    setTriple(values, "SPT", assessed);
    setTriple(values, "TSPT", dates.received);
    setTriple(values, "ESPT", dates.entered);
    setTriple(values, "BSPT", dates.due);
    return values;
}

// A null KE counts as 0 on both sides, in SQL through COALESCE and here through toInt(). The check
// runs inside the copy's transaction, so it also sees rows inserted earlier in the same run: a
// second source of the same taxpayer and location is skipped.
bool targetTaken(const QSqlDatabase &db, const QVariant &nopok, const QVariant &ke, const QDate &targetMonth)
{
    return runSql(db,
                  QStringLiteral("SELECT id FROM sptibt WHERE NOPOK = ? AND THP = ? AND BLP = ? "
                                 "AND COALESCE(KE, 0) = ?"),
                  {nopok, targetMonth.year() - 2000, targetMonth.month(), ke.toInt()})
        .next();
}

} // namespace

AirTanahCopyResult salinAirTanah(const QSqlDatabase &db, const QList<QVariant> &sourceIds, const QDate &targetMonth,
                                 const QDate &assessed)
{
    const QStringList columns = copiedColumns();
    const QList<QPair<QString, QVariant>> fresh = freshColumns(targetMonth, assessed);
    AirTanahCopyResult result;
    Transaction tx(db);
    for (const QVariant &id : sourceIds) {
        QSqlQuery source = runSql(
            db, QStringLiteral("SELECT %1 FROM sptibt WHERE id = ?").arg(columns.join(QStringLiteral(", "))), {id});
        if (!source.next())
            continue; // removed meanwhile
        const QSqlRecord row = source.record();
        const QVariant nopok = row.value(QStringLiteral("NOPOK"));
        if (targetTaken(db, nopok, row.value(QStringLiteral("KE")), targetMonth)) {
            // A taxpayer is listed once even when several of its locations are taken, so the list
            // can be shorter than the number of records passed over.
            if (!result.skipped.contains(nopok.toLongLong()))
                result.skipped << nopok.toLongLong();
            continue;
        }
        // The values must stand in the order of columns, because the insert pairs the two by
        // position.
        QVariantList values;
        for (const QString &column : columns)
            values << row.value(column);
        // Each fresh column must also appear in copiedColumns(); for a missing name indexOf()
        // gives -1, which is no valid position.
        for (const auto &[column, value] : fresh)
            values[columns.indexOf(column)] = value;
        insertRows(db, kTable, columns, {values});
        ++result.created;
    }
    // An exception in the loop leaves before this line, so the copies already inserted are not
    // kept.
    tx.commit();
    return result;
}
