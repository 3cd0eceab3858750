#include "app/demo_tax_objects.h"

#include "common/date_triple.h"
#include "db/bound_query.h"
#include "db/db_error.h"
#include "taxrecord/account_list.h"

#include <QSqlQuery>

QDate demoMonthStart(const QDate &today)
{
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}

QDate demoMonthEnd(const QDate &today)
{
    return QDate(today.year(), today.month(), 1).addDays(-1);
}

qlonglong insertDemoRow(const QSqlDatabase &db, const QString &table, const DemoRow &row)
{
    QStringList columns;
    QVariantList values;
    for (const auto &[column, value] : row) {
        columns << column;
        values << value;
    }
    QSqlQuery q = runSql(db,
                         QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                             .arg(table, columns.join(QStringLiteral(", ")), placeholderList(values.size())),
                         values);
    return q.next() ? q.value(0).toLongLong() : 0;
}

void addDemoDate(DemoRow &row, const QString &suffix, const QDate &date)
{
    const std::optional<DateTriple> t = PecahTanggal(date);
    if (!t)
        return;
    row.append({QStringLiteral("TH") + suffix, t->year2});
    row.append({QStringLiteral("BL") + suffix, t->month});
    row.append({QStringLiteral("HR") + suffix, t->day});
}

QString addDemoAccount(const QSqlDatabase &db, DemoRow &row, int ayt, int jen)
{
    const QStringList &parts = accountParts();
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT %1, PCT, NMREK FROM tblrek WHERE PEND = 4 AND PAD = 1 AND PJK = 1 "
                                        "AND AYT = ? AND JEN = ?")
                             .arg(parts.join(QStringLiteral(", "))),
                         {ayt, jen});
    if (!q.next())
        throw DbError(QStringLiteral("Rekening 4.1.1.%1.%2 tidak ada").arg(ayt).arg(jen));
    for (int i = 0; i < parts.size(); ++i)
        row.append({parts[i], q.value(i)});
    row.append({QStringLiteral("TARIFPC"), q.value(parts.size())});
    return q.value(parts.size() + 1).toString();
}

QList<DemoTaxpayer> demoTaxpayersWithout(const QSqlDatabase &db, const QString &table, const QString &condition,
                                         const QVariantList &values, int limit)
{
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT w.NOPOK, w.PR, w.GOL, w.BKEC, w.BKEL FROM wpr w WHERE %1 "
                                        "AND NOT EXISTS (SELECT 1 FROM %2 r WHERE r.NOPOK = w.NOPOK) "
                                        "ORDER BY w.NOPOK LIMIT %3")
                             .arg(condition, table)
                             .arg(limit),
                         values);
    QList<DemoTaxpayer> list;
    while (q.next())
        list.append({q.value(0).toInt(), q.value(1), q.value(2), q.value(3), q.value(4)});
    return list;
}
