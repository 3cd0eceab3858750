/*
 * Builds the column list of a payment slip and reads single results back, so that a test can store
 * a slip, run the payment code and compare what is held. slipOf() gives the basic slip and with()
 * varies it one column at a time; neither touches the database. The query helpers look at the
 * first row only and answer a result without rows with a marker value.
 */
#pragma once
#include "common/decimal.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "payments/payment_store.h"

#include <QSqlQuery>
#include <QSqlRecord>

// Slips and small queries shared by the payment tests.
namespace slip_fixture {

// The text must be a valid decimal number, as the parse result is dereferenced unchecked.
inline Decimal dec(const char *text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// Gives -1 when no row comes back, which keeps an empty result apart from a count of 0.
inline int count(const QString &sql, const QVariantList &values = {}, const QSqlDatabase &db = recordDb())
{
    QSqlQuery q = runSql(db, sql, values);
    return q.next() ? q.value(0).toInt() : -1;
}

// A missing row and a value that does not convert both give -1.
inline Decimal sum(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = runSql(recordDb(), sql, values);
    return q.next() ? Decimal::fromVariant(q.value(0)).value_or(Decimal(-1)) : Decimal(-1);
}

inline QSqlRecord row(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = runSql(recordDb(), sql, values);
    return q.next() ? q.record() : QSqlRecord();
}

// An entertainment slip of taxpayer 1001 (March 2025 and location 2 unless
// given) as the counter writes it, with interest and penalty beside the
// tax, paid on 5 April 2025. The penalty-only counter writes 0 into RPSKP
// and the interest and penalty into RPSET.
inline RowValues slipOf(const char *kind, const char *tax, const char *interest, const char *penalty,
                        const char *increase = "0", int location = 2, int month = 3)
{
    const QString word = QLatin1String(kind);
    const bool underpayment = word == QLatin1String("SKPDKB");
    const bool collection = word == QLatin1String("STPD");
    const QVariant letter = underpayment ? QVariant(QStringLiteral("K"))
                            : collection ? QVariant(QStringLiteral("T"))
                                         : QVariant();
    // Only the pair of the slip's own kind enters the list: an STPD with interest 5000 gets BUSTP
    // 5000 and DDSTP, and no BUSKP or BUKB at all.
    const char *interestColumn = underpayment ? "BUKB" : collection ? "BUSTP" : "BUSKP";
    const char *penaltyColumn = underpayment ? "DDKB" : collection ? "DDSTP" : "DDSKP";
    return {{"THP", 25},
            {"BLP", month},
            {"HRP", 0},
            {"KEP", location},
            {"PR", "P"},
            {"NOPOK", 1001},
            {"GOL", 3},
            {"URS", 1},
            {"PEM", 20},
            {"ORG", 1},
            {"PRG", 20},
            {"KGT", 26},
            {"DIN", 0},
            {"BID", 0},
            {"SUB", 0},
            {"PEND", 4},
            {"PAD", 1},
            {"PJK", 1},
            {"AYT", 3},
            {"JEN", 1},
            {"AYSU", letter},
            {"KDTAG", letter},
            {"NMSU", word},
            {"KDSET", 1},
            {"KDBANK", 10},
            {"TPSET", "B"},
            {"THSET", 25},
            {"BLSET", 4},
            {"HRSET", 5},
            {"THESSP", 25},
            {"BLESSP", 4},
            {"HRESSP", 3},
            {"NOSSP", "SSPD-77"},
            {"PAJAK", dec(tax).toVariant()},
            {"RPSET", dec(tax).toVariant()},
            {"RPSKP", dec(tax).toVariant()},
            {"RPSSKP", dec(tax).toVariant()},
            {interestColumn, dec(interest).toVariant()},
            {penaltyColumn, dec(penalty).toVariant()},
            {"DDRET", dec(increase).toVariant()},
            {"NAIK", 0},
            {"ADM", 0},
            {"DUP", 0}};
}

// Sets a column of a slip, as another writer fills it.
inline RowValues with(RowValues slip, const char *column, const QVariant &value)
{
    // The slip is a copy, so the caller's list stays as it was. Replacing in place keeps each
    // column named once.
    for (auto &[name, held] : slip)
        if (name == QLatin1String(column)) {
            held = value;
            return slip;
        }
    // Reached when the list lacks the column, such as BUSTP on an SKPD slip.
    slip.append({QLatin1String(column), value});
    return slip;
}

} // namespace slip_fixture
