/*
 * Turns chosen records of one tax table into placeholder rows for a target month. The values that
 * depend only on table and month are worked out once, before the transaction opens. The loop then
 * reads each source row, passes over repeats of the same taxpayer and location, asks the table
 * whether the target month is occupied, and inserts the carried and fixed columns together.
 * Taxpayers passed over because of an occupied month come back in the result, from which the
 * message for the user is built.
 */
#include "returns/salinspt_copy.h"

#include "common/date_triple.h"
#include "common/tax_kind.h"
#include "db/audit.h"
#include "db/bound_query.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "returns/teguran_rules.h"
#include "taxrecord/account_list.h"
#include "taxrecord/tax_table_check.h"
#include "ui/office_texts.h"

#include <QPair>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

// The source columns a placeholder carries over.
QStringList carriedColumns()
{
    QStringList columns{QStringLiteral("KE"),    QStringLiteral("PR"),  QStringLiteral("GOL"),
                        QStringLiteral("NOPOK"), QStringLiteral("KEC"), QStringLiteral("KEL")};
    columns += accountParts();
    columns += {QStringLiteral("CARA"), QStringLiteral("TARIFPC"), QStringLiteral("AYSPT"), QStringLiteral("AYSKP")};
    return columns;
}

// The columns every placeholder of the target month gets.
QList<QPair<QString, QVariant>> placeholderColumns(const QString &table, const QDate &target)
{
    // Years are kept as an offset from 2000, so 2014 is stored as 14; targetTaken() and the audit
    // text use the same offset.
    const int y = target.year() - 2000;
    const int m = target.month();
    const std::optional<DateTriple> due = PecahTanggal(placeholderDueDate(table, target.year(), m));
    // The due date lies in the month after the target, so a December target is due in January of
    // the next year; hence the year + 1 in the message.
    if (!due)
        throw DbError(QStringLiteral("Tahun %1 tidak dapat disimpan").arg(target.year() + 1));
    QList<QPair<QString, QVariant>> columns{
        {QStringLiteral("THP"), y},
        {QStringLiteral("BLP"), m},
        {QStringLiteral("HRP"), 0},
        {QStringLiteral("THMUJ"), y},
        {QStringLiteral("BLMUJ"), m},
        {QStringLiteral("HRMUJ"), 1},
        {QStringLiteral("THAKJ"), y},
        {QStringLiteral("BLAKJ"), m},
        {QStringLiteral("HRAKJ"), target.daysInMonth()},
        {QStringLiteral("THSPT"), y},
        {QStringLiteral("BLSPT"), m},
        {QStringLiteral("HRSPT"), 1},
        {QStringLiteral("THBSPT"), due->year2},
        {QStringLiteral("BLBSPT"), due->month},
        {QStringLiteral("HRBSPT"), due->day},
        {QStringLiteral("THTSPT"), y},
        {QStringLiteral("BLTSPT"), m},
        {QStringLiteral("HRTSPT"), 1},
        {QStringLiteral("THESPT"), y},
        {QStringLiteral("BLESPT"), m},
        {QStringLiteral("HRESPT"), 0},
        {QStringLiteral("RPOMZ"), 0},
        {QStringLiteral("BUSPT"), 0},
    };
    // VOL is added for sptibt alone, so the INSERT for another table does not name it.
    if (table == QLatin1String("sptibt"))
        columns.append({QStringLiteral("VOL"), 0});
    return columns;
}

// A null KE counts as location 0, which matches the number the caller gets from toInt(). HRP is
// not compared, so a record for any day of the target month occupies it.
bool targetTaken(const QSqlDatabase &db, const QString &table, const QVariant &nopok, int ke, const QDate &target)
{
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT id FROM %1 WHERE NOPOK = ? AND THP = ? AND BLP = ? "
                                        "AND COALESCE(KE, 0) = ?")
                             .arg(table),
                         {nopok, target.year() - 2000, target.month(), ke});
    return q.next();
}

// Each step appends to both lists, so the nth marker of the INSERT gets the value of the nth
// column. A column present in both the carried and the fixed list would be named twice in the
// statement.
void insertPlaceholder(const QSqlDatabase &db, const QString &table, const QSqlRecord &source,
                       const QList<QPair<QString, QVariant>> &fixed)
{
    QStringList columns;
    QVariantList values;
    for (const QString &column : carriedColumns()) {
        columns << column;
        values << source.value(column);
    }
    for (const auto &[column, value] : fixed) {
        columns << column;
        values << value;
    }
    runSql(db,
           QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(table, columns.join(QStringLiteral(", ")), placeholderList(values.size())),
           values);
}

} // namespace

SalinResult salinKePeriode(const QSqlDatabase &db, const QString &table, const QList<QVariant> &sourceIds,
                           const QDate &target, const QString &operatorName)
{
    // The table name is pasted into the SQL text, as an identifier cannot be bound, so this check
    // has to come before the first statement.
    requireTaxTable(table);
    const QList<QPair<QString, QVariant>> fixed = placeholderColumns(table, target);
    SalinResult result;
    QSet<QPair<qint64, int>> copied;
    Transaction tx(db);
    for (const QVariant &id : sourceIds) {
        QSqlQuery source = runSql(db, QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table), {id});
        if (!source.next())
            continue; // removed meanwhile
        const QSqlRecord row = source.record();
        const qint64 nopok = row.value(QStringLiteral("NOPOK")).toLongLong();
        const int ke = row.value(QStringLiteral("KE")).toInt(); // an empty location is 0
        // Without this set, a second source row of the same taxpayer and location would find the
        // placeholder just inserted and report the taxpayer as skipped. Rows (1201, 1), (1201, 2),
        // (1201, 1) give two placeholders.
        if (copied.contains({nopok, ke}))
            continue;
        copied.insert({nopok, ke});
        if (targetTaken(db, table, nopok, ke, target)) {
            // A taxpayer with several occupied locations is listed once, and may still get a
            // placeholder for another location.
            if (!result.skipped.contains(nopok))
                result.skipped << nopok;
            continue;
        }
        // The source row's own KE is carried, so a null location stays null although it was
        // compared as 0.
        insertPlaceholder(db, table, row, fixed);
        ++result.created;
    }
    // Written before the commit, and also when the count is 0.
    SimpanHistoriProses(QStringLiteral("Salin Data Teguran %1 TH:%2 BL:%3 Berhasil, Jumlah :%4")
                            .arg(table)
                            .arg(target.year() - 2000)
                            .arg(target.month())
                            .arg(result.created),
                        operatorName, office_texts::auditInput());
    tx.commit();
    return result;
}

QString salinSkippedMessage(const QList<qint64> &skipped)
{
    QStringList lines;
    for (qint64 nopok : skipped)
        lines << QStringLiteral(" data dengan nopok %1 sudah ada, tidak bs diproses lagi...???").arg(nopok);
    return lines.join(QLatin1Char('\n'));
}
