// Templates as they come from other offices and damaged copies of them:
// each small generated template prints all it holds or is refused with a
// message, and none ends the program or grows without limit.
#include "layout_fixtures.h"
#include "report_fixtures.h"

#include "report/page_painter.h"
#include "report/report_layout.h"
#include "report/report_limits.h"
#include "report/report_output.h"
#include "report/template_reader.h"
#include "report/template_writer.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace fixtures;

namespace {

// Reserves the whole size first, since the inputs below run to tens of thousands of pieces and
// would otherwise be copied again as they grow. A count of zero gives an empty array.
QByteArray repeated(const QByteArray &piece, int times)
{
    QByteArray out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// A title band holding one memo with the given text.
QByteArray titleMemo(const QByteArray &text)
{
    // The text goes into an XML attribute as it is, so a caller must write quotes and angle
    // brackets as entities.
    return report(
        band("TfrxReportTitle", "Name=\"T\" Height=\"20\"",
             "<TfrxMemoView Name=\"Deep\" Left=\"0\" Top=\"0\" Width=\"400\" Height=\"18\" Text=\"" + text + "\"/>"));
}

// A page with a master band of many rows printed across in columns.
QByteArray manyRowsPage(int rows, int columns)
{
    // The tiny column width lets any number of columns fit beside each other, so the row count and
    // not the paper width decides how much is laid out: 100,000 rows in 20 columns make 5,000
    // lines of cells.
    return "<TfrxReportPage Name=\"P\" PaperWidth=\"210\" PaperHeight=\"297\">"
           + band("TfrxMasterData",
                  "Name=\"MD\" Height=\"18\" RowCount=\"" + QByteArray::number(rows) + "\" Columns=\""
                      + QByteArray::number(columns) + "\" ColumnWidth=\"0,001\"",
                  "<TfrxMemoView Name=\"N\" Width=\"60\" Height=\"16\" Text=\"[Line#]\"/>")
           + "</TfrxReportPage>";
}

QByteArray manyPagesTemplate(int pages, int rows, int columns)
{
    // The pages are identical copies, so their bands and memos share the same names.
    return "<TfrxReport>" + repeated(manyRowsPage(rows, columns), pages) + "</TfrxReport>";
}

bool logHas(const ReportDocument &doc, const QString &part)
{
    // Finds the part anywhere inside an entry and respects case, so the tests look for a stable
    // piece of a message instead of its full wording.
    return !doc.log.filter(part).isEmpty();
}

// The check returns nothing because the ASSERT macros leave a function with a bare return. A
// failed ASSERT inside a check ends that check alone, and the loop goes on with the next case.
struct Case {
    const char *what;
    QByteArray xml;
    LayoutOptions options;
    std::function<void(const ReportDocument &)> check;
};

// Sets a fixed time so that nothing printed depends on the clock. When bytes is left out, the
// memory limit keeps the default of LayoutOptions, and a case then tests the page limit alone.
LayoutOptions limited(int pages, qint64 bytes = LayoutOptions().maxPageBytes)
{
    LayoutOptions o;
    o.now = QDateTime(QDate(2024, 1, 5), QTime(9, 7, 3));
    o.maxPages = pages;
    o.maxPageBytes = bytes;
    return o;
}

// Lays a case out; what cannot be read fails the case.
ReportDocument layCase(const Case &c)
{
    // Uses EXPECT and an early return, since ASSERT does not compile in a function that returns a
    // value. After a failed read the caller's check still runs, on an empty document.
    TemplateReadResult read = readTemplate(c.xml, QStringLiteral("lapangan"));
    EXPECT_TRUE(read.report.has_value()) << c.what << ": " << read.error.toStdString();
    if (!read.report)
        return {};
    return layoutReport(*read.report, bindings(30), c.options);
}

TEST(FieldTemplates, DeepOrHugeTemplatesAreRefusedWithAMessageNotACrash)
{
    // Long and deep are kept apart here: 30,000 terms in a row must still give 30000, while
    // thousands of nested brackets, signs or aggregates must be refused with a log entry. The
    // later cases do the same for sheer page count and page memory.
    const Case cases[] = {
        {"a sum of 30,000 terms prints", titleMemo("[1" + repeated("+1", 29999) + "]"), limited(100),
         [](const ReportDocument &doc) {
             ASSERT_EQ(doc.pages.size(), 1);
             EXPECT_TRUE(allTexts(doc).contains(QStringLiteral("30000"))) << doc.log.join('\n').toStdString();
         }},
        {"50,000 nested parentheses", titleMemo("[" + repeated("(", 50000) + "1" + repeated(")", 50000) + "]"),
         limited(100),
         [](const ReportDocument &doc) {
             // The expression is over 100,000 characters long. Quoting it whole would swell the
             // log, so the length of each entry is bounded too.
             EXPECT_TRUE(logHas(doc, QStringLiteral("terlalu dalam")));
             for (const QString &entry : doc.log)
                 EXPECT_LT(entry.size(), 400) << "the message shows the start of the expression only";
         }},
        {"40,000 unary minus signs", titleMemo("[" + repeated("-", 40000) + "1]"), limited(100),
         [](const ReportDocument &doc) { EXPECT_TRUE(logHas(doc, QStringLiteral("terlalu dalam"))); }},
        {"nested aggregates", titleMemo("[" + repeated("SUM(", 3000) + "1" + repeated(")", 3000) + "]"), limited(100),
         [](const ReportDocument &doc) { EXPECT_TRUE(logHas(doc, QStringLiteral("terlalu dalam"))); }},
        {"a sum of a hundred terms still prints", titleMemo("[1" + repeated("+1", 99) + "]"), limited(100),
         [](const ReportDocument &doc) { EXPECT_TRUE(allTexts(doc).contains(QStringLiteral("100"))); }},
        {"199 pages of 100,000 rows in 20 columns", manyPagesTemplate(199, 100000, 20), limited(300),
         [](const ReportDocument &doc) {
             // A report stopped by a limit hands back no pages at all, not the first 300, so a cut
             // report cannot be taken for a complete one.
             EXPECT_TRUE(doc.pages.isEmpty());
             EXPECT_TRUE(doc.stopped.contains(QStringLiteral("lebih dari 300 halaman"))) << doc.stopped.toStdString();
         }},
        {"199 pages of 100,000 rows in 20 columns under the default limits", manyPagesTemplate(199, 100000, 20),
         limited(LayoutOptions().maxPages),
         [](const ReportDocument &doc) {
             // Either limit may be the one that stops this run, so the test asks for some message
             // and not for a particular text.
             EXPECT_TRUE(doc.pages.isEmpty());
             EXPECT_FALSE(doc.stopped.isEmpty());
         }},
        {"page memory past its limit", manyPagesTemplate(1, 100000, 20), limited(20000, 2 * 1024 * 1024),
         [](const ReportDocument &doc) {
             // With 20,000 pages allowed, the 2 MB of page memory is the limit reached first, and
             // the message must name it.
             EXPECT_TRUE(doc.pages.isEmpty());
             EXPECT_TRUE(doc.stopped.contains(QStringLiteral("2 MB"))) << doc.stopped.toStdString();
         }},
        {"a report within its limits is whole", manyPagesTemplate(1, 2000, 2), limited(300),
         [](const ReportDocument &doc) {
             // The counterpart of the refusals: below the limits nothing is stopped, and the last
             // row's number, 2000, proves that no rows were dropped.
             EXPECT_TRUE(doc.stopped.isEmpty());
             EXPECT_TRUE(allTexts(doc).contains(QStringLiteral("2000")));
         }},
    };
    for (const Case &c : cases) {
        // Called for its side effect: it drops the peak reached so far, so the reading after the
        // check covers this case alone.
        peakMemoryMbSinceLastCall();
        const ReportDocument doc = layCase(c);
        SCOPED_TRACE(c.what);
        c.check(doc);
        const double peak = peakMemoryMbSinceLastCall();
        // Where the resident memory includes more than the program's own use, the figure says
        // nothing about the layout, so the bound is skipped there.
        if (kResidentMemoryIsTheProgramsOwn) {
            EXPECT_LT(peak, 1024) << c.what;
        }
    }
}

// Generated templates: bands and memos picked at random from pieces found
// in the field and pieces known to hurt (deep expressions, huge row counts,
// bands of no height), some then damaged byte by byte. Each one is refused
// with a message or laid out and printed.
class TemplateFuzzer {
public:
    // The same seed gives the same sequence of draws, which makes a failing template repeatable.
    explicit TemplateFuzzer(quint32 seed)
        : random_(seed)
    {
    }

    // Builds one to three bands of one to three memos each. Every choice draws from random_, so a
    // template depends on all draws before it: to get the n-th one again, run the generator from
    // its seed through the earlier ones.
    QByteArray next()
    {
        QByteArray bands;
        // bounded(3) gives 0 to 2, hence one to three bands. Counting down to 1 means that a band
        // B1 exists in each undamaged template, and the SUM text in kTexts refers to that name.
        for (int b = 1 + random_.bounded(3); b > 0; --b) {
            QByteArray memos;
            for (int m = 1 + random_.bounded(3); m > 0; --m)
                memos += "<TfrxMemoView Name=\"M" + QByteArray::number(m) + "\" Left=\"0\" Top=\"0\" "
                         + pick(kMemoGeometry) + " Text=\"" + pick(kTexts) + "\"/>";
            bands += band(pick(kBands), "Name=\"B" + QByteArray::number(b) + "\" " + pick(kBandAttributes), memos);
        }
        QByteArray xml = report(bands);
        // About one template in four is damaged; the others stay well formed and test the layout
        // rather than the reader.
        if (random_.bounded(4) == 0)
            damage(xml);
        return xml;
    }

private:
    static constexpr const char *kBands[] = {"TfrxMasterData", "TfrxReportTitle", "TfrxDetailData",   "TfrxHeader",
                                             "TfrxPageFooter", "TfrxGroupHeader", "TfrxReportSummary"};
    // These go into the XML unescaped, so quotes inside a value are written as &quot;. The row
    // with height 0 and 99,999,999 rows never fills a page by height, so something other than the
    // page limit has to bound it.
    static constexpr const char *kBandAttributes[] = {
        "Height=\"18\" DataSet=\"frxDBDataset1\"",
        "Height=\"18\" RowCount=\"3\" AllowSplit=\"True\" Stretched=\"True\"",
        "Height=\"18\" RowCount=\"100000\" Columns=\"20\" ColumnWidth=\"0,001\"",
        "Height=\"0\" RowCount=\"99999999\"",
        "Height=\"2000\" DataSet=\"frxDBDataset1\" StartNewPage=\"True\"",
        "Height=\"18\" Condition=\"frxDBDataset1.&quot;kec&quot;\" DataSet=\"frxDBDataset1\"",
    };
    static constexpr const char *kMemoGeometry[] = {
        "Width=\"400\" Height=\"18\"", "Width=\"400\" Height=\"18\" StretchMode=\"smActualHeight\"",
        "Width=\"400\" Height=\"0\" StretchMode=\"smMaxHeight\"", "Width=\"0,001\" Height=\"18\""};
    // Built at run time with repeated(), so unlike the lists above this one cannot be constexpr.
    // The memo texts mix ordinary fields with deep nesting, a long product and a text that runs
    // over many lines.
    static inline const QByteArray kTexts[] = {
        "[frxDBDataset1.&quot;bnama&quot;]",
        "[SUM(&lt;frxDBDataset1.&quot;pajak&quot;&gt;,B1)]",
        "[Line#] [Page#] dari [TotalPages#]",
        "[" + repeated("(", 5000) + "1" + repeated(")", 5000) + "]",
        "[" + repeated("-", 5000) + "1]",
        "[1" + repeated("*2", 5000) + "]",
        "[" + repeated("SUM(", 500) + "1" + repeated(")", 500) + "]",
        repeated("kata ", 3000),
    };

    // Takes the array by reference so that its length N is known and the index stays within 0 to N
    // - 1. A piece added to a list is picked up without other changes, but it shifts the templates
    // made from the same seed.
    template <class T, size_t N>
    QByteArray pick(const T (&list)[N])
    {
        return QByteArray(list[random_.bounded(int(N))]);
    }

    // Changes one place: cuts 1 to 39 bytes, inserts a copy of 1 to 59 bytes from elsewhere in the
    // template, or overwrites one byte with a printable character. The array must not be empty, as
    // the position is drawn below its size. Near the end, a cut or copy takes just what is left.
    void damage(QByteArray &xml)
    {
        const int at = random_.bounded(int(xml.size()));
        switch (random_.bounded(3)) {
        case 0: xml.remove(at, random_.bounded(1, 40)); break;
        case 1: xml.insert(at, xml.mid(random_.bounded(int(xml.size())), random_.bounded(1, 60))); break;
        default: xml[at] = char(random_.bounded(32, 127)); break;
        }
    }

    // One generator serves every choice, so an added or removed draw changes all templates that
    // follow.
    QRandomGenerator random_;
};

TEST(FieldTemplates, GeneratedAndDamagedTemplatesNeverEndTheProgram)
{
    TemplateFuzzer fuzzer(49); // the same templates on every run
    const ReportBindings rows = bindings(40);
    int laidOut = 0;
    for (int n = 0; n < 200; ++n) {
        const QByteArray xml = fuzzer.next();
        const TemplateReadResult read = readTemplate(xml, QStringLiteral("rusak"));
        // A refusal is a valid outcome, provided that it says why.
        if (!read.report) {
            EXPECT_FALSE(read.error.isEmpty()) << n;
            continue;
        }
        // Limits far below the usual load keep 200 layouts quick even when a template asks for
        // millions of rows. Being stopped by them is accepted, and the checks below are then left
        // out.
        const ReportDocument doc = layoutReport(*read.report, rows, limited(400, 64 * 1024 * 1024));
        ++laidOut;
        if (doc.stopped.isEmpty()) {
            EXPECT_FALSE(doc.pages.isEmpty()) << n;
            // text, or a message where writing it would pass the memory limit
            QString stopped;
            // Tests for null, not for empty: a report without any words may give an empty text,
            // but a null result has to come with a message.
            EXPECT_TRUE(!reportPlainText(doc, nullptr, &stopped).isNull() || !stopped.isEmpty()) << n;
        }
    }
    // Guards the test itself. If the reader refused nearly everything, the loop would pass without
    // testing the layout. Roughly 50 of the 200 templates are damaged, so more than 150 layouts
    // can be expected.
    EXPECT_GT(laidOut, 150) << "most templates must reach the layout";
}

// How often each word "w<n>" appears in a text.
QMap<int, int> wordCounts(const QString &text)
{
    QMap<int, int> counts;
    // The word boundaries make w12 count as 12 and not also as 1. A word cut in two by a break
    // would land under another number and so show up as missing.
    static const QRegularExpression word(QStringLiteral("\\bw(\\d+)\\b"));
    for (auto it = word.globalMatch(text); it.hasNext();)
        ++counts[it.next().captured(1).toInt()];
    return counts;
}

QByteArray numberedWords(int words)
{
    QByteArray text;
    // A line break follows every 97th word. It is written as character references because an XML
    // parser turns a raw line break inside an attribute into a space.
    for (int i = 1; i <= words; ++i)
        text += "w" + QByteArray::number(i) + (i % 97 == 0 ? "&#13;&#10;" : " ");
    return text;
}

// Every word of a split band reaches the PDF, once per row, on pages in
// columns as on plain pages.
TEST(FieldTemplates, SplitBandsCarryEveryWordAcrossPageAndColumnBreaks)
{
    // A missing tool fails the test instead of skipping it, so the check cannot drop out
    // unnoticed.
    ASSERT_TRUE(havePdftotext()) << "pdftotext is missing (scripts/packages.sh installs it)";
    const QByteArray memoXml = "<TfrxMemoView Name=\"Long\" Left=\"0\" Top=\"4\" Width=\"300\" Height=\"18\" "
                               "StretchMode=\"smActualHeight\" Text=\""
                               + numberedWords(2500) + "\"/>";
    const QByteArray plain = report(band("TfrxMasterData",
                                         "Name=\"MD\" Height=\"26\" RowCount=\"3\" "
                                         "AllowSplit=\"True\" Stretched=\"True\"",
                                         memoXml));
    QByteArray columns = plain;
    // Relies on report() writing the bottom margin in just this form. If that text changes,
    // nothing is replaced and the second pass merely repeats the first.
    columns.replace("BottomMargin=\"10\"", "BottomMargin=\"10\" Columns=\"2\" ColumnWidth=\"90\"");
    for (const QByteArray &xml : {plain, columns}) {
        const ReportDocument doc = lay(xml, bindings(3));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("split.pdf"));
        ASSERT_TRUE(writeReportPdf(doc, pdf));
        const QMap<int, int> counts = wordCounts(pdfText(pdf));
        int missing = 0;
        // Three rows print the same memo, so each word must be found exactly 3 times. A word lost
        // at a break and a word printed again after it both count as missing; a word that never
        // appears has the count 0.
        for (int w = 1; w <= 2500; ++w)
            missing += counts.value(w) != 3;
        EXPECT_EQ(missing, 0) << (xml == plain ? "pages" : "columns") << ", pages: " << doc.pages.size();
    }
}

// Column-header rules whose heights differ in the tenth decimal, as files
// written on different machines give them: every rule is drawn.
TEST(FieldTemplates, RulesAtNearlyTheSamePlaceAreEachDrawn)
{
    // The two values differ by about 0.000000004, far less than a pixel. Rules this close may be
    // treated as one line, but the pieces over all four columns must survive.
    const QByteArray heights[] = {"15,11811024", "15,1181102362205", "15,11811024", "15,1181102362205"};
    QByteArray memos;
    for (int i = 0; i < 4; ++i) {
        memos += "<TfrxMemoView Name=\"H" + QByteArray::number(i) + "\" Left=\"" + QByteArray::number(i * 100)
                 + "\" Top=\"0\" Width=\"100\" Height=\"" + heights[i] + "\" Frame.Typ=\"8\" Text=\"\"/>";
    }
    const ReportDocument doc = lay(report(band("TfrxReportTitle", "Name=\"T\" Height=\"20\"", memos)), bindings(1));
    ASSERT_EQ(doc.pages.size(), 1);
    QImage image(doc.pages[0].sizePixels().toSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is painted white first; the ink test below
    // compares against pure white.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, doc, doc.pages[0], 1.0, QPointF());
    painter.end();
    // The rule runs along the bottom edge of the memos: the 10 mm margin plus the memo height. One
    // pixel either way is allowed for rounding.
    const int y = qRound(10 * kPixelsPerMm + 15.118);
    for (int i = 0; i < 4; ++i) {
        // Looks at the middle of each memo, 50 into its width of 100, so that a neighbour's rule
        // touching the edge cannot pass for this one.
        const int x = qRound(10 * kPixelsPerMm) + i * 100 + 50;
        bool ink = false;
        for (int dy = -1; dy <= 1; ++dy)
            ink = ink || image.pixel(x, y + dy) != qRgb(255, 255, 255);
        EXPECT_TRUE(ink) << "rule under column " << i;
    }
}

// Rows closer together than a line of the dot-matrix text each get a line;
// a memo of megabytes is wrapped whole (bench_report times it).
TEST(FieldTemplates, DotMatrixTextKeepsCloseRowsAndWrapsLongMemos)
{
    const ReportDocument rows = lay(
        report(band("TfrxMasterData", "Name=\"MD\" Height=\"11,34\" RowCount=\"30\"",
                    "<TfrxMemoView Name=\"N\" Width=\"200\" Height=\"11,34\" Text=\"baris [Line#].\"/>")),
        bindings(1));
    QStringList log;
    const QString text = QString::fromLatin1(reportPlainText(rows, &log));
    // The full stop after the number matters: without it, "baris 1" would also be found in "baris
    // 10", and a lost row could go unseen.
    for (int i = 1; i <= 30; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("baris %1.").arg(i))) << i;
    // Rows that had to move to another line must be reported in the log as well as printed.
    EXPECT_FALSE(log.filter(QStringLiteral("dipindah")).isEmpty());

    // Put together by hand, without reader or layout, so that the text output alone gets the long
    // memo. The item refers to its font by index, so the list needs an entry at 0.
    ReportDocument big;
    big.fonts << FontSpec();
    ReportPage page;
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.font = 0;
    item.rect = QRectF(40, 40, 600, 20000);
    // 13 characters repeated 160,000 times make 2,080,000. The check after it asks for a good part
    // of the words, not for an exact count.
    item.text = QString::fromLatin1(repeated("pajak daerah ", 160000)); // about 2 MB
    page.items << item;
    big.pages << page;
    const QByteArray out = reportPlainText(big);
    EXPECT_GT(out.count("pajak"), 1000);
}

// A detail band's filter picks each master row's own detail rows.
TEST(FieldTemplates, DetailBandFilterSelectsTheMasterRowsOwnRows)
{
    ReportBindings b = bindings(3);
    auto items = std::make_shared<MemoryDataSet>(QStringList{"nopok", "item"});
    // The keys run 5000, 5001, 5002 and start again, so each master row owns three of the nine
    // items and they are not next to each other. Reading the items in order would not match them
    // to their masters.
    for (int i = 0; i < 9; ++i)
        items->addRow({qlonglong(5000 + i % 3), QStringLiteral("item-%1").arg(i)});
    b.bind(reportnames::kDetail, items);
    const QByteArray xml = report(
        band("TfrxMasterData", "Name=\"MD\" Height=\"18\" DataSet=\"frxDBDataset1\"",
             "<TfrxMemoView Name=\"K\" Width=\"200\" Height=\"16\" Text=\"wp [frxDBDataset1.&quot;nopok&quot;]\"/>")
        + band("TfrxDetailData",
               "Name=\"DD\" Top=\"40\" Height=\"18\" DataSet=\"frxDBDatasetDetail\" "
               "Filter=\"&lt;frxDBDatasetDetail.&quot;nopok&quot;&gt; = &lt;frxDBDataset1.&quot;nopok&quot;&gt;\"",
               "<TfrxMemoView Name=\"I\" Width=\"200\" Height=\"16\" "
               "Text=\"[frxDBDatasetDetail.&quot;item&quot;] of [frxDBDatasetDetail.&quot;nopok&quot;]\"/>"));
    const ReportDocument doc = lay(xml, b);
    const QStringList texts = allTexts(doc);
    // Nine shows that the filter works: without it, each of the three master rows would print all
    // nine items, 27 in all.
    EXPECT_EQ(texts.filter(QStringLiteral("item-")).size(), 9) << texts.join('|').toStdString();
    QString master;
    // Remembers the latest master key while walking the texts in print order, and each detail text
    // must end with that key. This catches an item printed under the wrong master even when the
    // count is right.
    for (const QString &t : texts) {
        if (t.startsWith(QStringLiteral("wp ")))
            master = t.mid(3);
        else
            EXPECT_TRUE(t.endsWith(QStringLiteral("of ") + master))
                << t.toStdString() << " under " << master.toStdString();
    }
    EXPECT_TRUE(doc.log.isEmpty()) << doc.log.join('\n').toStdString();
}

// Objects placed on a page outside any band print on each of its pages,
// from the margins' corner, and a save writes them back where they were.
TEST(FieldTemplates, ObjectsOutsideBandsPrintOnTheirPage)
{
    // Six rows of height 400 spread over several pages, which is needed to see the two loose
    // objects repeat.
    const QByteArray xml = report(
        band("TfrxMasterData", "Name=\"MD\" Height=\"400\" DataSet=\"frxDBDataset1\"",
             memo("[frxDBDataset1.&quot;bnama&quot;]"))
        + "<TfrxMemoView Name=\"Lepas\" Left=\"20\" Top=\"900\" Width=\"300\" Height=\"18\" "
          "Text=\"Halaman [Page#]\"/>"
          "<TfrxBarCodeView Name=\"Kode\" Left=\"400\" Top=\"900\" Width=\"200\" Height=\"60\" "
          "BarType=\"bcCode128\" Text=\"12345\"/>");
    const TemplateReadResult read = readTemplate(xml, QStringLiteral("lepas"));
    ASSERT_TRUE(read.report);
    EXPECT_TRUE(read.warnings.isEmpty()) << read.warnings.join('\n').toStdString();
    const ReportDocument doc = layoutReport(*read.report, bindings(6));
    ASSERT_GE(doc.pages.size(), 2);
    for (int p = 0; p < doc.pages.size(); ++p) {
        EXPECT_TRUE(pageTexts(doc, p).contains(QStringLiteral("Halaman %1").arg(p + 1))) << p;
        // Bars are counted as black filled rectangles, since a painted barcode has no item kind of
        // its own here. The loose text is checked for its place too: 900 below the 10 mm top
        // margin.
        int bars = 0;
        for (const PageItem &item : doc.pages[p].items) {
            if (item.text == QStringLiteral("Halaman %1").arg(p + 1)) {
                EXPECT_NEAR(item.rect.top(), 10 * kPixelsPerMm + 900, 0.01);
            }
            bars += item.kind == PageItem::Kind::Rect && item.fill() == QColor(Qt::black);
        }
        EXPECT_GT(bars, 10) << "the barcode's bars on page " << p + 1;
    }
    EXPECT_TRUE(writeTemplate(*read.report).contains("Name=\"Lepas\""));
}

// The barcodes of a designer's demo: each draws bars; a wrong check digit is
// logged and replaced, missing Codabar start and stop characters are added.
TEST(FieldTemplates, BarcodesDrawAsDesignersDoAndMendWhatTheyMend)
{
    // An empty shown skips the check of the printed text, and a null logged demands an empty log.
    struct Code {
        const char *barType;
        const char *attributes;
        const char *shown; // the text under the bars; empty: as given
        const char *logged;
    };
    // The check digits can be worked by hand. For 590123412345 the digits with weight 1 add up to
    // 17 and those with weight 3 to 22, so 17 + 66 = 83 and the digit that fills up to 90 is 7;
    // the given 8 is replaced. The twelve-digit row leaves the digit out, and its log must stay
    // empty.
    const Code codes[] = {
        {"bcCodeCodabar", "Text=\"12345\"", "12345", nullptr},
        {"bcCodeEAN13", "Text=\"5901234123458\"", "5901234123457", "salah, dipakai 7"},
        {"bcCodeEAN13", "Text=\"590123412345\"", "", nullptr},
        {"bcCodeEAN8", "Text=\"96385074\"", "", nullptr},
        {"bcCodeUPC_E0", "Text=\"01234567\"", "01234565", "salah, dipakai 5"},
        {"bcCodeUPC_E1", "Text=\"123456\"", "", nullptr},
        {"bcCodeUPC_Supp2", "Text=\"12\"", "", nullptr},
        {"bcCodeUPC_Supp5", "Text=\"52495\"", "", nullptr},
        {"bcCodeEAN128A", "Text=\"ABC123\"", "", nullptr},
        {"bcCodeEAN128C", "Text=\"(01)09501101530003\"", "", nullptr},
        {"bcCodeQR", "ShowText=\"True\" HexData=\"68747470733A2F2F70616A616B2E676F2E6964\"", "https://pajak.go.id",
         nullptr},
    };
    for (const Code &code : codes) {
        const QByteArray object = QByteArray("<TfrxBarCodeView Name=\"BC\" Left=\"0\" Top=\"0\" Width=\"300\" "
                                             "Height=\"90\" BarType=\"")
                                  + code.barType + "\" " + code.attributes + "/>";
        const ReportDocument doc = lay(report(band("TfrxReportTitle", "Name=\"T\" Height=\"100\"", object)), {});
        SCOPED_TRACE(std::string(code.barType) + " " + code.attributes);
        ASSERT_EQ(doc.pages.size(), 1);
        int bars = 0;
        QString shown;
        for (const PageItem &item : doc.pages[0].items) {
            bars += item.kind == PageItem::Kind::Rect && item.fill() == QColor(Qt::black);
            if (item.kind == PageItem::Kind::Text)
                shown = item.text;
        }
        EXPECT_GT(bars, 5);
        if (*code.shown) {
            EXPECT_EQ(shown, QString::fromUtf8(code.shown));
        }
        const QString log = doc.log.join('\n');
        // Compares both ways: a code that was mended must be logged, and a code that was right
        // must not be.
        EXPECT_EQ(log.isEmpty(), !code.logged) << log.toStdString();
        if (code.logged) {
            EXPECT_TRUE(log.contains(QString::fromUtf8(code.logged))) << log.toStdString();
        }
    }
}

// A cross-tab longer than its page continues on the next pages under its
// head row, and nothing is drawn below a page's bottom.
TEST(FieldTemplates, LongCrossTabContinuesOnTheNextPagesWithItsHeads)
{
    auto rows = std::make_shared<MemoryDataSet>(QStringList{"KEC", "BULAN", "PAJAK"});
    // Gives 300 different row heads, padded to three digits, with one value of 10 each spread over
    // three months. The grand total is therefore 3000, shown as 3.000.
    for (int i = 0; i < 300; ++i)
        rows->addRow({QStringLiteral("kec%1").arg(i, 3, 10, QLatin1Char('0')), 1 + i % 3, 10});
    const ReportDocument doc = lay(
        report(band("TfrxReportSummary", "Name=\"S\" Height=\"100\"",
                    "<TfrxDBCrossView Name=\"Silang\" Left=\"10\" Top=\"5\" Width=\"200\" Height=\"90\" "
                    "DataSet=\"ds\" RowFields.Text=\"KEC\" ColumnFields.Text=\"BULAN\" CellFields.Text=\"PAJAK\"/>")
               + band("TfrxPageFooter", "Name=\"PF\" Height=\"20\"", memo("hal [Page#]"))),
        rowsOf(rows));
    ASSERT_GT(doc.pages.size(), 2);
    QStringList heads;
    int headRows = 0;
    for (int p = 0; p < doc.pages.size(); ++p) {
        // The lowest point allowed is the paper height less the 10 mm margin; the 0.01 absorbs
        // floating-point error. The footer's own items are held to the same bound.
        const double bottom = doc.pages[p].sizePixels().height() - 10 * kPixelsPerMm;
        for (const PageItem &item : doc.pages[p].items) {
            EXPECT_LE(item.rect.bottom(), bottom + 0.01) << "page " << p + 1;
            if (item.text.startsWith(QStringLiteral("kec")))
                heads << item.text;
            // The head row is told from the data by case: "KEC" is the field name, while the row
            // heads start with a small "kec".
            headRows += item.text == QStringLiteral("KEC");
        }
    }
    // Exactly 300 means that no row was lost at a page break and none was printed again on the
    // next page.
    EXPECT_EQ(heads.size(), 300);
    EXPECT_EQ(headRows, doc.pages.size()) << "the head row on every page";
    EXPECT_TRUE(allTexts(doc).contains(QStringLiteral("3.000"))) << "the grand total";
}

// A gradient background shows in its start colour, so white text on it
// stays readable; a gradient object likewise.
TEST(FieldTemplates, GradientsAreDrawnInTheirStartColour)
{
    // Colours are decimal numbers with red in the lowest byte: 8388608 is 128 * 65536, so blue is
    // 128 and the other two are 0. The end colours differ clearly from the start colours, so using
    // the wrong one would be noticed.
    const ReportDocument doc = lay(
        report(band("TfrxReportTitle", "Name=\"T\" Height=\"60\"",
                    memo("Putih", "FillType=\"ftGradient\" Fill.StartColor=\"8388608\" Fill.EndColor=\"16777215\" "
                                  "Font.Color=\"16777215\"")
                        + "<TfrxGradientView Name=\"G\" Left=\"0\" Top=\"30\" Width=\"100\" Height=\"20\" "
                          "BeginColor=\"255\" EndColor=\"65280\"/>")),
        {});
    ASSERT_EQ(doc.pages.size(), 1);
    QList<QColor> fills;
    for (const PageItem &item : doc.pages[0].items)
        fills << item.fill();
    EXPECT_TRUE(fills.contains(QColor(0, 0, 128))) << "the memo's start colour (BGR 8388608)";
    EXPECT_TRUE(fills.contains(QColor(255, 0, 0))) << "the gradient object's begin colour (BGR 255)";
}

// Memos that allow HTML tags draw them; the plain text and the dot-matrix
// output show the words without the tags.
TEST(FieldTemplates, HtmlTagsInMemosAreDrawnNotPrinted)
{
    // The tags are escaped in the XML and become real tags once the attribute is read. The
    // expression [1+1] stands beside them to show that evaluation and tags work in the same memo.
    const ReportDocument doc = lay(
        report(band("TfrxReportTitle", "Name=\"T\" Height=\"60\"",
                    "<TfrxMemoView Name=\"H\" Left=\"0\" Top=\"0\" Width=\"400\" Height=\"40\" "
                    "AllowHTMLTags=\"True\" Text=\"&lt;b&gt;Tebal&lt;/b&gt; &lt;u&gt;garis&lt;/u&gt;&lt;br&gt;"
                    "&lt;font color=&quot;#ff0000&quot;&gt;merah&lt;/font&gt; [1+1]\"/>")),
        {});
    ASSERT_EQ(doc.pages.size(), 1);
    const QStringList texts = allTexts(doc);
    // The line break tag turns into a real line break in the item's text, and the other tags leave
    // no trace.
    EXPECT_TRUE(texts.contains(QStringLiteral("Tebal garis\nmerah 2"))) << texts.join('|').toStdString();
    EXPECT_FALSE(QString::fromLatin1(reportPlainText(doc)).contains(QLatin1Char('<')));
    QImage image(doc.pages[0].sizePixels().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, doc, doc.pages[0], 1.0, QPointF());
    painter.end();
    int red = 0;
    // Scans the top left of the page, which covers the memo and its margins. The loose colour
    // bounds also accept the paler pixels at the edges of smoothed letters.
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 500; ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    }
    EXPECT_GT(red, 5) << "the red word is drawn red";
}

// The page and memory limits come from [laporan] in conf.ini; a missing or
// unusable value keeps the default.
TEST(FieldTemplates, ReportLimitsAreReadFromConfIni)
{
    // Compares with a default-made ReportOptions instead of fixed numbers, so the test still holds
    // when the defaults change.
    const ReportOptions defaults;
    const qint64 mb = 1024 * 1024;
    struct Case {
        const char *section;
        int pages;
        qint64 bytes;
    };
    // Each key falls back on its own, as the second row shows. Words, zero, negative numbers and a
    // number too large for 64 bits all count as unusable, and the same key under another section
    // is ignored.
    const Case cases[] = {
        {"[laporan]\nmaxhalaman=300\nmaxmemorimb=64\n", 300, 64 * mb},
        {"[laporan]\nmaxhalaman=300\n", 300, defaults.maxPageBytes},
        {"[kantor]\nmaxhalaman=300\n", defaults.maxPages, defaults.maxPageBytes},
        {"[laporan]\nmaxhalaman=tiga ratus\nmaxmemorimb=-5\n", defaults.maxPages, defaults.maxPageBytes},
        {"[laporan]\nmaxhalaman=0\nmaxmemorimb=99999999999999999999\n", defaults.maxPages, defaults.maxPageBytes},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString confIni = dir.filePath(QStringLiteral("conf.ini"));
    for (const Case &c : cases) {
        QFile file(confIni);
        // All cases share one file name, so the file is truncated; otherwise the tail of a longer
        // earlier case would remain. It is closed before reading so that the text has reached the
        // disk.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.section);
        file.close();
        const ReportOptions options = reportOptionsFromConfIni(confIni);
        EXPECT_EQ(options.maxPages, c.pages) << c.section;
        EXPECT_EQ(options.maxPageBytes, c.bytes) << c.section;
    }
    // A file that does not exist and an empty path are no errors: both give the defaults.
    EXPECT_EQ(reportOptionsFromConfIni(dir.filePath(QStringLiteral("none.ini"))).maxPages, defaults.maxPages);
    EXPECT_EQ(reportOptionsFromConfIni(QString()).maxPageBytes, defaults.maxPageBytes);
}

} // namespace
