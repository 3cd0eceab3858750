// The official who signs a collection print, by the print and tax kind.
#include "collection/collection_signatory.h"

#include "db/connection.h"
#include "table_rows.h"
#include "test_database.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

// Links one official to the arrears print and tax kind 1, then looks up that pair and two pairs
// that each differ from it in one half.
class CollectionSignatories : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(CollectionSignatories);

TEST_P(CollectionSignatories, ThePrintAndTaxKindChooseTheOfficial)
{
    insertRow("pejabat", {{"refpejabat_nama", "Drs. Made Wirawan"}, {"refpejabat_nip", "196801011990031001"}});
    // The official inserted just above is the newest row, so the highest id is the one to store as
    // PEJABAT_ID.
    QSqlQuery official = runSql(recordDb(), "SELECT MAX(id) FROM pejabat");
    ASSERT_TRUE(official.next());
    insertRow("penandatangan",
              {{"LAPORAN", collection_prints::kArrears}, {"AYT", 1}, {"PEJABAT_ID", official.value(0)}});
    const PrintSignatory s = printSignatory(collection_prints::kArrears, 1);
    EXPECT_EQ(s.petugas, "Drs. Made Wirawan");
    EXPECT_EQ(s.nip, "196801011990031001");
    // No official is assigned to either pair, and the lookup answers with an empty name.
    EXPECT_TRUE(printSignatory(collection_prints::kArrears, 2).petugas.isEmpty());
    EXPECT_TRUE(printSignatory(collection_prints::kReceivables, 1).petugas.isEmpty());
}
