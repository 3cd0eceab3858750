/*
 * Checks that printSignatory finds the official assigned to a print and tax kind in penandatangan,
 * which refers to pejabat by id, and gives empty fields when nothing matches.
 */
#include "db/connection.h"
#include "db/db_error.h"
#include "db/signatory.h"
#include "test_database.h"

class PrintSignatories : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(PrintSignatories);

TEST_P(PrintSignatories, TheOfficialNamedForThePrintAndTaxKindSigns)
{
    const QSqlDatabase db = recordDb();
    runSql(db,
           "INSERT INTO pejabat (refpejabat_nama, refpejabat_nip) VALUES ('DRS. SUTARMAN', '19650101 199003 1 002')");
    QSqlQuery q = runSql(db, "SELECT id FROM pejabat WHERE refpejabat_nama = 'DRS. SUTARMAN'");
    ASSERT_TRUE(q.next());
    runSql(db, "INSERT INTO penandatangan (LAPORAN, AYT, PEJABAT_ID) VALUES ('teguran', 1, ?)", {q.value(0)});

    const PrintSignatory signs = printSignatory("teguran", 1);
    EXPECT_EQ(signs.petugas, "DRS. SUTARMAN");
    EXPECT_EQ(signs.nip, "19650101 199003 1 002");
    // Each pair differs from the stored assignment in one part only, so a match on the print or
    // the kind alone is not enough.
    for (const auto &[print, kind] : {std::pair{"teguran", 2}, std::pair{"kartudata", 1}}) {
        const PrintSignatory none = printSignatory(QString::fromLatin1(print), kind);
        EXPECT_TRUE(none.petugas.isEmpty() && none.nip.isEmpty()) << print << " " << kind;
    }
}
