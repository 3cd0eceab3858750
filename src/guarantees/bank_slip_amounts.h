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
