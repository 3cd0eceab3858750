/*
 * Turns a letter kind and scope into a table, a column and the conditions that bound one
 * numbering, then proposes and claims numbers there. placeOf does the mapping and the other
 * functions work from its result, so the queries share one definition of which rows count.
 * Proposing takes no lock, so its number is only a suggestion; the take functions first go through
 * lockedPlace, which demands an open transaction, and then look for another holder or read the
 * largest number. Nothing here stores the number: the caller must write it before that same
 * transaction ends.
 */
#include "letters/letter_numbers.h"

#include "common/number_list.h"
#include "common/tax_kind.h"
#include "db/bound_query.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/transaction.h"
#include "taxrecord/tax_table_check.h"
#include "ui/office_texts.h"

#include <QSqlQuery>
#include <QVariantList>

#include <optional>
#include <stdexcept>

namespace {

// Where a kind's numbers live: table and column names come only from here.
struct NumberPlace {
    // These names are pasted into the SQL text, while scopeValues are bound as parameters and must
    // stay in the order of scopeColumns.
    QString table;
    QString column;
    bool storedAsText = false;
    QStringList scopeColumns;
    QVariantList scopeValues;
    // holderText reads these by position, so their order is part of the contract between placeOf
    // and that function.
    QStringList holderColumns; // what names the record holding a number
    // Another table whose numbers of the same column and scope belong to this
    // numbering, and the numbering's name (its lock); the table's own when empty.
    QString sharedTable = {};
    QString numbering = {};

    QStringList tables() const { return sharedTable.isEmpty() ? QStringList{table} : QStringList{table, sharedTable}; }
};

const QStringList kRecordHolder = {QStringLiteral("NOPOK"), QStringLiteral("THP"), QStringLiteral("BLP"),
                                   QStringLiteral("HRP"), QStringLiteral("KE")};

NumberPlace taxRecordPlace(const LetterNumberScope &scope, const char *column, bool storedAsText = false)
{
    // The table name comes from the caller and goes into SQL text, so it is checked before a place
    // is built from it.
    requireTaxTable(scope.table);
    return {scope.table,  QString::fromLatin1(column), storedAsText, {QStringLiteral("THP")}, {scope.year2},
            kRecordHolder};
}

NumberPlace placeOf(const LetterNumberScope &scope)
{
    switch (scope.kind) {
    case LetterNumberKind::Underpayment: return taxRecordPlace(scope, "NOKB");
    case LetterNumberKind::Nil: return taxRecordPlace(scope, "NONI");
    case LetterNumberKind::Collection: return taxRecordPlace(scope, "NOSTP", true);
    case LetterNumberKind::InstalmentDecision: {
        // advertising decisions take their numbers in the hotel numbering:
        // both tables' numbers of a year are one sequence
        NumberPlace place = taxRecordPlace(scope, "NOANG");
        const QString hotel = QStringLiteral("sptht"), advertising = QStringLiteral("sptre");
        if (scope.table == hotel || scope.table == advertising) {
            // Whichever of the two tables is asked for, the other becomes the shared one, while
            // the lock name stays the hotel table's. Saves on either side therefore wait for each
            // other.
            place.sharedTable = scope.table == hotel ? advertising : hotel;
            place.numbering = hotel;
        }
        return place;
    }
    // Only two tax tables are accepted for this kind, so the narrower check runs before the
    // general one in taxRecordPlace.
    case LetterNumberKind::Guarantee:
        if (scope.table != QLatin1String("sptre") && scope.table != QLatin1String("sptaset"))
            throw DbError(QStringLiteral("Tabel jaminan bongkar %1 tidak dikenal.").arg(scope.table));
        return taxRecordPlace(scope, "NOJABONG");
    case LetterNumberKind::Overpayment:
        return {QStringLiteral("reflebihbayar"),
                QStringLiteral("REFLEBIHBAYAR_NOLB"),
                false,
                {QStringLiteral("REFLEBIHBAYAR_AYT"), QStringLiteral("REFLEBIHBAYAR_THP")},
                {scope.taxKind, scope.year2},
                {QStringLiteral("REFLEBIHBAYAR_NOPOK"), QStringLiteral("REFLEBIHBAYAR_THP"),
                 QStringLiteral("REFLEBIHBAYAR_BLP"), QStringLiteral("REFLEBIHBAYAR_HRP"),
                 QStringLiteral("REFLEBIHBAYAR_KE")}};
    // With no scope columns the whole table is one numbering; scopeCondition still yields a
    // condition on the number column, so the WHERE clause is never empty.
    case LetterNumberKind::PbbOverpayment:
        return {QStringLiteral("tblskpdlb"),
                QStringLiteral("TBLSKPDLB_NOMORLB"),
                false,
                {},
                {},
                {QStringLiteral("TBLSKPDLB_NAMAWP"), QStringLiteral("TBLSKPDLB_NOPPBB")}};
    }
    throw std::logic_error("unknown letter number kind");
}

QString scopeCondition(const NumberPlace &place)
{
    // For a NOKB place this gives "THP = ? AND NOKB > 0": rows without a number yet do not take
    // part in the numbering.
    QStringList parts;
    for (const QString &column : place.scopeColumns)
        parts << column + QStringLiteral(" = ?");
    if (place.storedAsText)
        parts << QStringLiteral("%1 IS NOT NULL AND %1 <> ''").arg(place.column);
    else
        parts << QStringLiteral("%1 > 0").arg(place.column);
    return parts.join(QStringLiteral(" AND "));
}

// A number typed as text counts when it is all digits ("007" is 7).
qint64 numberOf(const QVariant &value, bool storedAsText)
{
    if (!storedAsText)
        return value.toLongLong();
    // Text that does not parse counts as 0 and so never matches a wanted number, which is above 0.
    // The limit of half the qint64 range leaves room for the + 1 in proposeLetterNumber.
    return parseWholeNumber(value.toString(), std::numeric_limits<qint64>::max() / 2).value_or(0);
}

QString holderText(const NumberPlace &place, const QSqlQuery &row)
{
    // Columns 0 and 1 are the id and the number, so the holder columns start at 2. A tax record
    // with THP 24 and BLP 3 reads "masa 3/24".
    if (place.table == QLatin1String("tblskpdlb"))
        return QStringLiteral("SKPDLB PBB %1 (NOP %2)").arg(row.value(2).toString(), row.value(3).toString());
    // NOPOK, THP, BLP, HRP, KE after the id and the number
    QString text = QStringLiteral("NOPOK %1 masa %2/%3")
                       .arg(row.value(2).toString(), row.value(4).toString(), row.value(3).toString());
    if (row.value(5).toInt() > 0)
        text += QStringLiteral(" tanggal %1").arg(row.value(5).toInt());
    return text + QStringLiteral(" lokasi %1").arg(row.value(6).toInt());
}

// The record other than `rowIds` (rows of the place's own table) that holds
// the number in its numbering.
std::optional<QString> holderOf(const QSqlDatabase &db, const NumberPlace &place, qint64 number,
                                const QList<qint64> &rowIds)
{
    for (const QString &table : place.tables()) {
        // a number kept as text is compared as a number, so "007" holds 7
        QString condition = scopeCondition(place);
        QVariantList values = place.scopeValues;
        // Row ids are unique only within their own table: row 5 of the shared table is a different
        // record and must still count as a holder.
        if (!rowIds.isEmpty() && table == place.table) {
            condition += QStringLiteral(" AND id NOT IN (%1)").arg(placeholderList(rowIds.size()));
            for (qint64 id : rowIds)
                values << id;
        }
        // Numbers kept as text get no SQL comparison, because "007" = 7 would depend on how the
        // database converts text; the loop below compares them after parsing.
        if (!place.storedAsText) {
            condition += QStringLiteral(" AND %1 = ?").arg(place.column);
            values << number;
        }
        QSqlQuery q = runSql(db,
                             QStringLiteral("SELECT id, %1, %2 FROM %3 WHERE %4 ORDER BY id")
                                 .arg(place.column, place.holderColumns.join(QStringLiteral(", ")), table, condition),
                             values);
        while (q.next()) {
            if (numberOf(q.value(1), place.storedAsText) == number)
                return holderText(place, q);
        }
    }
    return std::nullopt;
}

// The place of the scope's numbers, locked until the caller's transaction ends.
NumberPlace lockedPlace(const QSqlDatabase &db, const LetterNumberScope &scope)
{
    NumberPlace place = placeOf(scope);
    // The lock lasts only as long as the transaction, so without one the number could be taken by
    // someone else between the check and the write.
    if (!Transaction::isActive(db))
        throw std::logic_error("a letter number is taken inside the transaction that writes it");
    // The lock name joins numbering, column and scope values: an advertising decision of year 24
    // locks "sptht/NOANG/24", the same name a hotel decision uses.
    QStringList lockParts{place.numbering.isEmpty() ? place.table : place.numbering, place.column};
    for (const QVariant &value : place.scopeValues)
        lockParts << value.toString();
    dialect::lockScope(db, lockParts.join(QLatin1Char('/')));
    return place;
}

} // namespace

qint64 proposeLetterNumber(const QSqlDatabase &db, const LetterNumberScope &scope)
{
    const NumberPlace place = placeOf(scope);
    qint64 largest = 0;
    for (const QString &table : place.tables()) {
        // MAX on a text column would compare as text and put "9" above "10", so these numbers are
        // read row by row and compared as integers.
        if (place.storedAsText) {
            QSqlQuery q = runSql(
                db, QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(place.column, table, scopeCondition(place)),
                place.scopeValues);
            while (q.next())
                largest = std::max(largest, numberOf(q.value(0), true));
        } else {
            QSqlQuery q = runSql(
                db, QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3").arg(place.column, table, scopeCondition(place)),
                place.scopeValues);
            // MAX over no rows returns one row holding NULL, which converts to 0, so an empty
            // scope proposes 1.
            if (q.next())
                largest = std::max(largest, q.value(0).toLongLong());
        }
    }
    return largest + 1;
}

void takeLetterNumber(const QSqlDatabase &db, const LetterNumberScope &scope, qint64 number, qint64 rowId)
{
    takeLetterNumber(db, scope, number, QList<qint64>{rowId});
}

void takeLetterNumber(const QSqlDatabase &db, const LetterNumberScope &scope, qint64 number,
                      const QList<qint64> &rowIds)
{
    // The lock comes before the search for a holder; the other way round, two saves could both
    // find the number free.
    const NumberPlace place = lockedPlace(db, scope);
    if (number <= 0)
        throw DbError(QStringLiteral("Nomor surat harus diisi dengan angka lebih dari 0."));
    if (const std::optional<QString> holder = holderOf(db, place, number, rowIds))
        throw DbError(QStringLiteral("Nomor %1 sudah dipakai oleh %2.").arg(number).arg(*holder));
}

qint64 takeShownLetterNumber(const QSqlDatabase &db, const LetterNumberScope &scope, qint64 shown, bool typed,
                             qint64 rowId)
{
    // A shown number of 0 or less also takes this path, where takeLetterNumber refuses it with an
    // error instead of quietly replacing it.
    if (typed || shown <= 0) {
        takeLetterNumber(db, scope, shown, rowId);
        return shown;
    }
    const NumberPlace place = lockedPlace(db, scope);
    // The new proposal is read under the lock already held, so it stays free until the commit. If
    // 12 was shown, another row now holds it and the largest is 14, the letter gets 15.
    return holderOf(db, place, shown, {rowId}) ? proposeLetterNumber(db, scope) : shown;
}

void lockLetterNumbers(const QSqlDatabase &db, const LetterNumberScope &scope)
{
    lockedPlace(db, scope);
}

qint64 takeNextLetterNumber(const QSqlDatabase &db, const LetterNumberScope &scope)
{
    // Unlike a bare proposeLetterNumber, the maximum is read only once the lock is held, so two
    // saves cannot receive the same number.
    lockedPlace(db, scope);
    return proposeLetterNumber(db, scope);
}
