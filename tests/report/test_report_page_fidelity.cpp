// What a template puts on the page comes out whole: long texts in the
// dot-matrix output, no text written over another, long chains of terms,
// 2D codes without a stray caption, cross-tabs wider than the page.
#include "layout_fixtures.h"
#include "report_fixtures.h"
#include "rtf_reader.h"

#include "report/report_engine.h"
#include "report/report_output.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

using namespace fixtures;

namespace {

QStringList textLines(const ReportDocument &doc, QStringList *log = nullptr)
{
    return QString::fromLatin1(reportPlainTextAt(doc, DotMatrixPitch::Pica, log))
        .split(QRegularExpression(QStringLiteral("[\r\n\f]+")));
}

// A title band of the given objects.
QByteArray title(const QByteArray &objects, int height = 100)
{
    return report(band("TfrxReportTitle", "Name=\"T\" Height=\"" + QByteArray::number(height) + "\"", objects));
}

QByteArray memoAt(const char *name, int left, int width, const QByteArray &text)
{
    return "<TfrxMemoView Name=\"" + QByteArray(name) + "\" Left=\"" + QByteArray::number(left)
           + "\" Top=\"0\" Width=\"" + QByteArray::number(width) + "\" Height=\"17\" WordWrap=\"False\" Text=\"" + text
           + "\"/>";
}

} // namespace

// A text with no blanks in a wrapping field of the dot-matrix output: cut
// into lines of the field's width, every character kept, in one pass (a
// megabyte took most of a minute when each line searched the whole rest).
TEST(PageFidelity, LongTextsWithOrWithoutBlanksWrapWhole)
{
    struct Case {
        const char *what;
        QString text;
    };
    QString words;
    for (int i = 0; words.size() < 200000; ++i)
        words += QStringLiteral("kata%1 ").arg(i);
    const Case cases[] = {
        {"letters without a blank", QString(400000, QLatin1Char('x'))},
        {"digits without a blank", QString(400000, QLatin1Char('7'))},
        {"words", words.trimmed()},
    };
    for (const Case &c : cases) {
        ReportDocument doc;
        doc.fonts << FontSpec();
        ReportPage page;
        PageItem item;
        item.rect = QRectF(0, 0, 40 * 9.6, 17);
        item.lineHeight = 17; // broken by the layout: every line is written
        item.text = c.text;
        page.items << item;
        doc.pages << page;
        QStringList lines = textLines(doc);
        lines.removeAll(QString());
        SCOPED_TRACE(c.what);
        for (const QString &line : lines)
            ASSERT_LE(line.size(), 40);
        EXPECT_EQ(lines.join(c.text.contains(QLatin1Char(' ')) ? QStringLiteral(" ") : QString()), c.text);
    }
}

// Texts of a dot-matrix line that would land on one another: the later one
// moves whole to a line added to its band, and the move is logged; a value
// too wide for its field takes room from its line; texts that only meet
// blanks stay on their line.
TEST(PageFidelity, NoTextOfTheDotMatrixOutputIsWrittenOverAnother)
{
    struct Case {
        const char *what;
        QByteArray objects;
        QStringList lines;
        bool moved = true;
    };
    const Case cases[] = {
        {"a time overlapping a date",
         memoAt("Tanggal", 0, 96, "15/03/2024") + memoAt("Jam", 58, 96, "13:05:09"),
         {"15/03/2024", "13:05:09"}},
        // the code keeps its columns: the line has room enough without them
        {"a date overrunning its field into a time moves its neighbours over",
         memoAt("Tanggal", 48, 58, "15/03/2024") + memoAt("Jam", 125, 96, "13:05:09") + memoAt("Kode", 0, 38, "A1"),
         {"A1   15/03/2024 13:05:09"},
         false},
        {"a date overrunning its field into a time shifts left into the blanks before it",
         memoAt("Tanggal", 0, 58, "15/03/2024") + memoAt("Jam", 77, 96, "13:05:09"),
         {"15/03/2024 13:05:09"},
         false},
        {"a label overlapping a name",
         memoAt("Label", 0, 170, "Nama Wajib Pajak") + memoAt("Nama", 96, 120, "HOTEL"),
         {"Nama Wajib Pajak", "HOTEL"}},
    };
    for (const Case &c : cases) {
        const ReportDocument doc = lay(title(c.objects, 20), {});
        ASSERT_EQ(doc.pages.size(), 1);
        QStringList log;
        QStringList lines = textLines(doc, &log);
        SCOPED_TRACE(c.what);
        QStringList trimmed;
        for (const QString &line : lines) {
            if (!line.trimmed().isEmpty())
                trimmed << line.trimmed();
        }
        EXPECT_EQ(trimmed, c.lines);
        EXPECT_EQ(!log.filter(QStringLiteral("menimpa")).isEmpty(), c.moved) << log.join('\n').toStdString();
    }

    const ReportDocument apart = lay(
        title(memoAt("Tanggal", 0, 96, "15/03/2024") + memoAt("Jam", 120, 96, "13:05:09"), 20), {});
    QStringList log;
    QStringList lines = textLines(apart, &log);
    lines.removeAll(QString());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].simplified(), QStringLiteral("15/03/2024 13:05:09"));
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

namespace {

QByteArray repeated(const QByteArray &piece, int times)
{
    QByteArray out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

QString logOf(const ReportDocument &doc)
{
    return doc.log.join(QLatin1Char('\n'));
}

} // namespace

// Chains of terms of any length evaluate; only nesting is limited.
TEST(PageFidelity, LongChainsOfTermsEvaluateAndDeepNestingIsRefused)
{
    struct Case {
        const char *what;
        QByteArray expression;
        QString shown; // empty: refused as too deep
    };
    const Case cases[] = {
        {"a sum of 401 terms", "1" + repeated("+1", 400), QStringLiteral("401")},
        {"a joining of 500 texts", "'a'" + repeated("+'a'", 499), QString(500, QLatin1Char('a'))},
        {"a chain of 30,000 mixed terms", "2" + repeated("*1+0-0", 10000), QStringLiteral("2")},
        {"a chain inside parentheses", "(1" + repeated("+1", 999) + ")*2", QStringLiteral("2000")},
        {"500 nested parentheses", repeated("(", 500) + "1" + repeated(")", 500), QString()},
    };
    for (const Case &c : cases) {
        const ReportDocument doc = lay(
            title("<TfrxMemoView Name=\"Rantai\" Left=\"0\" Top=\"0\" Width=\"700\" Height=\"200\" Text=\"["
                      + c.expression + "]\"/>",
                  220),
            {});
        SCOPED_TRACE(c.what);
        ASSERT_EQ(doc.pages.size(), 1);
        const QString shown = allTexts(doc).join(QString()).remove(QLatin1Char('\n'));
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(logOf(doc).contains(QStringLiteral("terlalu dalam"))) << logOf(doc).toStdString();
        } else {
            EXPECT_EQ(shown, c.shown) << logOf(doc).toStdString();
        }
    }
}

// 2D codes have no room for a caption: only a template that asks for it
// gets one; linear codes keep theirs.
TEST(PageFidelity, TwoDimensionalCodesShowTextOnlyWhenAsked)
{
    struct Case {
        const char *element;
        const char *attributes;
        bool captioned;
    };
    const Case cases[] = {
        {"TfrxBarcode2DView", "BarType=\"bcCodeQR\"", false},
        {"TfrxBarCodeView", "BarType=\"bcCodeQR\"", false},
        {"TfrxBarCodeView", "BarType=\"bcCodeDataMatrix\"", false},
        {"TfrxBarCodeView", "BarType=\"bcCodePDF417\"", false},
        {"TfrxBarcode2DView", "BarType=\"bcCodeQR\" ShowText=\"True\"", true},
        {"TfrxBarCodeView", "BarType=\"bcCode128\"", true},
        {"TfrxBarCodeView", "BarType=\"bcCode128\" ShowText=\"False\"", false},
    };
    for (const Case &c : cases) {
        const QByteArray object = "<" + QByteArray(c.element) + " Name=\"Kode\" Left=\"0\" Top=\"0\" Width=\"200\" "
                                  + "Height=\"90\" " + c.attributes + " Text=\"https://contoh.go.id\"/>";
        const ReportDocument doc = lay(title(object), {});
        SCOPED_TRACE(std::string(c.element) + " " + c.attributes);
        ASSERT_EQ(doc.pages.size(), 1);
        int bars = 0;
        QStringList texts;
        for (const PageItem &item : doc.pages[0].items) {
            bars += item.kind == PageItem::Kind::Rect && item.fill() == QColor(Qt::black);
            if (item.kind == PageItem::Kind::Text)
                texts << item.text;
        }
        EXPECT_GT(bars, 5) << logOf(doc).toStdString();
        EXPECT_EQ(texts, c.captioned ? QStringList{QStringLiteral("https://contoh.go.id")} : QStringList());
    }
}

// A cross-tab of 12 months and the total on a portrait page: the columns
// that do not fit go on to the following pages under the row heads again,
// after the rows of the first columns, downwards as well as across.
TEST(PageFidelity, CrossTabWiderThanThePageContinuesAcrossWithItsRowHeads)
{
    struct Case {
        const char *what;
        int districts;
    };
    const Case cases[] = {{"a few rows", 4}, {"rows longer than a page", 80}};
    for (const Case &c : cases) {
        auto rows = std::make_shared<MemoryDataSet>(QStringList{"KEC", "BULAN", "PAJAK"});
        for (int k = 0; k < c.districts; ++k) {
            for (int m = 1; m <= 12; ++m)
                rows->addRow({QStringLiteral("Kecamatan %1").arg(k, 2, 10, QLatin1Char('0')),
                              QStringLiteral("bulan-%1").arg(m, 2, 10, QLatin1Char('0')), 1234567 * m});
        }
        const ReportDocument doc = lay(
            report(band("TfrxReportSummary", "Name=\"S\" Height=\"100\"",
                        "<TfrxDBCrossView Name=\"Silang\" Left=\"0\" Top=\"5\" Width=\"200\" Height=\"90\" "
                        "DataSet=\"ds\" RowFields.Text=\"KEC\" ColumnFields.Text=\"BULAN\" "
                        "CellFields.Text=\"PAJAK\"/>")),
            rowsOf(rows));
        SCOPED_TRACE(c.what);
        ASSERT_GT(doc.pages.size(), 1);
        QMap<QString, int> rowHeads; // the first column: once for every slice of columns
        QSet<QString> columnHeads;
        int pagesWithHeadRow = 0, pagesWithCells = 0;
        for (const ReportPage &page : doc.pages) {
            const double right = page.sizePixels().width() - 10 * kPixelsPerMm;
            std::optional<QRectF> corner; // the "KEC" cell of the head row
            for (const PageItem &item : page.items) {
                EXPECT_LE(item.rect.right(), right + 0.01) << item.text.toStdString();
                if (item.text == QLatin1String("KEC"))
                    corner = item.rect;
            }
            pagesWithCells += !page.items.isEmpty();
            if (!corner)
                continue;
            ++pagesWithHeadRow;
            for (const PageItem &item : page.items) {
                if (qAbs(item.rect.left() - corner->left()) < 0.01 && item.text != QLatin1String("KEC"))
                    ++rowHeads[item.text];
                else if (qAbs(item.rect.top() - corner->top()) < 0.01 && item.text != QLatin1String("KEC"))
                    columnHeads << item.text;
            }
        }
        EXPECT_EQ(pagesWithHeadRow, pagesWithCells) << "the head row on every page";
        EXPECT_EQ(columnHeads.size(), 13) << "12 months and the total";
        ASSERT_EQ(rowHeads.size(), c.districts + 1) << "the districts and the total row";
        const int slices = rowHeads.first();
        EXPECT_GT(slices, 1);
        for (auto it = rowHeads.begin(); it != rowHeads.end(); ++it)
            EXPECT_EQ(it.value(), slices) << "row head in every slice: " << it.key().toStdString();
        QString grandTotal = Decimal(1234567LL * 78 * c.districts).format(Decimal::indonesian(), 2);
        grandTotal.chop(3);
        EXPECT_TRUE(allTexts(doc).contains(grandTotal)) << grandTotal.toStdString();
    }
}

namespace {

// A table of framed cells, a lone framed box, a filled memo with white text,
// a date, check boxes and a ruled line: what the RTF and workbook exports
// must keep.
ReportDocument ruledTable(int rows)
{
    const QByteArray cell = "Frame.Typ=\"15\" Height=\"20\"";
    const QByteArray table =
        band("TfrxReportTitle", "Name=\"T\" Height=\"80\"",
             "<TfrxMemoView Name=\"Judul\" Left=\"0\" Top=\"0\" Width=\"300\" Height=\"24\" Color=\"8388608\" "
             "Font.Color=\"16777215\" Font.Height=\"-16\" Font.Style=\"1\" Text=\"DAFTAR PUTIH\"/>"
             "<TfrxMemoView Name=\"Kotak\" Left=\"400\" Top=\"0\" Width=\"200\" Height=\"24\" Frame.Typ=\"15\" "
             "Text=\"Kotak\"/>"
             "<TfrxMemoView Name=\"Tanggal\" Left=\"0\" Top=\"40\" Width=\"100\" Height=\"18\" Text=\"[Date]\"/>"
             "<TfrxCheckBoxView Name=\"Ya\" Left=\"200\" Top=\"40\" Width=\"16\" Height=\"16\" Checked=\"True\"/>"
             "<TfrxCheckBoxView Name=\"Tidak\" Left=\"300\" Top=\"40\" Width=\"16\" Height=\"16\" Checked=\"False\"/>"
             "<TfrxLineView Name=\"Garis\" Left=\"0\" Top=\"30\" Width=\"600\" Height=\"0\" Frame.Color=\"255\"/>")
        + band("TfrxMasterData", "Name=\"MD\" Height=\"20\" DataSet=\"ds\"",
               "<TfrxMemoView Name=\"No\" Left=\"0\" Top=\"0\" Width=\"60\" " + cell + " Text=\"[ds.&quot;N&quot;]\"/>"
                   + "<TfrxMemoView Name=\"Nama\" Left=\"60\" Top=\"0\" Width=\"200\" " + cell
                   + " Text=\"baris [ds.&quot;N&quot;]\"/>"
                   + "<TfrxMemoView Name=\"Nilai\" Left=\"260\" Top=\"0\" Width=\"120\" " + cell
                   + " Text=\"[ds.&quot;N&quot;]\"/>");
    return lay(report(table), rowsOf(numbered(rows)));
}

struct RtfShapeSeen {
    QRectF box; // page pixels
    QString type, fill;
};

QList<RtfShapeSeen> shapesOf(const QString &rtf)
{
    static const QRegularExpression shape(
        QStringLiteral(R"(\\shpleft(-?\d+)\\shptop(-?\d+)\\shpright(-?\d+)\\shpbottom(-?\d+)(.*?)\}\}\n)"));
    static const QRegularExpression type(QStringLiteral(R"(\{\\sn shapeType\}\{\\sv (\d+)\})"));
    static const QRegularExpression fill(QStringLiteral(R"(\{\\sn fFilled\}\{\\sv (\d)\})"));
    QList<RtfShapeSeen> shapes;
    for (auto it = shape.globalMatch(rtf); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        shapes << RtfShapeSeen{QRectF(QPointF(m.captured(1).toInt() / 15.0, m.captured(2).toInt() / 15.0),
                                      QPointF(m.captured(3).toInt() / 15.0, m.captured(4).toInt() / 15.0)),
                               type.match(m.captured(5)).captured(1), fill.match(m.captured(5)).captured(1)};
    }
    return shapes;
}

} // namespace

// RTF: the sides of touching cells join into one line per run, a lone
// framed box is one rectangle, texts sit in boxes without fill in front
// of the fills, so white text on a dark band stays readable.
TEST(PageFidelity, RtfJoinsFrameSidesIntoRunsAndKeepsTextBoxesTransparent)
{
    const int rows = 30;
    const ReportDocument doc = ruledTable(rows);
    ASSERT_EQ(doc.pages.size(), 1);
    const QString rtf = QString::fromLatin1(reportRtf(doc));
    EXPECT_FALSE(rtf.contains(QStringLiteral("\\absw"))) << "no frame paragraphs: a reader paints those white";

    int lines = 0, rectangles = 0, textBoxes = 0;
    QList<RtfShapeSeen> drawn;
    for (const RtfShapeSeen &s : shapesOf(rtf)) {
        if (s.type == QLatin1String("202")) {
            ++textBoxes;
            EXPECT_EQ(s.fill, QStringLiteral("0")) << "a text box without fill";
        } else {
            lines += s.type == QLatin1String("20");
            rectangles += s.type == QLatin1String("1");
            drawn << s;
        }
    }
    int placed = 0;
    for (const RtfPage &page : rtf_reader::readPages(rtf))
        placed += int(page.texts.size());
    EXPECT_EQ(placed, allTexts(doc).size()) << "every text set, in " << textBoxes << " boxes";
    EXPECT_LT(textBoxes, rows) << "rows alike share a box";
    // The table: 4 vertical runs and a horizontal one per row edge; the ruled line.
    EXPECT_EQ(lines, 4 + (rows + 1) + 1);
    // The lone box framed all round, and the band's fill.
    EXPECT_EQ(rectangles, 2);

    // Every side of every cell lies on a drawn run.
    const auto covered = [&](const QLineF &side) {
        for (const RtfShapeSeen &s : drawn) {
            const QRectF hull = s.box.normalized().adjusted(-0.1, -0.1, 0.1, 0.1);
            if (hull.contains(side.p1()) && hull.contains(side.p2()))
                return true;
        }
        return false;
    };
    for (const PageItem &item : doc.pages[0].items) {
        if (item.kind != PageItem::Kind::Text || !item.frame().sides)
            continue;
        const QRectF r = item.rect;
        for (const QLineF &side : {QLineF(r.topLeft(), r.topRight()), QLineF(r.bottomLeft(), r.bottomRight()),
                                   QLineF(r.topLeft(), r.bottomLeft()), QLineF(r.topRight(), r.bottomRight())})
            EXPECT_TRUE(covered(side)) << item.text.toStdString();
    }
}

namespace {

// How the workbook shows one cell: by its text, or by its reference.
struct SheetLook {
    QString type, value; // the cell's t attribute and its value
    bool bold = false;
    QString size, fontColour, fill, numberFormat;
    QStringList borders; // the sides with a border
};

SheetLook lookOf(const QString &xlsx, const QString &text)
{
    SheetLook look;
    int styleIndex = -1;
    {
        QXmlStreamReader sheet(firstSheet(xlsx));
        int style = 0;
        QString type;
        while (!sheet.atEnd()) {
            sheet.readNext();
            if (!sheet.isStartElement())
                continue;
            if (sheet.name() == u"c") {
                style = sheet.attributes().value(QLatin1String("s")).toInt();
                type = sheet.attributes().value(QLatin1String("t")).toString();
            } else if (sheet.name() == u"t" || sheet.name() == u"v") {
                const QString value = sheet.readElementText();
                if (value == text || text.isEmpty()) {
                    styleIndex = style;
                    look.type = type;
                    look.value = value;
                    if (!text.isEmpty())
                        break;
                }
            }
        }
    }
    QList<SheetLook> fonts, fills, borders;
    QList<std::array<int, 4>> xfs; // font, fill, border, number format
    QMap<int, QString> formats;
    QXmlStreamReader styles(zipEntry(xlsx, QStringLiteral("xl/styles.xml")));
    QString list;
    while (!styles.atEnd()) {
        styles.readNext();
        if (!styles.isStartElement())
            continue;
        const QStringView name = styles.name();
        const QXmlStreamAttributes a = styles.attributes();
        if (name == u"fonts" || name == u"fills" || name == u"borders" || name == u"cellXfs" || name == u"cellStyleXfs")
            list = name.toString();
        else if (name == u"numFmt")
            formats[a.value(QLatin1String("numFmtId")).toInt()] = a.value(QLatin1String("formatCode")).toString();
        else if (name == u"font")
            fonts << SheetLook();
        else if (list == u"fonts" && name == u"b")
            fonts.last().bold = true;
        else if (list == u"fonts" && name == u"sz")
            fonts.last().size = a.value(QLatin1String("val")).toString();
        else if (list == u"fonts" && name == u"color")
            fonts.last().fontColour = a.value(QLatin1String("rgb")).toString();
        else if (name == u"fill")
            fills << SheetLook();
        else if (name == u"fgColor" && list == u"fills")
            fills.last().fill = a.value(QLatin1String("rgb")).toString();
        else if (name == u"border")
            borders << SheetLook();
        else if (list == u"borders" && a.hasAttribute(QLatin1String("style")))
            borders.last().borders << name.toString();
        else if (name == u"xf" && list == u"cellXfs")
            xfs.append({a.value(QLatin1String("fontId")).toInt(), a.value(QLatin1String("fillId")).toInt(),
                        a.value(QLatin1String("borderId")).toInt(), a.value(QLatin1String("numFmtId")).toInt()});
    }
    if (styleIndex < 0 || styleIndex >= xfs.size())
        return look;
    const auto [font, fill, border, format] = xfs[styleIndex];
    look.bold = fonts.value(font).bold;
    look.size = fonts.value(font).size;
    look.fontColour = fonts.value(font).fontColour;
    look.fill = fills.value(fill).fill;
    look.borders = borders.value(border).borders;
    look.numberFormat = formats.value(format);
    return look;
}

// The heights of the sheet's rows, in points, in order.
QList<double> rowHeights(const QString &xlsx)
{
    QList<double> heights;
    QXmlStreamReader sheet(firstSheet(xlsx));
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == u"row")
            heights << sheet.attributes().value(QLatin1String("ht")).toDouble();
    }
    return heights;
}

} // namespace

// The workbook keeps what the page shows: fills, frames, the ruled line as
// borders, the font's colour, size and weight, check boxes as box signs,
// dates as dates; each row as high as its texts.
TEST(PageFidelity, WorkbookKeepsFontsLinesCheckBoxesDatesAndRowHeights)
{
    if (!haveUnzip())
        GTEST_SKIP() << "unzip is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tabel.xlsx"));
    QString error;
    ASSERT_TRUE(writeReportXlsx(ruledTable(5), path, &error)) << error.toStdString();

    struct Case {
        const char *what;
        QString text;
        std::function<void(const SheetLook &)> check;
    };
    const Case cases[] = {
        {"white bold 12 pt text on a navy fill", QStringLiteral("DAFTAR PUTIH"),
         [](const SheetLook &l) {
             EXPECT_EQ(l.fill, QStringLiteral("FF000080"));
             EXPECT_EQ(l.fontColour, QStringLiteral("FFFFFFFF"));
             EXPECT_EQ(l.size, QStringLiteral("12"));
             EXPECT_TRUE(l.bold);
         }},
        {"a framed box", QStringLiteral("Kotak"),
         [](const SheetLook &l) {
             EXPECT_EQ(l.borders, (QStringList{"left", "right", "top", "bottom"}));
             EXPECT_FALSE(l.bold);
         }},
        {"a ticked check box", QStringLiteral("\u2612"), [](const SheetLook &l) { EXPECT_EQ(l.type, "inlineStr"); }},
        {"an empty check box", QStringLiteral("\u2610"), [](const SheetLook &l) { EXPECT_EQ(l.type, "inlineStr"); }},
        {"the date of printing", QStringLiteral("45296"), // 5 January 2024
         [](const SheetLook &l) {
             EXPECT_EQ(l.type, QString()) << "a number, not text";
             EXPECT_EQ(l.numberFormat, QStringLiteral("dd/mm/yyyy"));
             EXPECT_EQ(l.borders, QStringList{QStringLiteral("top")}) << "the ruled line above it";
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.check(lookOf(path, c.text));
    }
    const QList<double> heights = rowHeights(path);
    ASSERT_FALSE(heights.isEmpty());
    for (double height : heights)
        EXPECT_LE(height, 24 * 0.75 + 0.01) << "no row stretched to the page's bottom";
}

// The memory limit counts all a report takes, its template's objects too:
// 190,000 objects printed over many rows stop with the message under the
// default limit, and the process stays under 1 GB.
TEST(PageFidelity, ReportMemoryIncludingTheTemplateStaysUnderTheLimit)
{
    QTemporaryDir dir;
    QByteArray memos;
    for (int m = 0; m < 190; ++m) {
        memos += "<TfrxMemoView Name=\"M" + QByteArray::number(m) + "\" Left=\"" + QByteArray::number(m % 10 * 70)
                 + "\" Top=\"" + QByteArray::number(m / 10 * 18)
                 + "\" Width=\"70\" Height=\"18\" Text=\"isi [Line#]\"/>";
    }
    QByteArray bands;
    for (int b = 0; b < 1000; ++b)
        bands += band("TfrxMasterData", "Name=\"B" + QByteArray::number(b) + "\" Height=\"342\" RowCount=\"30\"",
                      memos);
    writeTemplate(dir.path(), QStringLiteral("besar.fr3"), report(bands));

    peakMemoryMbSinceLastCall();
    const PreparedReport prepared = prepareReport(dir.path(), QStringLiteral("besar.fr3"), {});
    const double peak = peakMemoryMbSinceLastCall();
    EXPECT_FALSE(prepared.ok());
    EXPECT_TRUE(prepared.error.contains(QStringLiteral("lebih dari 512 MB"))) << prepared.error.toStdString();
    if (kResidentMemoryIsTheProgramsOwn) {
        EXPECT_LT(peak, 1024);
    }
}
