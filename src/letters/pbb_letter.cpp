/*
 * Stores and prints overpayment letters for the land and building tax, which stand alone without a
 * tax record. Each save inserts a new row, with the number, the row and the audit entry in one
 * transaction, and returns the id that preparePbbPrint then loads into the report dataset.
 */
#include "letters/pbb_letter.h"

#include "db/audit.h"
#include "db/column_widths.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "letters/letter_fields.h"
#include "letters/letter_numbers.h"
#include "letters/letter_record.h"
#include "shell/main_reports.h"
#include "ui/office_texts.h"

#include <QSqlQuery>

QString pbbLetterDateText(const QDate &date)
{
    // The day is padded to two digits, so 5 becomes 05 and 15 stays 15.
    return QStringLiteral("%1 %2 %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(monthName(date.month()))
        .arg(date.year());
}

qint64 savePbbLetter(const QSqlDatabase &db, const PbbLetter &letter, const QString &operatorName)
{
    if (letter.overpaid <= Decimal())
        throw DbError(office_texts::overpaymentAboveZero());
    // Checked before the transaction opens, so a text too long for its column is refused under its
    // caption while no number is locked yet.
    for (const auto &[column, text, caption] :
         {std::tuple{"TBLSKPDLB_NAMAWP", letter.name, "Nama"}, std::tuple{"TBLSKPDLB_ALAMAT", letter.address, "Alamat"},
          std::tuple{"TBLSKPDLB_NOPPBB", letter.nop, "NOP PBB"}})
        requireFitsColumn(QStringLiteral("tblskpdlb"), QLatin1String(column), text, QLatin1String(caption));
    Transaction tx(db);
    // The zeros in the scope mean one numbering across all years and kinds; the last 0 says that
    // no existing row holds this number for itself, the letter being new.
    takeLetterNumber(db, {LetterNumberKind::PbbOverpayment, QString(), 0, 0}, letter.number, 0);
    runSql(db,
           QStringLiteral("INSERT INTO tblskpdlb (TBLSKPDLB_NOMORLB, TBLSKPDLB_NAMAWP, TBLSKPDLB_ALAMAT, "
                          "TBLSKPDLB_NOPPBB, TBLSKPDLB_MASAPAJAKPBB, TBLSKPDLB_RPTERHUTANG, TBLSKPDLB_RPSETOR, "
                          "TBLSKPDLB_RPKELEBIHAN, TBLSKPDLB_TGLSKPDLB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {letter.number, letter.name, letter.address, letter.nop, letter.taxYear,
            wholeRupiah(letter.owed).toVariant(), wholeRupiah(letter.paid).toVariant(),
            wholeRupiah(letter.overpaid).toVariant(), pbbLetterDateText(letter.letterDate)});
    // The number finds the new row because no other letter may hold it. Should nothing come back,
    // the id is 0.
    QSqlQuery q = runSql(db, QStringLiteral("SELECT id FROM tblskpdlb WHERE TBLSKPDLB_NOMORLB = ?"), {letter.number});
    const qint64 id = q.next() ? q.value(0).toLongLong() : 0;
    SimpanHistoriProses(
        db,
        QStringLiteral("Simpan SKPDLB PBB No:%1 NOP:%2 TH:%3").arg(letter.number).arg(letter.nop).arg(letter.taxYear),
        operatorName, QStringLiteral("Simpan Ketetapan"));
    tx.commit();
    return id;
}

QString preparePbbPrint(qint64 id, const QDate &taxYearDate)
{
    Dataset &rows = *mainReports().ZQreport;
    rows.close();
    rows.setSql(QStringLiteral("SELECT 1 AS nomor, t.* FROM tblskpdlb t WHERE t.id = :id"));
    rows.setParam(QStringLiteral("id"), id);
    rows.open();
    mainReports().setHeader({{QStringLiteral("Bulan_awal"), monthName(taxYearDate.month())}});
    return QStringLiteral("SKPDLB_baru");
}
