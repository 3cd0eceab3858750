/*
 * Writes a nil letter onto its tax record and prepares its printout. The save collects the columns
 * first, then checks the gate, settles the number, updates the row and adds the audit entry within
 * one transaction. A refusal is thrown as DbError, so commit is not reached. The print side
 * selects the row and sets the report header, then returns the report name for the caller to
 * print.
 */
#include "letters/nil_letter.h"

#include "db/audit.h"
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
#include "taxrecord/tax_table_check.h"
#include "ui/office_texts.h"

#include <QSqlRecord>

namespace {

// Pads to two places: 3 gives "03", 12 stays "12".
QString twoDigits(int month)
{
    return QString::number(month).rightJustified(2, QLatin1Char('0'));
}

} // namespace

qint64 saveNilLetter(const QSqlDatabase &db, const QString &table, qint64 id, const NilLetter &letter,
                     const QString &operatorName)
{
    // Must come before the table name reaches any SQL.
    requireTaxTable(table);
    QStringList sets{QStringLiteral("PAJAKP = ?"), QStringLiteral("NOPER = ?"), QStringLiteral("RPSPER = ?")};
    QVariantList values{amountValue(letter.paid), letter.noper, amountValue(letter.owed)};
    // Without an audit date its three columns are left out of the update, so they keep what the
    // row already holds.
    if (letter.audited.isValid())
        addDateColumns(sets, values, letter.audited, "PER", QStringLiteral("Tanggal Periksa"));
    addDateColumns(sets, values, letter.letterDate, "NI", QStringLiteral("Tanggal SKPDN"));

    Transaction tx(db);
    // PAJAKP is also the tax its SKPDKB stands on: written only while the gate lets that be set
    const money_gate::Passage gate = money_gate::enter(db, table, id, money_gate::Document::Underpayment,
                                                       money_gate::Change::SetTax);
    const QSqlRecord record = loadLetterRecord(db, table, id);
    // Tested before the gate's verdict, so a row that no longer exists is reported as not
    // registered rather than as locked.
    if (record.isEmpty())
        throw DbError(office_texts::referenceNotRegistered());
    if (gate.verdict == money_gate::Verdict::Refused)
        throw DbError(office_texts::lockedFurtherProcess());
    // The year comes from the record just read, not from the screen. The number returned, not
    // letter.noni, is what gets stored and reported.
    const qint64 number = takeShownLetterNumber(db, {LetterNumberKind::Nil, table, record.value("THP").toInt(), 0},
                                                letter.noni, letter.numberTyped, id);
    // Added last because the number is known only now; the value follows in the same position.
    sets << QStringLiteral("NONI = ?");
    values << number;
    updateLoadedRow(db, table, sets, values, id, letter.loadedVersion);
    // Written before the commit on the same connection, so the audit entry belongs to the same
    // transaction as the letter.
    SimpanHistoriProses(db,
                        QStringLiteral("Simpan Ketetapan SKPDN %1 No:%2").arg(recordWords(table, record)).arg(number),
                        operatorName, QStringLiteral("Simpan Ketetapan"));
    tx.commit();
    return number;
}

QString prepareNilPrint(const QString &table, qint64 id, int untilMonth, int month)
{
    // The condition limits the print to a row that already has a nil letter number.
    openLetterRow(table, id, QStringLiteral("COALESCE(t.NONI, 0) <> 0"));
    // Each month goes in as a name and as two digits: 3 and 5 give "03" and "05" beside their
    // names.
    mainReports().setHeader({{QStringLiteral("Bulan_awal"), monthName(untilMonth)},
                             {QStringLiteral("Bulan_akhir"), monthName(month)},
                             {QStringLiteral("BulanAngka_awal"), twoDigits(untilMonth)},
                             {QStringLiteral("BulanAngka_akhir"), twoDigits(month)}});
    return QStringLiteral("skpdN_new");
}
