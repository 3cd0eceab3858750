// A control book of 250 rows, three district groups and page numbers, from
// the template file to PDF, plain text and the default layout.
#include "control_book_template.h"
#include "layout_fixtures.h"
#include "report_fixtures.h"

#include "report/page_text_shown.h"
#include "report/report_engine.h"
#include "report/report_output.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <tuple>

using namespace fixtures;

namespace {

constexpr int kRows = 250;
const QString kTemplate = QStringLiteral("Laporan Buku kendali.fr3");

QString rupiah(const Decimal &d)
{
    return d.format(Decimal::indonesian(), 2);
}

// The groups of taxRows(kRows): first row, end, district.
struct Group {
    int from, to;
    QString district;
};
const Group kGroups[] = {{0, 100, "KECAMATAN ARJA"}, {100, 187, "KECAMATAN BUMI"}, {187, 250, "KECAMATAN CITRA"}};

class ControlBookReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writeTemplate(dir.path(), kTemplate, controlBookTemplate());
    }

    PreparedReport prepare(const QString &name, int rows = kRows)
    {
        ReportOptions options;
        options.now = QDateTime(QDate(2024, 1, 5), QTime(9, 30));
        return prepareReport(dir.path(), name, bindings(rows), options);
    }

    // Checks one report text against the data: every row once on its own
    // line with its number, name, tax and line number within the group; the
    // header values; the group and grand totals; "Halaman i dari n" on every
    // page.
    void checkReportText(const QString &text, int pages)
    {
        QStringList pageTexts = text.split(QLatin1Char('\f'));
        while (!pageTexts.isEmpty() && pageTexts.last().trimmed().isEmpty())
            pageTexts.removeLast();
        ASSERT_EQ(pageTexts.size(), pages);
        for (int p = 0; p < pages; ++p) {
            EXPECT_TRUE(pageTexts[p].contains(QStringLiteral("Halaman %1 dari %2").arg(p + 1).arg(pages)))
                << "page " << p + 1;
        }
        EXPECT_TRUE(pageTexts[0].contains(QStringLiteral("BUKU KENDALI PAJAK HOTEL")));
        EXPECT_TRUE(pageTexts[0].contains(QStringLiteral("Tanggal SPT: 5/01/24")));
        EXPECT_TRUE(pageTexts[0].contains(QStringLiteral("Petugas: Sri O'Neil")));
        EXPECT_EQ(text.count(QStringLiteral("BUKU KENDALI PAJAK HOTEL")), 1) << "the title prints once";

        const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n\f]+")));
        for (const Group &g : kGroups) {
            for (int i = g.from; i < g.to; ++i) {
                const QStringList hits = lines.filter(nameOf(i));
                ASSERT_EQ(hits.size(), 1) << nameOf(i).toStdString();
                const QStringList cells = hits[0].simplified().split(QLatin1Char(' '));
                ASSERT_GE(cells.size(), 5);
                EXPECT_EQ(cells[0], QString::number(i - g.from + 1)) << "line number in group";
                EXPECT_EQ(cells[1], QString::number(5000 + i));
                EXPECT_EQ(cells.last(), rupiah(*Decimal::parse(taxOf(i))));
            }
            const QStringList totals = lines.filter(QStringLiteral("Jumlah ") + g.district);
            ASSERT_EQ(totals.size(), 1) << g.district.toStdString();
            EXPECT_EQ(totals[0].simplified().split(QLatin1Char(' ')).last(), rupiah(sumOfTax(g.from, g.to)));
        }
        const QStringList grand = lines.filter(QStringLiteral("Total 250 data"));
        ASSERT_EQ(grand.size(), 1);
        EXPECT_EQ(grand[0].simplified().split(QLatin1Char(' ')).last(), rupiah(sumOfTax(0, kRows)));
    }

    QTemporaryDir dir;
};

TEST_F(ControlBookReport, PdfShowsEveryRowTheHeaderTheSumsAndThePageNumbers)
{
    ASSERT_TRUE(havePdftotext()) << "pdftotext is missing (scripts/packages.sh installs it)";
    const PreparedReport report = prepare(kTemplate);
    ASSERT_TRUE(report.ok()) << report.error.toStdString();
    EXPECT_FALSE(report.templateMissing);
    const int pages = int(report.document->pages.size());
    EXPECT_GE(pages, 4);

    const QString pdf = dir.filePath(QStringLiteral("laporan.pdf"));
    QString error;
    ASSERT_TRUE(writeReportPdf(*report.document, pdf, &error)) << error.toStdString();
    checkReportText(pdfText(pdf), pages);
}

// Plain Latin texts are written to PDF as runs of glyphs; texts in other
// scripts, underlined or struck-out ones go their own way. Each comes out
// whole and in its place, whichever way it went.
TEST(PdfTexts, EveryScriptAndStyleComesOutWholeInItsPlace)
{
    ASSERT_TRUE(havePdftotext()) << "pdftotext is missing (scripts/packages.sh installs it)";
    struct Text {
        const char *utf8;
        const char *style;
    };
    const Text texts[] = {
        {"Pajak Hotel Rp 1.250.000,00 (½ tahun)", ""},
        {"Garis bawah", "Font.Style=\"4\""},
        {"Coret", "Font.Style=\"8\""},
        {"Tebal miring", "Font.Style=\"3\""},
        {"Налог на отель", ""},
        {"Φόρος ξενοδοχείου", "Font.Name=\"DejaVu Serif\""},
        {"Kanan", "HAlign=\"haRight\""},
    };
    QByteArray objects;
    int top = 0;
    for (const Text &t : texts) {
        objects += "<TfrxMemoView Name=\"M" + QByteArray::number(top) + "\" Left=\"0\" Top=\"" + QByteArray::number(top)
                   + "\" Width=\"500\" Height=\"20\" " + t.style + " Text=\"" + t.utf8 + "\"/>";
        top += 40;
    }
    const ReportDocument doc = lay(report(band("TfrxReportTitle", "Name=\"T\" Height=\"400\"", objects)), {});
    ASSERT_EQ(doc.pages.size(), 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("huruf.pdf"));
    ASSERT_TRUE(writeReportPdf(doc, pdf));
    const QStringList lines = pdfText(pdf).split(QLatin1Char('\n'));
    int previous = -1;
    for (const Text &t : texts) {
        const QString text = QString::fromUtf8(t.utf8);
        int found = -1;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].simplified() == text)
                found = i;
        }
        EXPECT_GT(found, previous) << "whole, on a line of its own, below the one before: " << t.utf8;
        previous = std::max(previous, found);
    }
}

TEST_F(ControlBookReport, PlainTextHoldsTheSamePagesForTheDotMatrixPrinter)
{
    const QString nota = dir.filePath(QStringLiteral("nota.prn"));
    const PreparedReport report = writeSmallPrint(dir.path(), kTemplate, bindings(kRows), nota);
    ASSERT_TRUE(report.ok());
    ASSERT_TRUE(report.error.isEmpty()) << report.error.toStdString();

    QFile file(nota);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, reportPlainText(*report.document));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "every line ends in CR LF";
    checkReportText(QString::fromLatin1(bytes), int(report.document->pages.size()));
}

// Fields of a dot-matrix line too narrow for their text: nothing is cut.
// Numbers, dates and register numbers keep a blank from their neighbours;
// they take room from their line, their neighbours moving over, or on a
// paper too narrow for that run on into the blanks beside their box that no
// neighbour claims, or else go whole to the line below. A label runs on the
// same way, or else breaks at its blanks onto the lines below, clear of its
// neighbours, a value inside it kept whole.
TEST(SmallPrint, NoTextIsCut)
{
    struct Field {
        int column, width;
        HAlign align;
        QString text;
        bool wrap = false;
    };
    struct Case {
        const char *what;
        QList<Field> fields;
        QStringList lines;
        bool logged;
        double paperMm = 100; // 39 columns
    };
    const Case cases[] = {
        {"an amount wider than its field takes room from its line: its neighbour moves over",
         {{0, 5, HAlign::Left, "1.234.567,00"}, {5, 6, HAlign::Left, "NAMAWP"}},
         {"1.234.567,00 NAMAWP"},
         false},
        {"an amount wider than its field on a line too narrow to make room goes whole to an added line, logged",
         {{0, 5, HAlign::Left, "1.234.567,00"}, {5, 6, HAlign::Left, "NAMAWP"}},
         {"     NAMAWP", "1.234.567,00"},
         true,
         45}, // 17 columns
        {"a right-aligned amount wider than its field runs on to the left into blanks no neighbour claims",
         {{0, 3, HAlign::Left, "No"}, {10, 5, HAlign::Right, "1.234.567"}},
         {"No    1.234.567"},
         false},
        {"a right-aligned amount without that room moves its neighbour over",
         {{0, 8, HAlign::Left, "Nomor WP"}, {10, 5, HAlign::Right, "1.234.567"}},
         {"Nomor WP 1.234.567"},
         false},
        {"a right-aligned amount on a line too narrow for both keeps its right edge on the added line",
         {{0, 8, HAlign::Left, "Nomor WP"}, {10, 5, HAlign::Right, "1.234.567"}},
         {"Nomor WP", "      1.234.567"},
         true,
         45},
        {"a date wider than its field runs on into the blanks beside it",
         {{0, 6, HAlign::Left, "05/01/2024"}, {20, 3, HAlign::Left, "Ya"}},
         {"05/01/2024          Ya"},
         false},
        {"an amount that fits prints in its field",
         {{0, 8, HAlign::Left, "Jumlah:"}, {8, 8, HAlign::Right, "-12.500"}},
         {"Jumlah:  -12.500"},
         false},
        {"boxes that touch give up a column so a blank stays between their amounts",
         {{0, 4, HAlign::Right, "10"}, {4, 4, HAlign::Left, "0,00"}},
         {" 10 0,00"},
         false},
        {"a date in words wider than its field moves its neighbour over",
         {{0, 8, HAlign::Left, "15 Maret 2024"}, {10, 3, HAlign::Left, "Ya"}},
         {"15 Maret 2024 Ya"},
         false},
        {"a date in words on a line too narrow for both goes whole to the added line",
         {{0, 8, HAlign::Left, "15 Maret 2024"}, {10, 3, HAlign::Left, "Ya"}},
         {"          Ya", "15 Maret 2024"},
         true,
         39}, // 15 columns
        {"a taxpayer's register number on a line too narrow for both goes whole to the added line",
         {{0, 8, HAlign::Left, "P.2.0000123.5.1"}, {10, 6, HAlign::Left, "HOTEL"}},
         {"          HOTEL", "P.2.0000123.5.1"},
         true,
         51}, // 20 columns
        {"a label wider than its field runs on into the blanks beside it",
         {{0, 5, HAlign::Left, "Wajib Pajak"}, {20, 3, HAlign::Left, "Ada"}},
         {"Wajib Pajak         Ada"},
         false},
        {"a label with a neighbour too close breaks at its blanks onto the lines below",
         {{0, 5, HAlign::Left, "Wajib Pajak Hotel"}, {6, 3, HAlign::Left, "Ada"}},
         {"Wajib Ada", "Pajak", "Hotel"},
         true},
        {"a label broken beside a label whose box it touches keeps a blank from it",
         {{0, 5, HAlign::Left, "Wajib Pajak Hotel"}, {5, 6, HAlign::Left, "Ada"}},
         {"Wajib Ada", "Pajak Hotel"},
         true},
        {"a label broken beside an amount whose box it touches keeps a blank from it",
         {{0, 5, HAlign::Left, "Wajib Pajak Hotel"}, {5, 7, HAlign::Left, "12.500"}},
         {"Wajib 12.500", "Pajak Hotel"},
         true},
        {"a right-aligned heading beside another keeps a blank from it",
         {{0, 3, HAlign::Left, "Jml"}, {3, 12, HAlign::Right, "Biaya Sewa Aset"}},
         {"Jml  Biaya Sewa", "           Aset"},
         true},
        {"an amount in a wrapping field is not wrapped",
         {{0, 5, HAlign::Left, "Rp 1.234.567", true}},
         {"Rp 1.234.567"},
         false},
        {"a date in words in a wrapped label keeps its year on one line",
         {{0, 10, HAlign::Left, "Jatuh tempo 15 Maret 2024", true}, {12, 5, HAlign::Left, "LUNAS"}},
         {"Jatuh tempo LUNAS", "15 Maret 2024"},
         true},
        {"an Rp. amount in a wrapped label stays whole with its sign",
         {{0, 6, HAlign::Left, "Bayar Rp. 1.250.000", true}, {8, 5, HAlign::Left, "LUNAS"}},
         {"Bayar   LUNAS", "Rp. 1.250.000"},
         true},
    };
    for (const Case &c : cases) {
        ReportDocument doc;
        // a face small enough that the page shows every text whole: what is
        // too narrow for them are the columns of the grid
        FontSpec small;
        small.pointSize = 4;
        doc.fonts << small;
        ReportPage page;
        page.sizeMm = QSizeF(c.paperMm, 20);
        for (const Field &f : c.fields) {
            PageItem item;
            item.kind = PageItem::Kind::Text;
            item.font = 0;
            item.rect = QRectF(f.column * 9.6, 0, f.width * 9.6, f.wrap ? 34 : 17);
            item.hAlign = f.align;
            item.wordWrap = f.wrap;
            item.text = f.text;
            page.items << item;
        }
        doc.pages << page;
        QStringList log;
        const QString text = QString::fromLatin1(reportPlainTextAt(doc, DotMatrixPitch::Pica, &log));
        EXPECT_EQ(text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), c.lines) << c.what;
        EXPECT_EQ(!log.isEmpty(), c.logged) << c.what << ": " << log.join(' ').toStdString();
    }
}

// A label the page clips to its box, in Arial 10 points: the lines its
// height holds, the words its width holds whole (the tail of a right-aligned
// one), a value partly shown kept whole. The small print, where the label is
// wider than its columns, prints that text and no more.
TEST(SmallPrint, LabelWiderThanItsColumnsPrintsWhatThePageShows)
{
    struct Case {
        const char *what;
        QString text;
        double width, height;
        bool wrap;
        HAlign align;
        QString shown;
        QString lines; // at pica, the box 20 columns wide, "|" between lines
    };
    const QString name = QStringLiteral("PT SUMBER REJEKI ABADI SENTOSA 38");
    const Case cases[] = {
        {"wrapped in a box of one line", name, 200, 17, true, HAlign::Left, "PT SUMBER REJEKI ABADI",
         "PT SUMBER REJEKI|ABADI"},
        {"wrapped in a box of two lines", name, 200, 34, true, HAlign::Left, name, "PT SUMBER REJEKI|ABADI SENTOSA 38"},
        {"on one line, cut at the right", name, 200, 17, false, HAlign::Left, "PT SUMBER REJEKI ABADI",
         "PT SUMBER REJEKI|ABADI"},
        {"on one line aligned right, cut at the left", name, 200, 17, false, HAlign::Right, "REJEKI ABADI SENTOSA 38",
         "REJEKI ABADI SENTOSA|                  38"},
        {"an amount the box cuts", "Jumlah Rp. 1.250.000", 90, 17, false, HAlign::Left, "Jumlah Rp. 1.250.000",
         "Jumlah|Rp. 1.250.000"},
        {"a date in words whose year wraps below the box", "Jatuh tempo 15 Maret 2024", 120, 17, true, HAlign::Left,
         "Jatuh tempo 15 Maret 2024", "Jatuh tempo|15 Maret 2024"},
    };
    for (const Case &c : cases) {
        ReportDocument doc;
        doc.fonts << FontSpec(); // Arial, 10 points
        ReportPage page;
        page.sizeMm = QSizeF(100, 30);
        PageItem item;
        item.font = 0;
        item.rect = QRectF(0, 0, c.width, c.height);
        item.wordWrap = c.wrap;
        item.hAlign = c.align;
        item.text = c.text;
        EXPECT_EQ(textShownOnPage(doc, item), c.shown) << c.what;

        item.rect.setWidth(std::min(c.width, 20 * 9.6));
        page.items << item;
        doc.pages << page;
        const QStringList lines = QString::fromLatin1(reportPlainTextAt(doc, DotMatrixPitch::Pica))
                                      .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        EXPECT_EQ(lines, c.lines.split(QLatin1Char('|'))) << c.what;
    }
}

// A label in a face wider than the grid's cells: the page's box shows fewer
// of its words than the small print's columns hold, and the small print
// prints as many as they hold, on the one line the page has.
TEST(SmallPrint, LabelThePageCutsPrintsAsManyWordsAsItsColumnsHold)
{
    ReportDocument doc;
    FontSpec large;
    large.pointSize = 18;
    doc.fonts << large;
    ReportPage page;
    page.sizeMm = QSizeF(100, 30);
    PageItem item;
    item.font = 0;
    item.rect = QRectF(0, 0, 20 * 9.6, 17); // 20 columns at pica
    item.text = QStringLiteral("USAHA PERIKLANAN JAYA");
    for (const bool wrap : {false, true}) {
        item.wordWrap = wrap;
        EXPECT_EQ(textShownOnPage(doc, item), "USAHA") << wrap;
        ReportDocument printed = doc;
        page.items = {item};
        printed.pages = {page};
        const QStringList lines = QString::fromLatin1(reportPlainTextAt(printed, DotMatrixPitch::Pica))
                                      .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        EXPECT_EQ(lines, QStringList{"USAHA PERIKLANAN"}) << wrap;
    }
}

// A sheet of A4 landscape holds 66 lines at 8 to the inch (210 mm is 8.27
// inches), 46 at 6 counted in lines of 17 page pixels; each less the lines
// of its 10 mm margins above and below.
TEST(SmallPrint, SheetHoldsTheLinesItsPaperGivesAtThePrintsSpacing)
{
    struct Case {
        DotMatrixPitch pitch;
        int margin, lines; // lines of the top margin, lines of text on a sheet
    };
    for (const Case &c : {Case{DotMatrixPitch::Condensed, 3, 60}, Case{DotMatrixPitch::Pica, 2, 42}}) {
        ReportDocument doc;
        doc.fonts << FontSpec();
        ReportPage page;
        page.sizeMm = QSizeF(297, 210);
        page.topMargin = page.bottomMargin = 10 * kPixelsPerMm;
        for (int r = 0; r < 100; ++r) {
            PageItem item;
            item.font = 0;
            item.rect = QRectF(0, page.topMargin + r * 17, 96, 17);
            item.text = QStringLiteral("Baris %1").arg(r + 1);
            page.items << item;
        }
        doc.pages << page;
        const QStringList sheets = QString::fromLatin1(reportPlainTextAt(doc, c.pitch)).split(QLatin1Char('\f'));
        ASSERT_GE(sheets.size(), 2);
        const QStringList first = sheets[0].split(QStringLiteral("\r\n"));
        EXPECT_EQ(first.size() - 1, c.margin + c.lines) << int(c.pitch);
        EXPECT_EQ(first[c.margin].trimmed(), QStringLiteral("Baris 1")) << int(c.pitch);
        EXPECT_EQ(first[c.margin + c.lines - 1].trimmed(), QStringLiteral("Baris %1").arg(c.lines)) << int(c.pitch);
    }
}

// The small print is at pica while every text keeps to the lines of its
// band there, else condensed, and the file then holds it between the
// printer's codes for condensed print at 8 lines to the inch (SI ESC 0)
// and back to pica at 6 (ESC 2 DC2); the text lines carry no code.
TEST(SmallPrint, PrintsCondensedWhereATextWouldNotKeepToItsLineAtPica)
{
    struct Case {
        const char *what;
        QString first;
        int width;             // of the first field, in columns at pica
        bool afterAPageAtPica; // a page that keeps to pica comes first
        QStringList lines;
        bool condensed;
    };
    const Case cases[] = {
        {"texts that fit at pica", "Jumlah:", 8, false, {"Jumlah:   Ya"}, false},
        {"a date in words wider than its field at pica", "15 Maret 2024", 8, false, {"15 Maret 2024    Ya"}, true},
        // the first page, written at pica, is taken back
        {"the date on a second page", "15 Maret 2024", 8, true, {"Jumlah:          Ya", "\f15 Maret 2024    Ya"}, true},
    };
    for (const Case &c : cases) {
        ReportDocument doc;
        doc.fonts << FontSpec();
        const auto pageOf = [](const QString &first, int width) {
            ReportPage page;
            page.sizeMm = QSizeF(39, 20); // 15 columns at pica: too narrow to make room for the date
            for (const auto &[column, columns, text] :
                 {std::tuple(0, width, first), std::tuple(10, 3, QString("Ya"))}) {
                PageItem item;
                item.font = 0;
                item.rect = QRectF(column * 9.6, 0, columns * 9.6, 17);
                item.text = text;
                page.items << item;
            }
            return page;
        };
        if (c.afterAPageAtPica)
            doc.pages << pageOf(QStringLiteral("Jumlah:"), 8);
        doc.pages << pageOf(c.first, c.width);
        EXPECT_EQ(dotMatrixPitch(doc), c.condensed ? DotMatrixPitch::Condensed : DotMatrixPitch::Pica) << c.what;
        const QByteArray text = reportPlainText(doc);
        EXPECT_EQ(QString::fromLatin1(text).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), c.lines) << c.what;

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("nota.prn"));
        ASSERT_TRUE(writeReportText(doc, path)) << c.what;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // SI ESC 0 before, ESC 2 DC2 after
        const QByteArray on = QByteArray::fromHex("0f1b30"), off = QByteArray::fromHex("1b3212");
        EXPECT_EQ(file.readAll(), c.condensed ? on + text + off : text) << c.what;
    }
}

TEST_F(ControlBookReport, PrinterPrintsTheChosenPageRange)
{
    ASSERT_TRUE(havePdftotext()) << "pdftotext is missing (scripts/packages.sh installs it)";
    const PreparedReport report = prepare(kTemplate);
    ASSERT_TRUE(report.ok());
    const int pages = int(report.document->pages.size());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    printer.setFromTo(2, 3);
    ASSERT_TRUE(printReport(*report.document, printer));

    const QString text = pdfText(printer.outputFileName());
    EXPECT_FALSE(text.contains(QStringLiteral("Halaman 1 dari")));
    EXPECT_TRUE(text.contains(QStringLiteral("Halaman 2 dari %1").arg(pages)));
    EXPECT_TRUE(text.contains(QStringLiteral("Halaman 3 dari %1").arg(pages)));
    EXPECT_FALSE(text.contains(QStringLiteral("Halaman 4 dari")));
}

TEST_F(ControlBookReport, TemplateNameIsFoundWithoutExtensionAndInAnotherLetterCase)
{
    for (const QString &name : {QStringLiteral("Laporan Buku kendali"), QStringLiteral("LAPORAN BUKU KENDALI.FR3")}) {
        const PreparedReport report = prepare(name, 10);
        ASSERT_TRUE(report.ok()) << name.toStdString();
        EXPECT_FALSE(report.templateMissing) << name.toStdString();
        EXPECT_TRUE(allTexts(*report.document).contains(QStringLiteral("BUKU KENDALI PAJAK HOTEL")));
    }
}

TEST_F(ControlBookReport, MissingTemplatePrintsEveryRowInTheDefaultLayout)
{
    const PreparedReport report = prepare(QStringLiteral("daftar kartu data pajak hotel.fr3"));
    ASSERT_TRUE(report.ok());
    EXPECT_TRUE(report.templateMissing);
    EXPECT_TRUE(report.statusText().contains(QStringLiteral("daftar kartu data pajak hotel.fr3")));

    const ReportDocument &doc = *report.document;
    ASSERT_GT(doc.pages.size(), 1);
    const QStringList first = pageTexts(doc, 0);
    EXPECT_TRUE(first.contains(QStringLiteral("daftar kartu data pajak hotel"))) << "title from the template name";
    EXPECT_TRUE(first.contains(QStringLiteral("BUKU KENDALI PAJAK HOTEL"))) << "header field values";
    EXPECT_TRUE(first.contains(QStringLiteral("Sri O'Neil")));

    const QStringList texts = allTexts(doc);
    for (int i = 0; i < kRows; ++i)
        EXPECT_EQ(texts.count(nameOf(i)), 1) << nameOf(i).toStdString();
    for (int p = 0; p < doc.pages.size(); ++p) {
        const QStringList onPage = pageTexts(doc, p);
        EXPECT_TRUE(onPage.contains(QStringLiteral("Halaman %1 dari %2").arg(p + 1).arg(doc.pages.size())));
        EXPECT_TRUE(onPage.contains(QStringLiteral("bnama"))) << "column captions repeat on page " << p + 1;
        for (const PageItem &item : doc.pages[p].items)
            EXPECT_LE(item.rect.bottom(), doc.pages[p].sizePixels().height()) << "inside the paper";
    }
}

TEST_F(ControlBookReport, LayoutOf10000RowsKeepsEveryRow)
{
    const PreparedReport report = prepare(kTemplate, 10000);
    ASSERT_TRUE(report.ok());
    const QStringList texts = allTexts(*report.document);
    EXPECT_EQ(texts.filter(QStringLiteral("Wajib Pajak ")).size(), 10000);
    EXPECT_TRUE(texts.contains(QStringLiteral("Halaman %1 dari %1").arg(report.document->pages.size())));
}

} // namespace

// A stretching memo the layout broke inside a word to fit its box in a
// large face: the small print breaks the text again at its own pitch, at
// blanks, the word whole.
TEST(SmallPrint, BreaksAgainATextTheLayoutBrokeToItsBox)
{
    const QByteArray alamat = "<TfrxMemoView Name=\"Alamat\" Left=\"0\" Top=\"0\" Width=\"150\" Height=\"18\" "
                              "StretchMode=\"smMaxHeight\" Font.Name=\"Arial\" Font.Height=\"-32\" "
                              "Text=\"JL. INTERNASIONAL FILTER NO. 1\"/>";
    const ReportDocument doc = lay(
        report(band("TfrxReportTitle", "Name=\"T\" Height=\"20\" Stretched=\"True\"", alamat)), {});
    ASSERT_EQ(doc.pages.size(), 1);
    const auto broken = std::find_if(doc.pages[0].items.begin(), doc.pages[0].items.end(),
                                     [](const PageItem &i) { return i.text.startsWith(QLatin1String("JL.")); });
    ASSERT_NE(broken, doc.pages[0].items.end());
    ASSERT_FALSE(broken->text.contains(QLatin1String("INTERNASIONAL"))) << "the page breaks inside the word";

    const QStringList lines = QString::fromLatin1(reportPlainTextAt(doc, DotMatrixPitch::Pica))
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QStringList texts;
    for (const QString &l : lines)
        texts << l.trimmed();
    EXPECT_EQ(texts, (QStringList{"JL.", "INTERNASIONAL", "FILTER NO. 1"}));
}
