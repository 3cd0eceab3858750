#pragma once
#include "common/decimal.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

// What the bank teller's validation of a rental or other slip reads from it.

// The amounts of a slip by the kind typed in "Jenis Setoran" (compared
// trimmed): an SKPD or SPTPD, a collection letter (STPD) or an underpayment
// assessment (SKPDKB). Any other kind takes nothing.
struct SlipAmounts {
    Decimal interest;        // "Bunga"
    Decimal penalty;         // "Denda"
    Decimal tax;             // "Setoran Pajak"
    Decimal total;           // "Jumlah Setor"
    QString interestRowName; // NMSU of the interest ledger row
    QString penaltyRowName;  // NMSU of the penalty ledger row (empty for an SKPD)
};
SlipAmounts slipAmountsByKind(const QString &kind, const QSqlRecord &slip);

// The account parts read from the end of the masked account text
// ("1-20- 1-20-26-0-0-4-1-4-23-0 "): PEND, PAD, PJK one character each, AYT
// and JEN two each, blanks around a part ignored.
struct AccountParts {
    int pend = 0;
    int pad = 0;
    int pjk = 0;
    int ayt = 0;
    int jen = 0;
    QString error; // for the operator: a text too short or a part that is not digits

    bool ok() const { return error.isEmpty(); }
};
AccountParts accountPartsFromMask(const QString &text);

// The monthly guarantee ledger's totals for a year: the receipts of the
// month, of the months before it, and up to and including it.
struct LedgerReceipt {
    int month = 0;  // BLSET
    Decimal amount; // RPSET
};
struct LedgerTotals {
    Decimal thisMonth;   // bulanini
    Decimal beforeMonth; // sd_bulanlalu
    Decimal toMonth;     // sd_bulanini
};
LedgerTotals guaranteeLedgerTotals(const QList<LedgerReceipt> &yearReceipts, int month);
