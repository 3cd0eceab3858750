#pragma once
#include "common/decimal.h"
#include "payments/counter_payment.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The payment slip (SSPD) of a paid record: the record joined with its
// taxpayer, its period MASAPAJAK as the office writes it ("05/03/2025",
// "Maret 2025", "2025") and the taxpayer's NPWPD as the report rows, a
// header row with the amounts shown and the kind, and the words of the
// total.

inline const QString kSlipTemplate = QStringLiteral("spd");
inline const QString kBphtbSlipTemplate = QStringLiteral("spd_bphtb");
inline const QString kTransferSlipTemplate = QStringLiteral("sspd_transfer");
inline const QString kBphtbTransferSlipTemplate = QStringLiteral("sspdbphtb_transfer");

// What a transfer's slip adds to the header: BULAN, the month as typed, and
// Datetimecetak, the server time of the print as "dd/MM/yy hh:mm".
struct TransferStamp {
    QString month;
    QDateTime printedAt;
};

// The header row: TGLSKP (a fixed text the templates expect), NMREK, BUNGA,
// DENDA, TOTPJK, berdasar, and for a transfer BULAN and Datetimecetak.
// Amounts are rounded half up to whole rupiah and written as plain digits.
QList<QPair<QString, QVariant>> slipHeader(const QString &accountName, const PaymentAmounts &amounts,
                                           const QString &kindText,
                                           const std::optional<TransferStamp> &transfer = std::nullopt);

// Fills the main report rows, the header and the words for the record of
// this row id; returns the template to print (BPHTB records, AYT 11, have
// their own; a transfer prints its own pair). Throws DbError.
QString prepareSlipPrint(const QString &table, qint64 recordId, const QString &accountName,
                         const PaymentAmounts &amounts, const QString &kindText,
                         const std::optional<TransferStamp> &transfer = std::nullopt);
