/*
 * Stores a collection letter on its tax record in a single transaction. The column list is
 * prepared first; then the money gate is entered, the record read, the number taken, the row
 * updated and the audit line written. Commit is the last step, so an exception on the way leaves
 * the letter unsaved.
 */
#include "letters/collection_letter.h"

#include "db/audit.h"
#include "db/db_error.h"
#include "db/row_version.h"
#include "db/transaction.h"
#include "letters/letter_numbers.h"
#include "letters/letter_record.h"
#include "letters/letter_writes.h"
#include "taxrecord/money_gate.h"
#include "taxrecord/tax_table_check.h"
#include "ui/office_texts.h"

#include <QSqlRecord>

qint64 saveCollectionLetter(const QSqlDatabase &db, const QString &table, qint64 id, const CollectionLetter &letter,
                            const QString &operatorName)
{
    requireTaxTable(table);
    // The placeholders are positional, so each entry in sets needs its value at the same place in
    // values; addDateColumns() extends both lists together.
    QStringList sets{QStringLiteral("BUSTP = ?"), QStringLiteral("RPSTP = ?")};
    QVariantList values{letter.interest.toVariant(), letter.claimed.toVariant()};
    addDateColumns(sets, values, letter.letterDate, "STP", QStringLiteral("Tanggal STPD"));
    addDateColumns(sets, values, letter.dueDate, "BSTP", QStringLiteral("Tanggal Batas Pembayaran STPD"));

    Transaction tx(db);
    // written again, the letter changes what is owed on it: as its cancel,
    // refused once money of the letter itself was received
    const money_gate::Passage gate = money_gate::enter(db, table, id, money_gate::Document::StpdLetter,
                                                       money_gate::Change::Cancel);
    const QSqlRecord record = loadLetterRecord(db, table, id);
    if (record.isEmpty() || gate.recordGone())
        throw DbError(office_texts::referenceNotRegistered());
    // Checked after the missing-record case, so a deleted record is reported as not registered and
    // not as changed elsewhere.
    if (gate.verdict == money_gate::Verdict::Refused)
        throw DbError(office_texts::changedElsewhere());
    // The number returned here is the one stored, audited and handed back to the caller, not
    // letter.number.
    const qint64 number = takeShownLetterNumber(
        db, {LetterNumberKind::Collection, table, record.value("THP").toInt(), 0}, letter.number, true, id);
    sets << QStringLiteral("NOSTP = ?");
    values << QString::number(number);
    updateLoadedRow(db, table, sets, values, id, letter.loadedVersion);
    SimpanHistoriProses(db, QStringLiteral("Simpan STPD %1 No:%2").arg(recordWords(table, record)).arg(number),
                        operatorName, QStringLiteral("Simpan Tagihan"));
    money_gate::passed(db, table, gate);
    tx.commit();
    return number;
}
