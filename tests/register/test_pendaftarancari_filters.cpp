// The search filters over the small register of the fixture, as the search
// builds and runs them, on each engine.
#include "test_pendaftarancari_fixture.h"

#include "db/dialect.h"
#include "db/transaction.h"
#include "register/taxpayer_search.h"

#include <algorithm>
#include <functional>

namespace {
class SearchFilters : public SearchTest {
protected:
    QList<int> run(const TaxpayerFilter &filter, ResultColumns columns = ResultColumns::Register)
    {
        const SearchBuild build = buildTaxpayerSearch(columns, filter, engineOf(recordDb()));
        EXPECT_TRUE(build.ok()) << build.error.toStdString();
        runTaxpayerSearch(*dm()->Qpendaftaranview, build.statement);
        return found();
    }
    // `count` more taxpayers numbered from 1000, with `columns` set to
    // `values`, a select list over `i`, each one's place from 0
    static void addTaxpayers(qint64 count, const char *columns, const char *values, QVariantList bound = {})
    {
        bound.prepend(count);
        runSql(recordDb(),
               QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
                              "INSERT INTO wpr (NOPOK, PR, GOL, %1) SELECT 1000 + i, 'P', 1, %2 FROM n")
                   .arg(QLatin1String(columns), QLatin1String(values)),
               bound);
    }
    // the last search's pages were read through the text index's ids
    static QString pagedWhere() { return dm()->Qpendaftaranview->pagedSelectAsRead().where; }
    static bool readThroughIndex() { return pagedWhere().contains(QLatin1String("wpr.id IN (")); }
};
INSTANTIATE_ON_ENGINES(SearchFilters);

BusinessTypeChoice oneType(const char *kdbu)
{
    return {QString::fromLatin1(kdbu), QVariant(), false};
}
BusinessTypeChoice wholeKind(const char *kdbu, int ayat)
{
    return {QString::fromLatin1(kdbu), ayat, true};
}
} // namespace

TEST_P(SearchFilters, EachFilterFindsItsTaxpayersInDistrictAndNumberOrder)
{
    struct Case {
        const char *what;
        std::function<void(TaxpayerFilter &)> fill;
        QList<int> expected;
    };
    const Case cases[] = {
        {"nothing filled: every numbered row", [](TaxpayerFilter &) {}, {15, 30, 7, 12, 41, 22}},
        {"one number", [](TaxpayerFilter &f) { f.numbers = "12"; }, {12}},
        {"number zero is never listed", [](TaxpayerFilter &f) { f.numbers = "0"; }, {}},
        {"a list of numbers", [](TaxpayerFilter &f) { f.numbers = "12,15"; }, {15, 12}},
        {"a list with blanks", [](TaxpayerFilter &f) { f.numbers = " 22 , 7"; }, {7, 22}},
        {"kind", [](TaxpayerFilter &f) { f.kind = "R"; }, {7}},
        {"group", [](TaxpayerFilter &f) { f.group = "3"; }, {15, 12}},
        {"owner's name box finds the owner", [](TaxpayerFilter &f) { f.ownerName = "WIJAYA"; }, {12}},
        {"owner's name box finds the business too", [](TaxpayerFilter &f) { f.ownerName = "MAWAR"; }, {12}},
        {"business name box finds the owner too", [](TaxpayerFilter &f) { f.businessName = "LESTARI"; }, {30}},
        {"names match letter case as typed", [](TaxpayerFilter &f) { f.businessName = "Hotel"; }, {15, 22}},
        {"upper case finds only upper case", [](TaxpayerFilter &f) { f.businessName = "HOTEL"; }, {12}},
        {"lower case finds nothing here", [](TaxpayerFilter &f) { f.ownerName = "hotel"; }, {}},
        {"\"_\" is no wildcard", [](TaxpayerFilter &f) { f.ownerAddress = "MERDEKA _"; }, {}},
        {"\"%\" is no wildcard", [](TaxpayerFilter &f) { f.businessName = "H%n"; }, {}},
        {"\"*\" is just a star", [](TaxpayerFilter &f) { f.businessName = "R*S"; }, {}},
        {"a star in the name", [](TaxpayerFilter &f) { f.businessName = "*SENTRAL*"; }, {41}},
        {"quotes are just text", [](TaxpayerFilter &f) { f.businessName = "' OR ''='"; }, {}},
        {"owner's district", [](TaxpayerFilter &f) { f.ownerDistrict = 1; }, {30, 12, 41}},
        {"owner's sub-district",
         [](TaxpayerFilter &f) {
             f.ownerDistrict = 1;
             f.ownerSubDistrict = 2;
         },
         {30, 12}},
        {"owner's sub-district alone", [](TaxpayerFilter &f) { f.ownerSubDistrict = 3; }, {22}},
        {"owner's address", [](TaxpayerFilter &f) { f.ownerAddress = "MERDEKA"; }, {12, 22}},
        {"business district", [](TaxpayerFilter &f) { f.businessDistrict = 2; }, {7, 12, 41}},
        {"business sub-district",
         [](TaxpayerFilter &f) {
             f.businessDistrict = 2;
             f.businessSubDistrict = 3;
         },
         {12, 41}},
        {"business address", [](TaxpayerFilter &f) { f.businessAddress = "MERDEKA"; }, {15, 30}},
        {"one business type", [](TaxpayerFilter &f) { f.businessType = oneType("0101"); }, {12}},
        {"one business type is the business's own", [](TaxpayerFilter &f) { f.businessType = oneType("0201"); }, {}},
        {"a whole kind, each taxpayer once",
         [](TaxpayerFilter &f) { f.businessType = wholeKind("0100", 1); },
         {15, 12}},
        {"a whole kind through the owner's type",
         [](TaxpayerFilter &f) { f.businessType = wholeKind("0200", 2); },
         {7, 12}},
        {"a kind code without a chosen type adds nothing",
         [](TaxpayerFilter &f) {
             f.businessType = {QVariant(), 1, true};
         },
         {15, 30, 7, 12, 41, 22}},
        {"active includes an empty status", [](TaxpayerFilter &f) { f.status = "aktif"; }, {15, 30, 12, 41}},
        {"inactive", [](TaxpayerFilter &f) { f.status = "tidak aktif"; }, {7, 22}},
        {"another status text adds nothing", [](TaxpayerFilter &f) { f.status = "AKTIF"; }, {15, 30, 7, 12, 41, 22}},
        {"several filters together",
         [](TaxpayerFilter &f) {
             f.kind = "P";
             f.group = "3";
             f.status = "aktif";
             f.businessType = wholeKind("0100", 1);
         },
         {15, 12}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TaxpayerFilter filter;
        c.fill(filter);
        EXPECT_EQ(run(filter), c.expected);
    }
}

// Every text box takes what is typed literally, the same on both engines:
// wildcards and backslashes are text, a NUL typed or pasted is dropped, and
// a text longer than any name finds nothing without an error.
TEST_P(SearchFilters, TextBoxesTakeWhatIsTypedLiterally)
{
    const QString sql = QStringLiteral(
        "INSERT INTO wpr (NOPOK, PR, GOL, PNAMA, PKEC, PKEL, PAL, BNAMA, BKEC, BKEL, BAL) "
        "VALUES (?, 'P', 1, ?, 4, 1, ?, ?, 4, 1, ?)");
    for (const auto &[nopok, text] : {std::pair{50, "TOKO 100% JAYA"}, {51, "CV_MAJU"}, {52, "GANG A\\B"}})
        runSql(recordDb(), sql, {nopok, text, text, text, text});
    const std::function<void(TaxpayerFilter &, const QString &)> boxes[] = {
        [](TaxpayerFilter &f, const QString &t) { f.ownerName = t; },
        [](TaxpayerFilter &f, const QString &t) { f.businessName = t; },
        [](TaxpayerFilter &f, const QString &t) { f.ownerAddress = t; },
        [](TaxpayerFilter &f, const QString &t) { f.businessAddress = t; },
    };
    const struct {
        QString typed;
        QList<int> expected;
    } cases[] = {
        {"%", {50}},
        {"0% J", {50}},
        {"_", {51}},
        {"V_M", {51}},
        {"\\", {52}},
        {"A\\B", {52}},
        {QString("CV") + QChar(0) + "_MA" + QChar(7), {51}},
        {QString(10000, QChar('J')), {}},
    };
    for (size_t box = 0; box < std::size(boxes); ++box) {
        for (const auto &c : cases) {
            SCOPED_TRACE(QString("box %1, typed %2").arg(box).arg(c.typed.left(12)).toStdString());
            TaxpayerFilter filter;
            boxes[box](filter, c.typed);
            EXPECT_EQ(run(filter), c.expected);
        }
    }
}

TEST_P(SearchFilters, ColumnListsOfTheModes)
{
    const QStringList registerStart{"pr",    "nopok", "gol",   "nofp", "nopokl", "goll",  "npwpp",
                                    "bnama", "bal",   "brtrw", "bkec", "bkel",   "bkota", "batel",
                                    "btel",  "bpos",  "bbu",   "pbu",  "sta",    "npwpd", "alsnon"};
    const QStringList registerEnd{"prtrw", "noku",  "thku",  "blku",  "hrku",  "thtri", "bltri",
                                  "hrtri", "thent", "blent", "hrent", "kdrec", "nmkec", "nmkel"};
    const struct {
        ResultColumns columns;
        QStringList fields;
    } lists[] = {
        {ResultColumns::Register, registerStart + registerEnd},
        {ResultColumns::RegisterWithOwner, registerStart + QStringList{"pnama", "pal"} + registerEnd},
        {ResultColumns::Short,
         {"pr", "gol", "nopok", "nmkel", "nmkec", "bnama", "bal", "bbu", "pbu", "sta", "npwpd", "alsnon"}},
    };
    for (const auto &l : lists) {
        TaxpayerFilter filter;
        filter.numbers = "12,7,15";
        EXPECT_EQ(run(filter, l.columns), (QList<int>{15, 7, 12}));
        QStringList fields = dm()->Qpendaftaranview->fieldNames();
        for (QString &f : fields)
            f = f.toLower();
        EXPECT_EQ(fields, l.fields);
    }
}

TEST_P(SearchFilters, PlaceNamesComeFromDistrictAndSubDistrictTogether)
{
    TaxpayerFilter filter;
    filter.numbers = "12,7,15";
    for (ResultColumns columns : {ResultColumns::Register, ResultColumns::Short}) {
        run(filter, columns);
        Dataset *view = dm()->Qpendaftaranview;
        const QList<QStringList> expected{
            {"15", "SUKAMAJU", "MEKARSARI", "-"},           // empty reason
            {"7", "TELUK PERMAI", "TELUK PERMAI", "TUTUP"}, // sub-district 1 of district 2, not of district 1
            {"12", "TELUK PERMAI", "TANJUNG HARAPAN", "-"}, // no reason
        };
        for (int r = 0; r < expected.size(); ++r) {
            EXPECT_EQ((QStringList{view->value(r, "NOPOK").toString(), view->value(r, "nmkec").toString(),
                                   view->value(r, "nmkel").toString(), view->value(r, "ALSNON").toString()}),
                      expected[r]);
        }
    }
}

TEST_P(SearchFilters, TypedTextNeverReachesTheStatement)
{
    TaxpayerFilter filter;
    filter.numbers = "12, 15";
    filter.kind = "P'";
    filter.group = "3";
    filter.ownerName = "O'HARA";
    filter.businessAddress = "JL. X";
    filter.ownerDistrict = 1;
    const SearchBuild build = buildTaxpayerSearch(ResultColumns::Register, filter, engineOf(recordDb()));
    ASSERT_TRUE(build.ok());
    for (const char *typed : {"12", "15", "P'", "O'HARA", "JL. X"})
        EXPECT_FALSE(build.statement.sql.contains(QLatin1String(typed))) << typed;
    EXPECT_EQ(build.statement.params.value("nopok0"), QVariant(qint64(12)));
    EXPECT_EQ(build.statement.params.value("nopok1"), QVariant(qint64(15)));
    EXPECT_EQ(run(filter), QList<int>{}) << "the quote is part of the kind";
}

TEST_P(SearchFilters, DigitsThatAreNotANumberBuildNothing)
{
    const struct {
        const char *numbers;
        const char *group;
        const char *message;
    } cases[] = {
        {"12, 15,x", "",
         "\"x\" bukan nomor yang sah. Tulis nomor dengan angka saja, dipisahkan tanda koma (contoh: 12,15)"},
        {"12) OR (1=1", "",
         "\"12) OR (1=1\" bukan nomor yang sah. Tulis nomor dengan angka saja, dipisahkan tanda koma (contoh: 12,15)"},
        {"12,,15", "", "Ada nomor yang kosong di antara tanda koma: \"12,,15\""},
        {"", "3a", "Golongan \"3a\" bukan angka"},
    };
    for (const auto &c : cases) {
        TaxpayerFilter filter;
        filter.numbers = c.numbers;
        filter.group = c.group;
        const SearchBuild build = buildTaxpayerSearch(ResultColumns::Register, filter, engineOf(recordDb()));
        EXPECT_FALSE(build.ok()) << c.numbers;
        EXPECT_TRUE(build.statement.isEmpty()) << c.numbers;
        EXPECT_EQ(build.error, c.message);
    }
}

TEST_P(SearchFilters, CardStatementListsEachTickedTaxpayerOnceWithItsPlaceNames)
{
    const SearchStatement card = cardStatement({12, 15, 7});
    card.applyTo(*mainReports().ZQreport);
    Dataset *rows = mainReports().ZQreport;
    rows->open();
    EXPECT_EQ(reportNopoks(), (QList<int>{15, 7, 12}));
    const QStringList expected{"MEKARSARI", "TELUK PERMAI", "TANJUNG HARAPAN"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(rows->value(r, "NMKEL").toString(), expected[r]);
    }
    EXPECT_EQ(rows->value(2, "NMKEC").toString(), "TELUK PERMAI");
    EXPECT_EQ(rows->value(2, "PNAMA").toString(), "ANDI WIJAYA") << "every register column";
}

TEST_P(SearchFilters, RowsWithoutADistrictComeLastOnEveryEngine)
{
    runSql(recordDb(), "INSERT INTO wpr (NOPOK, PR, GOL, BNAMA) VALUES (3, 'P', 2, 'TANPA KECAMATAN')");
    TaxpayerFilter filter;
    filter.group = "2";
    EXPECT_EQ(run(filter), (QList<int>{7, 41, 3}));
    EXPECT_TRUE(dm()->Qpendaftaranview->value(2, "nmkec").isNull());
}

// The texts are found through indexes that follow every write of the
// register: a changed name by its new text alone, a deleted taxpayer no
// more, a new one at once.
TEST_P(SearchFilters, TheTextSearchesFollowTheRegistersWrites)
{
    const QSqlDatabase db = recordDb();
    runSql(db, "UPDATE wpr SET PNAMA = 'ANDI KUSNADI' WHERE NOPOK = 12");
    runSql(db, "DELETE FROM wpr WHERE NOPOK = 30");
    runSql(db, "INSERT INTO wpr (NOPOK, PR, GOL, BNAMA, BAL) VALUES (50, 'P', 1, 'ZULKARNAEN', 'JL. MERDEKA 30')");
    runSql(db, "INSERT INTO wpr (NOPOK, PR, GOL, BNAMA) VALUES (51, 'P', 1, 'TOKO \"SUMBER\" JAYA')");
    struct Case {
        const char *what;
        std::function<void(TaxpayerFilter &)> fill;
        QList<int> expected;
    };
    const Case cases[] = {
        {"a changed name by its new text", [](TaxpayerFilter &f) { f.ownerName = "KUSNADI"; }, {12}},
        {"not by its old one", [](TaxpayerFilter &f) { f.ownerName = "WIJAYA"; }, {}},
        {"the unchanged business name still", [](TaxpayerFilter &f) { f.businessName = "MAWAR"; }, {12}},
        {"a deleted taxpayer no more", [](TaxpayerFilter &f) { f.ownerName = "LESTARI"; }, {}},
        {"a new one by its name", [](TaxpayerFilter &f) { f.businessName = "ZULKARNAEN"; }, {50}},
        {"and by its address", [](TaxpayerFilter &f) { f.businessAddress = "MERDEKA 30"; }, {50}},
        {"quotes in the text", [](TaxpayerFilter &f) { f.businessName = "\"SUMBER\""; }, {51}},
        {"a control character is dropped from the text",
         [](TaxpayerFilter &f) { f.businessName = QString("KU\x01S"); },
         {12}},
    };
    for (const Case &c : cases) {
        TaxpayerFilter filter;
        c.fill(filter);
        EXPECT_EQ(run(filter), c.expected) << c.what;
    }
}

// SQLite reads a text few taxpayers of a long register hold through its
// text index, and one that many hold along the grid's order, which finds a
// page of them at once.
TEST_P(SearchFilters, SqliteReadsATextFewHoldThroughItsIndex)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::SQLite)
        GTEST_SKIP() << "PostgreSQL's planner picks its trigram indexes itself";
    // long enough that the first page's walk along the order runs out (each
    // row walked takes more than six of its steps)
    const qint64 others = Dataset::kFirstPageWalkSteps / 6;
    addTaxpayers(Dataset::kFewIds + others, "PNAMA", "CASE WHEN i < ? THEN 'SANTOSO' ELSE 'ANDI' END",
                 {Dataset::kFewIds});
    TaxpayerFilter few;
    few.ownerName = "WIJAYA";
    EXPECT_EQ(run(few), QList<int>{12});
    EXPECT_TRUE(readThroughIndex());
    TaxpayerFilter many;
    many.ownerName = "SANTOSO";
    EXPECT_EQ(run(many).value(0), 7) << "BUDI SANTOSO's district comes first";
    EXPECT_EQ(dm()->Qpendaftaranview->countRows(), Dataset::kFewIds + 1);
    EXPECT_FALSE(readThroughIndex());
}

// A text that only the last of a long register's rows holds is read through
// the index, where a walk to the end would still have kept within the first
// page's budget.
TEST_P(SearchFilters, SqliteGivesUpTheFirstPagesWalkForATextItFindsTooSeldom)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::SQLite)
        GTEST_SKIP() << "PostgreSQL's planner picks its trigram indexes itself";
    // each row walked takes fewer than twenty steps
    const qint64 others = Dataset::kFirstPageWalkSteps / 20;
    addTaxpayers(others, "PNAMA, BKEC", "'ANDI', 1");
    runSql(db, "INSERT INTO wpr (NOPOK, PR, GOL, PNAMA, BKEC) VALUES (999999, 'P', 1, 'RATNA SARI', 9)");
    TaxpayerFilter filter;
    filter.ownerName = "RATNA SARI";
    EXPECT_EQ(run(filter), QList<int>{999999});
    EXPECT_TRUE(readThroughIndex());
}

// The index is asked for each word's first and last three letters, for a
// short number with the letters before it, and not for a word most
// taxpayers hold ("No."): the rows it gives beside those that hold the text
// are told apart by the search's own condition.
TEST_P(SearchFilters, SqliteAsksTheIndexForTheRareWordsOfAnAddress)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::SQLite)
        GTEST_SKIP() << "PostgreSQL's planner picks its trigram indexes itself";
    // long enough that the first page's walk along the order runs out
    const qint64 others = Dataset::kFirstPageWalkSteps / 6;
    addTaxpayers(others, "BNAMA, BAL", "'TOKO', 'JL. ANGGREK No. 5'");
    const struct {
        int nopok;
        const char *address;
        bool asked; // among the ids the index gives
    } rows[] = {
        {900001, "JL. MERDEKA No. 7", true},        {900002, "JL. MERDEKA No. 71", true},
        {900003, "JL. MERDEKA NO. 7", true},        // without "No."
        {900004, "JL. MERAPI GG. EKA No. 7", true}, // "MER" and "EKA" apart
        {900005, "JL. MERDEKA No. 17", false},      // without ". 7"
    };
    for (const auto &row : rows)
        runSql(db, "INSERT INTO wpr (NOPOK, PR, GOL, BNAMA, BAL) VALUES (?, 'P', 1, 'TOKO', ?)",
               {row.nopok, row.address});
    const auto idOf = [&db](int nopok) {
        QSqlQuery q = runSql(db, "SELECT id FROM wpr WHERE NOPOK = ?", {nopok});
        return q.next() ? q.value(0).toString() : QString();
    };
    TaxpayerFilter filter;
    filter.businessAddress = "MERDEKA No. 7";
    EXPECT_EQ(run(filter), (QList<int>{900001, 900002}));
    const QString where = pagedWhere();
    ASSERT_TRUE(readThroughIndex()) << qPrintable(where);
    const QStringList ids =
        where.section(QLatin1String("wpr.id IN ("), 1).section(QLatin1Char(')'), 0, 0).split(QLatin1Char(','));
    for (const auto &row : rows)
        EXPECT_EQ(ids.contains(idOf(row.nopok)), row.asked) << row.address;
}

// A text one taxpayer in a few hundred holds: its first page is found along
// the order alone, as a common text's is, before the index is asked; the
// pages after it walk the grid's order and test each entry's id against the
// index's set, and the count seeks the set. A text one in ten holds is read
// along the order alone throughout. Both give what the plain search gives,
// page after page.
TEST_P(SearchFilters, SqliteWalksTheGridsOrderForATextOneInHundredsHolds)
{
    const QSqlDatabase db = recordDb();
    if (engineOf(db) != Engine::SQLite)
        GTEST_SKIP() << "PostgreSQL's planner picks its trigram indexes itself";
    constexpr int kAdded = 30000;
    const struct {
        const char *name;
        int every;
        bool laterPagesThroughIndex;
    } texts[] = {{"RATNA SARI", 200, true}, {"SITI AMINAH", 10, false}};
    QList<std::pair<int, int>> holders[std::size(texts)]; // each text's: district, number
    Transaction tx(db);
    for (int i = 0; i < kAdded; ++i) {
        const int number = 1000 + i, district = 1 + (i / 7) % 5;
        const auto text = std::find_if(std::begin(texts), std::end(texts),
                                       [i](const auto &t) { return i % t.every == 0; });
        const bool holds = text != std::end(texts);
        runSql(db, "INSERT INTO wpr (NOPOK, PR, GOL, PNAMA, BKEC) VALUES (?, 'P', 1, ?, ?)",
               {number, holds ? text->name : "ANDI", district});
        if (holds)
            holders[text - texts] << std::pair{district, number};
    }
    tx.commit();

    Dataset &view = *dm()->Qpendaftaranview;
    for (const auto &text : texts) {
        QList<std::pair<int, int>> &order = holders[&text - texts];
        std::sort(order.begin(), order.end());
        QList<int> expected;
        for (const auto &[district, number] : order)
            expected << number;
        TaxpayerFilter filter;
        filter.ownerName = QString::fromLatin1(text.name);
        runTaxpayerSearch(view, buildTaxpayerSearch(ResultColumns::Register, filter, Engine::SQLite).statement);
        const auto throughIndex = [&view] {
            return view.pagedSelectAsRead().where.contains(QLatin1String("+wpr.id IN ("));
        };
        EXPECT_FALSE(throughIndex()) << text.name;
        EXPECT_EQ(view.loadedRows(), 100) << text.name;
        EXPECT_EQ(view.countRows(), static_cast<int>(expected.size())) << text.name;
        EXPECT_EQ(found(), expected) << text.name;
        EXPECT_EQ(throughIndex(), text.laterPagesThroughIndex) << text.name;
    }
}
