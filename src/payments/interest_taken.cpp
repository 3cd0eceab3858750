/*
 * Finds out whether a record's interest and penalty have already been taken, and in which way.
 * interestTaken looks at the record's slips in setbpd first and at its ledger rows in seto only
 * when no slip settles it; the first match by id decides, and takenBy reads the answer from its
 * JENSET. lockInterestOf is the separate lock for callers that write these amounts.
 */
#include "payments/interest_taken.h"

#include "db/bound_query.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "payments/ledger_rows.h"
#include "taxrecord/record_rows.h"

#include <QSqlQuery>

namespace {

struct KindNames {
    QStringList slipWords;    // NMSU of the slips
    QStringList ledgerLabels; // NMSU of the interest and penalty rows: the bank's and the transfer's
};

KindNames namesOf(PaymentKind kind)
{
    switch (kind) {
    case PaymentKind::Stpd: return {{"STPD"}, {"BNG STP", "DND STP"}};
    case PaymentKind::Skpdkb: return {{"SKPDKB"}, {"BNG SKB", "DND SKB", "BNG KB", "DND KB"}};
    case PaymentKind::None: return {};
    // SPTPD and SKPD share one set of names, so either one's slip or rows count for the other.
    default: return {{"SPTPD", "SKPD"}, {"BNG SKP", "DND SKP"}};
    }
}

InterestTaken takenBy(const QVariant &jenset)
{
    // Anything but "B", a NULL included, counts as taken with the tax.
    return jenset.toString().trimmed() == QLatin1String("B") ? InterestTaken::OnTheirOwn : InterestTaken::WithTax;
}

} // namespace

InterestTaken interestTaken(const QSqlRecord &record, PaymentKind kind)
{
    const KindNames names = namesOf(kind);
    if (names.slipWords.isEmpty())
        return InterestTaken::No;
    // The condition's own values are bound first and the names after them, matching the order of
    // %1 and %2 in the statement.
    const RowCondition ownSlips = rowsOnRecordAccount(record);
    QSqlQuery slips = runSql(recordDb(),
                             QStringLiteral("SELECT * FROM setbpd WHERE %1 AND TRIM(NMSU) IN (%2) ORDER BY id")
                                 .arg(ownSlips.sql, placeholderList(names.slipWords.size())),
                             ownSlips.values + QVariantList(names.slipWords.begin(), names.slipWords.end()));
    while (slips.next()) {
        const std::optional<SlipBooking> booking = bookingOfSlip(slips.record());
        // A slip without interest or penalty is passed over and the search goes on. For an SKPDKB
        // slip the penalty is DDKB plus DDRET, so DDKB 0 with DDRET 5000 already counts.
        if (booking && booking->interest + booking->penalty > Decimal())
            return takenBy(slips.value(QStringLiteral("JENSET")));
    }
    const RowCondition ownRows = ledgerRowsOfRecord(record);
    QSqlQuery rows = runSql(recordDb(),
                            QStringLiteral("SELECT JENSET FROM seto WHERE %1 AND TRIM(NMSU) IN (%2) AND RPSET > 0 "
                                           "ORDER BY id")
                                .arg(ownRows.sql, placeholderList(names.ledgerLabels.size())),
                            ownRows.values + QVariantList(names.ledgerLabels.begin(), names.ledgerLabels.end()));
    return rows.next() ? takenBy(rows.value(0)) : InterestTaken::No;
}

void lockInterestOf(const QSqlDatabase &db, const QString &table, qint64 recordId)
{
    // Table "t" and record 42 give the key "t/denda/42"; two writers exclude each other only if
    // they pass the same table name and id.
    dialect::lockScope(db, QStringLiteral("%1/denda/%2").arg(table).arg(recordId));
}
