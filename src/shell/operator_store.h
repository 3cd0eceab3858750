#pragma once
#include "shell/access_rights.h"
#include "ui/access_guard.h"

#include <QList>
#include <QString>
#include <QVariant>

// What the operators window writes to `tblpengguna` and `tblmenu` on
// ZConnection1. Each call is one transaction: on a database failure it
// throws DbError and nothing of it stays written. Each first reads, in its
// transaction, that the operator at work holds the "Operator" right (else
// DbError naming it), so a right taken away after the press still stops it.

// The right every change of the operators needs, however the window was
// reached.
RightsNeeded operatorsRight();

struct OperatorData {
    QString userId;        // tblpengguna_id
    QString nama;          // tblpengguna_nama
    QVariant idBlokSistem; // tblkendalibloksistem_id, null for none
};

// An id or name longer than its column is refused (DbError naming its box)
// before anything is written, on both engines.

// Adds an operator whose password is stored as its hash; returns the row id.
QVariant addOperator(const OperatorData &data, const QString &password);

// Changes the operator of that row id while it still holds the row_version
// the window loaded (else SaveConflict). An empty password keeps the stored
// hash. A changed user id takes the operator's rights rows along.
void changeOperator(const QVariant &rowId, const QVariant &loadedVersion, const OperatorData &data,
                    const QString &newPassword);

// Removes the operator of that row id together with their rights rows,
// while the row still holds the row_version the window loaded (else
// SaveConflict).
void removeOperator(const QVariant &rowId, const QVariant &loadedVersion);

// Replaces the rights rows of the operator of that row id by these, all or
// nothing, while the operator's row still holds the row_version the window
// loaded (else SaveConflict); the save moves that version on.
void saveOperatorRights(const QVariant &rowId, const QVariant &loadedVersion, const QList<HakAkses> &rights);
