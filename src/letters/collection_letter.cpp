#include "letters/collection_letter.h"

#include "assessment/tax_table_check.h"
#include "db/audit.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "letters/letter_numbers.h"
#include "letters/letter_record.h"
#include "letters/letter_writes.h"
#include "ui/office_texts.h"

#include <QSqlRecord>

void saveCollectionLetter(const QSqlDatabase &db, const QString &table, qint64 id, const CollectionLetter &letter,
                          const QString &operatorName)
{
    requireTaxTable(table);
    QStringList sets{QStringLiteral("NOSTP = ?"), QStringLiteral("BUSTP = ?"), QStringLiteral("RPSTP = ?")};
    QVariantList values{QString::number(letter.number), letter.interest.toVariant(), letter.claimed.toVariant()};
    addDateColumns(sets, values, letter.letterDate, "STP", QStringLiteral("Tanggal STPD"));
    addDateColumns(sets, values, letter.dueDate, "BSTP", QStringLiteral("Tanggal Batas Pembayaran STPD"));

    Transaction tx(db);
    const QSqlRecord record = loadLetterRecord(db, table, id);
    if (record.isEmpty())
        throw DbError(office_texts::referenceNotRegistered());
    takeLetterNumber(db, {LetterNumberKind::Collection, table, record.value("THP").toInt(), 0}, letter.number, id);
    values << id;
    runSql(db, QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table, sets.join(QStringLiteral(", "))), values);
    SimpanHistoriProses(db, QStringLiteral("Simpan STPD %1 No:%2").arg(recordWords(table, record)).arg(letter.number),
                        operatorName, QStringLiteral("Simpan Tagihan"));
    tx.commit();
}
