#include "corrections/underpayment_removals.h"

#include "corrections/correction_texts.h"
#include "db/db_error.h"
#include "taxrecord/record_money.h"

#include <QSqlQuery>

using namespace correction_sql;

namespace underpayment_removals {

namespace {

// The audit and SKPDKB columns; NAKB and the audited months stay.
const char *const kUnderpaymentGroup[] = {"HRPER", "BLPER", "THPER", "NOPER", "PAJAKP", "THKB",  "BLKB",  "HRKB",
                                          "AYKB",  "NOKB",  "BUKB",  "ADKB",  "RPKB",   "THBKB", "BLBKB", "HRBKB"};

const QString kUnderpaymentNumber = QStringLiteral("COALESCE(NOKB, 0) <> 0");

// What keeps an SKPDKB from being cancelled: a condition on the record's
// row (after `id = ?`) and its refusal.
struct Blocker {
    QString condition;
    QVariantList values;
    QString message;
};

QList<Blocker> cancelBlockers(const QString &table, const RecordRow &row)
{
    const RowCondition paid = underpaymentMoneyReceived(row.stored);
    return {
        {paid.sql, paid.values, correction_texts::underpaymentPaid()},
        {record_money::underInstalment(table, table), {}, correction_texts::underpaymentInInstalments()},
    };
}

bool recordMatches(const QSqlDatabase &db, const QString &table, const QVariant &id, const QString &condition,
                   const QVariantList &values = {})
{
    return exists(db, QStringLiteral("SELECT 1 FROM %1 WHERE id = ? AND %2").arg(table, condition),
                  QVariantList{id} + values);
}

// Where the record's own payment stands: its latest own slip (the counter),
// else its own ledger tax row (a transfer books no slip), by payment date.
// A slip written before the entry date was kept gives its payment date.
// Both tables take the condition on the record's account: an interest or
// penalty row does not hold the tax paid.
const QString kOwnPaymentSources = QStringLiteral(
    "SELECT 0 AS source, id, COALESCE(THESSP, THSET) AS th, COALESCE(BLESSP, BLSET) AS bl, "
    "COALESCE(HRESSP, HRSET) AS hr, NOSSP, RPSET FROM setbpd WHERE %1 "
    "UNION ALL SELECT 1, id, THESSP, BLESSP, HRESSP, NOSSP, RPSET FROM seto WHERE %1 "
    "AND TRIM(NMSU) NOT LIKE 'BNG %' AND TRIM(NMSU) NOT LIKE 'DND %' "
    "ORDER BY source, th DESC, bl DESC, hr DESC, id DESC");

// Gives the record back its own payment as its slips and ledger hold it
// (an SKPDKB payment never writes over it; older ones did); with none left
// its payment columns are emptied.
void restorePayment(const QSqlDatabase &db, const QString &table, const QVariant &id, const RecordRow &row)
{
    const RowCondition ownRows = ownPaymentRows(row.stored).onAccount;
    QSqlQuery own = runSql(db, kOwnPaymentSources.arg(ownRows.sql), ownRows.values + ownRows.values);
    if (!own.next()) {
        runSql(db, QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table, setNull(kPaymentGroup)), {id});
        return;
    }
    const QVariant year = own.value(2), month = own.value(3), day = own.value(4);
    const QVariantList values{year, year, month, month, day, day, own.value(5), own.value(6), id};
    own.finish();
    runSql(db,
           QStringLiteral("UPDATE %1 SET THSSP = ?, THESSP = ?, BLSSP = ?, BLESSP = ?, HRSSP = ?, HRESSP = ?, "
                          "NOSSP = ?, RPSSP = ? WHERE id = ?")
               .arg(table),
           values);
}

// The record and its SKPDKB slips and ledger rows, locked before they are
// removed: a validation under way finishes first and counts.
struct LockedUnderpayment {
    int slips = 0;
    int ledgerRows = 0;
};

LockedUnderpayment lockUnderpayment(const QSqlDatabase &db, const QString &table, const QVariant &id,
                                    const RecordRow &row)
{
    lockRows(db, table, QStringLiteral("id = ?"), {id});
    const PaymentRows rows = underpaymentRows(row.stored);
    return {lockRows(db, QStringLiteral("setbpd"), rows.onAccount.sql, rows.onAccount.values),
            lockRows(db, QStringLiteral("seto"), rows.ledgerRows.sql, rows.ledgerRows.values)};
}

RemovalResult refused(const QString &message)
{
    return {RemovalResult::Outcome::Refused, message};
}

} // namespace

QString cancelRefusal(const QSqlDatabase &db, const QString &table, const QVariant &id, const RecordRow &row)
{
    if (!recordMatches(db, table, id, kUnderpaymentNumber))
        return correction_texts::underpaymentGone();
    for (const Blocker &b : cancelBlockers(table, row))
        if (recordMatches(db, table, id, b.condition, b.values))
            return b.message;
    return QString();
}

std::optional<RemovalResult> cancel(const QSqlDatabase &db, const QString &table, const QVariant &id,
                                    const RecordRow &row)
{
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE id = ? AND %3")
                      .arg(table, setNull(kUnderpaymentGroup), kUnderpaymentNumber);
    QVariantList values{id};
    for (const Blocker &b : cancelBlockers(table, row)) {
        sql += QStringLiteral(" AND NOT ") + b.condition;
        values += b.values;
    }
    if (affected(db, sql, values) == 1)
        return std::nullopt;
    const QString why = cancelRefusal(db, table, id, row);
    return refused(why.isEmpty() ? correction_texts::underpaymentGone() : why);
}

std::optional<RemovalResult> removeSlips(const QSqlDatabase &db, const QString &table, const QVariant &id,
                                         const RecordRow &row)
{
    const PaymentRows rows = underpaymentRows(row.stored);
    const LockedUnderpayment locked = lockUnderpayment(db, table, id, row);
    // an SKPDKB payment never writes the record's own NOSSP: its slips are
    // what shows it paid
    const QString sql = QStringLiteral("DELETE FROM setbpd WHERE %1 AND EXISTS (SELECT 1 FROM %2 WHERE id = ?) "
                                       "AND NOT EXISTS (SELECT 1 FROM seto WHERE %3)")
                            .arg(rows.onAccount.sql, table, rows.ledgerRows.sql);
    const int removed = affected(db, sql, rows.onAccount.values + QVariantList{id} + rows.ledgerRows.values);
    if (removed == 0) {
        if (exists(db, QStringLiteral("SELECT 1 FROM seto WHERE %1").arg(rows.ledgerRows.sql), rows.ledgerRows.values))
            return refused(correction_texts::underpaymentSlipsBanked());
        return refused(correction_texts::noUnderpaymentSlips());
    }
    if (removed != locked.slips)
        return refused(changedMeanwhile());
    restorePayment(db, table, id, row);
    return std::nullopt;
}

std::optional<RemovalResult> removeBankRows(const QSqlDatabase &db, const QString &table, const QVariant &id,
                                            const RecordRow &row)
{
    const PaymentRows rows = underpaymentRows(row.stored);
    const LockedUnderpayment locked = lockUnderpayment(db, table, id, row);
    const QString ofRecord = rows.ledgerRows.sql
                             + QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 WHERE id = ?)").arg(table);
    const int kept = keepLedgerRowsInHistory(db, ofRecord, rows.ledgerRows.values + QVariantList{id});
    if (kept == 0)
        return refused(correction_texts::noUnderpaymentLedgerRows());
    // exactly the rows locked, else another workstation booked meanwhile
    if (kept != locked.ledgerRows
        || affected(db, QStringLiteral("DELETE FROM seto WHERE %1").arg(rows.ledgerRows.sql), rows.ledgerRows.values)
               != kept
        || affected(db, QStringLiteral("DELETE FROM setbpd WHERE %1").arg(rows.onAccount.sql), rows.onAccount.values)
               != locked.slips)
        return refused(changedMeanwhile());
    restorePayment(db, table, id, row);
    return std::nullopt;
}

QString cancelAuditText(const QString &table, const RecordRow &row)
{
    const QVariantList key = row.paymentKey();
    return QStringLiteral("Hapus Ketetapan SKPDKB") + table + QStringLiteral(" TH:") + key[1].toString()
           + QStringLiteral(" BL:") + key[2].toString() + QStringLiteral(" Berhasil, Nopok :") + key[0].toString();
}

KeyState keyState(const QSqlDatabase &db, const QString &table, const QVariant &id, const RecordRow &row)
{
    const PaymentRows rows = underpaymentRows(row.stored);
    KeyState state;
    state.underpaymentNumber = recordMatches(db, table, id, kUnderpaymentNumber);
    state.underpaymentSlips = exists(db, QStringLiteral("SELECT 1 FROM setbpd WHERE %1").arg(rows.onAccount.sql),
                                     rows.onAccount.values);
    state.underpaymentLedgerRows = exists(db, QStringLiteral("SELECT 1 FROM seto WHERE %1").arg(rows.ledgerRows.sql),
                                          rows.ledgerRows.values);
    return state;
}

} // namespace underpayment_removals
