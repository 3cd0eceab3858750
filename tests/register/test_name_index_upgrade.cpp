// A register of the version before the plain name indexes went on
// PostgreSQL, upgraded: the name searches find the same taxpayers in the
// same order, on both engines.
#include "db/connection.h"
#include "db/dataset.h"
#include "db/dialect.h"
#include "db/migrations.h"
#include "register/taxpayer_search.h"
#include "table_rows.h"
#include "test_database.h"

#include <QSet>

namespace {

constexpr int kPlainNameIndexesGone = 52;

class NameIndexUpgrade : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        startBefore(kPlainNameIndexesGone);
    }

    // The taxpayers the register search shows, in its order.
    static QList<int> search(const TaxpayerFilter &filter)
    {
        const SearchBuild build = buildTaxpayerSearch(ResultColumns::Register, filter, engineOf(recordDb()));
        EXPECT_TRUE(build.ok());
        Dataset view(QStringLiteral("Qpendaftaranview"), kConnRecord);
        runTaxpayerSearch(view, build.statement);
        QList<int> nopoks;
        for (int r = 0; r < view.rowCount(); ++r)
            nopoks << view.value(r, QStringLiteral("NOPOK")).toInt();
        view.close();
        return nopoks;
    }

    static QSet<QString> registerIndexes()
    {
        const bool postgres = engineOf(recordDb()) == Engine::PostgreSQL;
        QSqlQuery q = runSql(recordDb(),
                             postgres ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE tablename = 'wpr'")
                                      : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                                       "AND tbl_name = 'wpr'"));
        QSet<QString> names;
        while (q.next())
            names << q.value(0).toString().toLower();
        return names;
    }
};
INSTANTIATE_ON_ENGINES(NameIndexUpgrade);

} // namespace

TEST_P(NameIndexUpgrade, NameSearchesFindTheSameTaxpayersInTheSameOrder)
{
    // in district and number order: 9, 31 | 12 | 27 | 40 (no district); the
    // names are told apart by letter case
    const struct {
        int nopok;
        QVariant district;
        const char *owner, *business;
    } taxpayers[] = {
        {12, 2, "HENDRA PRATAMA", "HOTEL HENDRA"}, {9, 1, "SITI HENDRAWATI", "WARUNG SITI"},
        {40, {}, "HENDRA", "PARKIR SENTRAL"},      {31, 1, "BUDI SANTOSO", "SALON HENDRA"},
        {27, 3, "hendra kecil", "TOKO KECIL"},
    };
    for (const auto &t : taxpayers)
        insertRow("wpr", {{"NOPOK", t.nopok},
                          {"PR", "P"},
                          {"GOL", 1},
                          {"PNAMA", t.owner},
                          {"BNAMA", t.business},
                          {"BKEC", t.district},
                          {"BKEL", 1}});
    // the name boxes search the owner's and the business's name alike
    TaxpayerFilter byName;
    byName.ownerName = "HENDRA";
    const QList<int> before = search(byName);
    ASSERT_EQ(before, (QList<int>{9, 31, 12, 40}));
    const QSet<QString> indexesBefore = registerIndexes();
    ASSERT_TRUE(indexesBefore.contains("wpr_pnama") && indexesBefore.contains("wpr_bnama"));

    ASSERT_NO_THROW(migrate(recordDb()));

    EXPECT_EQ(search(byName), before);
    QSet<QString> expected = indexesBefore;
    if (engineOf(recordDb()) == Engine::PostgreSQL) // the trigram indexes serve the names there
        expected -= QSet<QString>{"wpr_pnama", "wpr_bnama"};
    EXPECT_EQ(registerIndexes(), expected);
}
