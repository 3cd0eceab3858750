#pragma once
#include "common/decimal.h"
#include "db/bound_query.h"
#include "payments/account_text.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>

#include <optional>

// What the receiving treasurer books by hand: the deposit of the collected
// money into the bank, a receipt that belongs to no tax record, and a tax
// payment for which no assessment exists.
enum class CashEntryKind {
    Deposit,           // ledger row KDSET 2 / KDBANK 20 of taxpayer 0, and its bankbkp row
    OtherReceipt,      // ledger row KDSU "R" / NMSU "LAIN-2" of a payer as typed
    WithoutAssessment, // payment slip (setbpd) of a registered taxpayer
};

struct CashEntry {
    CashEntryKind kind = CashEntryKind::Deposit;
    QDate day;           // of the deposit or payment
    qint64 payer = 0;    // NOPOK; 0 for a deposit
    int sequence = 0;    // "Setoran Ke": KEP, and SETKE of the bankbkp row
    QSqlRecord account;  // the tblrek row
    QSqlRecord taxpayer; // the wpr row of a payment without assessment
    QString remark;      // KET
    QString slipNumber;  // NOSSP, and NOTOR of the bankbkp row
    Decimal amount;
};

// The account of the typed parts, or nullopt. A deposit's account is a tax
// account 4.1.1 of the kind, asset rental (23) the other-revenue account
// 4.1.4.23; the other entries take the first account of the kind and
// sub-kind. Throws DbError.
std::optional<QSqlRecord> findCashAccount(CashEntryKind kind, const AccountText &parts);
// The taxpayer of the number, or nullopt. Throws DbError.
std::optional<QSqlRecord> findTaxpayer(qint64 nopok);

// The row ids of earlier entries of the entry's own kind with its payer, day
// and sequence (a deposit: also of its account). Throws DbError.
QList<qint64> earlierCashEntries(const CashEntry &entry);
// The lowest sequence above every one the payer used on the day in the
// entry's own kind. Throws DbError.
int nextFreeSequence(const CashEntry &entry);

// Why the entry cannot be written as its window refuses it: its day
// ("Tanggal Setor"), its amount ("Jumlah Setor", money received) and a
// slip's number; empty when it can.
QString cashEntryRefusal(const CashEntry &entry);

// Saves the entry and its audit row in one transaction and returns the new
// row's id. With replaceEarlier the earlier entries of its own kind (a
// deposit's bankbkp rows too) are copied to the history tables and deleted
// first, in the same transaction. Throws DbError (with cashEntryRefusal()
// first); then nothing is written.
qint64 saveCashEntry(const CashEntry &entry, const QString &operatorName, bool replaceEarlier);

// The print "sspd_tanpaketetapan": the payer's slips of the day, every
// sequence, with the taxpayer's name and address and TGLSETOR, the day as
// the office writes a date (dd/mm/yyyy).
BoundQuery slipsOfDay(qint64 payer, const QDate &day);
inline const QString kSlipCardTemplate = QStringLiteral("sspd_tanpaketetapan");

// Messages of the entry windows.
namespace cash_texts {
inline const QString kAccountMissing = QStringLiteral("Rujukan Rekening Tidak Ada...!!!");
inline const QString kTaxpayerMissing = QStringLiteral("Referensi Data WP Tidak Ada...!!!");
inline const QString kAlreadyEntered = QStringLiteral("Setoran Sudah Pernah di Inputkan...!!!");
inline const QString kReplaceEarlier = QStringLiteral("HAPUS DATA SEBELUMNYA ?");
} // namespace cash_texts
