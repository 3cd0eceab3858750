#include "db/db_error.h"
#include "db/dialect.h"
#include "db/text_index.h"
#include "db/transaction.h"
#include "test_database.h"

#include <QSqlQuery>

namespace {

class TextIndexLoad : public DatabaseTest {
protected:
    static void addTaxpayer(int nopok, const char *name)
    {
        runSql(recordDb(), "INSERT INTO wpr (NOPOK, PR, GOL, PNAMA) VALUES (?, 'P', 1, ?)",
               {nopok, QString::fromLatin1(name)});
    }

    // The taxpayers the text index gives for the name (SQLite's trigram
    // table), or the definitions of PostgreSQL's trigram indexes.
    static QStringList indexed(const char *name)
    {
        const QSqlDatabase db = recordDb();
        QStringList found;
        QSqlQuery q = engineOf(db) == Engine::SQLite
                          ? runSql(db,
                                   "SELECT w.NOPOK FROM wpr w WHERE w.id IN (SELECT rowid FROM wpr_teks "
                                   "WHERE wpr_teks MATCH ?) ORDER BY w.NOPOK",
                                   {QStringLiteral("{PNAMA} : \"%1\"").arg(QString::fromLatin1(name))})
                          : runSql(db, "SELECT indexdef FROM pg_indexes WHERE tablename = 'wpr' "
                                       "AND indexdef LIKE '%gin_trgm_ops%' ORDER BY indexname");
        while (q.next())
            found << q.value(0).toString();
        return found;
    }

    // The register's indexes as the database defines them.
    static QStringList registerIndexes()
    {
        const QSqlDatabase db = recordDb();
        QSqlQuery q = engineOf(db) == Engine::SQLite
                          ? runSql(db, "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'wpr' "
                                       "AND sql IS NOT NULL ORDER BY name")
                          : runSql(db, "SELECT indexdef FROM pg_indexes WHERE tablename = 'wpr' ORDER BY indexname");
        QStringList found;
        while (q.next())
            found << q.value(0).toString();
        return found;
    }
};
INSTANTIATE_ON_ENGINES(TextIndexLoad);

} // namespace

// The register's text index, left out while many taxpayers are loaded, holds
// them afterwards as it holds those before, and keeps up with later writes;
// a load that fails leaves it as it was. The register's other indexes come
// back as they were, a unique one refusing a duplicate the load brought.
TEST_P(TextIndexLoad, HoldsWhatALoadAddedAndKeepsUpAfterIt)
{
    const QSqlDatabase db = recordDb();
    const bool sqlite = engineOf(db) == Engine::SQLite;
    const QStringList indexesBefore = indexed("SANTOSO");
    const QStringList registerIndexesBefore = registerIndexes();
    addTaxpayer(10, "BUDI SANTOSO");
    {
        Transaction tx(db);
        loadWithIndexesAfter(db, [] {
            addTaxpayer(11, "ANI SANTOSO");
            addTaxpayer(12, "WATI");
        });
        tx.commit();
    }
    addTaxpayer(13, "DEWI SANTOSO");
    if (sqlite)
        EXPECT_EQ(indexed("SANTOSO"), (QStringList{"10", "11", "13"}));
    else
        EXPECT_EQ(indexed("SANTOSO"), indexesBefore) << "the same trigram indexes again";

    {
        Transaction tx(db);
        EXPECT_THROW(loadWithIndexesAfter(db,
                                          [] {
                                              addTaxpayer(14, "EKO SANTOSO");
                                              throw DbError(QStringLiteral("gagal"));
                                          }),
                     DbError);
    }
    addTaxpayer(15, "FAJAR SANTOSO");
    if (sqlite)
        EXPECT_EQ(indexed("SANTOSO"), (QStringList{"10", "11", "13", "15"}));
    else
        EXPECT_EQ(indexed("SANTOSO"), indexesBefore);

    {
        Transaction tx(db);
        EXPECT_THROW(loadWithIndexesAfter(db,
                                          [] {
                                              addTaxpayer(16, "GITA");
                                              addTaxpayer(16, "HANA");
                                          }),
                     DbError)
            << "a taxpayer number twice";
    }
    QSqlQuery left = runSql(db, "SELECT COUNT(*) FROM wpr WHERE NOPOK = 16");
    ASSERT_TRUE(left.next());
    EXPECT_EQ(left.value(0).toInt(), 0);
    EXPECT_EQ(registerIndexes(), registerIndexesBefore);
}
