#pragma once
#include "taxrecord/record_money.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The statement pieces the removals of the correction service share.
namespace correction_sql {

// The record's payment number is given (read by the owner of its money).
inline const QString kNosspFilled = record_money::paymentNumberFilled(QString());

inline const char *const kPaymentGroup[] = {"THSSP", "BLSSP", "HRSSP", "NOSSP", "THESSP", "BLESSP", "HRESSP", "RPSSP"};

template <std::size_t N>
QString setNull(const char *const (&columns)[N])
{
    QStringList sets;
    for (const char *c : columns)
        sets << QStringLiteral("%1 = NULL").arg(QLatin1String(c));
    return sets.join(QStringLiteral(", "));
}

// The record as the removals need it: its key and the values of its audit
// text, and all its columns (which its own rows are follows from them), as
// stored.
struct RecordRow {
    QVariant nopok, thp, blp, hrp, ke, gol, kec, kel, accountName;
    QSqlRecord stored;

    // The key of its slips and ledger rows: an empty part read as 0.
    QVariantList paymentKey() const
    {
        const auto orZero = [](const QVariant &v) { return v.isNull() ? QVariant(0) : v; };
        return {nopok, thp, orZero(blp), orZero(hrp), orZero(ke)};
    }
};

std::optional<RecordRow> readRecord(const QSqlDatabase &db, const QString &table, const QVariant &id);
bool exists(const QSqlDatabase &db, const QString &sql, const QVariantList &values);
int affected(const QSqlDatabase &db, const QString &sql, const QVariantList &values);

// Locks the rows of `table` that match the condition until the transaction
// ends and returns how many there are: a workstation booking or paying them
// meanwhile is waited for, and what it committed is seen after.
int lockRows(const QSqlDatabase &db, const QString &table, const QString &condition, const QVariantList &values);
// The refusal when rows locked for a removal are not the rows it removes:
// another workstation changed them meanwhile.
QString changedMeanwhile();

// Copies the ledger rows of the condition into historypenghapusansetoran;
// returns how many.
int keepLedgerRowsInHistory(const QSqlDatabase &db, const QString &condition, const QVariantList &values);

} // namespace correction_sql
