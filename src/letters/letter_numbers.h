#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>

// Numbers of the letters: each kind is numbered within its scope (a table
// and period year, a tax kind and year, or the whole table for land and
// building tax letters). The window proposes the largest number of the scope
// plus one when a record is loaded; the save takes the number inside its own
// transaction, under the scope's lock, so two workstations never keep the
// same number. A unique index on each number is the safety net. A collection
// letter number, kept as text, is written as the plain digits of the number.

enum class LetterNumberKind {
    Underpayment,       // NOKB of a tax table, per period year
    Nil,                // NONI of a tax table, per period year
    Collection,         // NOSTP of a tax table, per period year (typed, stored as text)
    InstalmentDecision, // NOANG of a tax table, per period year; the hotel numbering
                        // holds the advertising decisions (sptre) as well
    Guarantee,          // NOJABONG of sptre or sptaset, per period year
    Overpayment,        // REFLEBIHBAYAR_NOLB, per tax kind and period year
    PbbOverpayment,     // TBLSKPDLB_NOMORLB, one numbering
};

struct LetterNumberScope {
    LetterNumberKind kind = LetterNumberKind::Underpayment;
    QString table;   // the tax table of the tax-record kinds; ignored by the others
    int year2 = 0;   // period year less 2000; ignored by the land and building tax letters
    int taxKind = 0; // AYT of the overpayment letters
};

// The largest number of the scope plus one, compared as numbers; 1 for an
// empty scope. A table outside the kind's tables throws DbError.
qint64 proposeLetterNumber(const QSqlDatabase &db, const LetterNumberScope &scope);

// Takes `number` for the row `rowId` of the scope's table: must run inside
// the transaction that then writes the number. Locks the scope until that
// transaction ends and throws DbError naming the record when another row of
// the scope already holds the number, or when the number is not above 0.
void takeLetterNumber(const QSqlDatabase &db, const LetterNumberScope &scope, qint64 number, qint64 rowId);

// The same for several rows that share one number (the records of a period
// share their instalment decision): none of `rowIds` counts as another holder.
void takeLetterNumber(const QSqlDatabase &db, const LetterNumberScope &scope, qint64 number,
                      const QList<qint64> &rowIds);

// The number a letter of the row `rowId` is saved under, taken as
// takeLetterNumber takes it: `shown` while no other row of the scope holds
// it. When another workstation took it meanwhile and the operator kept the
// number the window proposed (`typed` false), the next free number instead;
// a typed number held elsewhere throws DbError.
qint64 takeShownLetterNumber(const QSqlDatabase &db, const LetterNumberScope &scope, qint64 shown, bool typed,
                             qint64 rowId);

// The message that tells the operator the letter was saved under another
// number than the one shown.
inline QString letterRenumbered(qint64 shown, qint64 stored)
{
    return QStringLiteral("Nomor %1 sudah dipakai di komputer lain. Surat disimpan dengan nomor %2.")
        .arg(shown)
        .arg(stored);
}

// Locks the scope's numbers until the caller's transaction ends, for a save
// that must look for its own letter under that lock.
void lockLetterNumbers(const QSqlDatabase &db, const LetterNumberScope &scope);

// The largest number of the scope plus one, read under the scope's lock
// inside the transaction that then writes it.
qint64 takeNextLetterNumber(const QSqlDatabase &db, const LetterNumberScope &scope);
