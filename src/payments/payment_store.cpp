/*
 * Writes payments to the database: new slips, ledger rows and bank deposits, the teller's
 * validation mark, the payment group of a tax record, and the move of replaced rows into history.
 * Appends share one routine that checks column names and text widths before building the insert,
 * and both moves share one that copies and then deletes. Updates that two workstations might
 * attempt carry their condition in the WHERE clause, and the number of rows changed tells the
 * caller who succeeded. The free functions at the end format stamps and edit a row before it is
 * appended.
 */
#include "payments/payment_store.h"

#include "common/date_triple.h"
#include "db/bound_query.h"
#include "db/column_widths.h"
#include "db/db_error.h"
#include "db/kept_statements.h"
#include "db/transaction.h"
#include "payments/payment_columns.h"
#include "taxrecord/record_money.h"
#include "taxrecord/tax_table_check.h"
#include "ui/office_texts.h"

#include <QDateTime>
#include <QSqlQuery>

namespace {

// A Decimal inside a QVariant is a custom type, so it is converted to its own variant form before
// binding; other values, nulls included, pass unchanged.
QVariant bindable(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toVariant();
    return value;
}

// Turns a date that cannot be split into an error, so no part of an invalid date reaches an
// update.
DateTriple tripleOf(const QDate &date)
{
    const auto triple = PecahTanggal(date);
    if (!triple)
        throw DbError(office_texts::dateCannotBeStored().arg(date.toString(QStringLiteral("dd/MM/yyyy"))));
    return *triple;
}

} // namespace

PaymentStore::PaymentStore(const QSqlDatabase &db)
    : db_(db)
{
}

qint64 PaymentStore::appendSlip(const RowValues &slip)
{
    return append(QStringLiteral("setbpd"), slipColumns(), slip);
}

qint64 PaymentStore::appendLedgerRow(const RowValues &row)
{
    return append(QStringLiteral("seto"), ledgerColumns(), row);
}

qint64 PaymentStore::appendBankDeposit(const RowValues &row)
{
    return append(QStringLiteral("bankbkp"), bankDepositColumns(), row);
}

// Every column is checked before any SQL runs, so one bad name or overlong text refuses the whole
// row. Names are accepted in any case and written in upper case. Only QString values are measured
// against the column width; numbers, Decimals and typeless nulls skip that test.
qint64 PaymentStore::append(const QString &table, const QStringList &allowed, const RowValues &row)
{
    QStringList columns;
    QVariantList values;
    for (const auto &[column, value] : row) {
        const QString name = column.toUpper();
        if (!allowed.contains(name))
            throw DbError(QStringLiteral("Kolom %1 tidak ada pada %2.").arg(column, table));
        // the slip windows name their boxes; this stops what slipped past them
        if (value.typeId() == QMetaType::QString)
            requireFitsColumn(table, name, value.toString(), name);
        columns << name;
        values << bindable(value);
    }
    // An insert without columns would not be valid SQL here, so an empty row is refused with a
    // message of its own.
    if (columns.isEmpty())
        throw DbError(QStringLiteral("Baris %1 tanpa isi.").arg(table));
    QSqlQuery own;
    QSqlQuery &q = runKept(own, db_,
                           QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                               .arg(table, columns.join(QLatin1String(", ")), placeholderList(values.size())),
                           values);
    return q.next() ? q.value(0).toLongLong() : 0;
}

int PaymentStore::moveLedgerRowsToHistory(const QList<qint64> &ledgerIds)
{
    return moveToHistory(QStringLiteral("seto"), QStringLiteral("historypenghapusansetoran"), QStringLiteral("SETO_ID"),
                         ledgerColumns(), ledgerIds);
}

int PaymentStore::moveBankDepositsToHistory(const QList<qint64> &depositIds)
{
    return moveToHistory(QStringLiteral("bankbkp"), QStringLiteral("historypenghapusanbankbkp"),
                         QStringLiteral("BANKBKP_ID"), bankDepositColumns(), depositIds);
}

int PaymentStore::moveToHistory(const QString &table, const QString &history, const QString &idColumn,
                                const QStringList &columnList, const QList<qint64> &rowIds)
{
    // An empty id list would produce "IN ()", so nothing is run and 0 is returned.
    if (rowIds.isEmpty())
        return 0;
    QVariantList ids;
    for (qint64 id : rowIds)
        ids << id;
    const QString marks = placeholderList(ids.size());
    const QString columns = columnList.join(QLatin1String(", "));
    // Copy and delete belong to one transaction, and the commit comes after both, so a failing
    // delete never leaves a committed copy beside its original.
    Transaction tx(db_);
    // The same column list stands in the insert and in the select, which keeps the values aligned.
    // For two seto rows it reads INSERT INTO historypenghapusansetoran (SETO_ID, NOPOK, ...)
    // SELECT id, NOPOK, ... FROM seto WHERE id IN (?, ?).
    runSql(db_,
           QStringLiteral("INSERT INTO %1 (%2, %3) SELECT id, %3 FROM %4 WHERE id IN (%5)")
               .arg(history, idColumn, columns, table, marks),
           ids);
    QSqlQuery removed = runSql(db_, QStringLiteral("DELETE FROM %1 WHERE id IN (%2)").arg(table, marks), ids);
    // The count comes from the delete, so ids that no longer exist are not counted, and a repeated
    // id counts once.
    const int moved = removed.numRowsAffected();
    tx.commit();
    return moved;
}

bool PaymentStore::stampValidation(qint64 slipId, const QString &tellerStamp, const QDate &day)
{
    // one statement: it re-checks the state and writes at once
    QSqlQuery own;
    // COALESCE lets a slip whose BPD is NULL count as not validated; a plain comparison with NULL
    // would never match. When two stations stamp the same slip, the second changes 0 rows and gets
    // false.
    return runKept(
               own, db_,
               QStringLiteral("UPDATE setbpd SET BPD = ?, KETBPD = ?, TGBPD = ?, row_version = row_version + 1 "
                              "WHERE id = ? AND COALESCE(BPD, '') <> ?"),
               {QStringLiteral("Y"), tellerStamp, day.toString(QStringLiteral("yyMMdd")), slipId, QStringLiteral("Y")})
               .numRowsAffected()
           == 1;
}

bool PaymentStore::writePaymentGroup(const QString &table, qint64 recordId, const PaymentGroup &group, UnpaidTest test)
{
    // The table name becomes part of the SQL text, so it is checked before any statement is built.
    requireTaxTable(table);
    // Both dates are split for every kind of payment, so an invalid one also refuses an
    // underpayment, although that update does not store them.
    const DateTriple paid = tripleOf(group.paidOn);
    const DateTriple entered = tripleOf(group.enteredOn);
    // The placeholders are positional: these eight columns and the eight values below must keep
    // the same order.
    const QString ownPayment = QStringLiteral("NOSSP = ?, THSSP = ?, BLSSP = ?, HRSSP = ?, "
                                              "THESSP = ?, BLESSP = ?, HRESSP = ?, RPSSP = ?");
    const QVariantList ownValues{group.nossp,   paid.year2,    paid.month,  paid.day,
                                 entered.year2, entered.month, entered.day, group.principal.toVariant()};
    const QString marks = QStringLiteral("TPSET = ?, NOSSTP = ?, NOSKB = ?, row_version = row_version + 1");
    // The record id comes last because its placeholder, in WHERE id = ?, follows all those of the
    // SET part.
    const QVariantList markValues{group.tpset, group.nosstp, group.noskb, recordId};
    // Returns true only when exactly one row changed. A record already paid and an id that does
    // not exist both give false, and the caller cannot tell them apart.
    const auto update = [&](const QString &sets, const QVariantList &values, const QString &condition) {
        QSqlQuery own;
        return runKept(own, db_, QStringLiteral("UPDATE %1 SET %2 WHERE id = ? AND %3").arg(table, sets, condition),
                       values)
                   .numRowsAffected()
               == 1;
    };
    // the record's money owner decides "unpaid", on the row being updated
    if (test == UnpaidTest::PrincipalEmpty)
        return update(ownPayment + QStringLiteral(", ") + marks, ownValues + markValues,
                      record_money::ownTaxUnpaid(table));
    // an SKPDKB writes its own number only, never the record's own payment
    return update(QStringLiteral("NOSKB = ?, row_version = row_version + 1"), {group.noskb, recordId},
                  QStringLiteral("NOT ") + record_money::underpaymentPaid(table, table));
}

QString counterStamp(const QString &operatorName, const QDateTime &serverTime)
{
    // No separator stands between year and hour: 5 March 2025 at 14:07:09 ends the stamp with
    // "05:03:2514:07:09".
    return QStringLiteral("BKP     ") + operatorName + QStringLiteral("  ")
           + serverTime.toString(QStringLiteral("dd:MM:yyhh:mm:ss"));
}

QString bankStamp(const QString &operatorName, const QDateTime &serverTime)
{
    // For an operator OP1 at 14:05 the stamp is "BPDB  OP1  14:05    "; it holds no date.
    return QStringLiteral("BPDB  ") + operatorName + QStringLiteral("  ") + serverTime.toString(QStringLiteral("hh:mm"))
           + QStringLiteral("    ");
}

// Names are compared case-sensitively, so use the spelling the row already has. A column already
// present keeps its position, and a new one goes to the end.
void setRowValue(RowValues &row, const QString &column, const QVariant &value)
{
    for (auto &[name, held] : row) {
        if (name == column) {
            held = value;
            return;
        }
    }
    row.append({column, value});
}
