#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <optional>

// The tax record a letter is written on. The letter windows name it by
// taxpayer, period year and month, location and, where the window shows it,
// the day; the record found is then addressed by its row id only.
struct LetterRecordKey {
    QString table; // a tax table
    int nopok = 0;
    int thp = 0;            // year less 2000
    std::optional<int> blp; // none: every month of the year (the yearly advertising records)
    int ke = 0;             // location, empty read as 0
    std::optional<int> hrp; // the day, when the window asks for one
};

struct LetterRecordMatch {
    qint64 id = 0;
    int blp = 0;
    int ke = 0;
    int hrp = 0;
    QString kdre; // the kind letter of an advertising record
};

// The records that match the key, in the order of month and day.
QList<LetterRecordMatch> findLetterRecords(const QSqlDatabase &db, const LetterRecordKey &key);

// Every column of the record with this row id; empty when it is gone.
QSqlRecord loadLetterRecord(const QSqlDatabase &db, const QString &table, qint64 id);

// The taxpayer's business name and address from the register; empty texts
// when the taxpayer is not registered.
struct LetterTaxpayer {
    QString name;
    QString address;
};
LetterTaxpayer letterTaxpayer(const QSqlDatabase &db, int nopok);

// The account of the record (its PEND, PAD, PJK, AYT and JEN): its name and
// the thirteen parts joined by ".". Empty when the chart has no such account.
struct LetterAccount {
    QString name;
    QString number;
};
LetterAccount letterAccount(const QSqlDatabase &db, const QSqlRecord &record);
// The account of the taxpayer's business type (the register's BBU).
LetterAccount businessTypeAccount(const QSqlDatabase &db, int nopok);

// The date a stored triple TH<suffix>, BL<suffix>, HR<suffix> holds; invalid
// when a part is empty or 0, or the date is impossible.
QDate storedDate(const QSqlRecord &record, const QString &suffix);

// The Indonesian name of a month (1 to 12), as the letters print it.
QString monthName(int month);
