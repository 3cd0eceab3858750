#include "letters/underpayment_letter.h"

#include "db/audit.h"
#include "db/column_widths.h"
#include "db/db_error.h"
#include "db/row_version.h"
#include "db/transaction.h"
#include "letters/letter_fields.h"
#include "letters/letter_numbers.h"
#include "letters/letter_print.h"
#include "letters/letter_record.h"
#include "letters/letter_writes.h"
#include "shell/main_reports.h"
#include "taxrecord/tax_table_check.h"
#include "ui/office_texts.h"
#include "ui/stored_figures.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kTemplate = QStringLiteral("skdpkb_new");

// The columns the cancel clears; NAKB and the audited months stay.
const char *const kCancelled[] = {"HRPER", "BLPER", "THPER", "NOPER", "PAJAKP", "THKB",  "BLKB",  "HRKB",
                                  "AYKB",  "NOKB",  "BUKB",  "ADKB",  "RPKB",   "THBKB", "BLBKB", "HRBKB"};

struct RecordKeyText {
    int nopok = 0, thp = 0, blp = 0, hrp = 0, ke = 0;
};

RecordKeyText keyOf(const QSqlRecord &r)
{
    return {r.value("NOPOK").toInt(), r.value("THP").toInt(), r.value("BLP").toInt(), r.value("HRP").toInt(),
            r.value("KE").toInt()};
}

bool paidWithin(const QSqlDatabase &db, const RecordKeyText &k)
{
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT COUNT(*) FROM seto WHERE NOPOK = ? AND THP = ? AND BLP = ? "
                                        "AND COALESCE(HRP, 0) = ? AND COALESCE(KEP, 0) = ? AND UPPER(AYSU) = 'K'"),
                         {k.nopok, k.thp, k.blp, k.hrp, k.ke});
    return q.next() && q.value(0).toInt() > 0;
}

} // namespace

namespace {

// What the letter window refuses, refused here too for every caller: an
// audited tax, amounts that can be stored as whole rupiah and a total above
// 0 (a letter of nothing is no letter). Throws DbError naming the amount.
void requireLetterAmounts(const UnderpaymentLetter &letter)
{
    if (!letter.pajakp)
        throw DbError(office_texts::stillEmpty().arg(QStringLiteral("Jumlah Pajak")));
    const auto stored = [](const std::optional<Decimal> &amount) {
        return amount ? std::optional<Decimal>(wholeRupiah(*amount)) : std::nullopt;
    };
    requireStorable({{QStringLiteral("Jumlah Pajak"), stored(letter.pajakp)},
                     {QStringLiteral("Jumlah Bunga"), stored(letter.bukb)},
                     {QStringLiteral("Jumlah Kenaikan"), stored(letter.nakb)},
                     {QStringLiteral("Jumlah Denda"), stored(letter.adkb)},
                     {QStringLiteral("Jumlah kekurangan"), stored(letter.rpkb)}});
    if (stored(letter.rpkb).value_or(Decimal()) <= Decimal())
        throw DbError(office_texts::mustBeAboveZero().arg(QStringLiteral("Jumlah kekurangan")));
}

} // namespace

qint64 saveUnderpaymentLetter(const QSqlDatabase &db, const QString &table, qint64 id, const UnderpaymentLetter &letter,
                              const QString &operatorName)
{
    requireTaxTable(table);
    requireLetterAmounts(letter);
    requireFitsColumn(table, QStringLiteral("NOPER"), letter.noper, QStringLiteral("Nomor Pemeriksaan"));
    QStringList sets;
    QVariantList values;
    for (const auto &[column, value] :
         {std::pair{"NOPER", QVariant(letter.noper)}, std::pair{"PAJAKP", amountValue(letter.pajakp)},
          std::pair{"BUKB", amountValue(letter.bukb)}, std::pair{"NAKB", amountValue(letter.nakb)},
          std::pair{"ADKB", amountValue(letter.adkb)}, std::pair{"RPKB", amountValue(letter.rpkb)},
          std::pair{"SPT_BULANKBAWAL", QVariant(letter.firstMonth)},
          std::pair{"SPT_BULANKBAKHIR", QVariant(letter.lastMonth)}}) {
        sets << QLatin1String(column) + QStringLiteral(" = ?");
        values << value;
    }
    // an empty date leaves its columns as they are
    const struct {
        QDate date;
        const char *suffix;
        QString what;
    } dates[] = {{letter.audited, "PER", QStringLiteral("Tanggal Periksa")},
                 {letter.letterDate, "KB", QStringLiteral("Tanggal SKPDKB")},
                 {letter.dueDate, "BKB", QStringLiteral("Tanggal Batas Pembayaran")}};
    for (const auto &d : dates)
        if (d.date.isValid())
            addDateColumns(sets, values, d.date, d.suffix, d.what);

    Transaction tx(db);
    const QSqlRecord record = loadLetterRecord(db, table, id);
    if (record.isEmpty())
        throw DbError(office_texts::referenceNotRegistered());
    const RecordKeyText key = keyOf(record);
    const qint64 number = takeShownLetterNumber(db, {LetterNumberKind::Underpayment, table, key.thp, 0}, letter.nokb,
                                                letter.numberTyped, id);
    sets << QStringLiteral("NOKB = ?");
    values << number;
    updateLoadedRow(db, table, sets, values, id, letter.loadedVersion);
    SimpanHistoriProses(db,
                        QStringLiteral("Simpan Ketetapan SKPDKB %1 No:%2").arg(recordWords(table, record)).arg(number),
                        operatorName, QStringLiteral("Simpan Ketetapan"));
    tx.commit();
    return number;
}

bool underpaymentPaid(const QSqlDatabase &db, const QString &table, qint64 id)
{
    const QSqlRecord record = loadLetterRecord(db, table, id);
    return !record.isEmpty() && paidWithin(db, keyOf(record));
}

LetterCancel cancelUnderpaymentLetter(const QSqlDatabase &db, const QString &table, qint64 id,
                                      const QString &operatorName)
{
    Transaction tx(db);
    // a row lock, so that no payment of the record is booked between the check and the update
    runSql(db, QStringLiteral("UPDATE %1 SET NOKB = NOKB WHERE id = ?").arg(table), {id});
    const QSqlRecord record = loadLetterRecord(db, table, id);
    if (record.isEmpty())
        return LetterCancel::Missing;
    const RecordKeyText key = keyOf(record);
    if (paidWithin(db, key))
        return LetterCancel::Paid;
    QStringList sets;
    for (const char *column : kCancelled)
        sets << QLatin1String(column) + QStringLiteral(" = NULL");
    sets << kNextRowVersion; // a letter loaded before the cancel is not saved over it
    runSql(db, QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table, sets.join(QStringLiteral(", "))), {id});
    SimpanHistoriProses(db,
                        QStringLiteral("Hapus Ketetapan SKPDKB %1 No:%2 Berhasil")
                            .arg(recordWords(table, record), record.value("NOKB").toString()),
                        operatorName, QStringLiteral("Hapus Ketetapan"));
    tx.commit();
    return LetterCancel::Cancelled;
}

QString prepareUnderpaymentPrint(const QString &table, qint64 id, int firstMonth, int lastMonth, bool numberedOnly)
{
    openLetterRow(table, id,
                  numberedOnly ? QStringLiteral("COALESCE(t.NOKB, 0) > 0 AND COALESCE(t.RPKB, 0) > 0") : QString());
    mainReports().setHeader(
        {{QStringLiteral("Bulan_awal"), monthName(firstMonth)}, {QStringLiteral("Bulan_akhir"), monthName(lastMonth)}});
    return kTemplate;
}
