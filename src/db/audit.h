#pragma once
#include <QSqlDatabase>
#include <QString>

// Writes one audit row into tblhistoriproses with the server time. It runs on
// conn_record, so inside the caller's transaction when one is open there, and
// rolls back with it. Throws DbError when the insert fails.
void SimpanHistoriProses(const QString &keterangan, const QString &pengguna, const QString &jenisProses);
// The same on the given connection, for a service that writes on a
// connection of its caller's choosing.
void SimpanHistoriProses(const QSqlDatabase &db, const QString &keterangan, const QString &pengguna,
                         const QString &jenisProses);
