#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

// The receipt of a BPHTB return ("&Cetak Bukti Terima"): the saved record
// with its taxpayer, printed with the template below; it names the payment
// due date, seven days after the entry date.

inline const QString kBphtbReceiptTemplate = QStringLiteral("DRAFT BPS BARU.fr3");

// The due date of a return entered on `entry`; invalid for an invalid date.
QDate bphtbDueDate(const QDate &entry);

// The due date as the receipt names it: "06 Februari 2025".
QString bphtbDueDateText(const QDate &due);

// Fills the main report rows with the spttb record of this row id joined
// with its wpr row (account name NMREK, district and sub-district names of
// the business bnmkec, bnmkel and of the owner pnmkec, pnmkel, and the
// owner's both in one text pnmkelkec), and the
// header row with TGLjthtempo, namaoperator and the joined tax-object
// number NOP. Throws DbError when the database fails.
void prepareBphtbReceipt(const QVariant &recordId, const QDate &due, const QString &operatorName);
