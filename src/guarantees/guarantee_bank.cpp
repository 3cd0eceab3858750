/*
 * Finds guarantee slips, stamps one and books it in the ledger, and fills the report for its
 * receipt. The three public steps are handed to the bank validation station through the settings
 * at the end, so the station drives them. Lookup and validation share bookingOf() and
 * ledgerRowExists(), which keeps the amounts and the booked-before test the same in both. The
 * lookup only reads; validation repeats the checks inside its transaction because the slip may
 * have changed since.
 */
#include "guarantees/guarantee_bank.h"

#include "db/bound_query.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "guarantees/bank_slip_lookup.h"
#include "guarantees/guarantee_slips.h"
#include "payments/bank_receipt.h"
#include "shell/main_reports.h"
#include "ui/office_texts.h"

#include <QSqlQuery>

namespace {

// One constant serves the booking, the receipt header and the station settings, so the three
// cannot drift apart.
const QString kKindWord = QStringLiteral("JABONG");

// The removal cost stands as the penalty part, the power cut-off as the
// interest part: together the slip's total.
SlipBooking bookingOf(const QSqlRecord &slip)
{
    SlipBooking b;
    b.kindWord = kKindWord;
    // A column that yields no decimal counts as 0. A slip with RPSKP 600000 and an empty BUSKP
    // gives penalty 600000 and interest 0.
    b.interest = Decimal::fromVariant(slip.value(QStringLiteral("BUSKP"))).value_or(Decimal());
    b.penalty = Decimal::fromVariant(slip.value(QStringLiteral("RPSKP"))).value_or(Decimal());
    return b;
}

// The ledger row of the slip: one of its key and advertising kind (KDKB).
bool ledgerRowExists(const QSqlDatabase &db, const QSqlRecord &slip)
{
    // An empty month or day must match whether it is stored as NULL or 0: COALESCE turns the
    // ledger's NULL into 0, and toInt() does the same for the slip's. KDKB is levelled to an empty
    // string in the same way. NOPOK, THP and KEP are compared directly, so a NULL there matches no
    // row.
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT COUNT(*) FROM jator WHERE NOPOK = ? AND THP = ? AND "
                                        "COALESCE(BLP, 0) = ? AND COALESCE(HRP, 0) = ? AND KEP = ? AND "
                                        "COALESCE(KDKB, '') = ?"),
                         {slip.value(QStringLiteral("NOPOK")), slip.value(QStringLiteral("THP")),
                          slip.value(QStringLiteral("BLP")).toInt(), slip.value(QStringLiteral("HRP")).toInt(),
                          slip.value(QStringLiteral("KEP")), slip.value(QStringLiteral("KDKB")).toString()});
    return q.next() && q.value(0).toInt() > 0;
}

// The ledger row's columns are the ones guaranteeLedgerRow() names.
void insertLedgerRow(const QSqlDatabase &db, const RowValues &row)
{
    QStringList names;
    QVariantList values;
    // Names and values are collected in one pass, so the nth placeholder receives the nth value.
    // The names become part of the SQL text and must come from code; the values are bound.
    for (const auto &[name, value] : row) {
        names << name;
        values << value;
    }
    runSql(db,
           QStringLiteral("INSERT INTO jator (%1) VALUES (%2)")
               .arg(names.join(QStringLiteral(", ")), placeholderList(names.size())),
           values);
}

// The dotted account code of the slip, with its name.
QString accountCodeOf(const QSqlRecord &slip)
{
    QStringList code;
    // The order of the parts is the order in the code. An empty part keeps its place between the
    // dots, so there are four separators in every case.
    for (const char *part : {"PEND", "PAD", "PJK", "AYT", "JEN"})
        code << slip.value(QString::fromLatin1(part)).toString();
    return code.join(QLatin1Char('.'));
}

} // namespace

SlipLookup lookUpGuaranteeSlip(const QSqlDatabase &db, const SlipSearch &search)
{
    QString sql = QStringLiteral("SELECT * FROM jabpd WHERE NOPOK = ? AND THP = ?");
    QVariantList values{search.nopok, search.year};
    // A part of the key left open adds no condition, which is how several slips can come back.
    // With only the month given, the query ends in "AND BLP = ?" and binds three values.
    const QList<std::pair<const char *, std::optional<int>>> optional{
        {" AND BLP = ?", search.month}, {" AND HRP = ?", search.day}, {" AND KEP = ?", search.location}};
    for (const auto &[condition, value] : optional) {
        // Condition and value are added together, keeping placeholders and bound values in step.
        if (value) {
            sql += QString::fromLatin1(condition);
            values << *value;
        }
    }
    QSqlQuery q = runSql(db, sql + QStringLiteral(" ORDER BY id"), values);
    // A slip counts as waiting as long as it carries no stamp; bookingOf() supplies the amounts.
    SlipLookup found = lookUpSlipsOf(
        db, q, [](const QSqlRecord &slip) { return !slipStamped(slip); }, bookingOf);
    // An unstamped slip can still have its ledger row. Reporting it as booked here spares the
    // teller a validation that validateGuaranteeSlip() would refuse.
    if (found.outcome == SlipLookup::Outcome::Found && ledgerRowExists(db, found.slip))
        found.outcome = SlipLookup::Outcome::AlreadyBooked;
    // Also filled for a slip that is already booked, so the account can be shown with the refusal.
    if (!found.slip.isEmpty())
        found.accountCode = accountCodeOf(found.slip);
    return found;
}

std::optional<SlipBooking> validateGuaranteeSlip(const QSqlDatabase &db, qint64 slipId, const QString &operatorName,
                                                 const QDateTime &serverTime)
{
    // The early returns leave before commit(), so a stamp set just before the ledger check fails
    // is not committed.
    Transaction transaction(db);
    QSqlQuery read = runSql(db, QStringLiteral("SELECT * FROM jabpd WHERE id = ?"), {slipId});
    if (!read.next())
        return std::nullopt;
    // Taken before the stamp: the ledger row, the audit row and the returned booking all use the
    // values as read here.
    const QSqlRecord slip = read.record();
    // The stamp is tried first, and a slip that cannot be stamped ends here without the ledger
    // query.
    if (!stampSlip(db, QStringLiteral("jabpd"), slipId, operatorName, serverTime) || ledgerRowExists(db, slip))
        return std::nullopt;
    const auto [bkec, bkel] = slipTaxpayerPlace(db, slip);
    insertLedgerRow(db, guaranteeLedgerRow(slip, bkec, bkel));
    recordSlipValidation(db, slip, QStringLiteral("Validasi Penerimaan Jabong"), operatorName);
    transaction.commit();
    // Reached only after the commit, so a returned booking means stamp, ledger row and audit row
    // are stored.
    return bookingOf(slip);
}

void prepareGuaranteeBankReceipt(qint64 slipId, const Decimal &received, const QString &accountName,
                                 const QDate &serverDay)
{
    // This report dataset is shared, so it is closed and given its own SQL and parameter each
    // time. The LEFT JOIN keeps the slip on the receipt even when its taxpayer row is missing.
    Dataset &rows = *mainReports().ZQreport;
    rows.close();
    rows.setSql(QStringLiteral("SELECT jabpd.*, wpr.BNAMA, wpr.BAL FROM jabpd LEFT JOIN wpr ON wpr.NOPOK = "
                               "jabpd.NOPOK WHERE jabpd.id = :id"));
    rows.setParam(QStringLiteral("id"), slipId);
    rows.open();
    mainReports().setHeader(bankReceiptHeader(received, accountName, kKindWord, serverDay));
}

const BankValidationSettings &guaranteeBankValidationSettings()
{
    // Built once at the first call and kept until the program ends, so callers may hold the
    // reference.
    static const BankValidationSettings s = [] {
        BankValidationSettings b;
        b.windowName = QStringLiteral("FormEntrySetoranBankBPDJabong");
        b.caption = QStringLiteral("Form Entry Setoran Jabong");
        b.kindEntry = BankValidationSettings::KindEntry::None;
        b.kindWord = kKindWord;
        b.accountTyped = false;
        b.yearCaption = QStringLiteral("Tahun Pajak");
        b.notFound = office_texts::slipNotFoundAnyDay();
        b.alreadyBooked = QStringLiteral(" Sudah Pernah Di Validasi Sebelumnya.....!!!!!");
        b.severalFound = QStringLiteral(" Lebih dari satu SSPD Jabong, isi Bulan, Tanggal dan Lokasi...!!!");
        b.asksBeforeSaving = false;
        // These captions follow bookingOf(): interest carries the power cut-off and penalty the
        // removal cost. Change them together.
        b.interestCaption = QStringLiteral("Pemungut Listrik");
        b.penaltyCaption = QStringLiteral("Jabong");
        b.taxCaption.clear();
        b.ownSlips = OwnSlipStation{lookUpGuaranteeSlip, validateGuaranteeSlip, prepareGuaranteeBankReceipt,
                                    QStringLiteral("sspd_bankjabong")};
        return b;
    }();
    return s;
}
