/*
 * Writes one audit row to tblhistoriproses; the three-argument form passes recordDb() to the
 * other, which does the insert.
 */
#include "db/audit.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/kept_statements.h"
#include "db/server_clock.h"

void SimpanHistoriProses(const QString &keterangan, const QString &pengguna, const QString &jenisProses)
{
    SimpanHistoriProses(recordDb(), keterangan, pengguna, jenisProses);
}

void SimpanHistoriProses(const QSqlDatabase &db, const QString &keterangan, const QString &pengguna,
                         const QString &jenisProses)
{
    // Year first and zero-padded, so the stamps sort by time even as plain text: "2024-02-09
    // 08:00:00" comes before "2024-02-10 07:00:00".
    const QString now = WaktuServer().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QSqlQuery own;
    runKept(own, db,
            QStringLiteral("INSERT INTO tblhistoriproses (tblhistoriproses_keterangan, "
                           "tblhistoriproses_tglentry, tblhistoriproses_pengguna, "
                           "tblhistoriproses_jenisproses) VALUES (?, ?, ?, ?)"),
            {keterangan, now, pengguna, jenisProses});
}
