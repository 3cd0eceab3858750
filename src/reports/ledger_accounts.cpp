/*
 * Reads the ledger's account headings from tblrek and picks one by walking the sorted rows until
 * the AYT matches.
 */
#include "reports/ledger_accounts.h"

#include "db/connection.h"
#include "db/db_error.h"

#include <QSqlQuery>

QString ledgerAccountsSql()
{
    return QStringLiteral("SELECT NMREK, AYT, PEND, PAD, PJK FROM tblrek"
                          " WHERE JEN = 0 AND AYT <> 0 AND PAD <> 2 AND (PJK <> 4 OR AYT = %1)"
                          " ORDER BY AYT, PEND, PAD, PJK")
        .arg(kAssetRentalKind);
}

std::optional<LedgerAccount> ledgerAccount(const QVariant &ayt)
{
    QSqlQuery q = runSql(recordDb(), ledgerAccountsSql());
    while (q.next()) {
        if (!ayt.isNull() && q.value(1).toInt() != ayt.toInt())
            continue;
        // The positions follow the SELECT list: 0 NMREK, 1 AYT, 2 PEND, 3 PAD, 4 PJK. Reordering
        // its columns means changing these too.
        return LedgerAccount{q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                             q.value(4).toInt()};
    }
    return std::nullopt;
}
