/*
 * Turns a kind of slip and a deposit day into what one printed slip needs: the accounts to choose
 * from, the query for the chosen account's total, and the header row. slipAccounts runs its query
 * at once and fills the SlipAccount values; slipTotal and slipHeader take one of these back, and
 * slipTotal only builds a query for the caller to run. The day is split by depositDayOf into the
 * parts matched against THSET, BLSET and HRSET. The list and the total use different conditions,
 * so an account that is listed can still have a NULL total.
 */
#include "payments/deposit_slip.h"

#include "common/header_dates.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "payments/deposit_day.h"
#include "taxrecord/record_rows.h"

#include <QSqlQuery>

namespace {

constexpr int kGroundwaterKind = 8;

// The values follow the order of the placeholders for THSET, BLSET and HRSET in both statements of
// slipAccounts, which bind by position.
QVariantList dayValues(const QDate &day)
{
    const DepositDay d = depositDayOf(day);
    return {d.year2, d.month, d.day};
}

} // namespace

QList<SlipAccount> slipAccounts(SlipKind kind, const QDate &day)
{
    const bool tax = kind == SlipKind::Tax;
    const QString sql = tax ? QStringLiteral(
                            "SELECT DISTINCT r.NMREK, r.PEND, r.PAD, r.PJK, r.AYT, r.JEN FROM tblrek r WHERE r.JEN = 0 "
                            "AND EXISTS (SELECT 1 FROM seto s WHERE s.THSET = ? AND s.BLSET = ? AND s.HRSET = ? "
                            "AND (s.PJK <> 4 OR s.JEN = 0) AND s.PEND = r.PEND AND s.PAD = r.PAD "
                            "AND s.PJK = r.PJK AND s.AYT = r.AYT) "
                            "ORDER BY r.PEND, r.PAD, r.PJK, r.AYT, r.JEN")
                            : QStringLiteral(
                                "SELECT DISTINCT r.NMREK, r.PEND, r.PAD, r.PJK, r.AYT, r.JEN FROM tblrek r "
                                "WHERE EXISTS (SELECT 1 FROM seto s WHERE s.THSET = ? AND s.BLSET = ? AND s.HRSET = ? "
                                "AND s.PJK = 4 AND s.PEND = r.PEND AND s.PAD = r.PAD AND s.PJK = r.PJK "
                                "AND s.AYT = r.AYT AND s.JEN = r.JEN) "
                                "ORDER BY r.PEND, r.PAD, r.PJK, r.AYT, r.JEN");
    QSqlQuery q = runSql(recordDb(), sql, dayValues(day));
    QList<SlipAccount> accounts;
    while (q.next()) {
        SlipAccount a{q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                      q.value(4).toInt(),    q.value(5).toInt(), QString()};
        const QString head = QStringLiteral("%1.%2.%3.%4").arg(a.pend).arg(a.pad).arg(a.pjk).arg(a.ayt);
        // The tax statement returns only rows with JEN 0, so the fixed " 0" agrees with a.jen.
        a.ayat = tax ? head + QStringLiteral(" 0") : head + QStringLiteral(".%1").arg(a.jen);
        accounts << a;
    }
    return accounts;
}

BoundQuery slipTotal(SlipKind kind, const SlipAccount &account, const QDate &day)
{
    const DepositDay d = depositDayOf(day);
    BoundQuery query;
    query.sql = QStringLiteral(
        "SELECT SUM(s.RPSET) AS setoran FROM seto s WHERE s.THSET = :th AND s.BLSET = :bl "
        "AND s.HRSET = :hr AND s.PEND = :pend AND s.PAD = :pad AND s.PJK = :pjk AND s.AYT = :ayt");
    query.params = {{QStringLiteral("th"), d.year2},      {QStringLiteral("bl"), d.month},
                    {QStringLiteral("hr"), d.day},        {QStringLiteral("pend"), account.pend},
                    {QStringLiteral("pad"), account.pad}, {QStringLiteral("pjk"), account.pjk},
                    {QStringLiteral("ayt"), account.ayt}};
    if (kind == SlipKind::Penalty) {
        query.sql += QStringLiteral(" AND s.JEN = :jen");
        query.params << qMakePair(QStringLiteral("jen"), QVariant(account.jen));
    } else {
        // JEN is not bound for a tax slip, so the sub-accounts add up under their heading. If the
        // teller booked 100 on JEN 0 and 250 on JEN 2, the sum is 250 for AYT 1 and 350 for AYT 8.
        query.sql += QStringLiteral(" AND ") + tellerBookedRow(QStringLiteral("s"));
        // groundwater is booked on its heading account too
        if (account.ayt != kGroundwaterKind)
            query.sql += QStringLiteral(" AND s.JEN <> 0");
    }
    return query;
}

QList<QPair<QString, QVariant>> slipHeader(SlipKind kind, const SlipAccount &account, const QDate &day,
                                           const QString &operatorName)
{
    QList<QPair<QString, QVariant>> header{{QStringLiteral("ayat"), account.ayat}};
    if (kind == SlipKind::Tax)
        header << qMakePair(QStringLiteral("namaoperator"), QVariant(operatorName));
    header << qMakePair(QStringLiteral("namarekening"), QVariant(account.name))
           << qMakePair(QStringLiteral("tanggalsetor"), QVariant(header_dates::longDate(day)))
           << qMakePair(QStringLiteral("tambahan"), QVariant(QString()));
    return header;
}
