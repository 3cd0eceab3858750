#pragma once
#include <QString>
#include <QVariant>

enum class TaxRecordRemoval {
    Removed,
    Locked, // paid or assessed, or its money gate keeps it: the record stays
    Gone,   // no row of that id any more (removed by another workstation)
};

// Removes the one record of the tax table with this row id, only while it is
// unlocked (checked by the delete itself), its money gate would let its
// return and its SKPDKB be cancelled (taxrecord/money_gate.h: nothing of
// them received, no instalment plan) and it still holds the row_version
// the grid loaded (else SaveConflict), together with its audit row, in one
// transaction. table must be a tax table. Throws DbError.
TaxRecordRemoval hapusDataPendataan(const QString &table, const QVariant &id, const QVariant &loadedVersion,
                                    const QString &operatorName);
