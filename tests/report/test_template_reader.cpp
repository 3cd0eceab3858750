// Reading the .fr3 files as they exist in the field, and refusing damaged
// or hostile ones without crashing.
#include "control_book_template.h"
#include "report_fixtures.h"

#include "report/report_layout.h"
#include "report/report_output.h"
#include "report/template_reader.h"

#include <QBuffer>
#include <QImage>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

// Wraps band content in a single page with one title band 100 high. Passing pageAttrs replaces the
// default attributes as a whole, so a caller who gives only margins also loses the paper size. The
// declaration says utf-8, which the UTF-16 test has to rewrite.
QByteArray onePage(const QByteArray &bandContent,
                   const QByteArray &pageAttrs = "PaperWidth=\"210\" PaperHeight=\"297\"")
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><TfrxReport><TfrxReportPage Name=\"Page1\" " + pageAttrs
           + "><TfrxReportTitle Name=\"ReportTitle1\" Height=\"100\">" + bandContent
           + "</TfrxReportTitle></TfrxReportPage></TfrxReport>";
}

// Call it only after checking that r.report is set: an empty optional must not be dereferenced,
// and at(0) requires a page, a band and an object. The reference points into r, so r has to
// outlive it.
const TemplateObject &onlyObject(const TemplateReadResult &r)
{
    return r.report->pages.at(0).bands.at(0).objects.at(0);
}

TEST(TemplateReader, ReadsPagesBandsAndObjectsOfAFieldTemplate)
{
    const TemplateReadResult r = readTemplate(controlBookTemplate(), QStringLiteral("buku"));
    ASSERT_TRUE(r.report) << r.error.toStdString();
    const ReportTemplate &t = *r.report;
    // Each pair puts the name used in expressions first and the component name second:
    // "[Rincian.\"BNAMA\"]" refers to frxDBDataset1 through "Rincian".
    EXPECT_EQ(t.datasets,
              (QList<QPair<QString, QString>>{{"Rincian", "frxDBDataset1"}, {"frxDBvDataset", "frxDBvDataset"}}));
    ASSERT_EQ(t.pages.size(), 1);
    const TemplatePage &page = t.pages[0];
    EXPECT_EQ(page.paperMm, QSizeF(210, 297));
    EXPECT_DOUBLE_EQ(page.leftMarginMm, 10);

    QList<BandKind> kinds;
    for (const TemplateBand &b : page.bands)
        kinds << b.kind;
    // The indexes used below (0 title, 1 page header, 2 group header, 3 data) rest on this order,
    // so a change to the template's bands must be carried into them.
    EXPECT_EQ(kinds,
              (QList<BandKind>{BandKind::ReportTitle, BandKind::PageHeader, BandKind::GroupHeader, BandKind::MasterData,
                               BandKind::GroupFooter, BandKind::ReportSummary, BandKind::PageFooter}));
    const TemplateBand &title = page.bands[0];
    EXPECT_DOUBLE_EQ(title.height, 45.35436) << "decimal comma";
    EXPECT_DOUBLE_EQ(title.top, 18.89765);

    const TemplateObject &heading = title.objects[0];
    EXPECT_EQ(heading.text, QStringLiteral("[frxDBvDataset.\"JUDUL\"]"));
    // A negative height is taken as pixels at 96 per inch: 16 * 72 / 96 = 12 points. The inherited
    // -13 gives 13 * 72 / 96 = 9.75, which is why point sizes must stay fractional.
    EXPECT_DOUBLE_EQ(heading.font.pointSize, 12) << "Font.Height -16 is 12 pt";
    EXPECT_TRUE(heading.font.bold);
    EXPECT_EQ(heading.hAlign, HAlign::Center);
    EXPECT_EQ(title.objects[1].text, QStringLiteral("Tanggal SPT: [frxDBvDataset.\"TGLSPT\"]")) << "Memo.UTF8W";
    EXPECT_DOUBLE_EQ(title.objects[1].font.pointSize, 9.75) << "the page font, -13";

    const TemplateBand &group = page.bands[2];
    EXPECT_EQ(group.condition, QStringLiteral("Rincian.\"KEC\""));
    const TemplateBand &data = page.bands[3];
    EXPECT_EQ(data.dataSet, QStringLiteral("Rincian"));
    EXPECT_EQ(data.objects[2].text, QStringLiteral("[Rincian.\"BNAMA\"]")) << "bound through DataField";
    EXPECT_EQ(data.objects[3].format.kind, DisplayFormat::Kind::Numeric);
    EXPECT_EQ(data.objects[3].format.format, QStringLiteral("%2.2n"));
    // 15 is 1 + 2 + 4 + 8, one bit for each of the four sides.
    EXPECT_EQ(data.objects[3].frame.sides, 15);
    // 15000804 is 0xE4E4E4, which reads the same in either byte order. The order itself is pinned
    // down by the blue and yellow values in the next test.
    EXPECT_EQ(page.bands[1].objects[0].fill, QColor(0xE4, 0xE4, 0xE4)) << "BGR 15000804";
}

TEST(TemplateReader, UnderstandsTheValueSpellingsOfDifferentVersions)
{
    struct Case {
        const char *attributes;
        int frameSides;
        bool bold, italic;
        // An invalid QColor() as fill stands for no fill at all, which is different from white.
        QColor text, fill;
    };
    // Sets come as names, with or without brackets and blanks, or as bit sums: Frame.Typ 6 is 2 +
    // 4, right and top, and Font.Style 2 is italic alone. Colours put red in the lowest byte:
    // 16711680 is 0xFF0000 and so blue, 65535 is 0x00FFFF and so yellow. The negative ones are
    // system colours: -16777208 is 0xFF000008, index 8, window text, expected black; -16777211 is
    // index 5, window background, expected white. The last case also checks the defaults of no
    // frame and a plain black font.
    const Case cases[] = {
        {"Frame.Typ=\"[ftLeft,ftBottom]\" Font.Style=\"[fsBold,fsItalic]\" Font.Color=\"clRed\" Color=\"clNone\"",
         kFrameLeft | kFrameBottom, true, true, Qt::red, QColor()},
        {"Frame.Typ=\"6\" Font.Style=\"2\" Font.Color=\"16711680\" Color=\"65535\"", kFrameRight | kFrameTop, false,
         true, Qt::blue, Qt::yellow},
        {"Frame.Typ=\"ftTop, ftRight\" Font.Color=\"-16777208\" Fill.BackColor=\"$00FF00\"", kFrameTop | kFrameRight,
         false, false, Qt::black, QColor(0, 0xFF, 0)},
        {"Color=\"-16777211\"", 0, false, false, Qt::black, Qt::white},
    };
    for (const Case &c : cases) {
        const QByteArray xml = onePage("<TfrxMemoView Name=\"M\" Width=\"10\" Height=\"10\" " + QByteArray(c.attributes)
                                       + "/>");
        const TemplateReadResult r = readTemplate(xml, {});
        ASSERT_TRUE(r.report) << c.attributes;
        const TemplateObject &o = onlyObject(r);
        EXPECT_EQ(o.frame.sides, c.frameSides) << c.attributes;
        EXPECT_EQ(o.font.bold, c.bold) << c.attributes;
        EXPECT_EQ(o.font.italic, c.italic) << c.attributes;
        EXPECT_EQ(o.font.color, c.text) << c.attributes;
        EXPECT_EQ(o.fill, c.fill) << c.attributes;
    }
}

TEST(TemplateReader, KeepsLineBreaksAndQuotesOfMemoTexts)
{
    // The line break is written as character references because an XML parser turns a raw line
    // break inside an attribute into blanks. The pair of carriage return and line feed must arrive
    // as a single "\n".
    const TemplateReadResult r = readTemplate(
        onePage("<TfrxMemoView Name=\"M\" Width=\"10\" Height=\"10\" Text=\"BADAN &#34;PAJAK&#34;&#13;&#10;DAERAH\"/>"),
        {});
    ASSERT_TRUE(r.report);
    EXPECT_EQ(onlyObject(r).text, QStringLiteral("BADAN \"PAJAK\"\nDAERAH"));
}

TEST(TemplateReader, ReadsAPictureStoredAsHexAfterItsClassName)
{
    // Width and height differ from each other and from the 70 by 50 box, so the size checked at
    // the end can only come from the decoded image.
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray data = QByteArray("\x0BTPngObject", 11) + png;
    const TemplateReadResult r = readTemplate(
        onePage("<TfrxPictureView Name=\"P\" Width=\"70\" Height=\"50\" Picture.PropData=\"" + data.toHex().toUpper()
                + "\"/>"),
        {});
    ASSERT_TRUE(r.report);
    EXPECT_EQ(onlyObject(r).picture.size(), QSize(7, 5));
}

TEST(TemplateReader, ReadsTheOlderDatasetListKeptAsStringPairsInPropData)
{
    // A tag byte 6, one length byte, then the characters: "Rincian" becomes 06 07 and seven
    // letters. With one length byte, a value may not exceed 255 bytes.
    const auto shortString = [](const QByteArray &value) { return QByteArray(1, '\x06') + char(value.size()) + value; };
    // Tag 0x14 with a four-byte length, lowest byte first. Only the first length byte is filled,
    // so this helper also stops at 255. "Kepala é" is nine bytes in UTF-8 and starts with 14 09 00
    // 00 00; the length counts bytes, not characters.
    const auto utf8String = [](const QByteArray &value) {
        return QByteArray("\x14", 1) + char(value.size()) + QByteArray(3, '\0') + value;
    };
    // A property name follows its length byte, 01 opens the list and 00 closes it. The stream
    // holds the component name before the name used in expressions, the reverse of the pairs the
    // reader returns. "\x08" and "Datasets" must stay separate literals, since D and a are hex
    // digits and would be drawn into the escape. The Variables list after it checks that reading
    // stops at the end of Datasets.
    const QByteArray stream = QByteArray("\x08") + "Datasets" + '\x01' + shortString("frxDBDataset1")
                              + shortString("Rincian") + shortString("frxDBvDataset") + utf8String("Kepala \xC3\xA9")
                              + QByteArray(1, '\0') + "\x09" + "Variables" + '\x01' + QByteArray(1, '\0');
    const QByteArray xml = "<TfrxReport PropData=\"" + stream.toHex().toUpper()
                           + "\"><TfrxReportPage Name=\"Page1\"/></TfrxReport>";
    const TemplateReadResult r = readTemplate(xml, QStringLiteral("lama"));
    ASSERT_TRUE(r.report) << r.error.toStdString();
    EXPECT_EQ(r.report->datasets, (QList<QPair<QString, QString>>{{"Rincian", "frxDBDataset1"},
                                                                  {QStringLiteral("Kepala é"), "frxDBvDataset"}}));

    // A list cut short keeps the pairs read before the cut.
    const QByteArray cut = stream.left(stream.indexOf("frxDBvDataset") + 5);
    const TemplateReadResult shortened = readTemplate("<TfrxReport PropData=\"" + cut.toHex()
                                                          + "\"><TfrxReportPage Name=\"Page1\"/></TfrxReport>",
                                                      QStringLiteral("lama"));
    ASSERT_TRUE(shortened.report) << shortened.error.toStdString();
    EXPECT_EQ(shortened.report->datasets, (QList<QPair<QString, QString>>{{"Rincian", "frxDBDataset1"}}));
}

TEST(TemplateReader, UnknownObjectsBecomeEmptyFramesAndUnknownElementsAreSkipped)
{
    const TemplateReadResult r = readTemplate(
        onePage("<TfrxRichView Name=\"B\" Left=\"5\" Top=\"5\" Width=\"80\" Height=\"30\" Text=\"123\"/>"
                "<Unknown><Deeper><TfrxMemoView Name=\"Hidden\"/></Deeper></Unknown>"
                "<TfrxMemoView Name=\"M\" Width=\"10\" Height=\"10\" FutureAttribute=\"x\" Text=\"ok\"/>"),
        {});
    ASSERT_TRUE(r.report);
    const auto &objects = r.report->pages[0].bands[0].objects;
    // Two, not three: the memo named Hidden sits inside an unknown element, and skipping that
    // element must take its whole subtree along, or a nested object would land in the band.
    ASSERT_EQ(objects.size(), 2);
    EXPECT_EQ(objects[0].kind, TemplateObject::Kind::Frame);
    EXPECT_EQ(objects[0].rect, QRectF(5, 5, 80, 30));
    EXPECT_EQ(objects[1].text, QStringLiteral("ok"));
    EXPECT_FALSE(r.warnings.filter(QStringLiteral("TfrxRichView")).isEmpty());
}

// Damaged and hostile files: each gives an error or is read with the bad
// parts skipped; what is read lays out and prints without crashing.
TEST(TemplateReader, MalformedTemplatesGiveErrorsNeverCrashes)
{
    const QByteArray good = controlBookTemplate();
    // Each level repeats the one before ten times: a is 10 characters, b 100, c 1000 and d 10000,
    // so the memo text would grow to 30000 characters from a few hundred bytes. The file must be
    // refused, not expanded.
    const QByteArray laughs =
        R"(<?xml version="1.0"?><!DOCTYPE r [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">]><TfrxReport><TfrxReportPage><TfrxReportTitle Height="20"><TfrxMemoView Text="&d;&d;&d;"/></TfrxReportTitle></TfrxReportPage></TfrxReport>)";
    // The 20000 elements are never closed. A reader that calls itself for each level could run out
    // of stack here before it notices that the document is cut off.
    QByteArray deep = "<TfrxReport><TfrxReportPage><TfrxReportTitle Height=\"20\">";
    for (int i = 0; i < 20000; ++i)
        deep += "<x>";
    struct Case {
        const char *what;
        QByteArray xml;
        // False means readTemplate must return no report and a non-empty error. True means the bad
        // values are tolerated, and the result must then also pass through layout and text output.
        bool readable;
    };
    const Case cases[] = {
        {"empty file", QByteArray(), false},
        {"not XML", "PK\x03\x04 this is a zip file", false},
        {"truncated", good.left(good.size() * 3 / 5), false},
        {"another root element", "<html><body/></html>", false},
        {"report without pages", "<TfrxReport Version=\"6\"><Datasets/></TfrxReport>", false},
        {"entity expansion", laughs, false},
        {"deep nesting cut off", deep, false},
        {"absurd sizes",
         onePage("<TfrxMemoView Name=\"A\" Left=\"1e300\" Width=\"10\" Height=\"10\" Text=\"x\"/>"
                 "<TfrxMemoView Name=\"B\" Left=\"nan\" Top=\"abc\" Width=\"-5\" Height=\"inf\" Text=\"y\"/>"
                 "<TfrxLineView Name=\"L\" Width=\"-30\" Height=\"0\"/>",
                 "PaperWidth=\"0\" PaperHeight=\"999999\" LeftMargin=\"-4\" TopMargin=\"900\""),
         true},
        {"missing attributes",
         "<TfrxReport><TfrxReportPage><TfrxMasterData><TfrxMemoView/><TfrxLineView/><TfrxShapeView/>"
         "<TfrxPictureView Picture.PropData=\"ZZ-not-hex\"/></TfrxMasterData>"
         "<TfrxGroupHeader/><TfrxGroupFooter/><TfrxFooter/></TfrxReportPage></TfrxReport>",
         true},
        {"absurd font and band height",
         onePage("<TfrxMemoView Name=\"F\" Width=\"10\" Height=\"10\" Font.Height=\"-99999999\" "
                 "Font.Size=\"0\" Frame.Width=\"1e9\" GapX=\"-1\" Text=\"[[[[\"/>"),
         true},
        {"huge row count and self-child",
         "<TfrxReport><TfrxReportPage><TfrxMasterData Name=\"D\" Height=\"20\" RowCount=\"999999999\" "
         "Child=\"D\" DataSet=\"nowhere\"/></TfrxReportPage></TfrxReport>",
         true},
        {"expressions of every kind of wrong",
         onePage("<TfrxMemoView Name=\"E\" Width=\"10\" Height=\"10\" Text=\"[SUM(]"
                 "[SUM(&lt;a.&quot;b&quot;&gt;,,)][COUNT()][&lt;][1 + ][(((((1][x.&quot;][]\"/>"),
         true},
    };
    for (const Case &c : cases) {
        const TemplateReadResult r = readTemplate(c.xml, QStringLiteral("rusak"));
        // A soft check, so one failing case does not hide the ones after it; the branch below
        // keeps a missing report from being dereferenced.
        EXPECT_EQ(r.report.has_value(), c.readable) << c.what << ": " << r.error.toStdString();
        if (!r.report) {
            EXPECT_FALSE(r.error.isEmpty()) << c.what;
            continue;
        }
        // Some of the damage only matters here: the band that names itself as its child, the row
        // count of 999999999, the huge font and the broken expressions all have to come to an end
        // during layout, not just during reading.
        const ReportDocument doc = layoutReport(*r.report, bindings(30));
        EXPECT_FALSE(doc.pages.isEmpty()) << c.what;
        // Null is not the same as empty: a report that draws no text may give an empty string, but
        // it still has to give one.
        EXPECT_FALSE(reportPlainText(doc).isNull()) << c.what;
    }
}

TEST(TemplateReader, ReadsUtf16FilesWithAByteOrderMarkLikeUtf8)
{
    // The declaration has to name the encoding actually used, so utf-8 is replaced; the memo text
    // does not contain that word and stays as it is. The dash and the ½ lie outside ASCII and
    // would show a wrong decoding.
    const QString xml = QString::fromUtf8(onePage("<TfrxMemoView Name=\"M\" Width=\"10\" Height=\"10\" "
                                                  "Text=\"Pajak Daerah – Rp ½ juta\"/>"))
                            .replace(QStringLiteral("utf-8"), QStringLiteral("utf-16"));
    // The UTF-8 reading serves as the yardstick, so the loop compares the two encodings with each
    // other and not with a third copy of the text.
    const TemplateReadResult utf8 = readTemplate(onePage("<TfrxMemoView Name=\"M\" Width=\"10\" Height=\"10\" "
                                                         "Text=\"Pajak Daerah – Rp ½ juta\"/>"),
                                                 {});
    ASSERT_TRUE(utf8.report);
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        // The mark is written only when this flag is given, and only at the start of an encoder's
        // output, so each byte order gets its own encoder. It is the mark that tells the reader
        // which byte comes first.
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        const QByteArray bytes = encoder.encode(xml);
        const TemplateReadResult r = readTemplate(bytes, {});
        ASSERT_TRUE(r.report) << r.error.toStdString();
        EXPECT_EQ(onlyObject(r).text, onlyObject(utf8).text);
    }
}

// What the operator reads about a damaged file is Indonesian, names the
// template and the line, and keeps no English text of the XML reader.
TEST(TemplateReader, RefusalsAndWarningsNameTheTemplateAndTheLineInIndonesian)
{
    struct Case {
        const char *what;
        QByteArray xml;
        QString expected;
    };
    // The control-character cases go from the root through a dataset item and a band down to an
    // object, so the check has to cover attribute names at each of these levels. The message gives
    // the code point because the character itself would not show on screen. "\xC2\x85" is the
    // UTF-8 form of the single character U+0085, so the message must count it as one character,
    // not two bytes.
    const Case cases[] = {
        {"tags that do not match", "<TfrxReport>\n<TfrxReportPage>\n</TfrxReport>",
         "tag pembuka dan penutup tidak cocok"},
        {"cut off", "<TfrxReport>\n<TfrxReportPage>\n", "dokumen berakhir sebelum waktunya"},
        {"an attribute twice", "<TfrxReport>\n\n<TfrxReportPage Name=\"a\" Name=\"b\"/></TfrxReport>",
         "atribut 'Name' ditulis dua kali"},
        {"an unknown entity", "<TfrxReport>\n<TfrxReportPage Name=\"&nbsp;\"/></TfrxReport>",
         "entitas 'nbsp' tidak dideklarasikan"},
        {"a control character in a root attribute's name",
         "<TfrxReport Ver\x01sion=\"6\">\n<TfrxReportPage/></TfrxReport>",
         "nama atribut pada TfrxReport memuat karakter kendali U+0001"},
        {"a control character in a kept element's attribute",
         "<TfrxReport>\n<Datasets><item Data\x7FSet=\"a\"/></Datasets><TfrxReportPage/></TfrxReport>",
         "nama atribut pada item memuat karakter kendali U+007F"},
        {"an escape in a band's attribute",
         "<TfrxReport>\n<TfrxReportPage>\n<TfrxReportTitle He\x1Bight=\"20\"/></TfrxReportPage></TfrxReport>",
         "nama atribut pada TfrxReportTitle memuat karakter kendali U+001B"},
        {"a C1 control in an object's attribute",
         "<TfrxReport>\n<TfrxReportPage>\n<TfrxReportTitle Height=\"20\">\n"
         "<TfrxMemoView Te\xC2\x85xt=\"a\"/></TfrxReportTitle></TfrxReportPage></TfrxReport>",
         "nama atribut pada TfrxMemoView memuat karakter kendali U+0085"},
    };
    for (const Case &c : cases) {
        const TemplateReadResult r = readTemplate(c.xml, QStringLiteral("surat teguran"));
        ASSERT_FALSE(r.report) << c.what;
        // The template name comes from the second argument of readTemplate, not from the XML. Only
        // the words up to "baris" are compared here; an exact line number is checked with the
        // warning below.
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("Template \"surat teguran\" baris ")))
            << c.what << ": " << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(c.expected)) << c.what << ": " << r.error.toStdString();
    }
    const QByteArray warned = "<TfrxReport>\n<TfrxReportPage>\n<TfrxReportTitle Height=\"20\">\n\n"
                              "<TfrxChartView Name=\"Grafik\" Width=\"10\" Height=\"10\"/>"
                              "</TfrxReportTitle></TfrxReportPage></TfrxReport>";
    const TemplateReadResult r = readTemplate(warned, QStringLiteral("grafik"));
    ASSERT_TRUE(r.report);
    // Exactly one warning, so an object that cannot be drawn is reported once and the readable
    // elements around it add nothing.
    ASSERT_EQ(r.warnings.size(), 1);
    EXPECT_EQ(r.warnings[0],
              QStringLiteral("Template \"grafik\" baris 5: objek TfrxChartView digambar sebagai bingkai kosong"));

    // With no content read there is no line to name, so the message leaves "baris" out. The
    // template name is the file name without folder and extension.
    const TemplateReadResult missing = readTemplateFile(QStringLiteral("/tidak/ada/laporan.fr3"));
    EXPECT_EQ(
        missing.error,
        QStringLiteral(
            "Template \"laporan\": template laporan tidak dapat dibuka: berkas tidak ada atau tidak dapat dibuka"));
}

TEST(TemplateReader, RefusesFilesLargerThanTheLimit)
{
    // The padding alone reaches the limit and the two tags add 25 bytes, so the size is just past
    // it. A report without pages is refused anyway, which is why the error text is checked as
    // well: it shows that the size was the reason.
    const QByteArray big = "<TfrxReport>" + QByteArray(kMaxTemplateBytes, ' ') + "</TfrxReport>";
    const TemplateReadResult r = readTemplate(big, {});
    EXPECT_FALSE(r.report);
    EXPECT_TRUE(r.error.contains(QStringLiteral("terlalu besar")));
}

} // namespace
