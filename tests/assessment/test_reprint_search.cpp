// The searches of issued assessments: which records each filter finds, in
// the order of their numbers, and the columns the grid and the prints get.
#include "assessment/reprint_query.h"
#include "reprint_fixture.h"

using namespace reprint_fixture;

// Gives both tests the same issued records in three tables. The letter numbers, the periods and
// the assessment dates deliberately disagree, so that a filter looking at the wrong one finds a
// different set of records.
class ReprintSearchTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int nopok : {1001, 1002, 1003})
            issuing_fixture::addTaxpayer(nopok);
        // groundwater: official, self-assessed, official without a whole
        // assessment date, not issued
        addIssued("sptibt", 1001, 3, 11, 5, 3, 25);
        addIssued("sptibt", 1002, 3, 12, 5, 3, 25, {{"CARA", "S"}});
        // Number 10 is added after 11 and 12, yet must be found first, which shows that the order
        // comes from the number and not from insertion. Day 0 keeps it out of the search by date,
        // though the search by period finds it.
        addIssued("sptibt", 1003, 4, 10, 0, 4, 25);
        issuing_fixture::addRecord("sptibt", 1001, 3, {{"CARA", "O"}, {"KE", 1}});
        // advertising: permanent and incidental of 2025, a billboard kind
        // assessed in 2013 and a permanent one dated 2027
        addIssued("sptre", 1001, 0, 21, 5, 3, 25, {{"KDRE", "T"}, {"HRSPT", 2}, {"BLSPT", 3}, {"THSPT", 25}});
        addIssued("sptre", 1002, 0, 22, 5, 3, 25, {{"KDRE", "I"}});
        addIssued("sptre", 1003, 0, 23, 31, 12, 13, {{"KDRE", "U"}});
        // The assessment year 2027 lies after the server year used below, so the search by date
        // must drop this record while the search by period for 2025 keeps it.
        addIssued("sptre", 1003, 0, 24, 5, 1, 27, {{"KDRE", "T"}, {"KE", 1}});
        // entertainment
        addIssued("spthi", 1001, 3, 31, 5, 3, 25);
    }

    // Joins the taxpayer numbers in result order, so a comparison checks both the selection and
    // the sorting. The column is looked up by name because its position differs between the
    // searches.
    static QString found(const ReprintFilter &filter)
    {
        const Candidates result = findReprints(recordDb(), filter);
        QStringList nopoks;
        const qsizetype at = result.columns.indexOf(QStringLiteral("NOPOK"));
        for (const CandidateRow &row : result.rows)
            nopoks << row.values.value(at).toString();
        return nopoks.join(QLatin1Char(','));
    }
};
INSTANTIATE_ON_ENGINES(ReprintSearchTest);

TEST_P(ReprintSearchTest, EachFilterFindsItsIssuedRecordsInTheOrderOfTheirNumbers)
{
    const auto period = [](const char *table, int year = 2025) {
        ReprintFilter f;
        f.table = QLatin1String(table);
        f.periodYear = year;
        return f;
    };
    // The server year is fixed at 2025 to make the upper bound for advertising independent of the
    // day the test runs. An omitted range end stays a null date.
    const auto byDate = [](const char *table, const QDate &from = {}, const QDate &to = {}) {
        ReprintFilter f;
        f.table = QLatin1String(table);
        f.byDate = true;
        f.serverYear = 2025;
        f.rangeFrom = from;
        f.rangeTo = to;
        return f;
    };
    // Takes the filter by value, so each case changes its own copy and no setting leaks into the
    // next.
    const auto with = [](ReprintFilter f, auto change) {
        change(f);
        return f;
    };
    // For sptre, the period year is not the assessment year: the record assessed in 2013 and the
    // one dated 2027 are both found for 2025. By date the assessment year decides, so just 1001
    // and 1002 remain, even when the given range covers 2013 to 2027. For spthi a range in 2030
    // still finds a record of 2025.
    const struct {
        const char *what;
        ReprintFilter filter;
        const char *nopoks;
    } cases[] = {
        {"groundwater: official and issued only", period("sptibt"), "1003,1001"},
        {"the pickers' own year", period("sptibt", 2013), ""},
        {"a ticked month", with(period("sptibt"), [](ReprintFilter &f) { f.month = 4; }), "1003"},
        {"a letter number", with(period("sptibt"), [](ReprintFilter &f) { f.number = 11; }), "1001"},
        {"an assessment date", with(period("sptibt"), [](ReprintFilter &f) { f.assessedOn = QDate(2025, 3, 5); }),
         "1001"},
        {"an entry date", with(period("sptibt"), [](ReprintFilter &f) { f.entryDate = QDate(2025, 4, 15); }), "1003"},
        {"advertising kind I: every kind but T", with(period("sptre"), [](ReprintFilter &f) { f.kind = "I"; }),
         "1002,1003"},
        {"advertising kind T", with(period("sptre"), [](ReprintFilter &f) { f.kind = "T"; }), "1001,1003"},
        {"groundwater by date: a whole assessment date", byDate("sptibt"), "1001"},
        {"groundwater within the range", byDate("sptibt", QDate(2025, 3, 5), QDate(2025, 3, 5)), "1001"},
        {"groundwater outside the range", byDate("sptibt", QDate(2025, 3, 6), QDate(2025, 12, 31)), ""},
        {"advertising by date: 2014 up to the server's year", byDate("sptre"), "1001,1002"},
        {"whatever the range", byDate("sptre", QDate(2013, 1, 1), QDate(2027, 12, 31)), "1001,1002"},
        {"the year when ticked", with(byDate("sptre"), [](ReprintFilter &f) { f.periodYear = 2024; }), ""},
        {"entertainment: the range does not filter", byDate("spthi", QDate(2030, 1, 1), QDate(2030, 1, 2)), "1001"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(found(c.filter), QLatin1String(c.nopoks)) << c.what;

    // A kind or table outside the known ones throws instead of giving an empty result, which could
    // pass for a search without hits.
    ReprintFilter unknown = period("sptre");
    unknown.kind = QStringLiteral("X");
    EXPECT_THROW(findReprints(recordDb(), unknown), DbError);
    unknown.table = QStringLiteral("wpr");
    EXPECT_THROW(findReprints(recordDb(), unknown), DbError);
}

TEST_P(ReprintSearchTest, TheRowsCarryTheColumnsOfTheirSearchWithTheDatesAsText)
{
    ReprintFilter f;
    f.table = QStringLiteral("sptibt");
    f.periodYear = 2025;
    f.number = 11;
    Candidates result = findReprints(recordDb(), f);
    // The order of the leading columns is fixed here along with one position further on, so a
    // column inserted or moved among them shows up.
    EXPECT_EQ(result.columns.mid(0, 8), (QStringList{"NOUSKP", "THSKP", "NOPOK", "THP", "BLP", "HRP", "KE", "BNAMA"}));
    EXPECT_EQ(result.columns.value(17), "HARGA");
    ASSERT_EQ(result.rows.size(), 1);
    EXPECT_EQ(result.rows[0].values.value(result.columns.indexOf("TGL_ENTRY")).toString(), "15/03/2025");
    EXPECT_EQ(result.rows[0].issuedNumber.toInt(), 11);

    // The filter keeps its year and number, so the same record is found again with the other
    // column layout. Its last column gives the assessment date year first, unlike the day-first
    // entry date above.
    f.byDate = true;
    result = findReprints(recordDb(), f);
    EXPECT_EQ(result.columns.first(), "CARA");
    EXPECT_EQ(result.columns.last(), "Tanggal_Ketetapan");
    ASSERT_EQ(result.rows.size(), 1);
    EXPECT_EQ(result.rows[0].values.last().toString(), "2025-03-05");

    // Resetting the whole filter matters: number 11 or the by-date flag left over from before
    // would change this search.
    f = {};
    f.table = QStringLiteral("sptre");
    f.periodYear = 2025;
    f.kind = QStringLiteral("T");
    result = findReprints(recordDb(), f);
    EXPECT_EQ(result.columns.count("NOSKP"), 2) << "the search by period lists the number twice";
    ASSERT_EQ(result.rows.size(), 2);
    // The date is put together from the separate day 2, month 3 and two-digit year 25 of the first
    // record, with zeros added and the century filled in.
    EXPECT_EQ(result.rows[0].values.value(result.columns.indexOf("TGLSPT")).toString(), "02/03/2025");
    EXPECT_EQ(result.rows[0].values.value(result.columns.indexOf("NAMA_USAHA")).toString(), "USAHA 1001");
}
