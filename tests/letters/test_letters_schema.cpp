/*
 * Checks the schema that the letters are stored in, on each engine the suite is instantiated for.
 * The tests ask four things of it: a repeated migration applies nothing and leaves the seed rows
 * single, the listed columns exist, each uniqueness rule holds within its scope and no further,
 * and a row stored in jator can be read from setjabong. The uniqueness rules are data:
 * uniqueCases() builds three rows per rule and one test plays them all against the database.
 * Column names pass through columnsOf(), so the lists here are written in upper case.
 */
#include "db/connection.h"
#include "db/db_error.h"
#include "db/migrations.h"
#include "table_rows.h"
#include "test_database.h"

#include <QSqlQuery>
#include <QSqlRecord>

// Adds nothing to the base fixture; it gives these tests a suite name of their own to be
// instantiated under.
class LettersSchema : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(LettersSchema);

namespace {

// Drives two tests at once: a table added here gets its own NOKB, NONI and NOSTP cases and must
// also carry every column of the letter groups.
const QStringList kTaxTables = {"sptht", "sptrm", "spthi", "sptre", "sptpk", "sptibt", "sptbr", "spttb", "sptaset"};

// Engines differ in the case they report for column names, so the names are folded to upper case
// before they are compared with the lists below.
QStringList columnsOf(const QString &table)
{
    // A table that does not exist gives an empty record, so the list comes back empty and each
    // contains() on it is false.
    const QSqlRecord r = recordDb().record(table);
    QStringList names;
    for (int i = 0; i < r.count(); ++i)
        names << r.fieldName(i).toUpper();
    return names;
}

// A row that a unique index must refuse once its twin is stored, and a
// neighbour outside the twin's scope that it must still accept.
struct UniqueCase {
    // Only a label for the failure trace. It may be a column name or a phrase and is not looked up
    // in the database.
    const char *index;
    QString table;
    // Goes into the emptied table and must be accepted, otherwise the twin would have nothing to
    // collide with.
    NamedValues first;
    NamedValues twin;      // same number in the same scope
    NamedValues neighbour; // same number, another scope (or the number 0)
};

// The caller picks NOPOK so that the first row and its twin can belong to different taxpayers and
// still share THP, BLP, KE and the number. The number is a QVariant because NOSTP is given as
// text, the others as integers.
NamedValues letterRow(const QString &numberColumn, const QVariant &number, int thp, int nopok)
{
    return {{"NOPOK", nopok}, {"THP", thp}, {"BLP", 1}, {"KE", 0}, {numberColumn, number}};
}

QList<UniqueCase> uniqueCases()
{
    QList<UniqueCase> cases;
    // For NOKB and NONI, number 7 of year 24 is given to taxpayer 1 and again to taxpayer 2, which
    // must fail; the same 7 in year 25 must pass, so the year belongs to the scope.
    for (const QString &table : kTaxTables) {
        // NOANG is shared by the records of a period: its number is kept apart by the save's lock
        for (const char *column : {"NOKB", "NONI"})
            cases.append(
                {column, table, letterRow(column, 7, 24, 1), letterRow(column, 7, 24, 2), letterRow(column, 7, 25, 3)});
        // Here the neighbour stays in year 24 and carries "0", the value that stands beside a real
        // number without taking one.
        cases.append({"NOSTP", table, letterRow("NOSTP", "12", 24, 1), letterRow("NOSTP", "12", 24, 2),
                      letterRow("NOSTP", "0", 24, 3)});
    }
    // Only these two tables have NOJABONG. Its neighbour takes number 5 in the year before, 23
    // instead of 24.
    for (const QString &table : {QStringLiteral("sptre"), QStringLiteral("sptaset")})
        cases.append({"NOJABONG", table, letterRow("NOJABONG", 5, 24, 1), letterRow("NOJABONG", 5, 24, 2),
                      letterRow("NOJABONG", 5, 23, 3)});
    // NOPOK, THP and BLP are fixed, so the neighbour differs from the first row in TABEL alone:
    // the same plan and term under another tax table must be stored.
    const auto term = [](const char *table, int ke, int hrp) {
        return NamedValues{{"TABEL", table}, {"NOPOK", 10}, {"THP", 24}, {"BLP", 3}, {"HRP", hrp}, {"KE", ke}};
    };
    cases.append(
        {"one term per plan and term", "angsur", term("sptht", 1, 0), term("sptht", 1, 0), term("sptrm", 1, 0)});
    // The record id serves as the taxpayer number too, so two record ids also mean two taxpayers.
    const auto overpaid = [](int sptId, int ayt, int nolb, int thp) {
        return NamedValues{{"REFLEBIHBAYAR_SPT_ID", sptId},
                           {"REFLEBIHBAYAR_NOPOK", sptId},
                           {"REFLEBIHBAYAR_THP", thp},
                           {"REFLEBIHBAYAR_AYT", ayt},
                           {"REFLEBIHBAYAR_NOLB", nolb}};
    };
    // Records 1 and 2 both claim number 4 of kind 1 in year 24, which must fail; kind 2 may use
    // number 4 in the same year.
    cases.append({"NOLB per kind and year", "reflebihbayar", overpaid(1, 1, 4, 24), overpaid(2, 1, 4, 24),
                  overpaid(3, 2, 4, 24)});
    // The twin takes number 5 instead of 4, so the rule on NOLB cannot be what refuses it; only
    // the repeated record and kind can. The neighbour keeps record 1 and changes the kind.
    cases.append({"one overpayment letter per record", "reflebihbayar", overpaid(1, 1, 4, 24), overpaid(1, 1, 5, 24),
                  overpaid(1, 2, 5, 24)});
    // No year or kind is given here: 9 may not come twice, while 0 is accepted.
    cases.append({"PBB letter number",
                  "tblskpdlb",
                  {{"TBLSKPDLB_NOMORLB", 9}},
                  {{"TBLSKPDLB_NOMORLB", 9}},
                  {{"TBLSKPDLB_NOMORLB", 0}}});
    // The column holding the location is a parameter because it is not part of the fixed key
    // values.
    const auto keyed = [](const char *location, int ke, const char *kind) {
        return NamedValues{{"NOPOK", 20}, {"THP", 24}, {"BLP", 0}, {"HRP", 0}, {location, ke}, {"KDRE", kind}};
    };
    cases.append({"one rental per key", "sptaset", keyed("KE", 1, "T"), keyed("KE", 1, "T"), keyed("KE", 2, "T")});
    // Shared by the guarantee slips, the guarantee ledger and, through the next lambda, the rental
    // slips.
    const auto slip = [](int kep, const char *kind) {
        return NamedValues{{"NOPOK", 20}, {"THP", 24}, {"BLP", 0}, {"KEP", kep}, {"KDKB", kind}};
    };
    // The neighbour changes only KDKB here and only KEP in the ledger case below, so between them
    // both columns are shown to separate slips.
    cases.append({"one guarantee slip per key", "jabpd", slip(1, "T"), slip(1, "T"), slip(1, "I")});
    cases.append({"one guarantee ledger row per slip", "jator", slip(1, "T"), slip(1, "T"), slip(2, "T")});
    // Extends a slip of kind "T" with its account. The neighbour repeats the whole slip key under
    // AYT 4 and must be stored beside the row with AYT 23.
    auto rental = [&](int kep, int ayt) {
        NamedValues v = slip(kep, "T");
        v << QPair<QString, QVariant>("AYT", ayt) << QPair<QString, QVariant>("AYSU", "J");
        return v;
    };
    cases.append({"one rental slip per rental key", "setbpd", rental(1, 23), rental(1, 23), rental(1, 4)});
    return cases;
}

} // namespace

TEST_P(LettersSchema, ASecondRunOfTheMigrationsChangesNothing)
{
    // The database arrives already migrated, so 0 is expected from one more run.
    EXPECT_EQ(migrate(recordDb()), 0);
    // Sorting by id makes the list check the order as well as the names. A rerun that inserted the
    // months again would give more than twelve names and fail.
    QSqlQuery months = runSql(recordDb(), "SELECT BULAN_ID, BULAN_NAMA FROM bulan ORDER BY BULAN_ID");
    QStringList names;
    while (months.next())
        names << months.value(1).toString();
    EXPECT_EQ(names, QStringList({"Januari", "Februari", "Maret", "April", "Mei", "Juni", "Juli", "Agustus",
                                  "September", "Oktober", "November", "Desember"}));
    // At least five rows must have both a price and a difficulty index above 0; the lower bound
    // leaves room for more rows.
    QSqlQuery works = runSql(recordDb(), "SELECT COUNT(*) FROM refjabongreklame WHERE refjabongreklame_harga > 0 "
                                         "AND refjabongreklame_idxkesulitan > 0");
    ASSERT_TRUE(works.next());
    EXPECT_GE(works.value(0).toInt(), 5);
}

TEST_P(LettersSchema, EveryTaxTableCarriesTheLetterGroups)
{
    const QStringList groups = {"NOPER",
                                "THPER",
                                "BLPER",
                                "HRPER",
                                "PAJAKP",
                                "NOKB",
                                "THKB",
                                "BLKB",
                                "HRKB",
                                "THBKB",
                                "BLBKB",
                                "HRBKB",
                                "BUKB",
                                "NAKB",
                                "ADKB",
                                "RPKB",
                                "AYKB",
                                "NOUKB",
                                "PAKB",
                                "KEKB",
                                "OMKB",
                                "BAKB",
                                "SPT_BULANKBAWAL",
                                "SPT_BULANKBAKHIR",
                                "THSPER",
                                "BLSPER",
                                "HRSPER",
                                "NOSPER",
                                "RPSPER",
                                "NONI",
                                "THNI",
                                "BLNI",
                                "HRNI",
                                "NOSTP",
                                "THSTP",
                                "BLSTP",
                                "HRSTP",
                                "THBSTP",
                                "BLBSTP",
                                "HRBSTP",
                                "BUSTP",
                                "RPSTP",
                                "SPT_JMLANGSUR",
                                "SPTANG_BNGTMBHN",
                                "SPTANG_TOTTMBHN",
                                "THANG",
                                "BLANG",
                                "HRANG",
                                "NOANG",
                                "THSANG1",
                                "BLSANG1",
                                "HRSANG1"};
    for (const QString &table : kTaxTables) {
        const QStringList columns = columnsOf(table);
        // These checks do not stop the test, so one run reports every missing column of every
        // table.
        for (const QString &column : groups)
            EXPECT_TRUE(columns.contains(column)) << table.toStdString() << " lacks " << column.toStdString();
    }
    const QStringList guarantee = {"NOJABONG", "RPANG1",  "RPANG2", "RPANG4", "RPANG5",
                                   "TLPC",     "KDTAGIH", "THANG1", "BLANG1", "HRANG1"};
    for (const QString &table : {QStringLiteral("sptre"), QStringLiteral("sptaset")})
        for (const QString &column : guarantee)
            EXPECT_TRUE(columnsOf(table).contains(column)) << table.toStdString() << " lacks " << column.toStdString();
    // the rental record is a copy of the advertising record with rent columns
    const QStringList rental = columnsOf("sptaset");
    // Read from the live sptre table, not from a list: a column added to sptre later must be added
    // to sptaset as well.
    for (const QString &column : columnsOf("sptre"))
        EXPECT_TRUE(rental.contains(column)) << "sptaset lacks " << column.toStdString();
    for (const char *column :
         {"THASET", "HDASET", "IDASETS", "IDASETK", "JUMHRASET", "PCRINGANASET", "RPRINGANASET", "RPASET"})
        EXPECT_TRUE(rental.contains(column)) << column;
    // the slips of guarantees have the layout of the payment slips, the
    // ledger rows that of the receipts ledger
    for (const auto &[copy, layout] : {std::pair{"jabpd", "setbpd"}, std::pair{"jator", "seto"}}) {
        // The comparison goes one way only: the copy needs every column of its layout and may have
        // others besides.
        const QStringList columns = columnsOf(copy);
        for (const QString &column : columnsOf(layout))
            EXPECT_TRUE(columns.contains(column)) << copy << " lacks " << column.toStdString();
    }
}

TEST_P(LettersSchema, EachUniqueIndexRefusesItsSecondRow)
{
    for (const UniqueCase &c : uniqueCases()) {
        SCOPED_TRACE(std::string(c.index) + " on " + c.table.toStdString());
        // Several cases share a table, sptaset most of all, and reuse the same small numbers.
        // Without emptying it, rows of an earlier case could refuse the first row of the next.
        runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(c.table));
        insertRow(c.table, c.first);
        EXPECT_THROW(insertRow(c.table, c.twin), DbError);
        // Inserted while the first row is still stored, so its acceptance shows where the rule's
        // scope ends.
        EXPECT_NO_THROW(insertRow(c.table, c.neighbour));
    }
}

TEST_P(LettersSchema, TheGuaranteeReceiptsAreTheLedgerRowsThemselves)
{
    insertRow("jator", {{"NOPOK", 20},
                        {"THP", 24},
                        {"BLP", 3},
                        {"KEP", 1},
                        {"KDKB", "T"},
                        {"THSET", 24},
                        {"BLSET", 3},
                        {"RPSET", 700000},
                        {"NMSU", "JABONG"}});
    // Nothing is written to setjabong itself, so the row found there has to come from jator. The
    // last check allows that one row and no second.
    QSqlQuery q = runSql(recordDb(), "SELECT NOPOK, RPSET, NMSU FROM setjabong");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 20);
    EXPECT_EQ(q.value(1).toDouble(), 700000.0);
    EXPECT_FALSE(q.next());
}
