#pragma once
#include <QSqlDatabase>
#include <QString>

// Writes one audit row into tblhistoriproses with the server time. It runs on
// conn_record, so inside the caller's transaction when one is open there, and
// rolls back with it. Throws DbError when the insert fails.
void SimpanHistoriProses(const QString &keterangan, const QString &pengguna, const QString &jenisProses);
// The same on a connection of the caller's (a window working on its own).
void SimpanHistoriProses(const QSqlDatabase &db, const QString &keterangan, const QString &pengguna,
                         const QString &jenisProses);
