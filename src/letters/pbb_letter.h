#pragma once
#include "common/decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The land and building tax overpayment letter: a free-standing row of
// tblskpdlb, the tax having no record in this system.
struct PbbLetter {
    qint64 number = 0; // typed, one numbering
    QString name;
    QString address;
    QString nop; // the whole object number, region prefix included
    int taxYear = 0;
    Decimal owed;
    Decimal paid;
    Decimal overpaid;
    QDate letterDate;
};

// The letter date as the letter keeps it: "05 Juni 2013".
QString pbbLetterDateText(const QDate &date);

// Stores the letter in one transaction: the number taken under its lock,
// the row inserted, the audit row written. Returns the row id. Throws
// DbError, writing nothing, when the number belongs to another letter or
// the overpayment is not above 0.
qint64 savePbbLetter(const QSqlDatabase &db, const PbbLetter &letter, const QString &operatorName);

// Fills the report row sets with the letter row `id` and the header
// "Bulan_awal" (the month name of `taxYearDate`). Returns the template.
QString preparePbbPrint(qint64 id, const QDate &taxYearDate);
