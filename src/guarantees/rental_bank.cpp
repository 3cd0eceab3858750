#include "guarantees/rental_bank.h"

#include "db/audit.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "guarantees/bank_slip_amounts.h"
#include "guarantees/guarantee_slips.h"
#include "payments/bank_receipt.h"
#include "payments/ledger_rows.h"
#include "payments/payment_store.h"
#include "ui/office_texts.h"

#include <QSqlQuery>

namespace {

bool stamped(const QSqlRecord &slip)
{
    return !slip.value(QStringLiteral("KETBPD")).toString().trimmed().isEmpty();
}

// What the slip books by its kind: the amounts of the kind's columns.
SlipBooking bookingOf(const QSqlRecord &slip)
{
    const QString kind = slip.value(QStringLiteral("NMSU")).toString().trimmed();
    const SlipAmounts amounts = slipAmountsByKind(kind, slip);
    SlipBooking b;
    b.kindWord = kind;
    b.interestLabel = amounts.interestRowName;
    b.penaltyLabel = amounts.penaltyRowName;
    b.tax = amounts.tax;
    b.interest = amounts.interest;
    b.penalty = amounts.penalty;
    return b;
}

// A ledger row of the slip's key, kind and rental account booked already.
bool ledgerRowExists(const QSqlDatabase &db, const QSqlRecord &slip)
{
    QSqlQuery q = runSql(
        db,
        QStringLiteral("SELECT COUNT(*) FROM seto WHERE NOPOK = ? AND THP = ? AND COALESCE(BLP, 0) = ? "
                       "AND COALESCE(HRP, 0) = ? AND COALESCE(KEP, 0) = ? AND TRIM(NMSU) = ? AND "
                       "AYT = ?"),
        {slip.value(QStringLiteral("NOPOK")), slip.value(QStringLiteral("THP")),
         slip.value(QStringLiteral("BLP")).toInt(), slip.value(QStringLiteral("HRP")).toInt(),
         slip.value(QStringLiteral("KEP")).toInt(), slip.value(QStringLiteral("NMSU")).toString().trimmed(),
         slip.value(QStringLiteral("AYT"))});
    return q.next() && q.value(0).toInt() > 0;
}

void addOwnerAndAccount(const QSqlDatabase &db, SlipLookup &found)
{
    QSqlQuery owner = runSql(db, QStringLiteral("SELECT BNAMA, BAL FROM wpr WHERE NOPOK = ?"),
                             {found.slip.value(QStringLiteral("NOPOK"))});
    if (owner.next()) {
        found.taxpayerName = owner.value(0).toString();
        found.taxpayerAddress = owner.value(1).toString();
    }
    QSqlQuery account = runSql(db,
                               QStringLiteral("SELECT NMREK FROM tblrek WHERE NMREK IS NOT NULL AND PEND = ? AND "
                                              "PAD = ? AND PJK = ? AND AYT = ? AND JEN = ?"),
                               {found.slip.value(QStringLiteral("PEND")), found.slip.value(QStringLiteral("PAD")),
                                found.slip.value(QStringLiteral("PJK")), found.slip.value(QStringLiteral("AYT")),
                                found.slip.value(QStringLiteral("JEN"))});
    if (account.next())
        found.accountName = account.value(0).toString();
}

// The receipt names the slip's kind as the teller chose it.
void prepareRentalBankReceipt(qint64 slipId, const Decimal &received, const QString &accountName,
                              const QDate &serverDay)
{
    QSqlQuery kind = runSql(recordDb(), QStringLiteral("SELECT NMSU FROM setbpd WHERE id = ?"), {slipId});
    prepareBankReceipt(slipId, received, accountName, kind.next() ? kind.value(0).toString().trimmed() : QString(),
                       serverDay);
}

} // namespace

SlipLookup lookUpRentalSlip(const QSqlDatabase &db, const SlipSearch &search)
{
    QString sql = QStringLiteral("SELECT * FROM setbpd WHERE NOPOK = ? AND THP = ? AND COALESCE(BLP, 0) = ? AND "
                                 "COALESCE(HRP, 0) = ? AND TRIM(NMSU) = ? AND PEND = 4 AND PAD = ? AND PJK = ? AND "
                                 "AYT = ? AND JEN = ?");
    QVariantList values{search.nopok,
                        search.year,
                        search.month.value_or(0),
                        search.day.value_or(0),
                        search.kind.trimmed(),
                        search.pad,
                        search.pjk,
                        search.ayt,
                        search.jen};
    if (search.location) {
        sql += QStringLiteral(" AND COALESCE(KEP, 0) = ?");
        values << *search.location;
    }
    QSqlQuery q = runSql(db, sql + QStringLiteral(" ORDER BY id"), values);
    QList<QSqlRecord> waiting;
    std::optional<QSqlRecord> first;
    while (q.next()) {
        const QSqlRecord slip = q.record();
        if (!first)
            first = slip;
        if (!stamped(slip) && !ledgerRowExists(db, slip))
            waiting << slip;
    }
    SlipLookup found;
    if (!first)
        return found;
    if (waiting.size() > 1) {
        found.outcome = SlipLookup::Outcome::Several;
        return found;
    }
    found.slip = waiting.isEmpty() ? *first : waiting.first();
    found.booking = bookingOf(found.slip);
    if (waiting.isEmpty())
        found.outcome = SlipLookup::Outcome::AlreadyBooked;
    else if (found.booking.received() <= Decimal(0))
        found.outcome = SlipLookup::Outcome::NothingToBook;
    else
        found.outcome = SlipLookup::Outcome::Found;
    addOwnerAndAccount(db, found);
    return found;
}

std::optional<SlipBooking> validateRentalSlip(const QSqlDatabase &db, qint64 slipId, const QString &operatorName,
                                              const QDateTime &serverTime)
{
    Transaction transaction(db);
    QSqlQuery read = runSql(db, QStringLiteral("SELECT * FROM setbpd WHERE id = ?"), {slipId});
    if (!read.next())
        return std::nullopt;
    const QSqlRecord slip = read.record();
    const SlipBooking booking = bookingOf(slip);
    if (booking.received() <= Decimal(0) || ledgerRowExists(db, slip))
        return std::nullopt;
    const ValidationStamp stamp = validationStamp(operatorName, serverTime);
    QSqlQuery update = runSql(db,
                              QStringLiteral("UPDATE setbpd SET BPD = ?, KETBPD = ?, TGBPD = ? WHERE id = ? AND "
                                             "(KETBPD IS NULL OR TRIM(KETBPD) = '')"),
                              {stamp.bpd, stamp.ketbpd, stamp.tgbpd, slipId});
    if (update.numRowsAffected() != 1)
        return std::nullopt;
    QSqlQuery owner = runSql(db, QStringLiteral("SELECT BKEC, BKEL FROM wpr WHERE NOPOK = ?"),
                             {slip.value(QStringLiteral("NOPOK"))});
    const bool known = owner.next();
    PaymentStore store(db);
    for (const RowValues &row : ledgerRowsOfSlip(slip, booking, known ? owner.value(0) : QVariant(),
                                                 known ? owner.value(1) : QVariant(), stamp.ketbpd))
        store.appendLedgerRow(row);
    SimpanHistoriProses(
        db,
        QStringLiteral("Validasi Setoran Sewa Aset NOPOK %1 THP %2 BLP %3 HRP %4 KE %5 Nomor %6")
            .arg(slip.value(QStringLiteral("NOPOK")).toString(), slip.value(QStringLiteral("THP")).toString(),
                 slip.value(QStringLiteral("BLP")).toString(), slip.value(QStringLiteral("HRP")).toString(),
                 slip.value(QStringLiteral("KEP")).toString(), slip.value(QStringLiteral("NOSSP")).toString()),
        operatorName, QStringLiteral("Validasi Setoran Sewa Aset"));
    transaction.commit();
    return booking;
}

const BankValidationSettings &rentalBankValidationSettings()
{
    static const BankValidationSettings s = [] {
        BankValidationSettings b;
        b.windowName = QStringLiteral("FormEntrySetoranBankBPDsewaaset");
        b.caption = QStringLiteral("Form Entry Setoran Sewa Aset");
        b.kindEntry = BankValidationSettings::KindEntry::List;
        b.kindChoices = {QStringLiteral("SKPD"), QStringLiteral("SPTPD"), QStringLiteral("STPD"),
                         QStringLiteral("SKPDKB")};
        b.accountInFourParts = true;
        b.subKindDigits = 2;
        b.yearCaption = QStringLiteral("Tahun Pajak");
        b.notFound = office_texts::slipNotFoundAnyDay();
        b.severalFound = QStringLiteral(" Lebih dari satu SSPD Sewa Aset, isi Bulan, Tanggal dan Ke...!!!");
        b.nothingToBook = QStringLiteral(" Jumlah Setor 0, Tidak Dapat Divalidasi.....!!!!!");
        b.asksBeforeSaving = false;
        b.receiptButton = false; // the save prints the receipt
        b.ownSlips = OwnSlipStation{lookUpRentalSlip, validateRentalSlip, prepareRentalBankReceipt,
                                    kBankReceiptTemplate};
        return b;
    }();
    return s;
}
