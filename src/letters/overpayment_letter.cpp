/*
 * Finds, writes and prints the overpayment letter of a tax record, found by tax kind and record
 * id. A save locks the numbering first and only then looks for the letter. When there is none it
 * inserts a row with just the key and account columns, so new and existing letters both get their
 * contents through the same version-checked UPDATE. Printing reads the stored row by its id into
 * the report dataset.
 */
#include "letters/overpayment_letter.h"

#include "common/date_triple.h"
#include "common/tax_kind.h"
#include "db/audit.h"
#include "db/column_widths.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/district_text.h"
#include "db/first_row.h"
#include "db/npwpd_text.h"
#include "db/row_version.h"
#include "db/server_clock.h"
#include "db/transaction.h"
#include "db/triple_date_sql.h"
#include "letters/letter_fields.h"
#include "letters/letter_numbers.h"
#include "letters/letter_record.h"
#include "letters/letter_writes.h"
#include "shell/main_reports.h"
#include "taxrecord/tax_table_check.h"
#include "ui/office_texts.h"

#include <QSqlQuery>

namespace {

QString prefixed(const char *column)
{
    return QStringLiteral("REFLEBIHBAYAR_") + QLatin1String(column);
}

} // namespace

// Takes the record's own AYT when it is above 0; a missing or null one reads as 0. Otherwise the
// first tax kind whose table name equals `table` is used, and 0 is returned when no kind matches.
int recordTaxKind(const QString &table, const QSqlRecord &record)
{
    const int own = record.value(QStringLiteral("AYT")).toInt();
    if (own > 0)
        return own;
    for (const QString &ayt : taxKindsWithTable())
        if (TabelPajak(ayt) == table)
            return ayt.toInt();
    return 0;
}

QSqlRecord overpaymentLetterOf(const QSqlDatabase &db, int taxKind, qint64 recordId)
{
    return firstRow(db,
                    QStringLiteral("SELECT * FROM reflebihbayar WHERE REFLEBIHBAYAR_AYT = ? "
                                   "AND REFLEBIHBAYAR_SPT_ID = ?"),
                    {taxKind, recordId});
}

SavedOverpaymentLetter saveOverpaymentLetter(const QSqlDatabase &db, const QString &table, qint64 recordId,
                                             const OverpaymentLetter &letter, const QString &operatorName)
{
    // A table name cannot be bound as a query value, so it is checked before loadLetterRecord uses
    // it.
    requireTaxTable(table);
    if (letter.overpaid <= Decimal())
        throw DbError(office_texts::overpaymentAboveZero());
    requireFitsColumn(QStringLiteral("reflebihbayar"), prefixed("NOPER"), letter.noper,
                      QStringLiteral("Nomor Pemeriksaan"));
    // sets and values grow in step: the nth placeholder takes the nth value, so an entry added to
    // one needs its partner in the other at the same place.
    QStringList sets;
    QVariantList values;
    const QList<QPair<const char *, QVariant>> columns{
        {"TERBAYAR", amountValue(letter.paid)}, {"NOPER", letter.noper},
        {"PAJAKP", amountValue(letter.pajakp)}, {"RPLB", wholeRupiah(letter.overpaid).toVariant()},
        {"SPTLBAWAL", letter.firstMonth},       {"SPTLBAKHIR", letter.lastMonth}};
    for (const auto &[column, value] : columns) {
        sets << prefixed(column) + QStringLiteral(" = ?");
        values << value;
    }
    // Without an audit date its columns stay out of the UPDATE, and an existing letter keeps the
    // date it has.
    if (letter.audited.isValid())
        addDateColumns(sets, values, letter.audited, "PER", QStringLiteral("Tanggal Periksa"));
    addDateColumns(sets, values, letter.letterDate, "LB", QStringLiteral("Tanggal SKPDLB"));
    // addDateColumns gets only the short suffix, so a set that comes back as THLB is turned into
    // REFLEBIHBAYAR_THLB here. The sets built above already carry the prefix and are skipped.
    for (QString &set : sets)
        if (!set.startsWith(QLatin1String("REFLEBIHBAYAR_")))
            set.prepend(QStringLiteral("REFLEBIHBAYAR_"));

    // From here on a throw leaves before the commit, so neither the number, the letter nor the
    // audit row is kept.
    Transaction tx(db);
    const QSqlRecord record = loadLetterRecord(db, table, recordId);
    if (record.isEmpty())
        throw DbError(office_texts::returnReferenceNotFound());
    const int taxKind = recordTaxKind(table, record);
    const LetterNumberScope scope{LetterNumberKind::Overpayment, QString(), record.value("THP").toInt(), taxKind};
    // the scope's lock first: a letter made meanwhile is seen, never inserted twice
    lockLetterNumbers(db, scope);
    QSqlRecord existing = overpaymentLetterOf(db, taxKind, recordId);
    // The two sides differ when the letter appeared or vanished since loading. Loaded but no
    // longer there is reported as gone; not there at loading but found now is a conflict. A letter
    // present both times passes, and a change to it is caught by the version check of the UPDATE.
    if (existing.isEmpty() != letter.loadedVersion.isNull()) {
        if (existing.isEmpty())
            throw DbError(QString::fromUtf8(kRowGone));
        throw SaveConflict();
    }
    const qint64 letterId = existing.isEmpty() ? 0 : existing.value(QStringLiteral("id")).toLongLong();
    // letterId tells the numbering which letter is asking, 0 standing for a new one, so that a
    // letter can keep the number it already holds.
    const qint64 number = takeShownLetterNumber(db, scope, letter.number, letter.numberTyped, letterId);
    if (letterId == 0) {
        // a new letter carries the record's key and account and the day it was made
        const std::optional<DateTriple> made = PecahTanggal(WaktuServer().date());
        if (!made)
            throw DbError(QStringLiteral("Tanggal server tidak dapat disimpan."));
        // Only the key, the account and the day of making go in here; amounts, dates and the
        // number follow in the UPDATE. BLP, HRP and KE pass through toInt, so a null in the record
        // is stored as 0.
        runSql(db,
               QStringLiteral("INSERT INTO reflebihbayar (REFLEBIHBAYAR_SPT_ID, REFLEBIHBAYAR_AYT, "
                              "REFLEBIHBAYAR_NOPOK, REFLEBIHBAYAR_THP, REFLEBIHBAYAR_BLP, REFLEBIHBAYAR_HRP, "
                              "REFLEBIHBAYAR_KE, REFLEBIHBAYAR_GOL, REFLEBIHBAYAR_PEND, REFLEBIHBAYAR_PAD, "
                              "REFLEBIHBAYAR_PJK, REFLEBIHBAYAR_JEN, REFLEBIHBAYAR_THTLB, REFLEBIHBAYAR_BLTLB, "
                              "REFLEBIHBAYAR_HRTLB) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {recordId, taxKind, record.value("NOPOK"), record.value("THP"), record.value("BLP").toInt(),
                record.value("HRP").toInt(), record.value("KE").toInt(), record.value("GOL"), record.value("PEND"),
                record.value("PAD"), record.value("PJK"), record.value("JEN"), made->year2, made->month, made->day});
        // Read again because the UPDATE needs the id and the row version of the row just inserted.
        existing = overpaymentLetterOf(db, taxKind, recordId);
    }
    const qint64 id = existing.value(QStringLiteral("id")).toLongLong();
    sets << prefixed("NOLB") + QStringLiteral(" = ?");
    values << number;
    // For an existing letter this must be the version the window loaded, not the one read a moment
    // ago: with the fresh one, a change saved by another workstation in between would be
    // overwritten unnoticed.
    const QVariant version = letterId == 0 ? existing.value(kRowVersion) : letter.loadedVersion;
    updateLoadedRow(db, QStringLiteral("reflebihbayar"), sets, values, id, version);
    // Written before the commit, so the history entry and the letter are stored together or not at
    // all.
    SimpanHistoriProses(db,
                        QStringLiteral("Simpan Ketetapan SKPDLB %1 No:%2").arg(recordWords(table, record)).arg(number),
                        operatorName, QStringLiteral("Simpan Ketetapan"));
    tx.commit();
    return {id, number};
}

QString prepareOverpaymentPrint(qint64 letterId, int firstMonth, int lastMonth)
{
    Dataset &rows = *mainReports().ZQreport;
    rows.close();
    // the letter's date as a date, printed as a date
    const QString letterDate = triple_date_sql::value(engineOf(recordDb()), QStringLiteral("r.REFLEBIHBAYAR_THLB"),
                                                      QStringLiteral("r.REFLEBIHBAYAR_BLLB"),
                                                      QStringLiteral("r.REFLEBIHBAYAR_HRLB"));
    // the names of the business's district and sub-district
    const QString districtName = QStringLiteral("(SELECT MIN(c.NMKEC) FROM tabkec c WHERE c.KEC = w.BKEC)");
    const QString subDistrictName = QStringLiteral(
        "(SELECT MIN(l.NMKEL) FROM tabkel l WHERE l.KEC = w.BKEC AND l.KEL = w.BKEL)");
    // MIN keeps each name lookup to a single value, null when nothing matches, so a code listed
    // twice neither breaks the query nor doubles the row. The inner join yields no row when the
    // account is missing from wpr. The markers follow the order of the arg list, not their order
    // in the text: %3 and %4 are the names, %5 both joined.
    rows.setSql(
        QStringLiteral("SELECT r.*, w.*, "
                       "(SELECT MIN(k.NMREK) FROM tblrek k WHERE k.PEND = r.REFLEBIHBAYAR_PEND AND "
                       "k.PAD = r.REFLEBIHBAYAR_PAD AND k.PJK = r.REFLEBIHBAYAR_PJK AND k.AYT = r.REFLEBIHBAYAR_AYT "
                       "AND k.JEN = r.REFLEBIHBAYAR_JEN) AS NMREK, "
                       "%3 AS bnmkec, %4 AS bnmkel, %5 AS bnmkeckel, "
                       "(SELECT MIN(c.NMKEC) FROM tabkec c WHERE c.KEC = w.PKEC) AS pnmkec, "
                       "(SELECT MIN(l.NMKEL) FROM tabkel l WHERE l.KEC = w.PKEC AND l.KEL = w.PKEL) AS pnmkel, "
                       "%1 AS TGLLB, %2 AS NPWPD "
                       "FROM reflebihbayar r INNER JOIN wpr w ON w.NOPOK = r.REFLEBIHBAYAR_NOPOK "
                       "WHERE r.id = :id AND r.REFLEBIHBAYAR_NOLB > 0")
            .arg(letterDate, npwpd_text::sql(QStringLiteral("w")), districtName, subDistrictName,
                 district_text::sql(districtName, subDistrictName, QStringLiteral(" / "))));
    rows.setParam(QStringLiteral("id"), letterId);
    rows.open();
    mainReports().setHeader(
        {{QStringLiteral("Bulan_awal"), monthName(firstMonth)}, {QStringLiteral("Bulan_akhir"), monthName(lastMonth)}});
    return QStringLiteral("skpdlb_new");
}
