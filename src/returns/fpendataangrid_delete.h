#pragma once
#include <QString>
#include <QVariant>

enum class TaxRecordRemoval {
    Removed,
    Locked, // paid or assessed: the record stays
    Gone,   // no row of that id any more (removed by another workstation)
};

// Removes the one record of the tax table with this row id, only while it is
// unlocked (checked by the delete itself) and still holds the row_version
// the grid loaded (else SaveConflict), together with its audit row, in one
// transaction. table must be a tax table. Throws DbError.
TaxRecordRemoval hapusDataPendataan(const QString &table, const QVariant &id, const QVariant &loadedVersion,
                                    const QString &operatorName);
