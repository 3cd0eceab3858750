/*
 * Picks taxpayers for each kind of return by query, drops those the return window would refuse,
 * and saves a return for up to three of the rest. The check and the save both open the taxpayer
 * through openTaxpayerOf, so they judge by the same rule. addReturnsDemo runs all kinds in one
 * transaction, and an exception from any save leaves it before the commit.
 */
#include "app/demo_returns.h"

#include "app/demo_staff.h"
#include "app/demo_tax_objects.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "returns/return_variants.h"
#include "taxrecord/month_record_start.h"
#include "taxrecord/return_calc.h"
#include "taxrecord/return_lookups.h"
#include "taxrecord/tax_record.h"

#include <QSqlQuery>

namespace {

// Taxpayers of the kind's groups whose business type points to the kind's
// account, by number; the return window's own check has the last word.
QList<int> candidates(const QSqlDatabase &db, const ReturnWindowSettings &settings)
{
    // A taxpayer can match through more than one business-type column, hence the OR and the
    // DISTINCT. The settings must name at least one column and one group, or the ON or the IN list
    // would be left without content. The limit of 20 is well above the three wanted, because the
    // window may refuse some.
    QStringList joins;
    for (const QString &column : settings.businessTypes)
        joins << QStringLiteral("b.KDBU = w.%1").arg(column);
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT DISTINCT w.NOPOK FROM wpr w INNER JOIN tabbdu b ON %1 "
                                        "WHERE b.AYAT = ? AND w.GOL IN (%2) ORDER BY w.NOPOK LIMIT 20")
                             .arg(joins.join(QStringLiteral(" OR ")), settings.groups.join(QStringLiteral(", "))),
                         {settings.taxKind});
    QList<int> numbers;
    while (q.next())
        numbers << q.value(0).toInt();
    return numbers;
}

// Opens the taxpayer and its business accounts as Processing opens them;
// why the window refuses the taxpayer, or an empty text.
QString openTaxpayerOf(const ReturnWindowSettings &settings, int nopok, Dataset &taxpayer, Dataset &accounts)
{
    // The taxpayer comes first because its business accounts are looked up from that row. An
    // unknown number gets its own text and never reaches taxpayerRefusal.
    openTaxpayer(&taxpayer, nopok);
    openBusinessAccounts(&accounts, taxpayer, settings);
    return taxpayer.isEmpty() ? QStringLiteral("WP %1 tidak terdaftar").arg(nopok)
                              : taxpayerRefusal(taxpayer, accounts, settings);
}

// addReturnsDemo asks this before saving, since saveDemoReturn throws for a refused taxpayer and
// that would end the whole demo instead of passing on to the next candidate.
bool served(const QSqlDatabase &db, const ReturnWindowSettings &settings, int nopok)
{
    Dataset taxpayer(QStringLiteral("demoTaxpayer"), db.connectionName());
    Dataset accounts(QStringLiteral("demoAccounts"), db.connectionName());
    return openTaxpayerOf(settings, nopok, taxpayer, accounts).isEmpty();
}

} // namespace

qint64 saveDemoReturn(const QSqlDatabase &db, const ReturnWindowSettings &settings, int nopok, const QDate &period,
                      const Decimal &turnover, const QDate &received)
{
    Dataset taxpayer(QStringLiteral("demoTaxpayer"), db.connectionName());
    Dataset accounts(QStringLiteral("demoAccounts"), db.connectionName());
    const QString refusal = openTaxpayerOf(settings, nopok, taxpayer, accounts);
    if (!refusal.isEmpty())
        throw DbError(refusal);

    Dataset query(QStringLiteral("demoReturn"), db.connectionName());
    TaxRecord record(&query, settings.table);
    const TaxRecordKey key = TaxRecordKey::of(nopok, period);
    record.find(key);
    query.insert();
    copyBusinessAccount(&query, accounts);
    const int days = period.daysInMonth();
    // For a 31-day month JUMHR is 31 when the kind counts inclusively and 30 otherwise. The tax
    // computation below gets the full 31 either way.
    query.setField(QStringLiteral("JUMHR"), settings.dayCount == DayCount::Inclusive ? days : days - 1);
    query.setField(QStringLiteral("CARA"), QStringLiteral("S"));
    query.setField(QStringLiteral("RPOMZ"), turnover.toVariant());

    const QDate due = proposedDueDate(period.year(), period.month(), settings.dueDay);
    record.setDate(QStringLiteral("MUJ"), period);
    // Relies on period being the first of its month: 1 March plus a month less a day is 31 March.
    record.setDate(QStringLiteral("AKJ"), period.addMonths(1).addDays(-1));
    for (const char *suffix : {"SPT", "TSPT", "ESPT"})
        record.setDate(QString::fromLatin1(suffix), received);
    record.setDate(QStringLiteral("BSPT"), due);
    if (settings.writesAssessmentDueDate)
        record.setDate(QStringLiteral("BSKP"), due);
    if (settings.writesAssessmentDate) {
        query.setField(QStringLiteral("THSKP"), 0);
        query.setField(QStringLiteral("BLSKP"), received.month());
        query.setField(QStringLiteral("HRSKP"), 0);
    }

    TaxBasis basis;
    // Nothing else here fills TARIFPC, so it is read only after the account has been copied into
    // the row. A rate that cannot be read counts as 0.
    basis.ratePercent = Decimal::fromVariant(query.field(QStringLiteral("TARIFPC"))).value_or(Decimal());
    basis.lateMonths = lateMonths(period.year(), period.month(), received, settings.dueDay).months;
    const ReturnAmounts amounts = savedReturn(turnover, std::nullopt, Decimal(days), basis);
    // Without a computed tax PAJAK is left as it is, while the interest is written in both cases.
    if (amounts.tax)
        query.setField(QStringLiteral("PAJAK"), amounts.tax->toVariant());
    query.setField(QStringLiteral("BUSPT"), amounts.interest.toVariant());
    record.setKey(key, false);
    // Comes after PAJAK is set, because the tax also goes in as the assessed amount. The audit
    // text is taken from the row's fields, so it is built last, just before the save.
    writeTaxpayerIdentity(&query, taxpayer);
    const QString audit = entryAuditText(query, accounts.fieldText(QStringLiteral("NMREK")));
    if (record.save(audit, kDemoClerk) != TaxRecord::SaveResult::Saved)
        throw DbError(QStringLiteral("SPTPD demo %1 WP %2 tidak tersimpan.").arg(settings.table).arg(nopok));
    return query.field(QStringLiteral("id")).toLongLong();
}

void addReturnsDemo(const QSqlDatabase &db, const QDate &today)
{
    const QDate start = demoMonthStart(today);
    // With today at 15 May 2024, start is 1 April and the returns are for the period of 1 March.
    const QDate period = start.addMonths(-1);
    Transaction tx(db);
    // Counts saved returns across all kinds and is not reset between them, so turnovers vary from
    // kind to kind: 12,000,000, then 13,750,000, up to 22,500,000 for the seventh, then from the
    // start again.
    int n = 0;
    for (const ReturnWindowSettings *settings :
         {&hotelReturnSettings(), &restaurantReturnSettings(), &entertainmentReturnSettings(), &parkingReturnSettings(),
          &swiftletNestReturnSettings()}) {
        // The first two returns arrive on the 4th and 5th of the demo month. With a due day of 15
        // the third would arrive on the 18th. A kind with fewer than three served taxpayers gets
        // no late return.
        int saved = 0;
        for (const int nopok : candidates(db, *settings)) {
            if (saved == 3)
                break;
            if (!served(db, *settings, nopok))
                continue;
            // the last of each kind comes after the due day, with its interest
            const QDate received = start.addDays(saved == 2 ? settings->dueDay + 2 : 3 + saved);
            saveDemoReturn(db, *settings, nopok, period, Decimal(12000000 + 1750000 * (n++ % 7)), received);
            ++saved;
        }
    }
    tx.commit();
}
