// The small dot-matrix print of every shipped template, over rows as the
// office has them (long names, districts, periods in words): each sheet
// keeps to its paper, every value stands whole with a blank each side, no
// label runs into another or breaks inside a word that fits its column,
// and the page footer never takes a sheet of its own.
#include "report_fixtures.h"
#include "shipped_templates.h"

#include "report/dot_matrix_text.h"
#include "report/page_text_shown.h"
#include "report/report_layout.h"
#include "report/report_output.h"
#include "report/template_reader.h"
#include "report/value_text.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace fixtures;

namespace {

// What a field holds, where the wide rows give it a value of their own.
enum class Kind { Other, Amount, Volume, SkpdkbNumber, Name, Npwpd };

// Values by the field's name, first match first: as the windows send them.
struct FieldValue {
    const char *name; // a pattern over the field's name
    std::function<QVariant(int)> value;
    Kind kind = Kind::Other;
};

const QList<FieldValue> &fieldValues()
{
    const auto name = [](int i) {
        return QVariant(i % 5 < 3 ? QStringLiteral("PT SUMBER REJEKI ABADI SENTOSA %1").arg(i + 1)
                                  : QStringLiteral("TOKO MELATI %1").arg(i + 1));
    };
    const auto count = [](int i) { return QVariant(QString::number(2 + i % 30)); };
    static const QList<FieldValue> values{
        // the parts of a date and the months of a span, also behind a
        // table's name: numbers
        {"_BL|_HR|BULANKB|BULANANGKA", [](int i) { return QVariant(QString::number(1 + i % 12)); }},
        {"_TH", [](int) { return QVariant(QStringLiteral("24")); }},
        {"^NPWPD$", [](int i) { return QVariant(QString::number(150001 + i)); }, Kind::Npwpd},
        {"NOPOK|NPWP|^NOWP|^NOP$", [](int i) { return QVariant(QString::number(150001 + i)); }},
        {"^NOKB$", [](int i) { return QVariant(QString::number(1001 + i)); }, Kind::SkpdkbNumber},
        // the numbers of assessment and warning letters are a serial of their
        // table and year: four figures at most in a city's year
        {"^NO(U?SKP|KB|NI|ANG|STP|JABONG|MORTEGURAN)", [](int i) { return QVariant(QString::number(1001 + i)); }},
        // (the month column "november" is an amount)
        {"^NO(?!VEMBER$)", [](int i) { return QVariant(QString::number(2400001 + i)); }},
        {"KECKEL", [](int) { return QVariant(QStringLiteral("KEC. PRANAVESTA BARAT / KEL. SUKAMAJU")); }},
        {"KEC", [](int) { return QVariant(QStringLiteral("PRANAVESTA BARAT")); }},
        {"KEL", [](int) { return QVariant(QStringLiteral("SUKAMAJU")); }},
        {"NAMA|^NM", name, Kind::Name},
        {"JUDUL|OPERATOR|PETUGAS", name},
        // the assessment date, though its name holds "KET"
        {"^TANGGAL_", [](int) { return QVariant(QStringLiteral("15 Desember 2024")); }},
        {"ALAMAT|^BAL$|^PAL$|LOKASI|KOTA|KET|ISIRE",
         [](int i) { return QVariant(QStringLiteral("JL. INTERNASIONAL FILTER NO. %1").arg(i + 1)); }},
        {"MASA|PERIODE|BULAN", [](int) { return QVariant(QStringLiteral("September 2024")); }},
        {"TGL|TANGGAL|TEMPO", [](int) { return QVariant(QStringLiteral("15 Desember 2024")); }},
        {"^TH|TAHUN", [](int) { return QVariant(QStringLiteral("24")); }},
        {"^BL", [](int i) { return QVariant(QString::number(1 + i % 12)); }},
        {"^HR", [](int i) { return QVariant(QString::number(1 + i % 28)); }},
        // counts
        {"VOL", count, Kind::Volume},
        {"LUAS|PANJANG|LEBAR|JUMREK|JUHR|PERSEN", count},
        // the records of a taxpayer's year that a book or arrears list counts
        {"^JUMLAH_SKPD$", [](int i) { return QVariant(QString::number(1 + i % 14)); }},
        // a receivable has no direct payment; a few have paid their first
        // instalment terms, the others none
        {"^TUNAI$|^ANG([4-9]|1[0-2])$", [](int) { return QVariant::fromValue(Decimal(0)); }},
        {"^ANG[1-3]$",
         [](int i) {
             const qint64 term = i % 4 == 0 ? qint64(25000) * (1 + (i * 7919) % 4001) / 12 / 1000 * 1000 : 0;
             return QVariant::fromValue(Decimal(term));
         }},
        {"PAJAK|^RP|JUM|SETOR|DENDA|BUNGA|BNGDND|^ADKB$|OMZ|HARGA|TARIF|TOTAL|SKPD|NILAI|POKOK|SISA|BAYAR|TUNG|HARI_|"
         "KERINGANAN|NJOP|ANGSUR|UARI$|ARET$|PRIL$|^MEI$|^JUN|^JUL|USTUS$|MBER$|OBER$",
         [](int i) {
             const qint64 amount = qint64(25000) * (1 + (i * 7919) % 4001) * (i % 10 == 0 ? 10 : 1);
             return QVariant::fromValue(Decimal(amount));
         },
         Kind::Amount},
        // account parts, kinds and the like: short codes
        {"", [](int i) { return QVariant(QString::number(1 + i % 4)); }},
    };
    return values;
}

// The rows a print is tried over: how many, and with `amountDigits` set,
// wide values in its narrow columns: amounts of that many digits, volumes
// of 100,000.75 and up with a fraction, longer names, and NPWPDs and SKPDKB
// numbers as the office writes them ("P.2.0150001.01.02",
// "00001/SKPDKB/2024").
struct Rows {
    int count;
    int amountDigits = 0;
};

QVariant wideValue(Kind kind, int row, int amountDigits)
{
    switch (kind) {
    case Kind::Amount: {
        qint64 least = 1;
        for (int d = 1; d < amountDigits; ++d)
            least *= 10;
        return QVariant::fromValue(Decimal(least + (qint64(row) * 7919 * 104729) % (least * 9)));
    }
    case Kind::Volume: {
        // of one width down the print, as a month's volumes often are: six
        // figures beside 7-digit amounts, seven beside wider ones
        const qint64 least = amountDigits > 7 ? 1000000 : 100000;
        const qint64 whole = least + (qint64(row) * 7919 * 104729) % (least * 9);
        return QVariant::fromValue(*Decimal::parse(QStringLiteral("%1.75").arg(whole)));
    }
    case Kind::SkpdkbNumber: return QStringLiteral("%1/SKPDKB/2024").arg(row + 1, 5, 10, QLatin1Char('0'));
    case Kind::Npwpd: return QStringLiteral("P.2.%1.01.02").arg(150001 + row, 7, 10, QLatin1Char('0'));
    case Kind::Name: return QStringLiteral("PT SUMBER REJEKI ABADI SENTOSA MAKMUR SEJAHTERA %1").arg(row + 1);
    case Kind::Other: break;
    }
    return {};
}

// The first of fieldValues() whose pattern matches the field's name. The
// patterns are compiled once: a print of 120 rows asks for every field of
// every row.
const FieldValue &fieldValueOf(const QString &field)
{
    static const QList<QRegularExpression> patterns = [] {
        QList<QRegularExpression> list;
        for (const FieldValue &f : fieldValues())
            list << QRegularExpression(QString::fromLatin1(f.name), QRegularExpression::CaseInsensitiveOption);
        return list;
    }();
    qsizetype i = 0;
    while (!patterns[i].match(field).hasMatch())
        ++i; // the last pattern matches every name
    return fieldValues()[i];
}

std::shared_ptr<MemoryDataSet> rowsOf(const QStringList &fields, int count, int amountDigits = 0)
{
    QList<const FieldValue *> values;
    for (const QString &f : fields)
        values << &fieldValueOf(f);
    auto rows = std::make_shared<MemoryDataSet>(fields);
    for (int i = 0; i < count; ++i) {
        QVariantList row;
        for (const FieldValue *f : values)
            row << (amountDigits > 0 && f->kind != Kind::Other ? wideValue(f->kind, i, amountDigits) : f->value(i));
        rows->addRow(row);
    }
    return rows;
}

// How often `text` stands on the lines with a blank or a line's end on
// each side.
int wholeCount(const QStringList &lines, const QString &text)
{
    int count = 0;
    for (const QString &line : lines) {
        for (qsizetype at = line.indexOf(text); at >= 0; at = line.indexOf(text, at + 1)) {
            const qsizetype end = at + text.size();
            if ((at == 0 || line[at - 1] == QLatin1Char(' ')) && (end == line.size() || line[end] == QLatin1Char(' ')))
                ++count;
        }
    }
    return count;
}

// The values inside a text: the whole text when it is one, else its dates
// in words and its "Rp." amounts.
QStringList valuesIn(const QString &text)
{
    const QString trimmed = text.simplified();
    if (isValueText(trimmed))
        return {trimmed};
    static const QRegularExpression inside(
        QStringLiteral(R"((?<![\d.])(\d{1,2} )?(Januari|Februari|Maret|April|Mei|Juni|Juli|Agustus|September|Oktober|)"
                       R"(November|Desember) \d{4}(?!\d)|Rp\.? ?[\d.,]*\d)"));
    QStringList values;
    for (auto it = inside.globalMatch(trimmed); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype end = m.capturedEnd();
        // as the template puts it: between blanks
        if ((m.capturedStart() == 0 || trimmed[m.capturedStart() - 1] == QLatin1Char(' '))
            && (end == trimmed.size() || trimmed[end] == QLatin1Char(' ')))
            values << m.captured(0);
    }
    return values;
}

// Every page's small print at `pitch`, laid out as one print.
QStringList pageTexts(const ReportDocument &doc, DotMatrixPitch pitch)
{
    DotMatrixLog log(doc, nullptr, pitch);
    QStringList texts;
    dotMatrixPages(doc, pitch, log, [&](const QString &text) { texts << text; });
    return texts;
}

// The lines of each sheet of a page's small print.
QList<QStringList> sheetLines(const QString &pageText)
{
    QList<QStringList> sheets;
    for (const QString &sheet : pageText.split(QLatin1Char('\f'))) {
        QStringList lines = sheet.split(QStringLiteral("\r\n"));
        if (lines.last().isEmpty())
            lines.removeLast();
        sheets << lines;
    }
    return sheets;
}

// The faults of one page's sheets (`pageText`) at the print's pitch.
QStringList pageFaults(const ReportDocument &doc, qsizetype p, DotMatrixPitch pitch, const QString &pageText)
{
    const ReportPage &page = doc.pages[p];
    const QList<QStringList> sheets = sheetLines(pageText);
    const int paperLines = int(page.sizePixels().height() / pixelsPerLine(pitch) + 1e-6);

    QSet<int> headings, foot;
    for (const RepeatedBand &r : page.repeated)
        headings.insert(r.band);
    for (const PageBand &b : page.bands) {
        if (b.atFoot)
            foot.insert(b.band);
    }
    QString headingsAndFoot;
    QHash<QString, int> words, values; // how often the page's texts hold each
    QSet<QString> cutMayBe;            // words wider than a column they stand in
    for (const PageItem &item : page.items) {
        if (item.kind != PageItem::Kind::Text)
            continue;
        if (headings.contains(item.band) || foot.contains(item.band))
            headingsAndFoot += item.text + QLatin1Char(' ');
        const int columns = int(std::lround((item.rect.width() - 2 * item.gapX) / pixelsPerCharacter(pitch)));
        // as the text was before the layout broke it to its box, else as
        // much of it as the page shows
        const QString text = item.unbrokenText().isEmpty() ? textShownOnPage(doc, item) : item.unbrokenText();
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        for (const QString &w : text.split(blanks, Qt::SkipEmptyParts)) {
            ++words[w];
            if (w.size() + 1 >= columns)
                cutMayBe.insert(w);
        }
        for (const QString &v : valuesIn(text))
            ++values[v];
    }

    QStringList faults, allLines;
    for (qsizetype s = 0; s < sheets.size(); ++s) {
        const QStringList &lines = sheets[s];
        allLines += lines;
        const int paperColumns = int(page.sizePixels().width() / pixelsPerCharacter(pitch));
        for (const QString &line : lines) {
            if (line.size() > paperColumns)
                faults << QStringLiteral("sheet %1 of page %2: a line of %3 columns on a paper of %4")
                              .arg(s + 1)
                              .arg(p + 1)
                              .arg(line.size())
                              .arg(paperColumns);
        }
        if (lines.size() > paperLines)
            faults << QStringLiteral("sheet %1 of page %2: %3 lines on a paper of %4")
                          .arg(s + 1)
                          .arg(p + 1)
                          .arg(lines.size())
                          .arg(paperLines);
        const QStringList tokens = lines.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const bool alone = !tokens.isEmpty() && std::all_of(tokens.begin(), tokens.end(), [&](const QString &t) {
            return headingsAndFoot.contains(t);
        });
        if (alone && s > 0)
            faults << QStringLiteral("sheet %1 of page %2 holds headings and the footer alone: %3")
                          .arg(s + 1)
                          .arg(p + 1)
                          .arg(tokens.join(QLatin1Char(' ')).left(120));
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (wholeCount(allLines, it.key()) < it.value())
            faults << QStringLiteral("page %1: value \"%2\" not whole with a blank each side (%3 of %4)")
                          .arg(p + 1)
                          .arg(it.key())
                          .arg(wholeCount(allLines, it.key()))
                          .arg(it.value());
    }
    for (auto it = words.cbegin(); it != words.cend(); ++it) {
        if (!cutMayBe.contains(it.key()) && wholeCount(allLines, it.key()) < it.value())
            faults << QStringLiteral("page %1: word \"%2\" broken or touching another (%3 of %4)")
                          .arg(p + 1)
                          .arg(it.key())
                          .arg(wholeCount(allLines, it.key()))
                          .arg(it.value());
    }
    return faults;
}

// The small print of a shipped template: its faults on every sheet, the
// sheets it takes against the PDF's pages, and each sheet's lines.
struct SmallPrint {
    QString file;
    QStringList faults;
    int sheets = 0, pages = 0;
    QList<QStringList> sheetLines; // page after page
};

// A shipped template laid out over `rows`.
ReportDocument shippedLayout(const QString &path, Rows rows)
{
    const TemplateReadResult read = readTemplateFile(path);
    EXPECT_TRUE(read.report) << path.toStdString();
    if (!read.report)
        return {};
    const QStringList fields = fieldsNamed(path);
    ReportBindings b;
    for (const QString &name : ReportBindings::knownNames())
        b.bind(name, rowsOf(fields, name == reportnames::kRows ? rows.count : 1, rows.amountDigits));
    return layoutReport(*read.report, b);
}

SmallPrint smallPrintOf(const QString &file, Rows rows)
{
    const ReportDocument doc = shippedLayout(shippedTemplatesFolder().filePath(file), rows);
    SmallPrint print{file, {}, 0, int(doc.pages.size()), {}};
    const DotMatrixPitch pitch = dotMatrixPitch(doc);
    const QStringList texts = pageTexts(doc, pitch);
    for (qsizetype p = 0; p < texts.size(); ++p) {
        print.faults += pageFaults(doc, p, pitch, texts[p]);
        print.sheetLines += sheetLines(texts[p]);
    }
    print.sheets = int(print.sheetLines.size());
    return print;
}

QList<SmallPrint> shippedSmallPrints(Rows rows)
{
    const QDir folder = shippedTemplatesFolder();
    QList<SmallPrint> prints;
    for (const QString &file : folder.entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name)) {
        prints << smallPrintOf(file, rows);
    }
    return prints;
}

// The lines of the control book's first page over `rowCount` rows.
QStringList controlBookLines(int rowCount)
{
    const ReportDocument doc = shippedLayout(
        shippedTemplatesFolder().filePath(QStringLiteral("Laporan Buku kendali.fr3")), {rowCount});
    return pageTexts(doc, dotMatrixPitch(doc)).value(0).split(QStringLiteral("\r\n"));
}

// An amount with a blank or the line's end on each side.
const QRegularExpression &amountPattern()
{
    static const QRegularExpression amount(QStringLiteral("(?<= )\\d{1,3}(\\.\\d{3})+(?= |$)"));
    return amount;
}

} // namespace

TEST(SmallPrints, EveryShippedTemplateKeepsToItsPaperWithEveryTextWhole)
{
    for (const int rowCount : {120, 5}) {
        const QList<SmallPrint> prints = shippedSmallPrints({rowCount});
        EXPECT_GT(prints.size(), 100);
        int faulty = 0;
        for (const SmallPrint &print : prints) {
            if (print.faults.isEmpty())
                continue;
            ++faulty;
            ADD_FAILURE() << rowCount << " rows, " << print.file.toStdString() << ": " << print.faults.size()
                          << " faults\n"
                          << print.faults.mid(0, 6).join('\n').toStdString();
        }
        EXPECT_EQ(faulty, 0) << "templates with faults, " << rowCount << " rows";
    }
}

// The paper of a small print stays within about 1.5 times the sheets of
// its PDF, the books whose month columns are narrower than the office's
// amounts included: a value too wide for its column takes room from its
// line rather than a line of its own.
TEST(SmallPrints, EveryShippedTemplateTakesAtMostHalfAgainThePdfsPaper)
{
    for (const int rowCount : {120, 5}) {
        for (const SmallPrint &print : shippedSmallPrints({rowCount})) {
            EXPECT_LE(print.sheets, int(std::ceil(1.5 * print.pages)))
                << rowCount << " rows, " << print.file.toStdString() << ": " << print.sheets << " sheets for "
                << print.pages << " pages";
        }
    }
}

// The control book over a few rows, whose district and grand totals are
// wider than its rows' amounts: each month's heading stands over its rows'
// amounts, with the columns the rows made room in, not those of the totals.
TEST(SmallPrints, ControlBookMonthHeadingsStandOverTheirRowsAmounts)
{
    const QStringList lines = controlBookLines(5);
    const QString all = lines.join('\n');
    const qsizetype heading = lines.indexOf(lines.filter(QStringLiteral(" Jan ")).value(0));
    ASSERT_GE(heading, 0) << all.toStdString();
    const QStringList months{"Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
    const QRegularExpression &amount = amountPattern();
    int rows = 0;
    for (const QString &line : lines.mid(heading + 1)) {
        if (!line.contains(QStringLiteral("15000")))
            continue; // the rows hold a taxpayer's number
        ++rows;
        auto it = amount.globalMatch(line);
        for (const QString &month : months) {
            ASSERT_TRUE(it.hasNext()) << all.toStdString();
            const QRegularExpressionMatch m = it.next();
            const qsizetype from = lines[heading].indexOf(QLatin1Char(' ') + month + QLatin1Char(' ')) + 1;
            EXPECT_TRUE(m.capturedStart() <= from && from + month.size() <= m.capturedEnd())
                << month.toStdString() << " over " << m.captured().toStdString() << "\n"
                << all.toStdString();
        }
    }
    EXPECT_EQ(rows, 5) << all.toStdString();
}

// The district and grand totals of the same book, wider than the rows'
// amounts: each total ends in the column its month's amounts end in above
// it, its label whole before them.
TEST(SmallPrints, ControlBookTotalsStandUnderTheirRowsAmounts)
{
    const QStringList lines = controlBookLines(5);
    const QString all = lines.join('\n');
    const auto ends = [](const QString &line) {
        QList<qsizetype> ends;
        for (auto it = amountPattern().globalMatch(line); it.hasNext();)
            ends << it.next().capturedEnd();
        return ends;
    };
    const QStringList rows = lines.filter(QStringLiteral("150005"));
    ASSERT_EQ(rows.size(), 1) << all.toStdString();
    const QList<qsizetype> columns = ends(rows.first());
    ASSERT_EQ(columns.size(), 13) << all.toStdString(); // the months and the year's sum
    for (const QString &label :
         {QStringLiteral("Jumlah Kecamatan PRANAVESTA BARAT"), QStringLiteral("JUMLAH SELURUHNYA")}) {
        const QStringList totals = lines.filter(label);
        ASSERT_EQ(totals.size(), 1) << label.toStdString() << "\n" << all.toStdString();
        EXPECT_EQ(ends(totals.first()), columns) << all.toStdString();
    }
}

namespace {

// The lines over the first row of a list's sheet (the first line with a
// taxpayer's number), blank lines and those naming one record left out;
// empty where the sheet holds fewer than three taxpayers (a letter, a
// card: one record a sheet).
QStringList headingLines(const QStringList &sheet)
{
    static const QRegularExpression row(QStringLiteral("(?<![\\d.])150\\d{3}(?![\\d.])|\\.0150\\d{3}\\.")),
        record(QStringLiteral("\\d{4}")); // a heading of one record (its letter's number, its date)
    QStringList headings;
    QSet<QString> rows; // the taxpayers of the sheet
    for (const QString &line : sheet) {
        const QRegularExpressionMatch m = row.match(line);
        if (m.hasMatch())
            rows.insert(m.captured());
        else if (rows.isEmpty() && !line.trimmed().isEmpty() && !record.match(line).hasMatch())
            headings << line;
    }
    return rows.size() >= 3 ? headings : QStringList();
}

// Wide values in narrow columns over 10 and 120 rows, with 7- and 11-digit
// amounts: the ways each shipped template is tried.
const QList<Rows> &wideRows()
{
    static const QList<Rows> rows{{10, 11}, {120, 7}};
    return rows;
}

} // namespace

// Volumes of six and seven figures with a fraction, 7- and 11-digit
// amounts, NPWPDs and long names in columns too narrow for them: every
// line of every sheet stays inside its paper and every sheet inside its
// lines (the sanitizer build runs this too, so a write outside a line
// stops it: the list of groundwater records not yet assessed once wrote
// its tenth row's number before its line's start).
TEST(SmallPrints, WideValuesInNarrowColumnsStayInsideTheirLinesAndSheets)
{
    for (const Rows &rows : wideRows()) {
        const QList<SmallPrint> prints = shippedSmallPrints(rows);
        EXPECT_GT(prints.size(), 100);
        for (const SmallPrint &print : prints) {
            const QStringList outside = print.faults.filter(QStringLiteral(" on a paper of "));
            EXPECT_TRUE(outside.isEmpty()) << rows.count << " rows, " << rows.amountDigits << "-digit amounts, "
                                           << print.file.toStdString() << ":\n"
                                           << outside.mid(0, 6).join('\n').toStdString();
        }
    }
}

// Every sheet of the receivables list, on every page, carries the same
// heading lines over its rows: the columns are planned once for the whole
// print.
TEST(SmallPrints, EverySheetOfTheReceivablesListCarriesTheSameHeadings)
{
    for (const Rows &rows : {Rows{120, 7}, Rows{120, 11}}) {
        const SmallPrint print = smallPrintOf(QStringLiteral("laporan piutang berdasar skpdkb.fr3"), rows);
        QList<QStringList> headings;
        for (const QStringList &sheet : print.sheetLines) {
            if (const QStringList h = headingLines(sheet); !h.isEmpty())
                headings << h;
        }
        ASSERT_GE(headings.size(), 2) << rows.amountDigits << "-digit amounts";
        // those the further sheets repeat: the fewest of any sheet, over the rows
        qsizetype repeated = headings.first().size();
        for (const QStringList &h : headings)
            repeated = std::min(repeated, h.size());
        ASSERT_GE(repeated, 1);
        for (qsizetype s = 1; s < headings.size(); ++s) {
            EXPECT_EQ(headings[s].mid(headings[s].size() - repeated),
                      headings.first().mid(headings.first().size() - repeated))
                << rows.amountDigits << "-digit amounts, sheet " << s + 1 << " against the first";
        }
    }
}

// The receivables list with 7-digit amounts and its SKPDKB numbers as the
// office writes them: a record takes one line, as on the page, so the list
// keeps within half again the PDF's paper.
TEST(SmallPrints, ReceivablesListWithWideAmountsKeepsToHalfAgainThePdfsPaper)
{
    const SmallPrint print = smallPrintOf(QStringLiteral("laporan piutang berdasar skpdkb.fr3"), {120, 7});
    const QString first = print.sheetLines.value(0).join('\n');
    EXPECT_LE(print.sheets, int(std::ceil(1.5 * print.pages))) << print.sheets << " sheets for " << print.pages << "\n"
                                                               << first.toStdString();
    // each number starts on its record's line, none goes on alone below it
    static const QRegularExpression number(QStringLiteral("(?<!\\d)\\d{5}/")), rest(QStringLiteral("(^| )/SKPDKB"));
    int numbers = 0, rests = 0;
    for (const QStringList &sheet : print.sheetLines) {
        numbers += int(sheet.filter(number).size());
        rests += int(sheet.filter(rest).size());
    }
    EXPECT_EQ(numbers, 120) << first.toStdString();
    EXPECT_EQ(rests, 0) << first.toStdString();
}
