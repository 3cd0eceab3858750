/*
 * Sums the year's receipts per account in one query, then turns each sum into a target in whole
 * millions and adds it. The receipts must be booked before this runs, since an account without any
 * gets no target.
 */
#include "app/demo_targets.h"

#include "app/demo_tax_objects.h"
#include "common/decimal.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "register/account_targets.h"

#include <QSqlQuery>

void addTargetsDemo(const QSqlDatabase &db, const QDate &today)
{
    const QDate start = demoMonthStart(today);
    // The query writes the first "r." itself and this joiner supplies the rest. Its COALESCE keeps
    // receipts whose KDBANK is null, which a bare comparison with 20 would drop.
    const QString parts = targetParts().join(QStringLiteral(", r."));
    // the first chart row of each booked account (its SUB rows share the target)
    QSqlQuery q = runSql(
        db,
        QStringLiteral("SELECT r.%1, r.NMREK, s.taken FROM tblrek r INNER JOIN "
                       "(SELECT PEND, PAD, PJK, AYT, JEN, SUM(RPSET) AS taken FROM seto "
                       "WHERE COALESCE(KDBANK, 0) <> 20 AND THSET = ? GROUP BY PEND, PAD, PJK, AYT, JEN) s "
                       "ON r.PEND = s.PEND AND r.PAD = s.PAD AND r.PJK = s.PJK AND r.AYT = s.AYT "
                       "AND r.JEN = s.JEN WHERE r.id = (SELECT MIN(x.id) FROM tblrek x WHERE "
                       "x.PEND = r.PEND AND x.PAD = r.PAD AND x.PJK = r.PJK AND x.AYT = r.AYT "
                       "AND x.JEN = r.JEN) ORDER BY r.PEND, r.PAD, r.PJK, r.AYT, r.JEN")
            .arg(parts),
        {start.year() - 2000});
    // Result columns 0 to width - 1 are the account parts, width is the name and width + 1 the
    // sum.
    const int width = static_cast<int>(targetParts().size());
    const Decimal million(1000000);
    Transaction tx(db);
    while (q.next()) {
        QVariantList account;
        for (int i = 0; i < width; ++i)
            account << q.value(i);
        // Takings of 10,000,000 times 13.2 (twelve months and a tenth) make 132 million, and the
        // added one gives 133. A null sum counts as 0 and still gets a target of one million.
        const Decimal taken = Decimal::fromVariant(q.value(width + 1)).value_or(Decimal());
        // whole millions above a year and a tenth of the month
        const qint64 millions = ((taken * Decimal(132) / Decimal(10)) / million).toLongLong() + 1;
        addAccountTarget(db, account, q.value(width), start.year() - 2000, million * Decimal(millions));
    }
    tx.commit();
}
