/*
 * Shared steps for building, saving and assessing demo tax records. A caller finds taxpayers
 * without a record, fills a DemoRow with the account and date helpers, saves it, and can pass the
 * returned row id on for assessment. The month helpers fix which calendar month the demo covers.
 */
#include "app/demo_tax_objects.h"

#include "app/demo_staff.h"
#include "assessment/assessment_store.h"
#include "assessment/issuing_run.h"
#include "common/date_triple.h"
#include "db/bound_query.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/kept_statements.h"
#include "taxrecord/account_list.h"
#include "taxrecord/tax_record.h"

#include <QMap>
#include <QSqlQuery>

#include <tuple>

QDate demoMonthStart(const QDate &today)
{
    // Going to the 1st before stepping back keeps month lengths out of it: 31 March 2024 gives 1
    // February, and January gives 1 December of the year before.
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}

QDate demoMonthEnd(const QDate &today)
{
    return QDate(today.year(), today.month(), 1).addDays(-1);
}

qlonglong saveDemoRecord(const QSqlDatabase &db, const QString &table, const DemoRow &row, const QString &accountName,
                         const QString &auditPrefix, const std::function<void(const QVariant &)> &alsoWrite)
{
    Dataset query(QStringLiteral("demoRecord"), db.connectionName());
    TaxRecord record(&query, table);
    // The key is gathered from the row itself, by exact column name. A part the row lacks keeps
    // the default of TaxRecordKey.
    TaxRecordKey key;
    for (const auto &[column, value] : row) {
        if (column == QLatin1String("NOPOK"))
            key.nopok = value.toInt();
        else if (column == QLatin1String("THP"))
            key.thp = value.toInt();
        else if (column == QLatin1String("BLP"))
            key.blp = value.toInt();
        else if (column == QLatin1String("HRP"))
            key.hrp = value.toInt();
    }
    record.find(key);
    query.insert();
    for (const auto &[column, value] : row)
        query.setField(column, value);
    if (record.save(entryAuditText(query, accountName, auditPrefix), kDemoClerk, alsoWrite)
        != TaxRecord::SaveResult::Saved)
        throw DbError(QStringLiteral("Data demo %1 WP %2 tidak tersimpan.").arg(table).arg(key.nopok));
    return query.field(QStringLiteral("id")).toLongLong();
}

void issueDemoAssessments(const QSqlDatabase &db, const QString &table, const QList<DemoAssessment> &records)
{
    // Records sharing year, assessment date and due date form one run. The map orders runs by
    // year, then by the two dates, and records keep their given order within a run.
    QMap<std::tuple<int, QDate, QDate>, QList<DemoAssessment>> runs;
    for (const DemoAssessment &a : records)
        runs[{a.thp, a.assessedOn, a.dueOn}].append(a);
    for (auto it = runs.cbegin(); it != runs.cend(); ++it) {
        IssuingRun run;
        run.table = table;
        run.periodYear2 = std::get<0>(it.key());
        run.assessedOn = std::get<1>(it.key());
        run.dueOn = std::get<2>(it.key());
        run.operatorName = kDemoClerk;
        // Asked anew for each run, after the one before was issued, so two runs of the same year
        // do not share numbers: if the largest is 7, a run of three takes 8 to 10 and the next
        // starts at 11.
        int number = nextAssessmentNumber(db, table, run.periodYear2);
        for (const DemoAssessment &a : it.value())
            run.rows.append({a.id, number++, false, a.tax, QString::number(a.id)});
        issueRun(db, run);
    }
}

void addDemoDate(DemoRow &row, const QString &suffix, const QDate &date)
{
    // A date that yields no triple adds none of the three columns, rather than zeros.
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
    // q is a reference that may point to own, so own has to stay in scope as long as q is read.
    QSqlQuery own;
    QSqlQuery &q = runKept(own, db,
                           QStringLiteral("SELECT %1, PCT, NMREK FROM tblrek WHERE PEND = 4 AND PAD = 1 AND PJK = 1 "
                                          "AND AYT = ? AND JEN = ?")
                               .arg(parts.join(QStringLiteral(", "))),
                           {ayt, jen});
    if (!q.next())
        throw DbError(QStringLiteral("Rekening 4.1.1.%1.%2 tidak ada").arg(ayt).arg(jen));
    // The SELECT lists the parts first, so with thirteen of them the rate is column 13 and the
    // name column 14.
    for (int i = 0; i < parts.size(); ++i)
        row.append({parts[i], q.value(i)});
    row.append({QStringLiteral("TARIFPC"), q.value(parts.size())});
    return q.value(parts.size() + 1).toString();
}

QList<DemoTaxpayer> demoTaxpayersWithout(const QSqlDatabase &db, const QString &table, const QString &condition,
                                         const QVariantList &values, int limit)
{
    // The condition is followed directly by AND, so one containing OR needs its own brackets.
    // Patterns with a percent sign and a digit belong in values, because the second arg call would
    // fill them with the limit.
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
