#pragma once
#include <QString>
#include <QVariant>

#include <optional>

// The accounts a ledger book is printed for: the tax-kind headings (JEN 0,
// PAD not 2, PJK not 4) and the asset rental heading (PJK 4, AYT 23), in
// the order of AYT. Columns NMREK, AYT, PEND, PAD and PJK: a lookup list
// shows the name and is keyed by AYT.
QString ledgerAccountsSql();

inline constexpr int kAssetRentalKind = 23;

struct LedgerAccount {
    QString name;
    int ayt = 0;
    int pend = 0;
    int pad = 0;
    int pjk = 0;
};

// The first account of the list with that AYT; the first of the list when
// none is chosen (null). None when the list holds no such row. Throws DbError.
std::optional<LedgerAccount> ledgerAccount(const QVariant &ayt);
