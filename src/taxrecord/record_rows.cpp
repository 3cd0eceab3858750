#include "taxrecord/record_rows.h"

#include <QStringList>

namespace {

using Pairs = QList<QPair<const char *, const char *>>;

QVariant orZero(const QVariant &value)
{
    return value.isNull() || value.toString().trimmed().isEmpty() ? QVariant(0) : value;
}

// Each row column equal to its record column (an empty part read as 0).
RowCondition sameAs(const QSqlRecord &record, const Pairs &columns)
{
    RowCondition c;
    QStringList parts;
    for (const auto &[rowColumn, recordColumn] : columns) {
        parts << QStringLiteral("COALESCE(%1, 0) = ?").arg(QLatin1String(rowColumn));
        c.values << orZero(record.value(QLatin1String(recordColumn)));
    }
    c.sql = parts.join(QLatin1String(" AND "));
    return c;
}

const Pairs kKey = {{"NOPOK", "NOPOK"}, {"THP", "THP"}, {"BLP", "BLP"}, {"HRP", "HRP"}, {"KEP", "KE"}};
const Pairs kAccount = {{"PEND", "PEND"}, {"PAD", "PAD"}, {"PJK", "PJK"}, {"AYT", "AYT"}, {"JEN", "JEN"}};
// an interest or penalty row names the tax kind in JEN
const Pairs kComponentAccount = {{"PEND", "PEND"}, {"PAD", "PAD"}, {"JEN", "AYT"}};

} // namespace

RowCondition rowsOnRecordAccount(const QSqlRecord &record)
{
    return sameAs(record, kKey + kAccount);
}

RowCondition ledgerRowsOfRecord(const QSqlRecord &record)
{
    RowCondition c = sameAs(record, kKey);
    const RowCondition own = sameAs(record, kAccount);
    const RowCondition component = sameAs(record, kComponentAccount);
    c.sql += QStringLiteral(" AND ((%1) OR (%2 AND PJK = 4 AND AYT IN (6, 7)))").arg(own.sql, component.sql);
    c.values << own.values << component.values;
    return c;
}

RowCondition underpaymentPaymentsOf(const QSqlRecord &record)
{
    RowCondition c = rowsOnRecordAccount(record);
    c.sql += QStringLiteral(" AND AYSU LIKE ? AND COALESCE(TRIM(JENSET), '') <> ?");
    c.values << QStringLiteral("%K%") << QStringLiteral("B");
    return c;
}

namespace {

PaymentRows paymentRows(const QSqlRecord &record, const QString &letterTest)
{
    PaymentRows rows{rowsOnRecordAccount(record), ledgerRowsOfRecord(record)};
    for (RowCondition *c : {&rows.onAccount, &rows.ledgerRows})
        c->sql = QStringLiteral("%1 AND %2").arg(c->sql, letterTest);
    return rows;
}

} // namespace

PaymentRows ownPaymentRows(const QSqlRecord &record)
{
    return paymentRows(record, QStringLiteral("COALESCE(AYSU, '') = ''"));
}

PaymentRows underpaymentRows(const QSqlRecord &record)
{
    return paymentRows(record, QStringLiteral("UPPER(TRIM(COALESCE(AYSU, ''))) = 'K'"));
}

RowCondition underpaymentPaid(const QSqlRecord &record)
{
    const PaymentRows paid = underpaymentRows(record);
    return {QStringLiteral("(EXISTS (SELECT 1 FROM setbpd WHERE %1) OR EXISTS (SELECT 1 FROM seto WHERE %2))")
                .arg(paid.onAccount.sql, paid.ledgerRows.sql),
            paid.onAccount.values + paid.ledgerRows.values};
}
