#pragma once
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

// The slips (setbpd) and ledger rows (seto) that belong to one tax record.
// A taxpayer holds records of several taxes for one period and location, so
// the key alone is not enough: a row belongs to the record when it carries
// the record's key and location and the record's account. A slip copies the
// whole account; a ledger tax row stands on it too, while an interest or
// penalty row stands on the account 4.6 or 4.7 with the tax kind (AYT) in JEN.
// `record` holds the record's columns as stored (SELECT * of its table).

// A condition on the rows of one table and its values, in order.
struct RowCondition {
    QString sql;
    QVariantList values;
};

// The record's slips, or its ledger tax rows: its key, location and account.
RowCondition rowsOnRecordAccount(const QSqlRecord &record);
// The record's ledger rows: its tax rows and its interest and penalty rows.
RowCondition ledgerRowsOfRecord(const QSqlRecord &record);
// The slips, or ledger tax rows, that pay the record's underpayment
// assessment (SKPDKB): "K" in AYSU and not a payment of its interest and
// penalty alone (JENSET "B").
RowCondition underpaymentPaymentsOf(const QSqlRecord &record);

// The rows of one of the record's payments.
struct PaymentRows {
    RowCondition onAccount;  // its slips, or its ledger tax rows
    RowCondition ledgerRows; // its ledger rows, the interest and penalty rows included
};
// ... of its own payment (AYSU empty).
PaymentRows ownPaymentRows(const QSqlRecord &record);
// ... of its SKPDKB, interest and penalty alone included (AYSU "K", either case).
PaymentRows underpaymentRows(const QSqlRecord &record);

// Holds while a slip or ledger row of the record's SKPDKB exists: a slip at
// the counter counts as paid as well as a booked row. A condition for the
// WHERE of any statement.
RowCondition underpaymentPaid(const QSqlRecord &record);
