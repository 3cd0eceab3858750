#pragma once
#include "db/bound_query.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The daily deposit slip (STS): the total received on one account on one
// deposit day. A tax slip counts the tax kind's rows booked by the bank
// teller (no counter stamp, not from a transfer, no treasurer's deposit); a
// penalty slip counts every row of an other-revenue account (PJK 4).

struct SlipAccount {
    QString name; // NMREK
    int pend = 0;
    int pad = 0;
    int pjk = 0;
    int ayt = 0;
    int jen = 0;
    // The code as the slip prints it: "4.1.1.1 0" for a tax kind,
    // "4.1.4.7.1" for an other-revenue account.
    QString ayat;
};

enum class SlipKind { Tax, Penalty };

// The accounts with ledger rows on the day: the tax kinds' heading rows
// (their interest and penalty rows do not count), or the other-revenue
// accounts. Throws DbError.
QList<SlipAccount> slipAccounts(SlipKind kind, const QDate &day);

// The one-row sum "setoran" of the account's counted rows on the day; NULL
// when no row counts.
BoundQuery slipTotal(SlipKind kind, const SlipAccount &account, const QDate &day);

// The header row: ayat, namaoperator (tax slip only), namarekening,
// tanggalsetor, tambahan. Both slips name the account whose total they print.
QList<QPair<QString, QVariant>> slipHeader(SlipKind kind, const SlipAccount &account, const QDate &day,
                                           const QString &operatorName);

inline const QString kDepositSlipTemplate = QStringLiteral("cetakstsbank");
