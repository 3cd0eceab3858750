#pragma once
#include "guarantees/guarantee_amounts.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

class Dataset;

// The guarantee column group of an advertising record (sptre) as the entry
// windows find, write and remove it. Each write runs in one transaction with
// its audit row and re-checks inside it what the window checked at load.

// The key the entry windows address a record by: the period day only for
// records entered by the day (semi-permanent and incidental objects). Named
// apart from the advertising payment's key of the payments, which this
// subsystem also links: one program holds one type of each name.
struct AdvertisingObjectKey {
    int nopok = 0;
    int thp = 0; // two-digit year
    int ke = 0;
    std::optional<int> blp{};
    std::optional<int> hrp{};
};

// Opens `rows` on the records of the key (by row id) for a print: `select`
// names the columns and joins and ends in "WHERE", `table` is the name (or
// alias) it gives the records; the key's conditions and their bound values
// are added here. Throws DbError.
void openKeyedRecords(Dataset &rows, const QString &select, const QString &table, const AdvertisingObjectKey &key);

// The first advertising record of the key (by row id), or none.
std::optional<QSqlRecord> findAdvertisingRecord(const QSqlDatabase &db, const AdvertisingObjectKey &key);

// A record has a guarantee when its removal cost is above 0.
bool hasGuarantee(const QSqlRecord &record);
// A record whose payment number is filled is in its next stage.
bool isPaid(const QSqlRecord &record);
// The counter's slip (jabpd) of this record's guarantee: one of its key and
// advertising kind (the slip keeps the kind in KDKB), the first where older
// data holds more; nothing while the guarantee was not taken.
std::optional<QSqlRecord> guaranteeSlipOf(const QSqlDatabase &db, const QSqlRecord &advertisingRecord);
// Whether the counter took the guarantee of this record.
bool guaranteeSlipExists(const QSqlDatabase &db, const QSqlRecord &record);

struct GuaranteeWrite {
    qint64 recordId = 0;
    int thp = 0;       // the record's year, the scope of the guarantee number
    qint64 number = 0; // NOJABONG, typed by the operator
    GuaranteeAmounts amounts;
    // Permanent objects: the difficulty index (TLPC) and the cut-off cost are
    // written; an incidental guarantee leaves both as they are.
    std::optional<Decimal> difficulty{};
    QDate guaranteeDate; // THANG1, BLANG1, HRANG1
    QString operatorName;
    QString auditText;
    QVariant loadedVersion; // row_version of the record as the window loaded it
};

enum class GuaranteeWriteResult {
    Saved,
    Paid,      // the record was paid meanwhile: nothing written
    SlipTaken, // the counter took the guarantee meanwhile: nothing written
    Gone,      // the record no longer exists
};

// Writes the group by row id and the version loaded, refused once the record
// is paid. Throws DbError (naming the holder) when another record of the year
// holds the number, SaveConflict when another workstation saved the record
// since it was loaded.
GuaranteeWriteResult saveGuarantee(const QSqlDatabase &db, const GuaranteeWrite &write);

// Resets the group to 0 and frees the number, keeping the guarantee date,
// while the record holds the version the window loaded; refused while a
// guarantee slip exists. Throws SaveConflict when another workstation saved
// the record since it was loaded. A save loaded before the removal is
// refused in turn: the removal raises the version.
GuaranteeWriteResult removeGuarantee(const QSqlDatabase &db, qint64 recordId, const QVariant &loadedVersion,
                                     const QString &operatorName, const QString &auditText);
