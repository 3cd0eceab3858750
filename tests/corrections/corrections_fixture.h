#pragma once
#include "db/connection.h"
#include "db/db_error.h"
#include "shell/login_state.h"
#include "table_rows.h"
#include "test_database.h"

#include <QSqlQuery>
#include <QStringList>

// Hotel records of taxpayer 1001 (group 3, district 2, sub-district 5) and
// their slips and ledger rows, written by the tests; the operator "op1"
// ("Super Admin") holds the right "admin" 7 unless a test takes it away.
namespace corrections_fixture {

inline QVariant scalar(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = runSql(recordDb(), sql, values);
    return q.next() ? q.value(0) : QVariant();
}

inline int count(const QString &sql, const QVariantList &values = {})
{
    return scalar(sql, values).toInt();
}

// A March 2025 hotel record at location 1 on account 4.1.1.1.1; `more`
// replaces or adds columns (AYT with `table` for another tax's record).
// Returns its row id.
inline QVariant addRecord(const NamedValues &more = {}, const QString &table = QStringLiteral("sptht"))
{
    NamedValues columns{{"NOPOK", 1001}, {"THP", 25},     {"BLP", 3},    {"KE", 1},    {"PR", "P"},  {"GOL", 3},
                        {"KEC", 2},      {"KEL", 5},      {"PEND", 4},   {"PAD", 1},   {"PJK", 1},   {"AYT", 1},
                        {"JEN", 1},      {"PAJAK", 1000}, {"THSPT", 25}, {"BLSPT", 4}, {"HRSPT", 10}};
    overrideValues(columns, more);
    insertRow(table, columns);
    return scalar(QStringLiteral("SELECT MAX(id) FROM %1").arg(table));
}

// The record paid at the counter with slip "SSP-1".
inline const NamedValues kPaid{{"NOSSP", "SSP-1"}, {"THSSP", 25}, {"BLSSP", 4},  {"HRSSP", 5},
                               {"THESSP", 25},     {"BLESSP", 4}, {"HRESSP", 5}, {"RPSSP", 1000}};

// A slip (setbpd) or ledger tax row (seto) of the record's key and account;
// `more` replaces or adds columns (AYSU "K" for an SKPDKB payment, "A" for
// an instalment).
inline void addPaymentRow(const QString &table, const NamedValues &more = {})
{
    NamedValues columns{{"NOPOK", 1001}, {"THP", 25}, {"BLP", 3}, {"KEP", 1},         {"PEND", 4},    {"PAD", 1},
                        {"PJK", 1},      {"AYT", 1},  {"JEN", 1}, {"NOSSP", "SSP-1"}, {"RPSET", 1000}};
    overrideValues(columns, more);
    insertRow(table, columns);
}

// A taxpayer's hotel and restaurant records of one period and location: the
// rows of each are those on its own account (the restaurant's kind, 2, in
// AYT, or in JEN on an interest or penalty account).
struct TaxOfPeriod {
    const char *table;
    int ayt;
};
inline const TaxOfPeriod kHotel{"sptht", 1};
inline const TaxOfPeriod kRestaurant{"sptrm", 2};

// A payment row of the record of `tax`: its SKPDKB's slip, tax row or
// interest row, or its own return's.
enum class PaidRow { SkpdkbSlip, SkpdkbTaxRow, SkpdkbInterestRow, OwnSlip, OwnTaxRow, OwnInterestRow };

inline void addPaidRow(const TaxOfPeriod &tax, PaidRow paid)
{
    const bool skpdkb = paid == PaidRow::SkpdkbSlip || paid == PaidRow::SkpdkbTaxRow
                        || paid == PaidRow::SkpdkbInterestRow;
    NamedValues row{{"AYT", tax.ayt}, {"THSET", 25}, {"BLSET", 4}, {"HRSET", 5}};
    if (skpdkb)
        overrideValues(row, {{"AYSU", "K"}, {"NOSSP", "KB-1"}, {"RPSET", 515}, {"BLSET", 8}});
    if (paid == PaidRow::SkpdkbInterestRow || paid == PaidRow::OwnInterestRow)
        overrideValues(row, {{"PJK", 4}, {"AYT", 6}, {"JEN", tax.ayt}, {"RPSET", 20}});
    const bool slip = paid == PaidRow::SkpdkbSlip || paid == PaidRow::OwnSlip;
    addPaymentRow(slip ? "setbpd" : "seto", row);
}

// The slips and ledger rows of the record of `tax`.
inline int rowsOf(const TaxOfPeriod &tax)
{
    const QString ofTax = "SELECT COUNT(*) FROM %1 WHERE (PJK = 1 AND AYT = ?) OR (PJK = 4 AND JEN = ?)";
    return count(ofTax.arg("setbpd"), {tax.ayt, tax.ayt}) + count(ofTax.arg("seto"), {tax.ayt, tax.ayt});
}

inline void clearBothTaxes()
{
    for (const char *table : {"sptht", "sptrm", "setbpd", "seto", "historypenghapusansetoran", "tblhistoriproses"})
        runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

inline void grantCorrectionRight(bool granted)
{
    loginState().IdPengguna = QStringLiteral("op1");
    loginState().NamaPengguna = QStringLiteral("Super Admin");
    runSql(userDb(), "DELETE FROM tblmenu");
    if (granted)
        runSql(userDb(),
               "INSERT INTO tblmenu (tblpengguna_id, tblmenu_group, tblmenu_indeks) VALUES ('op1', 'admin', 7)");
}

// The audit rows, oldest first, as "text | operator | action".
inline QStringList auditRows()
{
    QStringList rows;
    QSqlQuery q = runSql(recordDb(), "SELECT tblhistoriproses_keterangan, tblhistoriproses_pengguna, "
                                     "tblhistoriproses_jenisproses FROM tblhistoriproses ORDER BY id");
    while (q.next())
        rows << q.value(0).toString() + " | " + q.value(1).toString() + " | " + q.value(2).toString();
    return rows;
}

// What the removals may touch, as counts, to see that a refusal or a
// failure leaves it all as it was.
inline QStringList snapshot()
{
    return {scalar("SELECT COUNT(*) FROM sptht").toString(),
            scalar("SELECT COUNT(*) FROM sptht WHERE NOSSP IS NOT NULL").toString(),
            scalar("SELECT COUNT(*) FROM sptht WHERE NOSKP IS NOT NULL").toString(),
            scalar("SELECT COUNT(*) FROM setbpd").toString(),
            scalar("SELECT COUNT(*) FROM seto").toString(),
            scalar("SELECT COUNT(*) FROM historypenghapusansetoran").toString(),
            scalar("SELECT COUNT(*) FROM tblhistoriproses").toString()};
}

class CorrectionsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        grantCorrectionRight(true);
    }
    void TearDown() override
    {
        loginState().clearIdentity();
        DatabaseTest::TearDown();
    }
};

} // namespace corrections_fixture
