// Pagination, band order, groups, aggregates and system values, checked on
// the laid-out pages themselves.
#include "control_book_template.h"
#include "layout_fixtures.h"
#include "report_fixtures.h"

#include "report/report_layout.h"
#include "report/template_reader.h"

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

// Lays out small reports written as template XML and compares the finished pages with texts,
// positions and page counts worked out by hand. A test builds a row set, passes it with the
// template through lay, and reads the resulting ReportDocument back, often through pageTexts and
// allTexts. The tests share no data, so they can run in any order. Expected lists follow print
// order, so moving a band or row changes them. Expressions sit inside XML attributes, which is why
// their quotes and angle brackets are written as entities.
TEST(ReportLayout, PagesFillUpToThePageFooterAndNoFurther)
{
    const ReportDocument doc = lay(controlBookTemplate(), bindings(250));
    ASSERT_GE(doc.pages.size(), 4);
    // Top edge of the page footer in pixels: the page height less the 10 mm bottom margin and the
    // footer's own 22.67718 pixels, about 6 mm. Both figures have to match the control book
    // template, or the two bounds checked below lose their meaning.
    const double footerTop = doc.pages[0].sizePixels().height() - 10 * kPixelsPerMm - 22.67718;
    const double tallestFlowBand = 22.67718;
    int nextRow = 0;
    for (int p = 0; p < doc.pages.size(); ++p) {
        double lowest = 0;
        for (const PageItem &item : doc.pages[p].items) {
            // The page footer's own text lies below footerTop by design, so it is left out of both
            // the limit and the lowest edge.
            if (item.text.startsWith(QStringLiteral("Halaman")))
                continue;
            EXPECT_LE(item.rect.bottom(), footerTop + 0.01) << "page " << p + 1 << ": " << item.text.toStdString();
            lowest = std::max(lowest, item.rect.bottom());
        }
        // The last page may end anywhere, so it is exempt. On the others the space left must be
        // smaller than the tallest flowing band, otherwise one more band would have fitted.
        if (p + 1 < doc.pages.size()) {
            EXPECT_GT(lowest + tallestFlowBand, footerTop) << "page " << p + 1 << " was broken too early";
        }
        for (const QString &text : pageTexts(doc, p)) {
            if (text.startsWith(QStringLiteral("Wajib Pajak "))) {
                // nextRow runs on across pages, so a row lost or printed twice at a page break
                // makes the names after it mismatch.
                EXPECT_EQ(text, nameOf(nextRow++)) << "rows stay in order";
            }
        }
    }
    // Catches rows missing at the very end, which the comparison in order can't notice.
    EXPECT_EQ(nextRow, 250);
}

TEST(ReportLayout, PageHeaderRepeatsAndTitleAndSummaryPrintOnce)
{
    const ReportDocument doc = lay(controlBookTemplate(), bindings(250));
    for (int p = 0; p < doc.pages.size(); ++p)
        EXPECT_TRUE(pageTexts(doc, p).contains(QStringLiteral("Nama Wajib Pajak"))) << "page " << p + 1;
    // Counted over the whole document, so a title repeated on a later page fails here even though
    // page one looks right.
    EXPECT_EQ(allTexts(doc).count(QStringLiteral("BUKU KENDALI PAJAK HOTEL")), 1);
    EXPECT_TRUE(pageTexts(doc, 0).contains(QStringLiteral("BUKU KENDALI PAJAK HOTEL")));
    EXPECT_TRUE(pageTexts(doc, int(doc.pages.size()) - 1).contains(QStringLiteral("Total 250 data")));
}

// Adding 0.1 ten times in doubles gives 0.9999999999999999, and near 10^16 neighbouring doubles
// lie 2 apart, so the .01 would vanish. Column B is bound as text to keep its digits out of a
// double before the sum starts.
TEST(ReportLayout, SumsAreExactDecimalsNotBinaryFloatingPoint)
{
    auto rows = std::make_shared<MemoryDataSet>(QStringList{"A", "B"});
    for (int i = 0; i < 10; ++i)
        rows->addRow({0.1, QStringLiteral("10000000000000000.01")}); // beyond a double's digits
    // The data band holds no memo, so it prints no text, yet its ten rows still feed the
    // aggregates in the summary.
    const ReportDocument doc = lay(report(band("TfrxMasterData", "Name=\"MasterData1\" Height=\"18\" DataSet=\"ds\"")
                                          + band("TfrxReportSummary", "Name=\"S\" Height=\"40\"",
                                                 memo("[SUM(&lt;ds.&quot;A&quot;&gt;,MasterData1)]|"
                                                      "[SUM(&lt;ds.&quot;B&quot;&gt;,MasterData1)]|"
                                                      "[AVG(&lt;ds.&quot;B&quot;&gt;,MasterData1)]"))),
                                   rowsOf(rows));
    // Ten times 0.1 is 1, ten times B is 100000000000000000.1, and the average brings back B
    // itself. The results print with a decimal comma.
    EXPECT_TRUE(allTexts(doc).contains(QStringLiteral("1|100000000000000000,1|10000000000000000,01")));
}

// The SUM inside the data band, with 2 as its third argument, has to give the total up to and
// including the current row, while the footer's aggregates cover the whole set.
TEST(ReportLayout, AggregatesCountMinMaxAndRunningTotal)
{
    auto rows = std::make_shared<MemoryDataSet>(QStringList{"V"});
    for (int v : {7, -2, 15, 4})
        rows->addRow({v});
    const ReportDocument doc = lay(
        report(band("TfrxMasterData", "Name=\"MasterData1\" Height=\"18\" DataSet=\"ds\"",
                    memo("[ds.&quot;V&quot;]:[SUM(&lt;ds.&quot;V&quot;&gt;,MasterData1,2)]"))
               + band("TfrxFooter", "Name=\"F\" Height=\"18\" Top=\"50\"",
                      memo("[COUNT(MasterData1)] [MIN(&lt;ds.&quot;V&quot;&gt;,MasterData1)] "
                           "[MAX(&lt;ds.&quot;V&quot;&gt;,MasterData1)] [AVG(&lt;ds.&quot;V&quot;&gt;,MasterData1)]"))),
        rowsOf(rows));
    // The running totals are 7, 7-2=5, 5+15=20 and 20+4=24. The footer then shows 4 rows, smallest
    // -2, largest 15 and average 24/4=6.
    EXPECT_EQ(allTexts(doc), (QStringList{"7:7", "-2:5", "15:20", "4:24", "4 -2 15 6"}));
}

// The values are picked so that comparing them as text gives the opposite answer. As printed,
// 01/02/2024 sorts before 31/12/2023 although it is the later day, and the text 1500.5 sorts
// before 900.
TEST(ReportLayout, MinAndMaxCompareDatesAsDatesAndNumericTextAsNumbers)
{
    auto rows = std::make_shared<MemoryDataSet>(QStringList{"D", "N"});
    rows->addRow({QDate(2024, 2, 1), QStringLiteral("900")});
    rows->addRow({QDate(2023, 12, 31), QStringLiteral("1500.5")});
    rows->addRow({QDate(2024, 1, 15), QStringLiteral("80")});
    const ReportDocument doc = lay(
        report(band("TfrxMasterData", "Name=\"MasterData1\" Height=\"18\" DataSet=\"ds\"")
               + band("TfrxFooter", "Name=\"F\" Height=\"18\" Top=\"50\"",
                      memo("[MIN(&lt;ds.&quot;D&quot;&gt;,MasterData1)] [MAX(&lt;ds.&quot;D&quot;&gt;,MasterData1)] "
                           "[MIN(&lt;ds.&quot;N&quot;&gt;,MasterData1)] [MAX(&lt;ds.&quot;N&quot;&gt;,MasterData1)]"))),
        rowsOf(rows));
    // The largest N comes out as 1500.5 with its point: MAX hands back the value as the row holds
    // it, unlike a sum, which prints a comma.
    EXPECT_EQ(allTexts(doc), QStringList{"31/12/2023 01/02/2024 80 1500.5"});
}

// A page footer's SUM has to start again on each page. The expected sum is added up from the rows
// found on the same page, so the test doesn't depend on how many rows fit.
TEST(ReportLayout, PageFooterSumCoversTheRowsOfItsPage)
{
    auto rows = std::make_shared<MemoryDataSet>(QStringList{"V"});
    for (int i = 0; i < 120; ++i)
        rows->addRow({i});
    const ReportDocument doc = lay(
        report(band("TfrxMasterData", "Name=\"MasterData1\" Height=\"18\" DataSet=\"ds\"", memo("[ds.&quot;V&quot;]"))
               + band("TfrxPageFooter", "Name=\"PF\" Height=\"20\" Top=\"90\"",
                      memo("sub [SUM(&lt;ds.&quot;V&quot;&gt;,MasterData1)]"))),
        rowsOf(rows));
    ASSERT_GE(doc.pages.size(), 2);
    for (int p = 0; p < doc.pages.size(); ++p) {
        // Declared inside the loop so that it restarts with the page. A footer carrying its total
        // over from the page before would differ from the second page on.
        int sum = 0;
        QString footer;
        for (const QString &text : pageTexts(doc, p)) {
            if (text.startsWith(QStringLiteral("sub ")))
                footer = text;
            else
                sum += text.toInt();
        }
        EXPECT_EQ(footer, QStringLiteral("sub %1").arg(sum)) << "page " << p + 1;
    }
}

// Three bands of 300 pixels would fit together on one page of about 1047, so the breaks can come
// only from StartNewPage.
TEST(ReportLayout, StartNewPageGivesEachRowItsOwnPage)
{
    const ReportDocument doc = lay(
        report(band("TfrxMasterData", "Name=\"MasterData1\" Height=\"300\" DataSet=\"ds\" StartNewPage=\"True\"",
                    memo("Surat [ds.&quot;N&quot;] halaman [Page#]/[TotalPages#]"))),
        rowsOf(numbered(3)));
    // Exactly three pages: the first row must not leave an empty page in front of it.
    ASSERT_EQ(doc.pages.size(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(pageTexts(doc, p), QStringList{QStringLiteral("Surat %1 halaman %1/3").arg(p + 1)});
}

// The subtraction needs the number of pages while the text is being worked out, so filling the
// total into finished text afterwards would not be enough.
TEST(ReportLayout, TotalPagesInsideArithmeticTakesASecondPass)
{
    const ReportDocument doc = lay(report(band("TfrxMasterData", "Name=\"MasterData1\" Height=\"400\" DataSet=\"ds\"",
                                               memo("sisa [TotalPages# - &lt;Page#&gt;]"))),
                                   rowsOf(numbered(4)));
    // Two bands of 400 pixels fit on a page and a third doesn't, so four rows take two pages. The
    // differences are 2-1=1 on the first page and 2-2=0 on the second.
    ASSERT_EQ(doc.pages.size(), 2);
    EXPECT_EQ(pageTexts(doc, 0), (QStringList{"sisa 1", "sisa 1"}));
    EXPECT_EQ(pageTexts(doc, 1), (QStringList{"sisa 0", "sisa 0"}));
}

// Runs with and without the flag, so a layout that repeats headers regardless fails as surely as
// one that doesn't repeat them at all. Ten rows of 100 pixels fit under the header, which spreads
// 25 rows over three pages.
TEST(ReportLayout, HeaderMarkedForReprintRepeatsOnEveryPage)
{
    for (const bool reprint : {true, false}) {
        const QByteArray flag = reprint ? "ReprintOnNewPage=\"True\"" : "";
        const ReportDocument doc = lay(
            report(band("TfrxHeader", "Name=\"H\" Height=\"20\" Top=\"1\" " + flag, memo("KEPALA"))
                   + band("TfrxMasterData", "Name=\"MasterData1\" Height=\"100\" Top=\"2\" DataSet=\"ds\"",
                          memo("[ds.&quot;N&quot;]"))),
            rowsOf(numbered(25)));
        ASSERT_GE(doc.pages.size(), 3);
        for (int p = 0; p < doc.pages.size(); ++p) {
            const QStringList texts = pageTexts(doc, p);
            EXPECT_EQ(texts.contains(QStringLiteral("KEPALA")), reprint || p == 0) << "page " << p + 1;
            if (texts.contains(QStringLiteral("KEPALA"))) {
                EXPECT_EQ(texts.first(), QStringLiteral("KEPALA")) << "above the rows";
            }
        }
    }
}

// A change of group shows only when the next row has been reached, yet the footer must still print
// fields of the row before it. Line# and COUNT restart with the group, while LineThrough# counts
// on.
TEST(ReportLayout, GroupsResetLineNumbersAndFootersSeeTheGroupsLastRow)
{
    auto rows = std::make_shared<MemoryDataSet>(QStringList{"G", "N"});
    for (const auto &[g, n] :
         std::initializer_list<std::pair<const char *, int>>{{"A", 1}, {"A", 2}, {"B", 3}, {"C", 4}, {"C", 5}})
        rows->addRow({QString::fromLatin1(g), n});
    const ReportDocument doc = lay(
        report(band("TfrxGroupHeader", "Name=\"GH\" Height=\"18\" Top=\"1\" Condition=\"ds.&quot;G&quot;\"",
                    memo("grup [ds.&quot;G&quot;]"))
               + band("TfrxMasterData", "Name=\"MasterData1\" Height=\"18\" Top=\"2\" DataSet=\"ds\"",
                      memo("[Line#]/[LineThrough#] [ds.&quot;N&quot;]"))
               + band("TfrxGroupFooter", "Name=\"GF\" Height=\"18\" Top=\"3\"",
                      memo("akhir [ds.&quot;N&quot;] [COUNT(MasterData1)]"))),
        rowsOf(rows));
    // Group B shows it all with one row: 1/3 is its first line but the third overall, and its
    // footer prints N=3 and a count of 1, not values of group C.
    EXPECT_EQ(allTexts(doc), (QStringList{"grup A", "1/1 1", "2/2 2", "akhir 2 2", "grup B", "1/3 3", "akhir 3 1",
                                          "grup C", "1/4 4", "2/5 5", "akhir 5 2"}));
}

// The third row changes K but keeps L at L2. The inner group must close and reopen all the same,
// because its outer group ended. The two conditions are written with and without brackets, and
// both forms have to work.
TEST(ReportLayout, NestedGroupsCloseInnerFirst)
{
    auto rows = std::make_shared<MemoryDataSet>(QStringList{"K", "L", "V"});
    rows->addRow({"K1", "L1", 1});
    rows->addRow({"K1", "L2", 2});
    rows->addRow({"K2", "L2", 4});
    const ReportDocument doc = lay(
        report(band("TfrxGroupHeader", "Name=\"G1\" Height=\"18\" Top=\"1\" Condition=\"ds.&quot;K&quot;\"",
                    memo("[ds.&quot;K&quot;]"))
               + band("TfrxGroupHeader", "Name=\"G2\" Height=\"18\" Top=\"2\" Condition=\"[ds.&quot;L&quot;]\"",
                      memo("[ds.&quot;L&quot;]"))
               + band("TfrxMasterData", "Name=\"MasterData1\" Height=\"18\" Top=\"3\" DataSet=\"ds\"")
               + band("TfrxGroupFooter", "Name=\"F2\" Height=\"18\" Top=\"4\"",
                      memo("jl [SUM(&lt;ds.&quot;V&quot;&gt;,MasterData1)]"))
               + band("TfrxGroupFooter", "Name=\"F1\" Height=\"18\" Top=\"5\"",
                      memo("jk [SUM(&lt;ds.&quot;V&quot;&gt;,MasterData1)]"))),
        rowsOf(rows));
    // For K1 the inner sums 1 and 2 print before the outer 3. L2 then appears again under K2 with
    // a sum of 4; had the inner group run on, it would have given 2+4=6.
    EXPECT_EQ(allTexts(doc), (QStringList{"K1", "L1", "jl 1", "L2", "jl 2", "jk 3", "K2", "L2", "jl 4", "jk 4"}));
}

// With no link between the two sets, the detail rows print in full under both master rows. The
// detail memo also reads the master's field, which has to stay on the current master row.
TEST(ReportLayout, DetailBandPrintsItsRowsAfterEachMasterRow)
{
    ReportBindings b;
    b.bind(QStringLiteral("master"), numbered(2));
    b.bind(QStringLiteral("detail"),
           std::make_shared<MemoryDataSet>(QStringList{"D"}, QList<QVariantList>{{"x"}, {"y"}}));
    const ReportDocument doc = lay(
        report(band("TfrxMasterData", "Name=\"MasterData1\" Height=\"18\" Top=\"1\" DataSet=\"master\"",
                    memo("m[master.&quot;N&quot;]"))
               + band("TfrxDetailData", "Name=\"DetailData1\" Height=\"18\" Top=\"2\" DataSet=\"detail\"",
                      memo("d[detail.&quot;D&quot;][master.&quot;N&quot;]"))
               + band("TfrxFooter", "Name=\"F\" Height=\"18\" Top=\"3\"", memo("[COUNT(DetailData1)]"))),
        b);
    // The footer below the detail band prints after each run of detail rows, and its count is 2
    // both times, not 4 the second time.
    EXPECT_EQ(allTexts(doc), (QStringList{"m1", "dx1", "dy1", "2", "m2", "dx2", "dy2", "2"}));
}

// Child1 lies below the data band in the template but prints right after the title, since the link
// decides and not the position. It also names itself as its child, so it must print once and leave
// a log entry instead of looping.
TEST(ReportLayout, ChildBandFollowsItsParentAndACycleIsCut)
{
    const ReportDocument doc = lay(
        report(band("TfrxReportTitle", "Name=\"T\" Height=\"18\" Child=\"Child1\"", memo("judul"))
               + band("TfrxChild", "Name=\"Child1\" Height=\"18\" Top=\"200\" Child=\"Child1\"", memo("anak"))
               + band("TfrxMasterData", "Name=\"MasterData1\" Height=\"18\" Top=\"100\" DataSet=\"ds\"",
                      memo("[ds.&quot;N&quot;]"))),
        rowsOf(numbered(1)));
    EXPECT_EQ(allTexts(doc), (QStringList{"judul", "anak", "1"}));
    EXPECT_FALSE(doc.log.filter(QStringLiteral("Child1")).isEmpty());
}

TEST(ReportLayout, EmptyRowSetPrintsNeitherHeaderNorFooter)
{
    const ReportDocument doc = lay(
        report(band("TfrxReportTitle", "Name=\"T\" Height=\"18\"", memo("judul"))
               + band("TfrxHeader", "Name=\"H\" Height=\"18\" Top=\"1\"", memo("kepala"))
               + band("TfrxMasterData", "Name=\"MasterData1\" Height=\"18\" Top=\"2\" DataSet=\"ds\"", memo("baris"))
               + band("TfrxFooter", "Name=\"F\" Height=\"18\" Top=\"3\"", memo("kaki"))),
        rowsOf(numbered(0)));
    // A report without rows still yields one page, and the title, which doesn't depend on the
    // rows, is printed on it.
    ASSERT_EQ(doc.pages.size(), 1);
    EXPECT_EQ(allTexts(doc), QStringList{"judul"});
}

// At 5000 pixels the band doesn't fit even on an empty page, so breaking pages until it fits would
// never end. It has to be placed anyway, one row to a page, with no blank pages between.
TEST(ReportLayout, BandTallerThanThePageStillEnds)
{
    const ReportDocument doc = lay(report(band("TfrxMasterData", "Name=\"MasterData1\" Height=\"5000\" DataSet=\"ds\"",
                                               memo("[ds.&quot;N&quot;]"))),
                                   rowsOf(numbered(3)));
    EXPECT_EQ(doc.pages.size(), 3);
}

TEST(ReportLayout, StretchedBandGrowsWithItsText)
{
    auto rows = std::make_shared<MemoryDataSet>(QStringList{"T"});
    rows->addRow({QStringLiteral("pendek")});
    rows->addRow({QString(QStringLiteral("kata panjang ")).repeated(40)});
    const ReportDocument doc = lay(
        report(band("TfrxMasterData", "Name=\"MasterData1\" Height=\"18\" DataSet=\"ds\" Stretched=\"True\"",
                    memo("[ds.&quot;T&quot;]", "StretchMode=\"smMaxHeight\"")
                        + "<TfrxMemoView Name=\"Right\" Left=\"400\" Top=\"0\" Width=\"100\" Height=\"18\" "
                          "StretchMode=\"smMaxHeight\" Frame.Typ=\"15\" Text=\"x\"/>")),
        rowsOf(rows));
    // Items come in row order, two to a row: 0 and 1 are the short row's memo and neighbour, 2 and
    // 3 the long row's. The neighbour's frame belongs to its text item and adds no item.
    const auto &items = doc.pages[0].items;
    ASSERT_EQ(items.size(), 4);
    EXPECT_LT(items[0].rect.height(), 2 * 18) << "a short text keeps one line";
    EXPECT_GT(items[2].rect.height(), 3 * 18) << "the long text wraps onto several lines";
    EXPECT_DOUBLE_EQ(items[3].rect.height(), items[2].rect.height()) << "its neighbour stretches with it";
}

// Laid out without any bindings: RowCount alone drives the band, and Line# still counts from 1.
TEST(ReportLayout, RowCountBandWithoutDatasetPrintsThatManyTimes)
{
    const ReportDocument doc = lay(
        report(band("TfrxMasterData", "Name=\"MasterData1\" Height=\"18\" RowCount=\"3\"", memo("baris [Line#]"))), {});
    EXPECT_EQ(allTexts(doc), (QStringList{"baris 1", "baris 2", "baris 3"}));
}

// An expression that can't be worked out must cost only its own text: the letters around the
// brackets show that the rest of the memo survives. Date and Time print a fixed moment, so the
// result doesn't depend on when the test runs.
TEST(ReportLayout, UnsupportedExpressionsPrintEmptyAndAreLogged)
{
    const ReportDocument doc = lay(
        report(band("TfrxReportTitle", "Name=\"T\" Height=\"200\"",
                    memo("a[IIF(1 = 1, 'x', 'y')]b") + memo("c[NamaVariabel]d") + memo("e[ds.&quot;TIDAKADA&quot;]f")
                        + memo("g[lain.&quot;N&quot;]h") + memo("i[1/0]j") + memo("[Date] [Time]"))),
        rowsOf(numbered(1)));
    EXPECT_EQ(allTexts(doc), (QStringList{"ab", "cd", "ef", "gh", "ij", "05/01/2024 09:07:03"}));
    // The filter matches substrings, so the log must mention these names but its wording is free.
    for (const char *expected : {"IIF", "NamaVariabel", "TIDAKADA", "lain", "M"})
        EXPECT_FALSE(doc.log.filter(QString::fromLatin1(expected)).isEmpty()) << expected << "\n"
                                                                              << doc.log.join('\n').toStdString();
}

// Format and zero hiding act on the value in the brackets, not on the whole memo, so the Rp and
// the parentheses stay. The last memo has a zero without HideZeros and must show 0; the one with
// AllowExpressions off prints its brackets as they are.
TEST(ReportLayout, DisplayFormatsAndHiddenZerosApplyToEachExpression)
{
    auto rows = std::make_shared<MemoryDataSet>(QStringList{"A", "B", "T"});
    rows->addRow({1234567.5, 0, QDate(2024, 3, 9)});
    const ReportDocument doc = lay(
        report(band("TfrxMasterData", "Name=\"MasterData1\" Height=\"18\" DataSet=\"ds\"",
                    memo("Rp [ds.&quot;A&quot;]", "DisplayFormat.FormatStr=\"%2.2n\" DisplayFormat.Kind=\"fkNumeric\"")
                        + memo("([ds.&quot;B&quot;])", "HideZeros=\"True\"")
                        + memo("[ds.&quot;T&quot;]",
                               "DisplayFormat.FormatStr=\"d mmmm yyyy\" DisplayFormat.Kind=\"fkDateTime\"")
                        + memo("[ds.&quot;A&quot;]", "AllowExpressions=\"False\"")
                        + memo(": [&lt;ds.&quot;B&quot;&gt; + 0]",
                               "DisplayFormat.FormatStr=\"#,##0\" DisplayFormat.Kind=\"fkNumeric\" "
                               "DisplayFormat.DecimalSeparator=\",\""))),
        rowsOf(rows));
    EXPECT_EQ(allTexts(doc), (QStringList{"Rp 1.234.567,50", "()", "9 Maret 2024", "[ds.\"A\"]", ": 0"}));
}

} // namespace
