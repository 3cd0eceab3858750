/*
 * Makes audit letters for hotel and restaurant returns that were paid through the bank. For each
 * table the entry point takes the paid returns of the month before the demo month and keeps to
 * those with a validated slip. The first of them gets a nil letter and the last an overpayment
 * letter, each filled from the record's own amounts. The run stops at once if letters exist, and
 * otherwise commits all of them in one transaction.
 */
#include "app/demo_audits.h"

#include "app/demo_staff.h"
#include "app/demo_tax_objects.h"
#include "db/db_error.h"
#include "db/row_version.h"
#include "db/transaction.h"
#include "letters/letter_amounts.h"
#include "letters/letter_numbers.h"
#include "letters/nil_letter.h"
#include "letters/overpayment_letter.h"
#include "taxrecord/record_rows.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

// These names are put straight into SQL text, so they must stay plain table names.
const char *const kAuditedTables[] = {"sptht", "sptrm"};

// A null or unreadable amount counts as zero.
Decimal moneyOf(const QSqlRecord &r, const char *column)
{
    return Decimal::fromVariant(r.value(QString::fromLatin1(column))).value_or(Decimal());
}

// Adds up the counts of three sub-selects in one query. An overpayment letter is a row in
// reflebihbayar, while a nil letter shows as a NONI above 0 on the return itself, where null
// counts as none.
bool anyLetter(const QSqlDatabase &db)
{
    QStringList counts{QStringLiteral("(SELECT COUNT(*) FROM reflebihbayar)")};
    for (const char *table : kAuditedTables)
        counts << QStringLiteral("(SELECT COUNT(*) FROM %1 WHERE COALESCE(NONI, 0) > 0)").arg(QLatin1String(table));
    QSqlQuery q = runSql(db, QStringLiteral("SELECT %1").arg(counts.join(QStringLiteral(" + "))));
    return q.next() && q.value(0).toInt() > 0;
}

// Whether the bank validated a slip of the record's own (key, location and
// account): a slip of another tax of the taxpayer's period pays not this one.
bool bankPaid(const QSqlDatabase &db, const QString &table, qint64 id)
{
    const RowCondition own = rowsOnRecordAccount(demoRecord(db, table, id));
    return runSql(db, QStringLiteral("SELECT 1 FROM setbpd WHERE %1 AND BPD = 'Y'").arg(own.sql), own.values).next();
}

// The audit found the tax the taxpayer paid: nothing owed, nothing back.
void addNil(const QSqlDatabase &db, const QString &table, qint64 id, const QString &auditNumber, const QDate &audited,
            const QDate &dated)
{
    // The amounts and the row version come from the same read, so the version handed to the save
    // belongs to the figures in the letter.
    const QSqlRecord r = demoRecord(db, table, id);
    NilLetter letter;
    letter.paid = moneyOf(r, "RPSSP");
    letter.noper = auditNumber;
    letter.audited = audited;
    letter.owed = moneyOf(r, "PAJAK");
    letter.noni = proposeLetterNumber(db, {LetterNumberKind::Nil, table, r.value("THP").toInt(), 0});
    letter.letterDate = dated;
    letter.loadedVersion = r.value(kRowVersion);
    saveNilLetter(db, table, id, letter, kDemoClerk);
}

// The audit found a tenth less tax than the taxpayer paid.
void addOverpayment(const QSqlDatabase &db, const QString &table, qint64 id, const QString &auditNumber,
                    const QDate &audited, const QDate &dated)
{
    const QSqlRecord r = demoRecord(db, table, id);
    const Decimal paid = moneyOf(r, "RPSSP");
    const int month = r.value("BLP").toInt();
    OverpaymentLetter letter;
    letter.paid = paid;
    letter.noper = auditNumber;
    letter.audited = audited;
    // A tax of 1000000 gives 900000. Rounding comes first, so that the overpayment is worked out
    // from the same whole amount the letter states.
    letter.pajakp = (moneyOf(r, "PAJAK") * Decimal(9) / Decimal(10)).roundedToRupiah();
    letter.overpaid = overpayment({paid, *letter.pajakp, Decimal(), Decimal()});
    letter.number = proposeLetterNumber(
        db, {LetterNumberKind::Overpayment, QString(), r.value("THP").toInt(), recordTaxKind(table, r)});
    letter.letterDate = dated;
    letter.firstMonth = month;
    letter.lastMonth = month;
    saveOverpaymentLetter(db, table, id, letter, kDemoClerk);
}

} // namespace

void addAuditLettersDemo(const QSqlDatabase &db, const QDate &today)
{
    if (anyLetter(db))
        return;
    const QDate end = demoMonthEnd(today);
    const QDate period = demoMonthStart(today).addMonths(-1);
    // For a demo month ending on 30 June the audit falls on 26 June and the letter on 28 June.
    const QDate audited = end.addDays(-4);
    const QDate dated = end.addDays(-2);
    Transaction tx(db);
    int n = 0;
    for (const char *name : kAuditedTables) {
        const QString table = QString::fromLatin1(name);
        const QList<qint64> paid = demoRecordsOfPeriod(db, table, period, DemoPaid::Yes);
        const auto byBank = [&](qint64 id) { return bankPaid(db, table, id); };
        const auto first = std::find_if(paid.cbegin(), paid.cend(), byBank);
        if (first == paid.cend())
            continue;
        // Searching from the back cannot fail here, because the forward search has already found a
        // match.
        const auto last = std::find_if(paid.crbegin(), paid.crend(), byBank);
        // The counter is shared by both tables, so the numbers run on: 1 and 2 for the first, 3
        // and 4 for the second when each gets two letters.
        const auto auditNumber = [&n, &dated] { return QStringLiteral("LHP/P/%1/%2").arg(++n).arg(dated.year()); };
        addNil(db, table, *first, auditNumber(), audited, dated);
        // With a single validated return both searches meet on it, and it keeps only its nil
        // letter.
        if (*last != *first)
            addOverpayment(db, table, *last, auditNumber(), audited, dated);
    }
    tx.commit();
}
