#include "guarantees/rental_bank.h"

#include "common/tax_kind.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/first_row.h"
#include "db/transaction.h"
#include "guarantees/bank_slip_lookup.h"
#include "guarantees/guarantee_slips.h"
#include "payments/bank_receipt.h"
#include "payments/ledger_rows.h"
#include "payments/payment_store.h"
#include "payments/slip_validation.h"
#include "taxrecord/money_gate.h"
#include "ui/office_texts.h"

#include <QSqlQuery>

namespace {

bool rentalSlip(const QSqlRecord &slip)
{
    return TabelPajak(slip.value(QStringLiteral("AYT")).toString().trimmed()) == QLatin1String("sptaset");
}

// The kinds the teller may book here; an instalment term's slip goes to the
// bank's own station.
const QStringList kKinds{QStringLiteral("SKPD"), QStringLiteral("SPTPD"), QStringLiteral("STPD"),
                         QStringLiteral("SKPDKB")};

// What the slip books: as at every bank station, so that a tax slip brought
// here books the money its counter took (an SKPDKB's increase with its
// penalty, a slip of interest and penalty alone without a tax part). The
// penalty row of a rental's own SKPD goes unnamed. Another kind books
// nothing.
SlipBooking bookingOf(const QSqlRecord &slip)
{
    const std::optional<SlipBooking> booked = bookingOfSlip(slip);
    if (!booked || !kKinds.contains(booked->kindWord))
        return {};
    SlipBooking booking = *booked;
    const bool ownAssessment = booking.kindWord == QLatin1String("SKPD") || booking.kindWord == QLatin1String("SPTPD");
    if (rentalSlip(slip) && ownAssessment)
        booking.penaltyLabel.clear();
    return booking;
}

// A ledger row of the slip's key, kind, rental account and advertising kind
// letter booked already: the rentals of one key differ by their letter.
bool ledgerRowExists(const QSqlDatabase &db, const QSqlRecord &slip)
{
    QSqlQuery q = runSql(
        db,
        QStringLiteral("SELECT COUNT(*) FROM seto WHERE NOPOK = ? AND THP = ? AND COALESCE(BLP, 0) = ? "
                       "AND COALESCE(HRP, 0) = ? AND COALESCE(KEP, 0) = ? AND TRIM(NMSU) = ? AND "
                       "AYT = ? AND COALESCE(KDRE, '') = COALESCE(?, '')"),
        {slip.value(QStringLiteral("NOPOK")), slip.value(QStringLiteral("THP")),
         slip.value(QStringLiteral("BLP")).toInt(), slip.value(QStringLiteral("HRP")).toInt(),
         slip.value(QStringLiteral("KEP")).toInt(), slip.value(QStringLiteral("NMSU")).toString().trimmed(),
         slip.value(QStringLiteral("AYT")), slip.value(QStringLiteral("KDRE"))});
    return q.next() && q.value(0).toInt() > 0;
}

// The teller may type any kind and account: a slip of a tax record passes
// its record's money gate as at the bank station. A rental's own slips
// (sptaset) hold no tax record's money.
std::optional<money_gate::TablePassage> gateOf(const QSqlDatabase &db, const QSqlRecord &slip)
{
    if (rentalSlip(slip))
        return std::nullopt;
    return money_gate::enterForSlip(db, slip);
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
    SlipLookup found = lookUpSlipsOf(
        db, q, [&db](const QSqlRecord &slip) { return !slipStamped(slip) && !ledgerRowExists(db, slip); }, bookingOf);
    if (found.outcome == SlipLookup::Outcome::Found && found.booking.received() <= Decimal(0))
        found.outcome = SlipLookup::Outcome::NothingToBook;
    return found;
}

std::optional<SlipBooking> validateRentalSlip(const QSqlDatabase &db, qint64 slipId, const QString &operatorName,
                                              const QDateTime &serverTime)
{
    Transaction transaction(db);
    requireSlipStands(db, slipId);
    const QSqlRecord slip = firstRow(db, QStringLiteral("SELECT * FROM setbpd WHERE id = ?"), {slipId});
    const std::optional<money_gate::TablePassage> gate = gateOf(db, slip);
    if (gate && !gate->passage.open())
        throw DbError(office_texts::changedElsewhere());
    const SlipBooking booking = bookingOf(slip);
    if (booking.received() <= Decimal(0) || ledgerRowExists(db, slip))
        return std::nullopt;
    const std::optional<ValidationStamp> stamp = stampSlip(db, QStringLiteral("setbpd"), slipId, operatorName,
                                                           serverTime);
    if (!stamp) {
        requireSlipStands(db, slipId); // the stamp waited on its removal
        return std::nullopt;
    }
    const auto [bkec, bkel] = slipTaxpayerPlace(db, slip);
    PaymentStore store(db);
    for (const RowValues &row : ledgerRowsOfSlip(slip, booking, bkec, bkel, stamp->ketbpd))
        store.appendLedgerRow(row);
    recordSlipValidation(db, slip, QStringLiteral("Validasi Setoran Sewa Aset"), operatorName);
    if (gate)
        money_gate::passed(db, gate->table, gate->passage);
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
