// The control book of 250 rows saved from the preview as .xlsx and .rtf, and
// read back: every value in its place, numbers as numbers.
#include "control_book_template.h"
#include "layout_fixtures.h"
#include "report_fixtures.h"
#include "rtf_reader.h"

#include "report/report_layout.h"
#include "report/report_output.h"
#include "report/template_reader.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

using namespace fixtures;

namespace {

// Enough rows to fill more than two pages, which the tests assert before they rely on page breaks.
constexpr int kRows = 250;

ReportDocument controlBook()
{
    const TemplateReadResult read = readTemplate(controlBookTemplate(), QStringLiteral("Buku kendali"));
    // An ASSERT cannot be used in a function that returns a value. On failure the empty document
    // is returned instead, and the page counts asserted by the callers stop them. The fixed date
    // and time keep the output the same on every run.
    EXPECT_TRUE(read.report.has_value());
    return read.report ? layoutReport(*read.report, bindings(kRows), {QDateTime(QDate(2024, 1, 5), QTime(9, 30))})
                       : ReportDocument();
}

struct SheetCell {
    // Whether the workbook stores the cell as a number and not as text.
    bool number = false;
    QString value;
};

// The cells of the first sheet by row, then column (both from 0).
std::map<int, std::map<int, SheetCell>> sheetRows(const QString &xlsx)
{
    std::map<int, std::map<int, SheetCell>> rows;
    const auto cells = sheetCells(xlsx);
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const QString &ref = it.key();
        const qsizetype digits = ref.indexOf(QRegularExpression(QStringLiteral("\\d")));
        // The letters are read as base 26 with A as 1: "AB" gives 1 * 26 + 2 = 28, which becomes
        // column 27 counted from 0. A reference such as "B12" ends up as row 11, column 1.
        int column = 0;
        for (QChar c : ref.left(digits))
            column = column * 26 + (c.unicode() - 'A' + 1);
        rows[ref.mid(digits).toInt() - 1][column - 1] = {it.value().first, it.value().second};
    }
    return rows;
}

// Gives the first cell in column order whose text is equal, or null. The pointer leads into `row`
// and is valid only as long as that map.
const SheetCell *cellWith(const std::map<int, SheetCell> &row, const QString &text)
{
    for (const auto &[column, cell] : row) {
        if (cell.value == text)
            return &cell;
    }
    return nullptr;
}

TEST(ReportExports, WorkbookHoldsEveryRowWithNumbersAsNumbersAndAPageBreakPerPage)
{
    ASSERT_TRUE(haveUnzip()) << "unzip is missing (scripts/packages.sh installs it)";
    QTemporaryDir dir;
    const ReportDocument doc = controlBook();
    ASSERT_GT(doc.pages.size(), 2);
    const QString path = dir.filePath(QStringLiteral("laporan.xlsx"));
    QString error;
    ASSERT_TRUE(writeReportXlsx(doc, path, &error)) << error.toStdString();
    const auto sheet = sheetRows(path);
    ASSERT_FALSE(sheet.empty());

    // Each data row on one sheet row: number, code, name and tax in the
    // columns of their headers, the tax a number equal to the data.
    int nameColumn = -1, taxColumn = -1;
    // If a heading occurs more than once, the last one in sheet order sets the column. The data
    // rows below are then all looked up in that one column.
    for (const auto &[row, cells] : sheet) {
        for (const auto &[column, cell] : cells) {
            if (cell.value == QStringLiteral("Nama Wajib Pajak"))
                nameColumn = column;
            if (cell.value == QStringLiteral("Pajak"))
                taxColumn = column;
        }
    }
    ASSERT_GE(nameColumn, 0);
    ASSERT_GT(taxColumn, nameColumn);
    int found = 0, previousRow = -1;
    for (const auto &[row, cells] : sheet) {
        const auto name = cells.find(nameColumn);
        // Headings, totals and other rows are passed over. The heading "Nama Wajib Pajak" does not
        // begin with the prefix, so it is not mistaken for a record.
        if (name == cells.end() || !name->second.value.startsWith(QStringLiteral("Wajib Pajak ")))
            continue;
        // The prefix has 12 characters, so "Wajib Pajak 0250" leaves "0250" and gives index 249.
        const int i = name->second.value.mid(12).toInt() - 1;
        // `found` is both the count so far and the index expected next, so a missing, repeated or
        // swapped row shows up at once.
        EXPECT_EQ(i, found) << "rows in order";
        EXPECT_GT(row, previousRow);
        previousRow = row;
        // Must stop the test here, because `at` throws when the column is missing.
        ASSERT_TRUE(cells.count(taxColumn)) << i;
        const SheetCell &tax = cells.at(taxColumn);
        EXPECT_TRUE(tax.number) << i;
        EXPECT_DOUBLE_EQ(tax.value.toDouble(), taxOf(i).toDouble()) << i;
        // The code's column is not looked up from its heading, so the whole row is searched for
        // the value.
        const SheetCell *code = cellWith(cells, QString::number(5000 + i));
        ASSERT_NE(code, nullptr) << i;
        EXPECT_TRUE(code->number);
        ++found;
    }
    EXPECT_EQ(found, kRows);

    // The grand total is a number too, and each page starts after a break.
    bool total = false;
    for (const auto &[row, cells] : sheet) {
        for (const auto &[column, cell] : cells) {
            // The total is recognised by its value in any numeric cell. The small tolerance allows
            // for rounding in the conversion to double.
            if (cell.number && qAbs(cell.value.toDouble() - sumOfTax(0, kRows).toDouble()) < 0.001)
                total = true;
        }
    }
    EXPECT_TRUE(total);
    // A break stands between two pages, so the last page adds none.
    EXPECT_EQ(firstSheet(path).count("<brk "), doc.pages.size() - 1);
}

// Where a text stands in twips: the edge its alignment keeps, and its top.
QString placed(const QString &text, char align, double x, double y)
{
    // At 96 pixels and 1440 twips to the inch, a pixel is 15 twips. A left-aligned text at
    // 100,1000 becomes "text l@1500,15000". The test splits at the "@" again to compare text and
    // place separately.
    return QStringLiteral("%1 %2@%3,%4").arg(text).arg(QLatin1Char(align)).arg(qRound(x * 15)).arg(qRound(y * 15));
}

TEST(ReportExports, RtfSetsEveryTextOfEveryPageAtItsPlaceWithAFewBoxesPerPage)
{
    ReportDocument doc = controlBook();
    ASSERT_GT(doc.pages.size(), 2);
    // A text with characters RTF must escape, beyond Latin-1 too.
    PageItem odd = doc.pages[0].items.first();
    // The copied item keeps the font and gaps of a real one. Only what matters for this case is
    // replaced.
    odd.kind = PageItem::Kind::Text;
    odd.rect = QRectF(100, 1000, 200, 20);
    // Braces and the backslash are RTF syntax, the line break needs a control word of its own, and
    // "≥" lies outside Latin-1. All must come back from the reader unchanged.
    odd.text = QStringLiteral("{kurung} \\ garis\nrupiah Rp 1.000 ≥ ½");
    odd.hAlign = HAlign::Left;
    doc.pages[0].items << odd;

    const QString rtf = QString::fromLatin1(reportRtf(doc));
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    const QList<RtfPage> pages = rtf_reader::readPages(rtf);
    // Must stop the test on a mismatch, because `pages` is indexed by the document's page numbers
    // below.
    ASSERT_EQ(pages.size(), doc.pages.size());
    for (int p = 0; p < doc.pages.size(); ++p) {
        QStringList expected, actual;
        for (const PageItem &item : doc.pages[p].items) {
            if (item.kind != PageItem::Kind::Text || item.text.isEmpty())
                continue;
            // The gaps lie inside the item's rectangle, so a right-aligned text ends at the right
            // edge less gapX, and every text starts gapY below the top.
            const QRectF r = item.rect.adjusted(item.gapX, item.gapY, -item.gapX, -item.gapY);
            switch (item.hAlign) {
            case HAlign::Right: expected << placed(item.text, 'r', r.right(), r.top()); break;
            case HAlign::Center: expected << placed(item.text, 'c', r.center().x(), r.top()); break;
            default: expected << placed(item.text, 'l', r.left(), r.top()); break;
            }
        }
        for (const RtfPlacedText &t : pages[p].texts)
            actual << QStringLiteral("%1 %2@%3,%4").arg(t.text).arg(QLatin1Char(t.align)).arg(t.x).arg(t.y);
        // The writer gathers texts into shared boxes, so they need not come in the order of the
        // page's items. Sorting both lists pairs them up by text first.
        expected.sort();
        actual.sort();
        ASSERT_EQ(actual.size(), expected.size()) << "page " << p + 1;
        // positions agree to a twip or two: a box's corner and a stop are rounded apart
        for (int i = 0; i < expected.size(); ++i) {
            const QStringList e = expected[i].split(QLatin1Char('@')), a = actual[i].split(QLatin1Char('@'));
            EXPECT_EQ(a[0], e[0]) << "page " << p + 1;
            const QStringList ex = e[1].split(QLatin1Char(',')), ax = a[1].split(QLatin1Char(','));
            EXPECT_NEAR(ax[0].toInt(), ex[0].toInt(), 2) << e[0].toStdString();
            EXPECT_NEAR(ax[1].toInt(), ex[1].toInt(), 2) << e[0].toStdString();
        }
        // the rows of the book share boxes: a handful per page, not one per cell
        EXPECT_LT(pages[p].textBoxes * 5, pages[p].texts.size()) << "page " << p + 1;
    }
    // The name of the last record, so the output does not end early.
    EXPECT_TRUE(rtf.contains(QStringLiteral("Wajib Pajak 0250")));
}

// Texts set at the top, middle or bottom of boxes taller than their lines:
// three rows of one-line texts of each alignment side by side, and texts of
// two lines in boxes of their own. Each in lines of its font's own height
// (a reader sets the text of a taller line of exact height at its bottom or
// top as it likes), with the space above it the other outputs leave.
TEST(ReportExports, RtfSetsTextsAtTheTopMiddleOrBottomOfTheirBoxAsTheTemplateAsks)
{
    // The memo's name is also its text, which lets the cases below find it. Gaps of zero make the
    // memo's own edges the limits of the text, and `more` can add a second line after an encoded
    // line break.
    const auto memoAt = [](const char *name, int left, int height, const char *align, const char *more = "") {
        return "<TfrxMemoView Name=\"" + QByteArray(name) + "\" Left=\"" + QByteArray::number(left)
               + "\" Top=\"0\" Width=\"150\" Height=\"" + QByteArray::number(height)
               + "\" GapX=\"0\" GapY=\"0\" VAlign=\"" + align + "\" Text=\"" + name + more + "\"/>";
    };
    const ReportDocument doc = lay(report(band("TfrxReportTitle", "Name=\"T\" Height=\"110\"",
                                               memoAt("Lapis", 0, 100, "vaTop", "&#13;&#10;dua")
                                                   + memoAt("Pusat", 200, 100, "vaCenter", "&#13;&#10;dua")
                                                   + memoAt("Dasar", 400, 100, "vaBottom", "&#13;&#10;dua"))
                                          + band("TfrxMasterData", "Name=\"MD\" Height=\"40\" RowCount=\"3\"",
                                                 memoAt("Atas", 0, 40, "vaTop") + memoAt("Tengah", 200, 40, "vaCenter")
                                                     + memoAt("Bawah", 400, 40, "vaBottom"))),
                                   {});
    struct Case {
        const char *text;
        int box, lines; // twips, from the template
        VAlign align;
        int count; // times printed
    };
    // The heights follow from the template at 15 twips a pixel: 40 pixels give 600 and 100 pixels
    // give 1500. The memos of the data band print three times, once per row, and those of the
    // title once.
    const Case cases[] = {
        {"Atas", 600, 1, VAlign::Top, 3},           {"Tengah", 600, 1, VAlign::Center, 3},
        {"Bawah", 600, 1, VAlign::Bottom, 3},       {"Lapis\ndua", 1500, 2, VAlign::Top, 1},
        {"Pusat\ndua", 1500, 2, VAlign::Center, 1}, {"Dasar\ndua", 1500, 2, VAlign::Bottom, 1},
    };
    const QList<RtfPage> pages = rtf_reader::readPages(QString::fromLatin1(reportRtf(doc)));
    ASSERT_EQ(pages.size(), 1);
    for (const Case &c : cases) {
        int count = 0;
        for (const RtfPlacedText &t : pages[0].texts) {
            if (t.text != QLatin1String(c.text))
                continue;
            // In a shared box the second row's text lies 600 twips further down, so the remainder
            // by the row height gives the offset within its own row.
            ++count;
            // the rows of a column share a box, one under the other
            const int inBox = (t.y - t.boxTop) % c.box;
            if (c.align == VAlign::Top) {
                EXPECT_EQ(inBox, 0) << c.text;
                continue;
            }
            // A half-point is 10 twips, so a 10 point font, given as 20 half-points, has an em of
            // 200. A line must be at least that high and at most one and a half times as high.
            const int em = t.halfPoints * 10;
            EXPECT_GE(t.lineHeight, em) << c.text;
            EXPECT_LE(t.lineHeight, em * 3 / 2) << c.text;
            // For example, one line of 240 in a box of 600 leaves 360: a centred text starts 180
            // down and one at the bottom 360 down.
            const int room = c.box - c.lines * t.lineHeight;
            EXPECT_NEAR(inBox, c.align == VAlign::Center ? room / 2 : room, 2) << c.text;
        }
        // Without the count, a text missing from the output would pass, since the loop would have
        // nothing to check.
        EXPECT_EQ(count, c.count) << c.text;
    }
    EXPECT_LE(pages[0].textBoxes, 6) << "one box per column of rows, one per text of two lines";
}

// A title band with a red line, a yellow memo framed in red, a ticked check
// box and a barcode: what the page shows besides its texts.
ReportDocument drawnPage()
{
    // The template gives colours as decimal numbers with red in the lowest byte: 255 is red and
    // 65535 is red plus green, hence yellow. Polos has neither fill nor frame, to compare with
    // Kotak. ShowText is off so that the barcode draws its bars without the digits.
    const QByteArray objects =
        "<TfrxLineView Name=\"Garis\" Left=\"0\" Top=\"70\" Width=\"300\" Height=\"0\" Frame.Color=\"255\"/>"
        "<TfrxMemoView Name=\"Kotak\" Left=\"0\" Top=\"0\" Width=\"200\" Height=\"30\" Color=\"65535\" "
        "Frame.Typ=\"15\" Frame.Width=\"2\" Frame.Color=\"255\" Text=\"Kotak\"/>"
        "<TfrxMemoView Name=\"Polos\" Left=\"300\" Top=\"0\" Width=\"200\" Height=\"30\" Text=\"Polos\"/>"
        "<TfrxCheckBoxView Name=\"Centang\" Left=\"0\" Top=\"100\" Width=\"20\" Height=\"20\" Checked=\"True\" "
        "CheckStyle=\"csCheck\"/>"
        "<TfrxBarCodeView Name=\"Kode\" Left=\"100\" Top=\"100\" Width=\"200\" Height=\"60\" BarType=\"bcCode128\" "
        "Text=\"12345\" ShowText=\"False\"/>";
    // The grey, 12632256 or C0C0C0, belongs to the data band and not to the memo Pita in it, so a
    // cell can only get it from its band.
    return lay(
        report(band("TfrxReportTitle", "Name=\"T\" Height=\"200\"", objects)
               + band("TfrxMasterData", "Name=\"MD\" Top=\"210\" Height=\"30\" RowCount=\"1\" Color=\"12632256\"",
                      "<TfrxMemoView Name=\"Pita\" Left=\"0\" Top=\"0\" Width=\"200\" Height=\"20\" "
                      "Text=\"Pita\"/>")),
        {});
}

struct RtfShape {
    // Built from the left-top and right-bottom points as twipsOf does, so that boxes from both can
    // be compared directly.
    QRect box; // twips
    QMap<QString, QString> properties;
};

// The drawing objects of an RTF text, as written.
QList<RtfShape> rtfShapes(const QString &rtf)
{
    // The lazy match ends at the first "}}" followed by a line break, which closes a shape. The
    // dot must match line breaks too, because picture data runs over several lines.
    static const QRegularExpression shape(
        QStringLiteral(
            R"(\{\\shp\{\\\*\\shpinst\\shpleft(-?\d+)\\shptop(-?\d+)\\shpright(-?\d+)\\shpbottom(-?\d+)(.*?)\}\}\n)"),
        QRegularExpression::DotMatchesEverythingOption);
    // A value is either plain text or one group in braces, such as the picture under "pib". The
    // group is taken with its braces.
    static const QRegularExpression property(QStringLiteral(R"(\{\\sp\{\\sn (\w+)\}\{\\sv (\{[^}]*\}|[^}]*)\}\})"));
    QList<RtfShape> shapes;
    auto it = shape.globalMatch(rtf);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        RtfShape s;
        s.box = QRect(QPoint(m.captured(1).toInt(), m.captured(2).toInt()),
                      QPoint(m.captured(3).toInt(), m.captured(4).toInt()));
        auto p = property.globalMatch(m.captured(5));
        while (p.hasNext()) {
            const QRegularExpressionMatch pm = p.next();
            s.properties[pm.captured(1)] = pm.captured(2);
        }
        shapes << s;
    }
    return shapes;
}

QRect twipsOf(const QRectF &pixels)
{
    // A line may run leftwards or upwards and so have a negative size, hence the normalizing. Each
    // corner is rounded by itself, so the size can differ by a twip from the rounded width.
    const QRectF r = pixels.normalized();
    return QRect(QPoint(qRound(r.left() * 15), qRound(r.top() * 15)),
                 QPoint(qRound(r.right() * 15), qRound(r.bottom() * 15)));
}

// The PNG a picture shape holds.
QImage pictureOf(const RtfShape &shape)
{
    QString pict = shape.properties.value(QStringLiteral("pib"));
    if (!pict.contains(QStringLiteral("\\pngblip")))
        return {};
    // The control words before the first line break must go first, since letters such as the "c"
    // of "pict" would pass as hex digits. The next step then removes line breaks and the closing
    // brace. It keeps only lowercase digits, so the data must be written that way.
    pict = pict.mid(pict.indexOf(QLatin1Char('\n')));
    pict.remove(QRegularExpression(QStringLiteral("[^0-9a-f]")));
    return QImage::fromData(QByteArray::fromHex(pict.toLatin1()), "PNG");
}

// Dark stretches along the picture's middle row.
int darkRuns(const QImage &image)
{
    int runs = 0;
    bool dark = false;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, image.height() / 2);
        // The alpha is tested as well because a transparent pixel may have a black colour and
        // would otherwise count as dark.
        const bool now = c.alpha() > 128 && c.lightness() < 100;
        // Counts only the step from light to dark, so a wide bar is one run: light, dark, dark,
        // light, dark gives 2.
        runs += now && !dark;
        dark = now;
    }
    return runs;
}

TEST(ReportExports, RtfDrawsLinesFillsCheckBoxesAndBarcodesBehindTheTexts)
{
    const ReportDocument doc = drawnPage();
    ASSERT_EQ(doc.pages.size(), 1);
    const QString rtf = QString::fromLatin1(reportRtf(doc));
    // Braces that open and close in pairs: a reader takes the file whole.
    int depth = 0;
    // An escaped character is skipped, so a literal brace in a text does not count. The loop stops
    // as soon as a group closes that was never opened, leaving -1 for the check below.
    for (qsizetype i = 0; i < rtf.size() && depth >= 0; ++i) {
        if (rtf[i] == QLatin1Char('\\'))
            ++i;
        else
            depth += rtf[i] == QLatin1Char('{') ? 1 : rtf[i] == QLatin1Char('}') ? -1 : 0;
    }
    EXPECT_EQ(depth, 0);

    const QList<RtfShape> shapes = rtfShapes(rtf);
    // Finds a shape by its exact box and its type number. In this test 20 is a line, 1 a rectangle
    // and 75 a picture.
    const auto shapeAt = [&](const QRectF &rect, const char *type) -> const RtfShape * {
        for (const RtfShape &s : shapes) {
            if (s.box == twipsOf(rect) && s.properties.value(QStringLiteral("shapeType")) == QLatin1String(type))
                return &s;
        }
        return nullptr;
    };
    QList<QRectF> groups;
    int checked = 0;
    for (const PageItem &item : doc.pages[0].items) {
        // Group 0 marks items that stand alone. The check box and the barcode draw grouped items,
        // which are expected as pictures and not as separate shapes.
        if (item.kind == PageItem::Kind::Line && item.group == 0) {
            ++checked;
            const RtfShape *line = shapeAt(item.rect, "20");
            ASSERT_NE(line, nullptr) << "the line";
            EXPECT_EQ(line->properties.value(QStringLiteral("lineColor")), QStringLiteral("255")) << "red";
        }
        if (item.text == QStringLiteral("Kotak")) {
            ++checked;
            const RtfShape *box = shapeAt(item.rect, "1");
            ASSERT_NE(box, nullptr) << "the memo's fill";
            EXPECT_EQ(box->properties.value(QStringLiteral("fillColor")), QStringLiteral("65535")) << "yellow";
            EXPECT_EQ(box->properties.value(QStringLiteral("lineColor")), QStringLiteral("255")) << "red";
            // Line widths are in EMU, 12700 to the point: 2 pixels are 1.5 points, hence 19050.
            EXPECT_EQ(box->properties.value(QStringLiteral("lineWidth")), QStringLiteral("19050")) << "2 pixels";
        }
        if (item.group > 0) {
            // Group numbers start at 1, so group n is kept at n - 1. The list grows as numbers
            // appear, and each entry ends up as the rectangle around all items of its group.
            groups.resize(std::max<qsizetype>(groups.size(), item.group));
            groups[item.group - 1] = groups[item.group - 1].united(item.rect.normalized());
        }
    }
    // The checks above run only when an item matches, so this makes sure that both were met.
    EXPECT_EQ(checked, 2) << "the line and the memo";
    bool kotak = false;
    for (const RtfPlacedText &t : rtf_reader::readPages(rtf).value(0).texts)
        kotak = kotak || t.text == QStringLiteral("Kotak");
    EXPECT_TRUE(kotak) << "the memo's text in a box in front";

    // The check box and the barcode: one picture each over what they drew.
    groups.removeAll(QRectF());
    ASSERT_EQ(groups.size(), 2);
    QList<QImage> pictures;
    for (const QRectF &drawn : groups) {
        SCOPED_TRACE(QStringLiteral("group at %1,%2").arg(drawn.x()).arg(drawn.y()).toStdString());
        const RtfShape *found = nullptr;
        for (const RtfShape &s : shapes) {
            // The picture must cover the whole drawing but may be slightly larger. The check on
            // the width below limits the excess to about 60 twips, or 4 pixels.
            if (s.properties.value(QStringLiteral("shapeType")) == QLatin1String("75")
                && s.box.contains(twipsOf(drawn)))
                found = &s;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_LT(found->box.width(), twipsOf(drawn).width() + 60) << "no wider than the object";
        pictures << pictureOf(*found);
        // Must stop here, because the dark runs below are counted on decoded pictures.
        ASSERT_FALSE(pictures.last().isNull());
    }
    // A cut through the middle crosses the left and the right side. The tick between them may add
    // more runs, hence "at least".
    EXPECT_GE(darkRuns(pictures[0]), 2) << "the check box's sides";
    EXPECT_GT(darkRuns(pictures[1]), 10) << "the barcode's bars";
}

// The style of the cell holding `text`: its fill colour and its borders
// (side -> style and colour), read from the workbook's styles.
struct SheetStyle {
    // Eight hex digits with the alpha first, or empty when the cell has no fill colour.
    QString fill;
    QMap<QString, QString> borders;
};

SheetStyle styleOfCell(const QString &xlsx, const QString &text)
{
    int styleIndex = -1;
    {
        QXmlStreamReader sheet(firstSheet(xlsx));
        int style = 0;
        while (!sheet.atEnd()) {
            sheet.readNext();
            // A cell's start tag comes before its text, so the style last seen is that of the cell
            // holding the text. A cell without the attribute gets style 0. If several cells match,
            // the last one counts.
            if (sheet.isStartElement() && sheet.name() == u"c")
                style = sheet.attributes().value(QLatin1String("s")).toInt();
            else if (sheet.isStartElement() && sheet.name() == u"t" && sheet.readElementText() == text)
                styleIndex = style;
        }
    }
    EXPECT_GE(styleIndex, 0) << text.toStdString();
    QList<QString> fills;
    QList<QMap<QString, QString>> borders;
    QList<QPair<int, int>> xfs; // fill, border
    QXmlStreamReader styles(zipEntry(xlsx, QStringLiteral("xl/styles.xml")));
    // `list` is the styles list being read. It matters because xf entries occur in both
    // cellStyleXfs and cellXfs, and only the latter are what cells refer to. `side` remembers
    // which border a colour element belongs to.
    QString list, side;
    while (!styles.atEnd()) {
        styles.readNext();
        if (!styles.isStartElement())
            continue;
        const QStringView name = styles.name();
        const QXmlStreamAttributes a = styles.attributes();
        if (name == u"fills" || name == u"borders" || name == u"cellXfs" || name == u"cellStyleXfs")
            list = name.toString();
        else if (name == u"fill")
            fills << QString();
        else if (name == u"fgColor" && list == u"fills")
            fills.last() = a.value(QLatin1String("rgb")).toString();
        else if (name == u"border")
            borders << QMap<QString, QString>();
        else if (list == u"borders" && (name == u"left" || name == u"right" || name == u"top" || name == u"bottom")) {
            // The side is stored only if it has a style, so an empty border element leaves no
            // entry. Its colour comes as a child element afterwards and is appended, giving for
            // example "medium FFFF0000".
            side = name.toString();
            if (a.hasAttribute(QLatin1String("style")))
                borders.last()[side] = a.value(QLatin1String("style")).toString();
        } else if (list == u"borders" && name == u"color" && borders.last().contains(side))
            borders.last()[side] += QLatin1Char(' ') + a.value(QLatin1String("rgb")).toString();
        else if (name == u"xf" && list == u"cellXfs")
            xfs << qMakePair(a.value(QLatin1String("fillId")).toInt(), a.value(QLatin1String("borderId")).toInt());
    }
    // Reached when the text was not found or its style number has no entry. The empty result then
    // fails any comparison with an expected fill.
    if (styleIndex < 0 || styleIndex >= xfs.size())
        return {};
    // The cell's number picks an xf, and the xf gives the positions of the fill and the border in
    // their lists. All three lists must therefore keep every entry in file order, empty ones
    // included.
    const auto [fill, border] = xfs[styleIndex];
    return {fills.value(fill), borders.value(border)};
}

TEST(ReportExports, WorkbookCellsTakeTheFillsAndFramesOfThePage)
{
    ASSERT_TRUE(haveUnzip()) << "unzip is missing (scripts/packages.sh installs it)";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kotak.xlsx"));
    QString error;
    ASSERT_TRUE(writeReportXlsx(drawnPage(), path, &error)) << error.toStdString();

    // The yellow 65535 of the template is FFFF00 once red is written first, after an alpha of FF.
    // The frame of 2 pixels becomes the "medium" border on all four sides.
    const SheetStyle framed = styleOfCell(path, QStringLiteral("Kotak"));
    EXPECT_EQ(framed.fill, QStringLiteral("FFFFFF00"));
    const QMap<QString, QString> mediumRed{{"left", "medium FFFF0000"},
                                           {"right", "medium FFFF0000"},
                                           {"top", "medium FFFF0000"},
                                           {"bottom", "medium FFFF0000"}};
    EXPECT_EQ(framed.borders, mediumRed);

    const SheetStyle plain = styleOfCell(path, QStringLiteral("Polos"));
    EXPECT_TRUE(plain.fill.isEmpty()) << plain.fill.toStdString();
    EXPECT_TRUE(plain.borders.isEmpty());

    // A memo without a fill of its own shows its band's background.
    EXPECT_EQ(styleOfCell(path, QStringLiteral("Pita")).fill, QStringLiteral("FFC0C0C0"));
}

TEST(ReportExports, UnwritableFolderGivesAMessageInIndonesianNamingTheFolderAndWhy)
{
    const ReportDocument doc = controlBook();
    QTemporaryDir dir;
    // An ordinary file used as if it were a folder. Writing below it fails for every user, which a
    // folder without write permission would not ensure, since root may write there anyway.
    QFile plainFile(dir.filePath(QStringLiteral("bukan-folder")));
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    const struct {
        QString path, folder, why;
    } cases[] = {
        {QStringLiteral("/nonexistent-folder/laporan"), QStringLiteral("/nonexistent-folder"),
         QStringLiteral("folder tidak ada")},
        {plainFile.fileName() + QStringLiteral("/laporan"), plainFile.fileName(), QStringLiteral("bukan folder")},
    };
    for (const auto &c : cases) {
        // The three writers have the same signature, so each is tried on both paths, with a fresh
        // `error` each time so that no message carries over.
        for (const auto write : {&writeReportXlsx, &writeReportRtf, &writeReportPdf}) {
            SCOPED_TRACE(c.path.toStdString());
            QString error;
            EXPECT_FALSE(write(doc, c.path, &error));
            EXPECT_TRUE(error.contains(c.folder)) << "names the folder: " << error.toStdString();
            EXPECT_TRUE(error.contains(c.why)) << "says why: " << error.toStdString();
        }
    }
}

} // namespace
