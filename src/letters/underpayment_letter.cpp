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
#include "taxrecord/money_gate.h"
#include "taxrecord/record_rows.h"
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

// Whether the record's own SKPDKB has a payment (taxrecord/record_rows.h):
// another tax of the taxpayer, period and location does not count.
bool paidWithin(const QSqlDatabase &db, const QString &table, const QSqlRecord &record)
{
    const RowCondition paid = underpaymentMoneyReceived(record);
    return runSql(db, QStringLiteral("SELECT 1 FROM %1 WHERE id = ? AND %2").arg(table, paid.sql),
                  QVariantList{record.value("id")} + paid.values)
        .next();
}

// A letter changed is its SKPDKB issued again: as its cancel, refused once
// money of it was received or it is under a plan. A letter over none, or
// over one cancelled, issues a new one.
std::optional<QString> changeRefusal(money_gate::State state)
{
    switch (state) {
    case money_gate::State::PlanNoTermPaid:
    case money_gate::State::PlanTermPaid: return office_texts::underpaymentInInstalments();
    case money_gate::State::Paid:
    case money_gate::State::PartReceived: return underpaymentPaidText();
    case money_gate::State::Issued:
    case money_gate::State::Gone: break;
    }
    return std::nullopt;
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
    // a payment looking at the letter waits for it and finds it changed
    const money_gate::Passage gate = money_gate::enter(db, table, id, money_gate::Document::Underpayment,
                                                       money_gate::Change::Cancel);
    const QSqlRecord record = loadLetterRecord(db, table, id);
    if (record.isEmpty() || gate.recordGone())
        throw DbError(office_texts::referenceNotRegistered());
    if (const std::optional<QString> refusal = changeRefusal(gate.state))
        throw DbError(*refusal);
    const RecordKeyText key = keyOf(record);
    const qint64 number = takeShownLetterNumber(db, {LetterNumberKind::Underpayment, table, key.thp, 0}, letter.nokb,
                                                letter.numberTyped, id);
    sets << QStringLiteral("NOKB = ?");
    values << number;
    updateLoadedRow(db, table, sets, values, id, letter.loadedVersion);
    SimpanHistoriProses(db,
                        QStringLiteral("Simpan Ketetapan SKPDKB %1 No:%2").arg(recordWords(table, record)).arg(number),
                        operatorName, QStringLiteral("Simpan Ketetapan"));
    money_gate::passed(db, table, gate);
    tx.commit();
    return number;
}

QString underpaymentPaidText()
{
    return QStringLiteral("SKPD sudah pernah dibayar, tidak bisa dibatalkan...!!!");
}

bool underpaymentPaid(const QSqlDatabase &db, const QString &table, qint64 id)
{
    const QSqlRecord record = loadLetterRecord(db, table, id);
    return !record.isEmpty() && paidWithin(db, table, record);
}

LetterCancel cancelUnderpaymentLetter(const QSqlDatabase &db, const QString &table, qint64 id,
                                      const QVariant &loadedVersion, const QString &operatorName)
{
    requireTaxTable(table);
    Transaction tx(db);
    const money_gate::Passage gate = money_gate::enter(db, table, id, money_gate::Document::Underpayment,
                                                       money_gate::Change::Cancel);
    const QSqlRecord record = loadLetterRecord(db, table, id);
    if (record.isEmpty() || gate.recordGone())
        return LetterCancel::Missing;
    switch (gate.state) {
    case money_gate::State::PlanNoTermPaid:
    case money_gate::State::PlanTermPaid: return LetterCancel::UnderInstalment;
    case money_gate::State::Paid:
    case money_gate::State::PartReceived: return LetterCancel::Paid;
    case money_gate::State::Gone: throwNotSaved(db, table, id); // cancelled on another workstation
    case money_gate::State::Issued: break;
    }
    QStringList sets;
    for (const char *column : kCancelled)
        sets << QLatin1String(column) + QStringLiteral(" = NULL");
    sets << kNextRowVersion; // a letter loaded before the cancel is not saved over it
    // the record as the window loaded it and its SKPDKB unpaid, tested by the
    // update itself: a counter or transfer payment of the SKPDKB writes the
    // record too, so PostgreSQL waits for it and tests again
    const RowCondition paid = underpaymentMoneyReceived(record);
    const QSqlQuery update = runSql(db,
                                    QStringLiteral("UPDATE %1 SET %2 WHERE id = ? AND row_version = ? AND NOT %3")
                                        .arg(table, sets.join(QStringLiteral(", ")), paid.sql),
                                    QVariantList{id, loadedVersion} + paid.values);
    if (update.numRowsAffected() != 1) {
        if (paidWithin(db, table, record))
            return LetterCancel::Paid;
        throwNotSaved(db, table, id);
    }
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
