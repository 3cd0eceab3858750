#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The issued records (NOUSKP greater than 0) that the edit and cancel windows
// correct, of entertainment ("spthi"), advertising ("sptre") and groundwater
// ("sptibt", only those of mode "O"), joined to a taxpayer of the register
// other than 0. The search and the grid hand each other this filter, never
// SQL text.
struct IssuedFilter {
    QString table;
    int periodYear = 0;        // four digits
    std::optional<int> month;  // the period month, when ticked
    std::optional<int> day;    // the period day, when ticked
    QDate entryDate;           // the return-entry date; invalid: any
    QDate assessedOn;          // the stored assessment date; invalid: any
    std::optional<int> number; // NOSKP
    QString kind;              // advertising kind KDRE ("I": every kind but "T"); empty: any
};

struct IssuedRecord {
    qint64 id = 0;
    QVariantList values; // one per column; Tgl_ENTRY as its text
};

// The rows with their columns: the assessment group first (THSKP, BLSKP,
// HRSKP, NOUSKP, THBSKP, BLBSKP, HRBSKP), for advertising then the display
// period (thmre ... hrare), then the record and its taxpayer.
struct IssuedRecords {
    QStringList columns;
    QList<IssuedRecord> rows;
};

// The issued records of the filter, smallest number first. Throws DbError
// for a table or an advertising kind outside the lists.
IssuedRecords findIssuedRecords(const QSqlDatabase &db, const IssuedFilter &filter);

// One record read again by its row id, issued or not; no row when it is gone.
IssuedRecords readIssuedRecord(const QSqlDatabase &db, const QString &table, qint64 id);

// How the windows read a row of a table's result: by column name, the first
// of that name (the group's columns come before their repeats).
struct IssuedLayout {
    const char *nameColumn;   // the taxpayer's business name
    const char *remarkColumn; // what the cancel panel shows as remark
    const char *remarkPrefix; // put before the remark
    bool advertising;         // the kind filter and the display period apply
};
const IssuedLayout &issuedLayout(const QString &table);

QVariant issuedValue(const IssuedRecords &records, const IssuedRecord &row, const char *column);
