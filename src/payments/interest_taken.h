#pragma once
#include "payments/payment_kind.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

// A record's interest and penalty are taken once per record and period:
// with its tax (the slip of the counter, or the rows the bank or a transfer
// booked) or on their own (a penalty-only slip or transfer, marked JENSET
// "B"). A return and its assessment share them: the ledger names both alike.
enum class InterestTaken { No, WithTax, OnTheirOwn };

// What the record's own slips and ledger rows (taxrecord/record_rows.h: its key and
// account, so another tax of the taxpayer and period does not count) hold of
// the interest and penalty of `kind`. Read on the records' connection.
InterestTaken interestTaken(const QSqlRecord &record, PaymentKind kind);

// Serialises, until the transaction ends, every writer of the record's
// interest and penalty (PostgreSQL; SQLite's write lock already does).
void lockInterestOf(const QSqlDatabase &db, const QString &table, qint64 recordId);
