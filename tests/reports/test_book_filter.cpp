// The filter builder of the books: which conditions each choice adds, in
// both forms, and that what was typed is only ever bound.
#include "reports/book_filter.h"

#include "db/connection.h"
#include "table_rows.h"
#include "test_database.h"

#include <gtest/gtest.h>

namespace {

using Op = ListFilter::Op;
using Condition = ListFilter::Condition;

// Builds the text the filter is expected to give for the assessment date, and conditions are
// compared as text, so it must match character for character. An empty q leaves the columns bare,
// while "sptht" gives sptht.THSKP and so on. The key is year, month and day in one number: 16, 8,
// 17 become 160000 + 800 + 17 = 160817. A null part counts as 0.
QString cutOffColumn(const QString &q)
{
    const QString p = q.isEmpty() ? QString() : q + '.';
    return QStringLiteral("(COALESCE(%1THSKP, 0) * 10000 + COALESCE(%1BLSKP, 0) * 100 + COALESCE(%1HRSKP, 0))").arg(p);
}

struct FilterCase {
    const char *what;
    BookChoices choices;
    QList<Condition> plain; // with the plain columns; the qualified form prefixes each
};

// Turns the plain expectation into the qualified one, so each case is written once. The list is
// taken by value, so the case's own list stays as it is. THP becomes sptht.THP, but a prefix
// before a parenthesis would not reach the columns inside it; any column that starts with '(' is
// therefore replaced by the cut-off expression.
QList<Condition> qualified(QList<Condition> conditions, const QString &table)
{
    for (Condition &c : conditions)
        c.column = c.column.startsWith('(') ? cutOffColumn(table) : table + '.' + c.column;
    return conditions;
}

} // namespace

TEST(BookFilter, EachChoiceAloneAndTogetherInBothForms)
{
    BookChoices all;
    all.year = 16;
    all.month = 7;
    all.method = "S";
    all.street = 3;
    all.district = 2;
    all.taxpayer = 1234;
    all.cutOff = QDate(2016, 8, 17);
    all.assessmentYear = 16;
    all.assessmentMonthFrom = 2;
    all.assessmentMonthTo = 5;

    BookChoices yearOnly;
    yearOnly.year = 16;
    BookChoices monthWithoutYear;
    monthWithoutYear.month = 7;
    BookChoices period;
    period.year = 16;
    period.month = 7;
    BookChoices method;
    method.method = "O";
    BookChoices street;
    street.street = 3;
    BookChoices district;
    district.district = 2;
    BookChoices taxpayer;
    taxpayer.taxpayer = 1234;
    BookChoices cutOff;
    cutOff.cutOff = QDate(2016, 8, 17);
    BookChoices assessmentYear;
    assessmentYear.assessmentYear = 16;
    // Copies the assessment year and sets only the first month. A month range needs both ends, so
    // the year condition alone is expected.
    BookChoices monthsWithoutBoth = assessmentYear;
    monthsWithoutBoth.assessmentMonthFrom = 2;

    // The lists are compared in order, so a condition that moves fails the "all" case even if
    // nothing is missing. The cut-off's upper bound is 160816, one below the key of 17 August
    // 2016, because the day itself is excluded.
    const QList<FilterCase> cases{
        {"nothing", BookChoices{}, {}},
        {"year", yearOnly, {{"THP", Op::Equal, {16}}}},
        {"month without a year", monthWithoutYear, {}},
        {"year and month", period, {{"THP", Op::Equal, {16}}, {"BLP", Op::Equal, {7}}}},
        {"method", method, {{"CARA", Op::Equal, {"O"}}}},
        {"street", street, {{"KDJLN", Op::Equal, {3}}}},
        {"district", district, {{"KEC", Op::Equal, {2}}}},
        {"taxpayer", taxpayer, {{"NOPOK", Op::Equal, {qint64(1234)}}}},
        {"cut-off", cutOff, {{cutOffColumn({}), Op::Between, {0, 160816}}}},
        {"assessment year", assessmentYear, {{"THSKP", Op::Equal, {16}}}},
        {"one assessment month", monthsWithoutBoth, {{"THSKP", Op::Equal, {16}}}},
        {"all",
         all,
         {{"THP", Op::Equal, {16}},
          {"BLP", Op::Equal, {7}},
          {"CARA", Op::Equal, {"S"}},
          {"KDJLN", Op::Equal, {3}},
          {"KEC", Op::Equal, {2}},
          {cutOffColumn({}), Op::Between, {0, 160816}},
          {"NOPOK", Op::Equal, {qint64(1234)}},
          {"THSKP", Op::Equal, {16}},
          {"BLSKP", Op::Between, {2, 5}}}},
    };
    for (const FilterCase &c : cases) {
        EXPECT_EQ(bookFilter(c.choices).conditions(), c.plain) << c.what;
        EXPECT_EQ(bookFilter(c.choices, "sptht").conditions(), qualified(c.plain, "sptht")) << c.what;
    }
}

TEST(BookFilter, TypedTextIsBoundNeverWrittenIntoTheStatement)
{
    BookChoices c;
    // The quote would end a string literal and the percent would act in a pattern, so either one
    // in the SQL text shows that the value was written in. The last check finds it whole among the
    // bound values.
    c.method = "S' OR '1'='1 %";
    const ListQuery query{"*", "sptht", {}, {}, {"id"}};
    const PagedSelect select = bookFilter(c, "sptht").select(query);
    EXPECT_FALSE(select.sql().contains("OR '1'")) << select.sql().toStdString();
    EXPECT_FALSE(select.sql().contains('%')) << select.sql().toStdString();
    EXPECT_TRUE(bookFilter(c, "sptht").params(query).values().contains(QVariant(c.method)));
}

TEST(BookFilter, CutOffKeyIsTheDateInTheRecordsTwoDigitYears)
{
    EXPECT_EQ(assessmentDateKey(QDate(2016, 8, 17)), 160817);
    EXPECT_EQ(assessmentDateKey(QDate(2000, 1, 1)), 101);
    // A negative key puts the upper bound of the range from 0 below its lower one, so the range is
    // empty.
    EXPECT_LT(assessmentDateKey(QDate(1999, 12, 31)), 0) << "before 2000 nothing is older";
}

// The same choices select the same records through a qualified join and a
// plain derived table, on both engines.
class BookFilterRows : public DatabaseTest {
protected:
    void record(int nopok, int thp, int blp, const QVariant &cara, const NamedValues &more = {})
    {
        NamedValues row{{"NOPOK", nopok}, {"THP", thp}, {"BLP", blp}, {"CARA", cara}};
        overrideValues(row, more);
        insertRow("sptht", row);
    }
    // Runs one set of choices in either form and returns the NOPOK values in id order, which lets
    // the expected lists be compared directly. The derived table exposes its columns without the
    // sptht prefix, so its filter must be built with an empty table name.
    QList<int> selected(const BookChoices &choices, bool plain)
    {
        const ListQuery query = plain ? ListQuery{"t.NOPOK, t.id", "(SELECT * FROM sptht) t", {}, {}, {"t.id"}}
                                      : ListQuery{"sptht.NOPOK, sptht.id", "sptht", {}, {}, {"sptht.id"}};
        const ListRows rows = readListRows(query, bookFilter(choices, plain ? QString() : QStringLiteral("sptht")));
        QList<int> nopoks;
        for (int r = 0; r < rows.rowCount(); ++r)
            nopoks << rows.value(r, "NOPOK").toInt();
        return nopoks;
    }
};
INSTANTIATE_ON_ENGINES(BookFilterRows);

TEST_P(BookFilterRows, BothFormsSelectTheSameRecordsAndTypedTextMatchesOnlyItself)
{
    // Records 1, 2 and 5 set no assessment date, so their key does not keep them out of a range
    // from 0; the assessment year in the last case does. Record 3 has key 160816 and is just
    // inside the cut-off, record 4 has 160817 and is just outside.
    record(1, 16, 7, "S", {{"KEC", 2}, {"KDJLN", 3}});
    record(2, 16, 7, "'%"); // CARA holds two characters
    record(3, 16, 8, "S", {{"THSKP", 16}, {"BLSKP", 8}, {"HRSKP", 16}});
    record(4, 15, 7, "O", {{"THSKP", 16}, {"BLSKP", 8}, {"HRSKP", 17}});
    record(5, 16, 7, "%");

    struct Case {
        const char *what;
        BookChoices choices;
        QList<int> expected;
    };
    BookChoices july;
    july.year = 16;
    july.month = 7;
    BookChoices odd;
    odd.method = "'%";
    BookChoices wild;
    // As a pattern this would match all five records; as a plain value it matches only record 5.
    wild.method = "%";
    BookChoices place;
    place.district = 2;
    place.street = 3;
    BookChoices before;
    before.cutOff = QDate(2016, 8, 17);
    before.assessmentYear = 16;
    const Case cases[] = {
        {"July 2016", july, {1, 2, 5}},
        {"a method with an apostrophe and a percent", odd, {2}},
        {"a percent is no wildcard", wild, {5}},
        {"district and street", place, {1}},
        {"strictly before the cut-off", before, {3}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(selected(c.choices, false), c.expected) << c.what;
        EXPECT_EQ(selected(c.choices, true), c.expected) << c.what;
    }
}
