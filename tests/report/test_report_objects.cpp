// Check boxes, barcodes, cross-tabs, master-detail links, variables, the
// older dataset list, bands split across pages and pages in columns, each
// checked on the laid-out pages.
#include "layout_fixtures.h"

#include "report/report_fonts.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <functional>

using namespace fixtures;

namespace {

// Lays out reports with check boxes, barcodes, links, variables, columns and cross-tabs, and
// checks the drawn items by kind and place. The helpers at the top build XML fragments and rows or
// search a finished page; the single test runs a table of cases, passing each one's template and
// rows through lay and the document to its check. The search helpers return pointers into the
// document's item lists, so they hold only as long as the document lives unchanged. Expected
// places are the page margin plus the object's offset within its band and the heights of the bands
// above.
QList<const PageItem *> itemsInside(const ReportPage &page, const QRectF &area, PageItem::Kind kind)
{
    QList<const PageItem *> found;
    for (const PageItem &item : page.items) {
        // Half a pixel of slack on each side absorbs rounding. Lines may run upwards or leftwards
        // and so have negative sizes, which normalized() turns round. An item of zero width or
        // height isn't counted, because QRectF::contains refuses such rectangles.
        if (item.kind == kind && area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(item.rect.normalized()))
            found << &item;
    }
    return found;
}

// Black modules of a barcode drawn inside an area.
QList<const PageItem *> modulesInside(const ReportPage &page, const QRectF &area)
{
    QList<const PageItem *> modules;
    for (const PageItem *item : itemsInside(page, area, PageItem::Kind::Rect)) {
        // Only black fills count, so the frame drawn in place of a barcode isn't taken for a
        // module.
        if (item->fill() == QColor(Qt::black))
            modules << item;
    }
    return modules;
}

// An empty list gives a null rectangle, whose width equals its height, so a caller testing for a
// square has to check first that there are items.
QRectF boundsOf(const QList<const PageItem *> &items)
{
    QRectF bounds;
    for (const PageItem *item : items)
        bounds |= item->rect;
    return bounds;
}

// Returns the first item whose whole text matches, searching in page order, or nullptr. The page
// number is written only on a match; otherwise the caller's value stays as it was.
const PageItem *textItem(const ReportDocument &doc, const QString &text, int *page = nullptr)
{
    for (int p = 0; p < doc.pages.size(); ++p) {
        for (const PageItem &item : doc.pages[p].items) {
            if (item.kind == PageItem::Kind::Text && item.text == text) {
                if (page)
                    *page = p;
                return &item;
            }
        }
    }
    return nullptr;
}

// The margins of the fixture's page: 10 mm all round.
const double kLeft = 10 * kPixelsPerMm;
// Item positions are measured from the corner of the sheet, so an object at 0, 0 in the first band
// lands at kLeft, kTop.
const double kTop = 10 * kPixelsPerMm;
// Lower edge of the content area. It lies 277 mm, or about 1047 pixels, below kTop, the height
// that decides how many rows fit in the cases below.
const double kBottom = 287 * kPixelsPerMm;

// Every object gets the same 80 by 40 box, and the checks look for items in areas of just that
// size. The attributes are pasted in as they are, so quotes and angle brackets within values must
// already be XML entities.
QByteArray object(const QByteArray &element, const QByteArray &name, double left, const QByteArray &attrs)
{
    return "<" + element + " Name=\"" + name + "\" Left=\"" + QByteArray::number(left)
           + "\" Top=\"0\" Width=\"80\" Height=\"40\" " + attrs + "/>";
}

// A memo 100 pixels wide at the band's left edge.
QByteArray cell(const QByteArray &text)
{
    return "<TfrxMemoView Name=\"C\" Left=\"0\" Top=\"0\" Width=\"100\" Height=\"18\" Text=\"" + text + "\"/>";
}

// Both link cases share these bands. With an empty dataPage the template says nothing of a link,
// and the bindings have to supply it.
QByteArray masterDetail(const QByteArray &dataPage)
{
    return report(band("TfrxMasterData", "Name=\"MasterData1\" Height=\"18\" Top=\"1\" DataSet=\"master\"",
                       memo("m[master.&quot;ID&quot;]"))
                      + band("TfrxDetailData", "Name=\"DetailData1\" Height=\"18\" Top=\"2\" DataSet=\"detail\"",
                             memo("[detail.&quot;T&quot;]")),
                  dataPage);
}

// The detail rows are deliberately out of master order, so they must be picked by key and not read
// in sequence. The row with MID 9 has no master and must not print.
ReportBindings masterDetailRows()
{
    ReportBindings b;
    b.bind(QStringLiteral("master"),
           std::make_shared<MemoryDataSet>(QStringList{"ID"}, QList<QVariantList>{{1}, {2}, {3}}));
    b.bind(QStringLiteral("detail"),
           std::make_shared<MemoryDataSet>(QStringList{"MID", "T"},
                                           QList<QVariantList>{{1, "a"}, {3, "c"}, {1, "b"}, {2, "d"}, {9, "lost"}}));
    return b;
}

// A Delphi property stream with the dataset list, as older files keep it.
QByteArray propData()
{
    // Writes a property as a length byte, the name, a tag byte, another length byte and the value;
    // for the first one the lengths are 7 and 13. A single byte holds each length, so names and
    // values must stay short.
    const auto text = [](const QByteArray &name, const QByteArray &value) {
        return char(name.size()) + name + '\x06' + char(value.size()) + value;
    };
    // The literals are split because a hex escape in C++ takes in all hex digits that follow:
    // joined up, the D and a of Datasets would become part of the number.
    const QByteArray stream = "\x08"
                              "Datasets"
                              "\x0E\x01"
                              + text("DataSet", "frxDBDataset1") + text("DataSetName", "Rincian");
    // Raw bytes such as 0x01 aren't allowed in an XML attribute, so the stream is carried as hex
    // digits.
    return stream.toHex().toUpper();
}

struct Case {
    const char *what;
    QByteArray xml;
    // A function rather than finished bindings, so a case can name masterDetailRows itself or wrap
    // it and add a link, and the rows are built just before they are laid out.
    std::function<ReportBindings()> rows;
    // Has to return void, because the ASSERT macros leave the function with a bare return. A
    // failed one therefore ends only its own case, and the loop goes on with the next.
    std::function<void(const ReportDocument &)> check;
};

TEST(TemplateFeatures, EachObjectAndBandFeatureLaysOutOnThePages)
{
    QString longText;
    for (int i = 1; i <= 150; ++i)
        longText += QStringLiteral("kalimat%1 ").arg(i);
    // The trailing space has to go, since the parts put together again are compared after
    // simplified(), which trims both ends.
    longText = longText.trimmed();
    // A box that holds the widest word and not two, in the face this machine prints the template's font
    // with: one word a line whatever fonts it has.
    const QFontMetricsF measure(makeFont(FontSpec(), FontSpec().pointSize), measuringDevice());
    const QByteArray splitWidth = QByteArray::number(
        std::ceil(measure.horizontalAdvance(QStringLiteral("kalimat150")) * 1.5) + 4);

    const Case cases[] = {
        {"check boxes follow their field, expression or fixed state",
         report(band("TfrxReportTitle", "Name=\"T\" Height=\"40\"",
                     object("TfrxCheckBoxView", "Tetap", 0, "Checked=\"True\" CheckStyle=\"csCheck\"")
                         + object("TfrxCheckBoxView", "Kosong", 100, "Checked=\"False\""))
                + band("TfrxMasterData", "Name=\"MasterData1\" Height=\"40\" Top=\"10\" DataSet=\"ds\"",
                       object("TfrxCheckBoxView", "Bidang", 0, "DataSet=\"ds\" DataField=\"F\"")
                           + object("TfrxCheckBoxView", "Ekspresi", 100,
                                    "Expression=\"&lt;ds.&quot;F&quot;&gt;\" UncheckStyle=\"csCross\""))),
         [] {
             // The field comes as number, text and boolean: 1, Ya and true must count as checked,
             // 0 and the empty text as unchecked.
             return rowsOf(std::make_shared<MemoryDataSet>(QStringList{"F"},
                                                           QList<QVariantList>{{1}, {0}, {"Ya"}, {true}, {""}}));
         },
         [](const ReportDocument &doc) {
             ASSERT_EQ(doc.pages.size(), 1);
             const ReportPage &page = doc.pages[0];
             // Checks that there is exactly one box at the spot and returns how many strokes are
             // drawn in it. It uses EXPECT because ASSERT won't compile in a lambda that returns a
             // value.
             const auto marks = [&](double left, double top) {
                 const QRectF box(kLeft + left, kTop + top, 80, 40);
                 EXPECT_EQ(itemsInside(page, box, PageItem::Kind::Rect).size(), 1) << "the box";
                 return itemsInside(page, box, PageItem::Kind::Line).size();
             };
             EXPECT_EQ(marks(0, 0), 2) << "fixed, checked";
             EXPECT_EQ(marks(100, 0), 0) << "fixed, unchecked";
             const bool checked[] = {true, false, true, true, false};
             for (int row = 0; row < 5; ++row) {
                 // The title above is 40 pixels high, and so is each row, so row 2 begins at
                 // 40+2*40=120.
                 EXPECT_EQ(marks(0, 40 + row * 40), checked[row] ? 2 : 0) << "field, row " << row;
                 // A tick and a cross both take two strokes, so with csCross set for the unchecked
                 // state the count is 2 in all the rows.
                 EXPECT_EQ(marks(100, 40 + row * 40), 2) << "expression, row " << row << " (cross when unchecked)";
             }
         }},
        {"barcodes are drawn module by module, an unknown kind as a frame",
         report(band(
             "TfrxMasterData", "Name=\"MasterData1\" Height=\"60\" DataSet=\"ds\"",
             object("TfrxBarCodeView", "C128", 0, "BarType=\"bcCode128\" Expression=\"&lt;ds.&quot;KODE&quot;&gt;\"")
                 + object("TfrxBarCodeView", "C39", 100, "BarType=\"bcCode39\" Text=\"ABC123\"")
                 + object("TfrxBarCodeView", "EAN", 200, "BarType=\"bcCodeEAN13\" Text=\"590123412345\"")
                 + object("TfrxBarcode2DView", "QR", 300,
                          "BarType=\"bcCodeQR\" ShowText=\"False\" Text=\"[ds.&quot;KODE&quot;]\"")
                 + object("TfrxBarCodeView", "Aneh", 400, "BarType=\"bcCodeMystery\" Text=\"1\"")
                 + object("TfrxBarCodeView", "Salah", 500, "BarType=\"bcCodeEAN13\" Text=\"BUKAN ANGKA\""))),
         [] {
             return rowsOf(
                 std::make_shared<MemoryDataSet>(QStringList{"KODE"}, QList<QVariantList>{{"NOP-0001"}, {"NOP-0002"}}));
         },
         [](const ReportDocument &doc) {
             ASSERT_EQ(doc.pages.size(), 1);
             const ReportPage &page = doc.pages[0];
             // Rows are 60 pixels apart although the objects are 40 high, which keeps a code and
             // its text clear of the next row's area.
             const auto area = [](double left, int row) { return QRectF(kLeft + left, kTop + row * 60, 80, 40); };
             for (int row = 0; row < 2; ++row) {
                 // Ten is a low bar that shows real modules were drawn, whatever the encoding. The
                 // EAN text has 12 digits, so it must be accepted without its check digit.
                 for (double left : {0.0, 100.0, 200.0, 300.0})
                     EXPECT_GE(modulesInside(page, area(left, row)).size(), 10)
                         << "barcode at " << left << " row " << row;
                 const QRectF qr = boundsOf(modulesInside(page, area(300, row)));
                 EXPECT_NEAR(qr.width(), qr.height(), 0.5) << "QR modules are square";
             }
             // The second row must carry its own code, which shows the expression is worked out
             // per row. The text also has to lie within the object's 40 pixels, together with the
             // bars.
             EXPECT_TRUE(itemsInside(page, area(0, 1), PageItem::Kind::Text).size() == 1
                         && itemsInside(page, area(0, 1), PageItem::Kind::Text)[0]->text == QStringLiteral("NOP-0002"))
                 << "the code is written under its bars";
             EXPECT_TRUE(itemsInside(page, area(300, 0), PageItem::Kind::Text).isEmpty());
             // Two different failures, a BarType that isn't known and a text that EAN13 can't
             // encode, must end alike: one frame and no modules.
             for (double left : {400.0, 500.0}) {
                 EXPECT_TRUE(modulesInside(page, area(left, 0)).isEmpty());
                 EXPECT_EQ(itemsInside(page, area(left, 0), PageItem::Kind::Rect).size(), 1) << "a frame instead";
             }
             // The object is laid out for two rows, yet the message may appear only once.
             EXPECT_EQ(doc.log.filter(QStringLiteral("bcCodeMystery")).size(), 1) << doc.log.join('\n').toStdString();
             EXPECT_FALSE(doc.log.filter(QStringLiteral("BUKAN ANGKA")).isEmpty());
             EXPECT_FALSE(doc.log.filter(QStringLiteral("(baris ")).isEmpty()) << "log entries name the line";
         }},
        {"a detail band prints its master row's rows by the template's link",
         masterDetail("<TfrxDataPage Name=\"Data\"><TfrxADOQuery Name=\"Q2\" UserName=\"detail\" Master=\"master\" "
                      "MasterFields=\"MID=ID\"/></TfrxDataPage>"),
         masterDetailRows,
         [](const ReportDocument &doc) {
             // Master 1 collects a and b although row c stands between them. In MasterFields the
             // detail's field comes first, then the master's.
             EXPECT_EQ(allTexts(doc), (QStringList{"m1", "a", "b", "m2", "d", "m3", "c"}));
         }},
        {"a detail band prints its master row's rows by the printing window's key", masterDetail({}),
         [] {
             ReportBindings b = masterDetailRows();
             // The same pair of fields, detail first, given from the program instead of the
             // template, so the printed result has to be the same as in the case before.
             b.linkDetail(QStringLiteral("detail"), QStringLiteral("master"), {{"MID", "ID"}});
             return b;
         },
         [](const ReportDocument &doc) {
             EXPECT_EQ(allTexts(doc), (QStringList{"m1", "a", "b", "m2", "d", "m3", "c"}));
         }},
        {"variables give their expressions; one that refers to itself prints empty",
         report(band("TfrxMasterData", "Name=\"MasterData1\" Height=\"18\" DataSet=\"ds\"",
                     memo("[Kantor] [&lt;Ganda&gt; + 1]/[Putar]")),
                "<Variables><item Name=\" Umum\"/><item Name=\"Kantor\" Value=\"'DINAS PENDAPATAN'\"/>"
                "<item Name=\"Ganda\" Value=\"&lt;ds.&quot;N&quot;&gt; * 2\"/><item Name=\"Putar\" "
                "Value=\"Putar\"/></Variables>"),
         [] { return rowsOf(numbered(2)); },
         [](const ReportDocument &doc) {
             // Ganda is twice the row's N, so adding 1 gives 2*1+1=3 and 2*2+1=5; it has to be
             // worked out afresh for each row. Putar refers to itself and leaves nothing after the
             // slash.
             EXPECT_EQ(allTexts(doc), (QStringList{"DINAS PENDAPATAN 3/", "DINAS PENDAPATAN 5/"}));
             EXPECT_FALSE(doc.log.filter(QStringLiteral("Putar")).isEmpty());
         }},
        {"the older dataset list in PropData maps names to bound row sets",
         "<TfrxReport PropData=\"" + propData() + "\"><TfrxReportPage Name=\"Page1\">"
             + band("TfrxMasterData", "Name=\"MasterData1\" Height=\"18\" DataSet=\"Rincian\"",
                    memo("[Rincian.&quot;N&quot;]"))
             + "</TfrxReportPage></TfrxReport>",
         [] {
             ReportBindings b;
             // The rows are bound under kRows while the band asks for Rincian; the dataset list in
             // PropData is what ties the two together.
             b.bind(reportnames::kRows, numbered(3));
             return b;
         },
         [](const ReportDocument &doc) {
             EXPECT_EQ(allTexts(doc), (QStringList{"1", "2", "3"}));
         }},
        {"a band that may split continues on the next pages, cut between lines",
         report(
             band("TfrxReportTitle", "Name=\"T\" Height=\"900\"", memo("judul"))
             + band(
                 "TfrxMasterData",
                 "Name=\"MasterData1\" Height=\"20\" Top=\"10\" DataSet=\"ds\" Stretched=\"True\" AllowSplit=\"True\"",
                 "<TfrxMemoView Name=\"Isi\" Left=\"0\" Top=\"0\" Width=\"" + splitWidth
                     + "\" Height=\"20\" StretchMode=\"smMaxHeight\" Text=\"[ds.&quot;T&quot;]\"/>"
                       "<TfrxMemoView Name=\"Bawah\" Left=\"200\" Top=\"0\" Width=\"60\" Height=\"20\" "
                       "Text=\"kanan\"/>")),
         [longText] {
             return rowsOf(std::make_shared<MemoryDataSet>(QStringList{"T"}, QList<QVariantList>{{longText}}));
         },
         [longText](const ReportDocument &doc) {
             // The 900 pixel title leaves about 147 on the first page, so the 150 lines must start
             // there and run over at least two more pages.
             ASSERT_GE(doc.pages.size(), 3);
             QStringList parts;
             for (int p = 0; p < doc.pages.size(); ++p) {
                 for (const PageItem &item : doc.pages[p].items) {
                     if (item.kind != PageItem::Kind::Text || !item.text.startsWith(QStringLiteral("kalimat")))
                         continue;
                     parts << item.text;
                     EXPECT_LE(item.rect.bottom(), kBottom + 0.5) << "page " << p + 1;
                     EXPECT_GE(item.rect.top(), kTop - 0.5) << "page " << p + 1;
                 }
             }
             // As many parts as pages: no page is left without text, and none holds two pieces.
             EXPECT_EQ(parts.size(), doc.pages.size()) << "one part per page";
             // simplified() turns the line breaks inside and between parts into single spaces, so
             // what remains must equal the source text word for word.
             EXPECT_EQ(parts.join(QLatin1Char(' ')).simplified(), longText) << "no word lost or doubled";
             // Starts at -1 so that a search without a match can't pass for page 0.
             int page = -1;
             ASSERT_NE(textItem(doc, QStringLiteral("kanan"), &page), nullptr);
             EXPECT_EQ(page, 0) << "an object that fits stays in the first part";
         }},
        {"a page in columns fills the first column, then the second, then a new page",
         report(band("TfrxColumnHeader", "Name=\"CH\" Height=\"20\"", cell("kolom"))
                + band("TfrxMasterData", "Name=\"MasterData1\" Height=\"20\" Top=\"10\" DataSet=\"ds\"",
                       cell("[ds.&quot;N&quot;]"))
                + band("TfrxColumnFooter", "Name=\"CF\" Height=\"20\" Top=\"20\"", cell("akhir kolom"))
                + band("TfrxPageFooter", "Name=\"PF\" Height=\"20\" Top=\"30\"", cell("hal [Page#]")))
             .replace("TopMargin=", "Columns=\"2\" ColumnWidth=\"95\" TopMargin="),
         [] { return rowsOf(numbered(120)); },
         [](const ReportDocument &doc) {
             // 1047 pixels of content less header and two footers: 49 rows a column.
             ASSERT_EQ(doc.pages.size(), 2);
             // No gap is set, so the second column begins exactly one ColumnWidth, 95 mm, to the
             // right of the first.
             const double pitch = 95 * kPixelsPerMm;
             int page = -1;
             const PageItem *first = textItem(doc, QStringLiteral("1"), &page);
             const PageItem *top2 = textItem(doc, QStringLiteral("50"));
             // With 49 rows a column the first page holds 98, so row 50 opens the second column
             // and row 99 the next page. This search overwrites page, and the check below refers
             // to row 99.
             const PageItem *next = textItem(doc, QStringLiteral("99"), &page);
             ASSERT_TRUE(first && top2 && next);
             EXPECT_DOUBLE_EQ(first->rect.top(), kTop + 20);
             EXPECT_DOUBLE_EQ(top2->rect.top(), first->rect.top()) << "the second column starts at the top";
             EXPECT_DOUBLE_EQ(top2->rect.left(), first->rect.left() + pitch);
             EXPECT_EQ(page, 1);
             EXPECT_DOUBLE_EQ(next->rect.left(), first->rect.left());
             for (int p = 0; p < 2; ++p) {
                 const QStringList texts = pageTexts(doc, p);
                 // The second page takes the remaining 22 rows, which fill less than one column,
                 // so its second column gets neither header nor footer.
                 EXPECT_EQ(texts.count(QStringLiteral("kolom")), p == 0 ? 2 : 1) << "a header over each column used";
                 EXPECT_EQ(texts.count(QStringLiteral("akhir kolom")), p == 0 ? 2 : 1);
             }
             const PageItem *footer = textItem(doc, QStringLiteral("akhir kolom"));
             // The 49 rows end 1000 pixels below kTop, but the column footer starts at about 1007:
             // it is held to the bottom of the column and doesn't follow the last row.
             EXPECT_DOUBLE_EQ(footer->rect.top(), kBottom - 20 - 20) << "right above the page footer";
         }},
        {"a data band printed across fills a line of cells before moving down",
         report(band("TfrxMasterData",
                     "Name=\"MasterData1\" Height=\"20\" DataSet=\"ds\" Columns=\"3\" ColumnWidth=\"100\" "
                     "ColumnGap=\"10\"",
                     cell("[ds.&quot;N&quot;]"))
                + band("TfrxFooter", "Name=\"F\" Height=\"20\" Top=\"10\"", memo("akhir"))),
         [] { return rowsOf(numbered(4)); },
         [](const ReportDocument &doc) {
             QList<QPointF> at;
             for (const char *text : {"1", "2", "3", "4", "akhir"})
                 at << textItem(doc, text)->rect.topLeft();
             // Cells are 100+10=110 pixels apart. The fourth opens a second line, and the footer
             // goes below that line at 40 although two of its cells are empty.
             const QList<QPointF> expected{
                 {kLeft, kTop}, {kLeft + 110, kTop}, {kLeft + 220, kTop}, {kLeft, kTop + 20}, {kLeft, kTop + 40}};
             EXPECT_EQ(at, expected);
         }},
        {"a cross-tab sums its cell field by row and column values, with totals",
         report(band(
             "TfrxReportSummary", "Name=\"S\" Height=\"100\"",
             "<TfrxDBCrossView Name=\"Silang\" Left=\"10\" Top=\"5\" Width=\"200\" Height=\"90\" DataSet=\"ds\" "
             "RowFields.Text=\"KEC&#13;&#10;\" ColumnFields.Text=\"BULAN\" CellFields.Text=\"PAJAK\"/>"
             "<TfrxDBCrossView Name=\"Lepas\" Left=\"400\" Top=\"5\" Width=\"50\" Height=\"50\" DataSet=\"nowhere\" "
             "RowFields.Text=\"KEC\" ColumnFields.Text=\"BULAN\" CellFields.Text=\"PAJAK\"/>")),
         [] {
             return rowsOf(std::make_shared<MemoryDataSet>(
                 QStringList{"KEC", "BULAN", "PAJAK"},
                 QList<QVariantList>{
                     {"B", 2, 10}, {"A", 1, 5}, {"A", 2, "7.5"}, {"B", 2, 3}, {"A", 10, 1}, {"C", 1, "x"}}));
         },
         [](const ReportDocument &doc) {
             ASSERT_EQ(doc.pages.size(), 1);
             // The sorted maps rebuild the table from positions alone, whatever order the items
             // were drawn in. The keys are doubles, so cells of a line must share exactly the same
             // top.
             QMap<double, QMap<double, const PageItem *>> table; // by top, then left
             for (const PageItem &item : doc.pages[0].items) {
                 if (item.kind == PageItem::Kind::Text)
                     table[item.rect.top()][item.rect.left()] = &item;
             }
             QList<QStringList> lines;
             for (const auto &line : table) {
                 QStringList cells;
                 for (const PageItem *item : line)
                     cells << item->text;
                 lines << cells;
                 EXPECT_EQ(line.keys(), table.first().keys()) << "columns line up";
             }
             // Months sort as numbers, with 10 after 2. B adds 10+3=13 under month 2, and the text
             // 7.5 counts as a number, making A 5+7.5+1=13.5. C has only the value x, which isn't
             // a number, and gets no line. Empty cells show 0, and fractions print two decimals.
             const QList<QStringList> expected{{"KEC", "1", "2", "10", "Total"},
                                               {"A", "5", "7,50", "1", "13,50"},
                                               {"B", "0", "13", "0", "13"},
                                               {"Total", "5", "20,50", "1", "26,50"}};
             EXPECT_EQ(lines, expected);
             EXPECT_DOUBLE_EQ(table.firstKey(), kTop + 5);
             EXPECT_DOUBLE_EQ(table.first().firstKey(), kLeft + 10);
             // The bottom right cell keeps its Decimal beside the printed 26,50, so code reading
             // the item needn't parse the text.
             EXPECT_EQ(table.last().last()->value.value<Decimal>(), *Decimal::parse("26.5")) << "numbers stay numbers";
             EXPECT_FALSE(doc.log.filter(QStringLiteral("nilai bukan angka")).isEmpty());
             EXPECT_EQ(itemsInside(doc.pages[0], QRectF(kLeft + 400, kTop + 5, 50, 50), PageItem::Kind::Rect).size(), 1)
                 << "an unbound cross-tab stays a frame";
         }},
    };
    for (const Case &c : cases) {
        // Adds the case's description to the failures reported in this turn of the loop, since all
        // the cases run inside one test.
        SCOPED_TRACE(c.what);
        // The document is a temporary that lives until check returns, which is long enough for the
        // item pointers the checks hold.
        c.check(lay(c.xml, c.rows()));
    }
}

} // namespace
