#pragma once
#include "db/connection.h"
#include "db/db_error.h"
#include "test_database.h"
#include "text_printing.h"

#include <QSqlQuery>
#include <QVariantMap>

namespace issuing_fixture {

// A taxpayer of the register with its mode letter and business district.
inline void addTaxpayer(int nopok, const QString &cara = {}, int bkec = 1)
{
    runSql(recordDb(),
           "INSERT INTO wpr (NOPOK, BNAMA, BAL, PNAMA, GOL, CARA, BKEC) VALUES (?, ?, 'Jl. Usaha', ?, 2, ?, ?)",
           {nopok, QStringLiteral("USAHA %1").arg(nopok), QStringLiteral("PEMILIK %1").arg(nopok),
            cara.isEmpty() ? QVariant() : cara, bkec});
}

// A record of 2025 (THP 25) entered on the 15th of its month, with the tax
// 100000 + nopok; `more` adds or overrides columns (names fixed in the tests).
inline qint64 addRecord(const char *table, int nopok, int blp, const QVariantMap &more = {})
{
    QVariantMap columns{{"NOPOK", nopok},          {"THP", 25},    {"BLP", blp},    {"HRP", 0},    {"KE", 0},
                        {"PAJAK", 100000 + nopok}, {"HRESPT", 15}, {"BLESPT", blp}, {"THESPT", 25}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        columns.insert(it.key(), it.value());
    QStringList marks(columns.size(), QStringLiteral("?"));
    QSqlQuery q = runSql(recordDb(),
                         QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                             .arg(QLatin1String(table), columns.keys().join(", "), marks.join(", ")),
                         columns.values());
    return q.next() ? q.value(0).toLongLong() : 0;
}

inline int issuedNumber(const char *table, qint64 id)
{
    QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT NOUSKP FROM %1 WHERE id = ?").arg(QLatin1String(table)),
                         {id});
    return q.next() ? q.value(0).toInt() : -1;
}

inline int auditRows()
{
    QSqlQuery q = runSql(recordDb(), "SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_jenisproses = ?",
                         {QStringLiteral("Proses SKPD")});
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace issuing_fixture
