#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// Rows that windows load and save later carry `row_version`: every write adds
// one, and a save names the version it loaded, so a save that another
// workstation beat changes nothing and is refused (SaveConflict).
inline const QString kRowVersion = QStringLiteral("row_version");
// The assignment every write of such a row carries.
inline const QString kNextRowVersion = QStringLiteral("row_version = row_version + 1");
// A chosen row that is no longer there.
inline const char *const kRowGone = "Data sudah dihapus atau diubah dari komputer lain.";

// UPDATE <table> SET <assignments>, the next version WHERE id = ? AND the
// loaded version: the values bind the assignments' placeholders in order.
// table and assignments come from fixed names in the code. Throws
// SaveConflict when another workstation saved the row first and DbError
// (kRowGone) when it was removed; then nothing is written.
void updateLoadedRow(const QSqlDatabase &db, const QString &table, const QStringList &assignments, QVariantList values,
                     const QVariant &id, const QVariant &loadedVersion);

// After an update by id that changed no row: throws DbError (kRowGone) when
// the row is no longer there, else SaveConflict.
[[noreturn]] void throwNotSaved(const QSqlDatabase &db, const QString &table, const QVariant &id);
