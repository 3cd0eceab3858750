#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The bank receipt of a validated slip, the template "sspd_bank": the slip
// with its taxpayer, its validation day TGLVALIDASI and its period
// MASAPAJAK as the rows, and the header fields TGLSKP, RUPIAH (the amount
// received as a plain number), jo and hari (the bank's day code of the
// server's day), NMREK (the account name) and berdasar (the kind).

inline const QString kBankReceiptTemplate = QStringLiteral("sspd_bank");

// Fills the main report rows with the slip of that row id. Throws DbError
// when the database fails.
void prepareBankReceipt(qint64 slipId, const Decimal &received, const QString &accountName, const QString &kind,
                        const QDate &serverDay);

// The receipt's header fields of a validated slip (TGLSKP carries the fixed
// word the payment prints send, not a date).
QList<QPair<QString, QVariant>> bankReceiptHeader(const Decimal &received, const QString &accountName,
                                                  const QString &kind, const QDate &serverDay);

// Whether the logged-in operator may print a receipt again (the admin 7 right).
bool operatorMayReprint();
