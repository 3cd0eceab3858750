/*
 * Builds the query that gathers what a printed letter needs from one tax record and its taxpayer,
 * and opens the shared report row set on it. Opening a letter replaces whatever rows ZQreport held
 * before.
 */
#include "letters/letter_print.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/district_text.h"
#include "db/npwpd_text.h"
#include "db/triple_date_sql.h"
#include "shell/main_reports.h"
#include "taxrecord/tax_table_check.h"

namespace {

// A letter's date kept as three columns TH<x>, BL<x>, HR<x> of the record,
// as a date the letter prints as a date.
QString letterDate(const QString &suffix)
{
    // The prefix "t." ties the column to the tax record's alias in letterRowSql; suffix KB gives
    // t.THKB, t.BLKB and t.HRKB.
    const auto column = [&suffix](const char *part) { return QStringLiteral("t.") + QLatin1String(part) + suffix; };
    return triple_date_sql::value(engineOf(recordDb()), column("TH"), column("BL"), column("HR"));
}

// The names of the business's district and sub-district.
const QString kDistrictName = QStringLiteral("(SELECT MIN(k.NMKEC) FROM tabkec k WHERE k.KEC = w.BKEC)");
// MIN keeps the subquery to a single value when a code has several rows, and gives NULL when it
// has none.
const QString kSubDistrictName = QStringLiteral(
    "(SELECT MIN(l.NMKEL) FROM tabkel l WHERE l.KEC = w.BKEC AND l.KEL = w.BKEL)");

} // namespace

QString letterRowSql(const QString &table, const QString &condition)
{
    requireTaxTable(table);
    // The inner join means a record whose NOPOK is not in wpr yields no row at all. Placeholders
    // are filled by position, so a new one must keep the argument order.
    QString sql = QStringLiteral(
                      "SELECT t.*, w.*, "
                      "(SELECT MIN(r.NMREK) FROM tblrek r WHERE r.PEND = t.PEND AND r.PAD = t.PAD AND r.PJK = t.PJK "
                      "AND r.AYT = t.AYT AND r.JEN = t.JEN) AS NMREK, "
                      "%6 AS bnmkec, %7 AS bnmkel, %8 AS bnmkeckel, "
                      "(SELECT MIN(k.NMKEC) FROM tabkec k WHERE k.KEC = w.PKEC) AS pnmkec, "
                      "(SELECT MIN(l.NMKEL) FROM tabkel l WHERE l.KEC = w.PKEC AND l.KEL = w.PKEL) AS pnmkel, "
                      "%2 AS TGLKB, %3 AS TGLBKB, %4 AS TGLNI, %5 AS NPWPD "
                      "FROM %1 t INNER JOIN wpr w ON w.NOPOK = t.NOPOK WHERE t.id = :id")
                      .arg(table, letterDate(QStringLiteral("KB")), letterDate(QStringLiteral("BKB")),
                           letterDate(QStringLiteral("NI")), npwpd_text::sql(QStringLiteral("w")), kDistrictName,
                           kSubDistrictName,
                           district_text::sql(kDistrictName, kSubDistrictName, QStringLiteral(" / ")));
    // AND binds tighter than OR, so a condition containing OR must bring its own parentheses or it
    // would escape the id filter.
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    return sql;
}

void openLetterRow(const QString &table, qint64 id, const QString &condition)
{
    Dataset &rows = *mainReports().ZQreport;
    rows.close();
    rows.setSql(letterRowSql(table, condition));
    rows.setParam(QStringLiteral("id"), id);
    rows.open();
}
