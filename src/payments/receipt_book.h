#pragma once
#include "db/bound_query.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The daily receipt book of one tax kind: every receipt booked in the ledger
// seto on the deposit days, the tax parts on the kind's own account (PJK 1,
// AYT the kind) and the interest and penalty parts of the same tax on the
// other-revenue accounts (PJK 4, JEN the kind). The treasurer's deposits
// (KDBANK 20) are not receipts and stay out; rows of account part PEND 0 too.
// Every ledger row is one line, also two alike.

inline constexpr int kBphtbKind = 11;

struct ReceiptBookDays {
    QDate first;
    QDate last; // the same as first for the book of one day
};

// The book's rows for the row set "frxDBDataset1", in the order of the
// templates' columns; BPHTB (kind 11) with its area and value columns and
// its document word.
BoundQuery receiptBookRows(int kind, const ReceiptBookDays &days);

// "buku_penerimaanbphtb" for BPHTB, else "buku_penerimaan".
QString receiptBookTemplate(int kind);

// The book's heading: "HOTEL", "RUMAH MAKAN", ... or empty for a kind
// without one.
QString receiptBookHeading(int kind);

// The header row "frxDBvDataset": bulanini, bulanstr (the first day),
// judul, tglcetak, tglcetak_pnjng, sd_bulanini.
QList<QPair<QString, QVariant>> receiptBookHeader(int kind, const QDate &firstDay, const QDate &today);
