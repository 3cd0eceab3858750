/*
 * Loads one slip into the main report and sets the header that goes with it. The rows come from a
 * query that joins the taxpayer and derives two dates in SQL, while the header is built from the
 * caller's values and the day code of the server's date. Printing itself is left to the caller.
 */
#include "payments/bank_receipt.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/triple_date_sql.h"
#include "payments/bank_day_code.h"
#include "shell/login_service.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "ui/access_guard.h"

namespace {

// The validation day, kept as the text yymmdd, as a date the receipt prints
// as a date.
QString validationDate()
{
    // Cuts two digits at a 1-based position: "260314" gives 26, 3 and 14 from positions 1, 3 and
    // 5. A text of another length yields NULL, as the CASE has no ELSE.
    const auto part = [](int from) {
        return QStringLiteral(
                   "CASE WHEN LENGTH(setbpd.TGBPD) = 6 THEN CAST(SUBSTR(setbpd.TGBPD, %1, 2) AS INTEGER) END")
            .arg(from);
    };
    return triple_date_sql::value(engineOf(recordDb()), part(1), part(3), part(5));
}

} // namespace

void prepareBankReceipt(qint64 slipId, const Decimal &received, const QString &accountName, const QString &kind,
                        const QDate &serverDay)
{
    Dataset &rows = *mainReports().ZQreport;
    rows.close();
    // The LEFT JOIN keeps a slip whose taxpayer is not in wpr; its name and address are then
    // empty.
    rows.setSql(QStringLiteral("SELECT setbpd.*, wpr.BNAMA, wpr.BAL, %1 AS TGLVALIDASI, %2 AS MASAPAJAK FROM setbpd "
                               "LEFT JOIN wpr ON wpr.NOPOK = setbpd.NOPOK WHERE setbpd.id = :id")
                    .arg(validationDate(), triple_date_sql::period("setbpd.THP", "setbpd.BLP", "setbpd.HRP")));
    rows.setParam(QStringLiteral("id"), slipId);
    rows.open();
    mainReports().setHeader(bankReceiptHeader(received, accountName, kind, serverDay));
}

QList<QPair<QString, QVariant>> bankReceiptHeader(const Decimal &received, const QString &accountName,
                                                  const QString &kind, const QDate &serverDay)
{
    const BankDayCode day = KodeHariBank(serverDay);
    return {{QStringLiteral("TGLSKP"), QStringLiteral("zevo")},
            {QStringLiteral("RUPIAH"), received.toString()},
            {QStringLiteral("jo"), day.code},
            {QStringLiteral("hari"), day.dayOfYear},
            {QStringLiteral("NMREK"), accountName},
            {QStringLiteral("berdasar"), kind}};
}

bool operatorMayReprint()
{
    return access_guard::holds(access_guard::right(QStringLiteral("admin"), 7));
}
