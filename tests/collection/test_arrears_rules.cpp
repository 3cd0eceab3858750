/*
 * Checks the arrears rules on plain values, then the choice of signing official against a
 * database. The rule tests call the functions directly with no stored data, while the signatory
 * test inserts its own rows first and runs once per configured engine.
 */
#include "collection/arrears_rules.h"
#include "collection/collection_signatory.h"

#include "db/connection.h"
#include "decimal_printing.h"
#include "table_rows.h"
#include "test_database.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

TEST(ArrearsRules, AnIssuedAssessmentWithNothingPaid)
{
    EXPECT_TRUE(isUnpaidAssessment(12, QVariant()));
    // A zero held as text counts as nothing paid, just like a null.
    EXPECT_TRUE(isUnpaidAssessment(12, "0"));
    EXPECT_FALSE(isUnpaidAssessment(12, 1000)) << "a part payment takes it off";
    EXPECT_FALSE(isUnpaidAssessment(0, QVariant())) << "no assessment number";
    EXPECT_FALSE(isUnpaidAssessment(QVariant(), QVariant()));
}

TEST(ArrearsRules, MonthColumns)
{
    EXPECT_EQ(arrearsMonthColumn(6), 6);
    EXPECT_EQ(arrearsMonthColumn(12), 12);
    EXPECT_FALSE(arrearsMonthColumn(0)) << "a yearly record counts only in the totals";
    EXPECT_FALSE(arrearsMonthColumn(13));
    EXPECT_FALSE(arrearsMonthColumn(QVariant()));
}

TEST(ArrearsRules, InstalmentBalanceCountsEachTermOnce)
{
    // The claim sums to 83333 + 83333 + 83342 = 250008; only the first term is paid, leaving
    // 250008 - 83333 = 166675.
    const InstalmentBalance b = instalmentBalance(
        {{dec("83333"), dec("83333")}, {dec("83333"), dec("0")}, {dec("83342"), dec("0")}});
    EXPECT_EQ(b.claimed, dec("250008"));
    EXPECT_EQ(b.paid, dec("83333"));
    EXPECT_EQ(b.remaining, dec("166675"));
    EXPECT_EQ(instalmentBalance({}).remaining, dec("0"));
}

class CollectionSignatories : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(CollectionSignatories);

TEST_P(CollectionSignatories, ThePrintAndTaxKindChooseTheOfficial)
{
    insertRow("pejabat", {{"refpejabat_nama", "Drs. Made Wirawan"}, {"refpejabat_nip", "196801011990031001"}});
    // The signatory row links to the official by id, so the newest id is read back before that row
    // is inserted.
    QSqlQuery official = runSql(recordDb(), "SELECT MAX(id) FROM pejabat");
    ASSERT_TRUE(official.next());
    insertRow("penandatangan",
              {{"LAPORAN", collection_prints::kArrears}, {"AYT", 1}, {"PEJABAT_ID", official.value(0)}});
    const CollectionSignatory s = collectionSignatory(collection_prints::kArrears, 1);
    EXPECT_EQ(s.name, "Drs. Made Wirawan");
    EXPECT_EQ(s.nip, "196801011990031001");
    // The only signatory row pairs kArrears with AYT 1, so changing either key must give an empty
    // name, not that official.
    EXPECT_TRUE(collectionSignatory(collection_prints::kArrears, 2).name.isEmpty());
    EXPECT_TRUE(collectionSignatory(collection_prints::kReceivables, 1).name.isEmpty());
}
