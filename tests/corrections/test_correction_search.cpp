/*
 * Turns correction filters into queries, runs them on the instantiated database engines and
 * compares the taxpayers that come back. SetUp seeds three taxpayers with one record apiece;
 * found() passes a filter's query and conditions to readListRows and keeps the NOPOK column in
 * result order, so a wrong order fails as much as a wrong row. The second test reads the kind
 * headings the same way.
 */
#include "corrections_fixture.h"

#include "corrections/correction_search.h"

#include <functional>

using namespace corrections_fixture;

namespace {

class CorrectionSearchTest : public CorrectionsTest {
protected:
    // Taxpayers 1001 "Siti 50% Aminah" and 1002 "SITI50 AMINAH" and 1003
    // "Budi_Santoso", each with a March hotel record; 1002's carries SKPDKB 7,
    // 1003's the SKPDKB number 0.
    void SetUp() override
    {
        CorrectionsTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so without this
        // check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        addTaxpayer(1001, "Siti 50% Aminah", "Hotel Mawar");
        addTaxpayer(1002, "SITI50 AMINAH", "Hotel Melati");
        addTaxpayer(1003, "Budi_Santoso", "Losmen Dahlia");
        addRecord();
        addRecord({{"NOPOK", 1002}, {"NOKB", 7}});
        // BLP 4 puts this record in April, which is why the period case of 1 April 2025 finds 1003
        // alone.
        addRecord({{"NOPOK", 1003}, {"NOKB", 0}, {"BLP", 4}});
    }

    static void addTaxpayer(int nopok, const char *owner, const char *business)
    {
        insertRow("wpr", {{"NOPOK", nopok}, {"PR", "P"}, {"GOL", 3}, {"PNAMA", owner}, {"BNAMA", business}});
    }

    static QStringList found(const CorrectionFilter &filter)
    {
        const ListRows rows = readListRows(correctionQuery(filter), correctionConditions(filter));
        QStringList nopoks;
        for (int r = 0; r < rows.rowCount(); ++r)
            nopoks << rows.value(r, "NOPOK").toString();
        return nopoks;
    }
};
INSTANTIATE_ON_ENGINES(CorrectionSearchTest);

struct SearchCase {
    const char *what;
    std::function<void(CorrectionFilter &)> fill;
    QStringList nopoks;
};

TEST_P(CorrectionSearchTest, FiltersFindTheirRecords)
{
    // The names are chosen so that an unescaped LIKE pattern gives a different answer: "50%" would
    // also match "SITI50 AMINAH", and "i_5" would match the "i 5" in "Siti 50% Aminah".
    const QList<SearchCase> cases{
        {"every record", {}, {"1001", "1002", "1003"}},
        {"one number", [](auto &f) { f.taxpayers = {1002}; }, {"1002"}},
        {"a list of numbers",
         [](auto &f) {
             f.taxpayers = {1001, 1003};
         },
         {"1001", "1003"}},
        {"an owner's name in any letter case", [](auto &f) { f.ownerName = "siti"; }, {"1001", "1002"}},
        {"a percent sign taken literally", [](auto &f) { f.ownerName = "50%"; }, {"1001"}},
        {"an underscore taken literally", [](auto &f) { f.ownerName = "i_s"; }, {"1003"}},
        {"an underscore is no wildcard", [](auto &f) { f.ownerName = "i_5"; }, {}},
        {"a business name", [](auto &f) { f.businessName = "MELATI"; }, {"1002"}},
        {"a period", [](auto &f) { f.period = QDate(2025, 4, 1); }, {"1003"}},
        {"SKPDKB records only, a zero number not counted", [](auto &f) { f.underpaymentOnly = true; }, {"1002"}},
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.what);
        CorrectionFilter filter;
        filter.ayt = "1";
        // "every record" has an empty function, and calling that would throw; its filter keeps
        // just the kind.
        if (c.fill)
            c.fill(filter);
        EXPECT_EQ(found(filter), c.nopoks);
    }
}

TEST_P(CorrectionSearchTest, KindListsOfferKindsWithATable)
{
    const auto kinds = [](const QStringList &offered) {
        const ListRows rows = readListRows(kindHeadings(offered), {});
        QStringList ayts;
        for (int r = 0; r < rows.rowCount(); ++r)
            ayts << rows.value(r, "AYT").toString();
        return ayts;
    };
    for (const QString &ayt : kinds(correctionKinds()))
        EXPECT_TRUE(correctionKinds().contains(ayt)) << ayt.toStdString();
    EXPECT_TRUE(kinds(correctionKinds()).contains("1"));
    EXPECT_FALSE(kinds(correctionKinds()).contains("5"));
    EXPECT_EQ(kinds(underpaymentKinds()), (QStringList{"1", "2", "3", "7", "9"}));
    CorrectionFilter withoutTable;
    withoutTable.ayt = "5";
    // A kind without a table is reported by an empty from, not by an error.
    EXPECT_TRUE(correctionQuery(withoutTable).from.isEmpty());
}

} // namespace
