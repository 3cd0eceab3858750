/*
 * Works out what money came in on a tax record's return, collection letter or underpayment
 * assessment, what is still owed, and whether an instalment plan covers it. Amounts taken are
 * summed from setbpd slips and seto ledger rows, then subtracted from the full dues. Several rules
 * exist twice, as a test on a fetched record and as SQL text for a larger query; change both
 * together, or lists and windows will disagree. A writer takes the money lock before reading
 * anything it decides on.
 */
#include "taxrecord/record_money.h"

#include "db/bound_query.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/first_row.h"
#include "db/kept_statements.h"
#include "taxrecord/tax_table_check.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

// How the slips and ledger rows of a kind of document hold its interest and
// penalty.
struct KindMoney {
    QStringList slipWords;      // NMSU of its slips
    QStringList slipInterest;   // the slip columns of its interest
    QStringList slipPenalty;    // ... and of its penalty
    // A label belongs in one of the two ledger lists only: in both, its rows would count as
    // interest and as penalty.
    QStringList ledgerInterest; // NMSU of its interest rows: the bank's and a transfer's
    QStringList ledgerPenalty;  // ... and of its penalty rows
};

// Returns a reference, so the tables are static and outlive the call. Return and assessment slips
// share one entry.
const KindMoney &moneyOf(DocumentKind kind)
{
    static const KindMoney kReturn{{"SPTPD", "SKPD"}, {"BUSKP"}, {"DDSKP"}, {"BNG SKP"}, {"DND SKP"}};
    static const KindMoney kStpd{{"STPD"}, {"BUSTP"}, {"DDSTP"}, {"BNG STP"}, {"DND STP"}};
    static const KindMoney kUnderpayment{
        {"SKPDKB"}, {"BUKB"}, {"DDKB", "DDRET"}, {"BNG SKB", "BNG KB"}, {"DND SKB", "DND KB"}};
    switch (kind) {
    case DocumentKind::Stpd: return kStpd;
    case DocumentKind::Underpayment: return kUnderpayment;
    case DocumentKind::Return: break;
    }
    return kReturn;
}

// Builds the SQL sum of one row's columns: DDKB and DDRET give "COALESCE(DDKB, 0) +
// COALESCE(DDRET, 0)". Without the COALESCE, a null in one column would make the whole sum null
// and lose the other's amount.
QString sumOf(const QStringList &columns)
{
    QStringList parts;
    for (const QString &c : columns)
        parts << QStringLiteral("COALESCE(%1, 0)").arg(c);
    return parts.join(QLatin1String(" + "));
}

QVariantList listOf(const QStringList &words)
{
    return QVariantList(words.begin(), words.end());
}

Decimal money(const QVariant &value)
{
    return Decimal::fromVariant(value).value_or(Decimal());
}

// Names JENSET without an alias, so it fits only queries that read a single table with that
// column.
const QString kPenaltyOnly = QStringLiteral("COALESCE(TRIM(JENSET), '') = 'B'");

Decimal atLeastZero(const Decimal &amount)
{
    return amount < Decimal() ? Decimal() : amount;
}

// Only blank text and exactly "0" mean no number; the SQL form of paymentNumberFilled draws the
// same line.
bool numberGiven(const QVariant &number)
{
    const QString text = number.toString().trimmed();
    return !text.isEmpty() && text != QLatin1String("0");
}

// A column of the record alias `t`; bare without one.
QString columnOf(const QString &t, const char *column)
{
    return t.isEmpty() ? QLatin1String(column) : t + QLatin1Char('.') + QLatin1String(column);
}

// Whether the plan of the record's period holds a term (of `termCondition`,
// a fixed condition on the term's columns).
bool periodPlanHolds(const QSqlDatabase &db, const QString &table, const QSqlRecord &record,
                     const QString &termCondition)
{
    // A null or blank key part is bound as 0, to meet the COALESCE(..., 0) on the plan's BLP and
    // HRP.
    const auto part = [&](const char *column) {
        const QVariant v = record.value(QLatin1String(column));
        return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant(0) : v;
    };
    return !firstRow(db,
                     QStringLiteral("SELECT id FROM angsur WHERE TABEL = ? AND NOPOK = ? AND THP = ?"
                                    " AND COALESCE(BLP, 0) = ? AND COALESCE(HRP, 0) = ?")
                         + termCondition,
                     {table, part("NOPOK"), part("THP"), part("BLP"), part("HRP")})
                .isEmpty();
}

} // namespace

namespace record_money {

bool ownTaxPaid(const QSqlRecord &record)
{
    return money(record.value(QStringLiteral("RPSSP"))) > Decimal();
}

bool paymentNumberFilled(const QSqlRecord &record)
{
    return numberGiven(record.value(QStringLiteral("NOSSP")));
}

// Either one is enough: a payment number with no amount locks the record, and so does an amount
// with no number.
bool paymentLocks(const QVariant &nossp, const QVariant &rpssp)
{
    return numberGiven(nossp) || money(rpssp) > Decimal();
}

bool paymentLocks(const QSqlRecord &record)
{
    return paymentLocks(record.value(QStringLiteral("NOSSP")), record.value(QStringLiteral("RPSSP")));
}

// The amount counts too, because an SKPDKB may stand without a number.
bool underpaymentIssued(const QSqlRecord &record)
{
    return money(record.value(QStringLiteral("NOKB"))) > Decimal()
           || money(record.value(QStringLiteral("RPKB"))) > Decimal();
}

bool underpaymentPaid(const QSqlDatabase &db, const QSqlRecord &record)
{
    // The condition is the WHERE of a one-row SELECT, so an empty result means it didn't hold.
    const RowCondition paid = underpaymentPaidBy(record);
    return !firstRow(db, QStringLiteral("SELECT 1 AS paid WHERE ") + paid.sql, paid.values).isEmpty();
}

bool underInstalment(const QSqlDatabase &db, const QString &table, const QSqlRecord &record)
{
    requireTaxTable(table);
    const bool decided = record.value(QStringLiteral("NOANG")).toLongLong() > 0;
    // With an SKPDKB number, the decision on the record or a plan for its period is enough by
    // itself.
    if (money(record.value(QStringLiteral("NOKB"))) > Decimal())
        return decided || periodPlanHolds(db, table, record, QString());
    // an SKPDKB known by its amount alone: under the plan of its period that
    // its decision holds
    if (!decided || !periodPlanHolds(db, table, record, QString()))
        return false;
    // Several records can share this period, so only the one holding the plan counts. If records
    // 12 and 15 both carry a decision and planRecord gives 12, record 15 is not under the plan.
    return planRecord(db, table, record.value(QStringLiteral("NOPOK")), record.value(QStringLiteral("THP")),
                      record.value(QStringLiteral("BLP")), record.value(QStringLiteral("HRP")))
           == record.value(QStringLiteral("id")).toLongLong();
}

// Gives 0 when no record holds the plan, since a null id converts to 0; enterPlan relies on this.
qint64 planRecord(const QSqlDatabase &db, const QString &table, const QVariant &nopok, const QVariant &thp,
                  const QVariant &blp, const QVariant &hrp)
{
    const RowCondition holder = planRecordOfPeriod(table, nopok, thp, blp, hrp);
    return firstRow(db, QStringLiteral("SELECT %1 AS id").arg(holder.sql), holder.values)
        .value(QStringLiteral("id"))
        .toLongLong();
}

bool planTermPaid(const QSqlDatabase &db, const QString &table, const QSqlRecord &record)
{
    return periodPlanHolds(db, table, record, QStringLiteral(" AND COALESCE(RPSET, 0) > 0"));
}

// Adds up two sources that must not overlap: slips not yet marked validated, and ledger rows.
TakenAmounts taken(const QSqlDatabase &db, const QSqlRecord &record, DocumentKind kind)
{
    const KindMoney &m = moneyOf(kind);
    TakenAmounts taken;
    // the slips the bank has not validated yet; a validated one is in the ledger
    const RowCondition slips = rowsOnRecordAccount(record);
    QSqlQuery ownSlips;
    // The values are bound in the order of the placeholders: the account condition first, then the
    // slip words.
    QSqlQuery &s = runKept(ownSlips, db,
                           QStringLiteral("SELECT SUM(%1), SUM(%2), SUM(CASE WHEN %3 THEN 1 ELSE 0 END) FROM setbpd"
                                          " WHERE %4 AND TRIM(NMSU) IN (%5) AND COALESCE(TRIM(BPD), '') <> 'Y'")
                               .arg(sumOf(m.slipInterest), sumOf(m.slipPenalty), kPenaltyOnly, slips.sql,
                                    placeholderList(m.slipWords.size())),
                           slips.values + listOf(m.slipWords));
    if (s.next()) {
        // SUM over no rows is null, which money() turns into 0.
        taken.interest += money(s.value(0));
        taken.penalty += money(s.value(1));
        taken.onTheirOwn = taken.onTheirOwn || s.value(2).toLongLong() > 0;
    }
    const RowCondition rows = ledgerRowsOfRecord(record);
    const QStringList labels = m.ledgerInterest + m.ledgerPenalty;
    QSqlQuery ownLedger;
    // Bound values follow the text: interest labels, penalty labels, the row condition's values,
    // then all labels for the filter. A placeholder moved in the SQL needs its values moved too.
    QSqlQuery &l = runKept(
        ownLedger, db,
        QStringLiteral("SELECT SUM(CASE WHEN TRIM(NMSU) IN (%1) THEN COALESCE(RPSET, 0) ELSE 0 END),"
                       " SUM(CASE WHEN TRIM(NMSU) IN (%2) THEN COALESCE(RPSET, 0) ELSE 0 END),"
                       " SUM(CASE WHEN %3 THEN 1 ELSE 0 END) FROM seto WHERE %4 AND TRIM(NMSU) IN (%5) AND RPSET > 0")
            .arg(placeholderList(m.ledgerInterest.size()), placeholderList(m.ledgerPenalty.size()), kPenaltyOnly,
                 rows.sql, placeholderList(labels.size())),
        listOf(m.ledgerInterest) + listOf(m.ledgerPenalty) + rows.values + listOf(labels));
    if (l.next()) {
        taken.interest += money(l.value(0));
        taken.penalty += money(l.value(1));
        taken.onTheirOwn = taken.onTheirOwn || l.value(2).toLongLong() > 0;
    }
    return taken;
}

// Penalty received pays the monthly part first, and only the excess reduces the increase. With 100
// for months, an increase of 50 and 120 taken, months fall to 0 and the increase to 30. Excess
// interest is not carried over to the penalty.
DueAmounts stillOwed(const DueAmounts &full, const TakenAmounts &taken)
{
    DueAmounts due = full;
    due.interest = atLeastZero(full.interest - taken.interest);
    due.penalty = atLeastZero(full.penalty - taken.penalty);
    due.penaltyMonths = atLeastZero(full.penaltyMonths - taken.penalty);
    due.increase = atLeastZero(full.increase - atLeastZero(taken.penalty - full.penaltyMonths));
    return due;
}

// The lock is known by its text, table and record id, so writers exclude each other only by
// building the same name. It covers one record; lockPeriod takes those of a whole period.
void lockMoneyOf(const QSqlDatabase &db, const QString &table, qint64 recordId)
{
    requireTaxTable(table);
    dialect::lockScope(db, QStringLiteral("%1/denda/%2").arg(table).arg(recordId));
}

QString ownTaxPaid(const QString &t)
{
    return QStringLiteral("COALESCE(%1, 0) > 0").arg(columnOf(t, "RPSSP"));
}

// The exact opposite of ownTaxPaid, for a null RPSSP too: COALESCE keeps both tests from turning
// null.
QString ownTaxUnpaid(const QString &t)
{
    return QStringLiteral("COALESCE(%1, 0) <= 0").arg(columnOf(t, "RPSSP"));
}

QString paymentNumberFilled(const QString &t)
{
    return QStringLiteral("COALESCE(TRIM(%1), '') NOT IN ('', '0')").arg(columnOf(t, "NOSSP"));
}

QString paymentLocks(const QString &t)
{
    // The outer parentheses keep the OR together when a caller adds AND or NOT.
    return QStringLiteral("(%1 OR %2)").arg(paymentNumberFilled(t), ownTaxPaid(t));
}

// A matching slip or a matching ledger row is enough. The subqueries use the aliases ps and pl, so
// `t` must be neither.
QString underpaymentPaid(const QString &t, const QString &table)
{
    return QStringLiteral("(EXISTS (SELECT 1 FROM setbpd ps WHERE %1) OR EXISTS (SELECT 1 FROM seto pl WHERE %2))")
        .arg(underpaymentPaymentRow(QStringLiteral("ps"), t, table),
             underpaymentPaymentRow(QStringLiteral("pl"), t, table));
}

// The table name goes into the text inside quotes instead of being bound, so it is checked first.
// The alias pa is taken by the subquery.
QString underInstalment(const QString &t, const QString &table)
{
    requireTaxTable(table);
    const QString plan = QStringLiteral("EXISTS (SELECT 1 FROM angsur pa WHERE pa.TABEL = '%2' AND pa.NOPOK = %1.NOPOK"
                                        " AND pa.THP = %1.THP AND COALESCE(pa.BLP, 0) = COALESCE(%1.BLP, 0)"
                                        " AND COALESCE(pa.HRP, 0) = COALESCE(%1.HRP, 0))")
                             .arg(t, table);
    // The same two cases as the record form: a numbered SKPDKB needs a decision or a plan; one
    // without a number needs both and must be the plan's holder.
    return QStringLiteral("((COALESCE(%1.NOKB, 0) > 0 AND (COALESCE(%1.NOANG, 0) > 0 OR %2))"
                          " OR (COALESCE(%1.NOKB, 0) <= 0 AND COALESCE(%1.NOANG, 0) > 0 AND %2 AND %1.id = %3))")
        .arg(t, plan, planRecordOf(t, table));
}

// Asks for a number as well as an amount, so an SKPDKB known by its amount alone is not matched,
// though underpaymentIssued counts it.
QString underpaymentOwed(const QString &t, const QString &table)
{
    return QStringLiteral("(COALESCE(%1.NOKB, 0) > 0 AND COALESCE(%1.RPKB, 0) > 0 AND NOT %2 AND NOT %3)")
        .arg(t, underInstalment(t, table), underpaymentPaid(t, table));
}

} // namespace record_money
