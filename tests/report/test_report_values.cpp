// Values on every output: each dot-matrix value whole on its own row's
// lines, numbers never broken in a PDF, spreadsheet numbers in the format
// their page shows, and every output within the report's memory limit.
#include "layout_fixtures.h"
#include "report_fixtures.h"
#include "shipped_templates.h"

#include "report/report_engine.h"
#include "report/report_memory.h"
#include "report/report_output.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

// A memo at a column of the dot-matrix grid (10 characters per inch), without
// gaps, in a face small enough that the page shows its text whole: what is
// too narrow for it are the columns of the grid.
QByteArray memoAt(const QByteArray &name, int column, int width, const QByteArray &text,
                  const QByteArray &align = "haLeft")
{
    return "<TfrxMemoView Name=\"" + name + "\" Left=\"" + QByteArray::number(column * 9.6) + "\" Top=\"0\" Width=\""
           + QByteArray::number(width * 9.6)
           + "\" Height=\"17\" GapX=\"0\" GapY=\"0\" WordWrap=\"False\" Font.Name=\"Arial\" Font.Height=\"-5\" "
             "HAlign=\""
           + align + "\" Text=\"" + text + "\"/>";
}

// The lines of each row: from the line of its name to the line before the next row's name.
QList<QStringList> rowLines(const QStringList &lines, const QStringList &names)
{
    QList<QStringList> rows;
    for (const QString &line : lines) {
        const QString first = line.trimmed().section(QLatin1Char(' '), 0, 0);
        if (rows.size() < names.size() && first == names[rows.size()])
            rows.append(QStringList());
        if (!rows.isEmpty())
            rows.last() << line;
    }
    return rows;
}

// Whether `value` stands whole on one of the lines, with a blank (or the
// line's end) on each side.
bool standsWhole(const QStringList &lines, const QString &value)
{
    const QRegularExpression whole(QStringLiteral("(^| )%1( |$)").arg(QRegularExpression::escape(value)));
    return std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return whole.match(l).hasMatch(); });
}

TEST(ReportValues, DotMatrixPrintsEveryValueWholeOnItsOwnRowsLines)
{
    struct Case {
        const char *what;
        QByteArray header; // page header objects
        QByteArray row;    // data band objects beside the name in columns 0-5
        QList<QVariantList> values;
        QStringList logged; // words the log names
    };
    const QStringList fields{"NAMA", "A", "B"};
    const Case cases[] = {
        {"a header wider than its box over a three-row table",
         memoAt("H1", 0, 6, "Nama") + memoAt("H2", 7, 8, "Biaya Sewa Aset", "haRight"),
         memoAt("A", 7, 8, "[ds.&#34;A&#34;]", "haRight"),
         {{"WP-A", "1.500", ""}, {"WP-B", "25.000", ""}, {"WP-C", "7", ""}},
         {"dilanjutkan di baris berikutnya"}},
        // the line has room: its texts move over, no line is added
        {"an amount wider than its column",
         memoAt("H1", 0, 6, "Nama"),
         memoAt("A", 7, 8, "[ds.&#34;A&#34;]", "haRight") + memoAt("B", 15, 10, "[ds.&#34;B&#34;]"),
         {{"WP-A", "1.234.567.890,00", "Hotel"}, {"WP-B", "2.500,00", "Losmen"}, {"WP-C", "98.765.432,10", "Kos"}},
         {}},
        {"a row heading beside an amount",
         memoAt("H1", 0, 6, "Nama"),
         memoAt("A", 7, 5, "[ds.&#34;A&#34;]") + memoAt("B", 12, 12, "[ds.&#34;B&#34;]", "haRight"),
         {{"WP-A", "KEC-1", "1.234.567,50"}, {"WP-B", "KEC-2", "0,00"}, {"WP-C", "KEC-3", "10"}},
         {}},
        {"a date beside an amount shifts left into the blanks after the name",
         memoAt("H1", 0, 6, "Nama"),
         memoAt("A", 7, 10, "[ds.&#34;A&#34;]") + memoAt("B", 17, 9, "[ds.&#34;B&#34;]"),
         {{"WP-A", "15/03/2024", "4.500.000"}, {"WP-B", "01/12/2023", "100"}, {"WP-C", "31/01/2024", "12.345.678"}},
         {}},
    };
    for (const Case &c : cases) {
        const QByteArray xml = report(
            band("TfrxPageHeader", "Name=\"PH\" Height=\"17\"", c.header)
            + band("TfrxMasterData", "Name=\"MD\" Height=\"17\" DataSet=\"ds\" DataSetName=\"ds\"",
                   memoAt("N", 0, 6, "[ds.&#34;NAMA&#34;]") + c.row)
            + band("TfrxReportSummary", "Name=\"RS\" Height=\"17\"", memoAt("S", 0, 6, "Jumlah")));
        const ReportDocument doc = lay(xml, rowsOf(std::make_shared<MemoryDataSet>(fields, c.values)));
        QStringList log;
        const QStringList lines =
            QString::fromLatin1(reportPlainTextAt(doc, DotMatrixPitch::Pica, &log)).split(QStringLiteral("\r\n"));
        const QStringList names{"WP-A", "WP-B", "WP-C", "Jumlah"};
        const QList<QStringList> rows = rowLines(lines, names);
        ASSERT_EQ(rows.size(), 4) << c.what << "\n" << lines.join('\n').toStdString();
        for (int r = 0; r < 3; ++r) {
            for (int f = 1; f < 3; ++f) {
                const QString value = c.values[r][f].toString();
                if (value.isEmpty())
                    continue;
                EXPECT_TRUE(standsWhole(rows[r], value))
                    << c.what << ": " << value.toStdString() << " on row " << r + 1 << "\n"
                    << lines.join('\n').toStdString();
            }
        }
        if (c.logged.isEmpty()) {
            EXPECT_TRUE(log.filter(QStringLiteral("baris tambahan")).isEmpty()) << c.what;
        }
        for (const QString &word : c.logged) {
            // once for the object, not once per row
            EXPECT_EQ(log.filter(word).size(), 1) << c.what << "\n" << log.join('\n').toStdString();
        }
    }
}

// Amount columns narrower than the amounts of some rows, side by side: the
// line makes room for the widest of the page, so each row stays on its one
// line, every row's amounts end in the same column, under one another, and
// each heading moves with its column and ends where its amounts end.
TEST(ReportValues, DotMatrixAmountsTooWideForTheirColumnsLineUpDownThePage)
{
    const QStringList fields{"NAMA", "A", "B"};
    const QList<QVariantList> values{
        {"WP-A", "1.234.567.890,00", "12.500,00"}, {"WP-B", "2.500,00", "98.765.432,10"}, {"WP-C", "7.000,00", "0,00"}};
    const QStringList headings{"", "Pokok", "Denda"};
    const QByteArray xml = report(
        band("TfrxPageHeader", "Name=\"PH\" Height=\"17\"",
             memoAt("HA", 7, 8, "Pokok", "haRight") + memoAt("HB", 15, 8, "Denda", "haRight"))
        + band("TfrxMasterData", "Name=\"MD\" Height=\"17\" DataSet=\"ds\" DataSetName=\"ds\"",
               memoAt("N", 0, 6, "[ds.&#34;NAMA&#34;]") + memoAt("A", 7, 8, "[ds.&#34;A&#34;]", "haRight")
                   + memoAt("B", 15, 8, "[ds.&#34;B&#34;]", "haRight")));
    const ReportDocument doc = lay(xml, rowsOf(std::make_shared<MemoryDataSet>(fields, values)));
    QStringList log;
    const QStringList lines =
        QString::fromLatin1(reportPlainTextAt(doc, DotMatrixPitch::Pica, &log)).split(QStringLiteral("\r\n"));
    const QList<QStringList> rows = rowLines(lines, {"WP-A", "WP-B", "WP-C"});
    ASSERT_EQ(rows.size(), 3) << lines.join('\n').toStdString();
    const QString headingLine = lines.filter(QStringLiteral("Pokok")).value(0);
    for (int f = 1; f < 3; ++f) {
        QSet<qsizetype> ends;
        for (int r = 0; r < 3; ++r) {
            const QString &line = rows[r].first();
            const QString value = values[r][f].toString();
            ASSERT_TRUE(standsWhole({line}, value)) << value.toStdString() << "\n" << lines.join('\n').toStdString();
            ends.insert(line.indexOf(QLatin1Char(' ') + value) + 1 + value.size());
        }
        EXPECT_EQ(ends.size(), 1) << "column " << f << "\n" << lines.join('\n').toStdString();
        EXPECT_EQ(headingLine.indexOf(headings[f]) + headings[f].size(), *ends.begin())
            << headings[f].toStdString() << "\n"
            << lines.join('\n').toStdString();
    }
    EXPECT_TRUE(log.filter(QStringLiteral("baris tambahan")).isEmpty()) << log.join('\n').toStdString();
}

// Beside an amount too wide for its column, narrow columns ("0" under
// "Ang 1".."Ang 10", a centred "No") give up only the room the line needs:
// each heading stays whole on the one heading line, over the columns of its
// values.
TEST(ReportValues, DotMatrixColumnsGivingRoomKeepTheirHeadingsWholeOverTheirValues)
{
    struct Column {
        QByteArray field, heading, headingAlign, valueAlign;
        int column, width;
    };
    const Column columns[] = {
        {"NO", "No", "haCenter", "haCenter", 0, 4},      {"NAMA", "Nama", "haLeft", "haLeft", 5, 8},
        {"POKOK", "Pokok", "haRight", "haRight", 14, 8}, {"ANG1", "Ang 1", "haCenter", "haRight", 22, 6},
        {"ANG2", "Ang 2", "haCenter", "haRight", 28, 6}, {"ANG10", "Ang 10", "haCenter", "haRight", 34, 6},
    };
    const QList<QVariantList> values{{"1", "WP-A", "1.234.567.890,00", "0", "0", "0"},
                                     {"2", "WP-B", "2.500,00", "0", "0", "0"},
                                     {"10", "WP-C", "7.000,00", "0", "0", "0"}};
    QStringList fields;
    QByteArray headings, row;
    for (const Column &c : columns) {
        fields << QString::fromLatin1(c.field);
        headings += memoAt("H" + c.field, c.column, c.width, c.heading, c.headingAlign);
        row += memoAt(c.field, c.column, c.width, "[ds.&#34;" + c.field + "&#34;]", c.valueAlign);
    }
    const QByteArray xml = report(
        band("TfrxPageHeader", "Name=\"PH\" Height=\"17\"", headings)
        + band("TfrxMasterData", "Name=\"MD\" Height=\"17\" DataSet=\"ds\" DataSetName=\"ds\"", row));
    const ReportDocument doc = lay(xml, rowsOf(std::make_shared<MemoryDataSet>(fields, values)));
    QStringList lines = QString::fromLatin1(reportPlainTextAt(doc, DotMatrixPitch::Pica)).split(QStringLiteral("\r\n"));
    lines.removeIf([](const QString &l) { return l.trimmed().isEmpty(); });
    const QString all = lines.join('\n');
    const qsizetype at = lines.indexOf(lines.filter(QStringLiteral("Pokok")).value(0));
    ASSERT_GE(at, 0) << all.toStdString();
    ASSERT_EQ(lines.size(), at + 4) << "one heading line, a line a row\n" << all.toStdString();
    // each heading in its turn, whole on the heading line
    QList<std::pair<qsizetype, qsizetype>> headingSpans;
    qsizetype from = 0;
    for (const Column &c : columns) {
        const QRegularExpression whole(QStringLiteral("(?<=^| )%1(?= |$)").arg(QString::fromLatin1(c.heading)));
        const QRegularExpressionMatch m = whole.match(lines[at], from);
        ASSERT_TRUE(m.hasMatch()) << c.heading.toStdString() << "\n" << all.toStdString();
        headingSpans << std::pair{m.capturedStart(), m.capturedEnd()};
        from = m.capturedEnd();
    }
    for (int r = 0; r < values.size(); ++r) {
        QList<std::pair<qsizetype, qsizetype>> spans;
        for (auto it = QRegularExpression(QStringLiteral("\\S+")).globalMatch(lines[at + 1 + r]); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            spans << std::pair{m.capturedStart(), m.capturedEnd()};
        }
        ASSERT_EQ(spans.size(), values[r].size()) << all.toStdString();
        for (int f = 0; f < spans.size(); ++f) {
            const auto [hFrom, hTo] = headingSpans[f];
            const auto [vFrom, vTo] = spans[f];
            EXPECT_TRUE((hFrom <= vFrom && vTo <= hTo) || (vFrom <= hFrom && hTo <= vTo))
                << columns[f].heading.toStdString() << " over " << values[r][f].toString().toStdString() << "\n"
                << all.toStdString();
        }
    }
}

// 60 rentals of six-digit taxpayers on A4 landscape: each number and amount
// whole on its row's lines, and every sheet within the 47 lines of its paper.
TEST(ReportValues, ShippedRentalListSmallPrintKeepsEachAmountOnItsRowAndEachSheetOnItsPaper)
{
    QTemporaryDir dir;
    installShippedTemplates(dir.path());
    const QStringList fields{"NOPOK", "BNAMA", "TH", "BL", "HR", "LOK", "ISI", "P", "L", "JML", "RPASET"};
    QList<QVariantList> rentals;
    QStringList rowNames, amounts;
    qint64 total = 0;
    for (int r = 0; r < 60; ++r) {
        const qint64 rent = 250000 + 1250000 * qint64(r % 11);
        rentals << QVariantList{
            100001 + r,  QStringLiteral("Toko %1").arg(r + 1), 2024, 1 + r % 12, 5, 1 + r % 3, "Kios A1", 3, 4, 1,
            double(rent)};
        rowNames << QString::number(r + 1);
        amounts << Decimal(rent).format(Decimal::indonesian(), 2);
        total += rent;
    }
    rowNames << QStringLiteral("Jumlah");
    amounts << Decimal(total).format(Decimal::indonesian(), 2);
    ReportBindings b;
    b.bind(QStringLiteral("frxDBDataset1"), std::make_shared<MemoryDataSet>(fields, rentals));
    const QString nota = dir.filePath(QStringLiteral("nota.prn"));
    const PreparedReport report = writeSmallPrint(dir.path(), QStringLiteral("daftar sewaaset"), b, nota);
    ASSERT_TRUE(report.ok()) << report.error.toStdString();
    ASSERT_TRUE(report.error.isEmpty()) << report.error.toStdString();
    QFile file(nota);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    QStringList lines;
    for (const QString &sheet : text.split(QLatin1Char('\f'))) {
        QStringList sheetLines = sheet.split(QStringLiteral("\r\n"));
        if (sheetLines.last().isEmpty())
            sheetLines.removeLast();
        EXPECT_LE(sheetLines.size(), 47) << sheet.toStdString();
        lines += sheetLines;
    }
    // Rows start with their number; the list ends with its total.
    const QList<QStringList> rows = rowLines(lines, rowNames);
    ASSERT_EQ(rows.size(), rowNames.size()) << lines.join('\n').toStdString();
    for (int r = 0; r < rows.size(); ++r) {
        EXPECT_TRUE(standsWhole(rows[r], amounts[r])) << rows[r].join('\n').toStdString();
        if (r < rentals.size()) {
            EXPECT_TRUE(standsWhole(rows[r], rentals[r][0].toString())) << "taxpayer number";
            EXPECT_TRUE(rows[r].join(' ').contains(rentals[r][1].toString()));
        }
    }
}

// A page whose amounts, each on a line added below its row (the paper is too
// narrow for a name and an amount side by side), take it past its sheet: each further sheet starts as a new page would,
// with the page header and the header of the data still printing, but not the header of data that has ended.
TEST(ReportValues, DotMatrixSheetThatContinuesAPageRepeatsItsHeaders)
{
    struct Case {
        const char *what;
        QByteArray before; // bands above the long list
        QStringList repeated, notRepeated;
    };
    const QByteArray listHeader = band("TfrxHeader", "Name=\"H\" Top=\"40\" Height=\"17\" ReprintOnNewPage=\"True\"",
                                       memoAt("HN", 0, 6, "Nama") + memoAt("HA", 7, 8, "Jumlah", "haRight"));
    const QByteArray shortList = band("TfrxHeader", "Name=\"RH\" Top=\"20\" Height=\"17\" ReprintOnNewPage=\"True\"",
                                      memoAt("RN", 0, 12, "Ringkasan"))
                                 + band("TfrxMasterData",
                                        "Name=\"RD\" Top=\"30\" Height=\"17\" DataSet=\"r\" DataSetName=\"r\"",
                                        memoAt("RV", 0, 12, "[r.&#34;NAMA&#34;]"));
    const Case cases[] = {
        {"the page header and the list's own header", listHeader, {"DAFTAR UJI", "Nama    Jumlah"}, {}},
        {"a header whose data ended above", shortList, {"DAFTAR UJI"}, {"Ringkasan"}},
    };
    const QStringList fields{"NAMA", "A"};
    QList<QVariantList> values;
    for (int r = 0; r < 50; ++r)
        values << QVariantList{QStringLiteral("WP-%1").arg(r + 1, 2, 10, QLatin1Char('0')), "1.234.567.890,00"};
    for (const Case &c : cases) {
        QByteArray xml = report(
            band("TfrxPageHeader", "Name=\"PH\" Top=\"0\" Height=\"17\"", memoAt("P", 0, 20, "DAFTAR UJI")) + c.before
            + band("TfrxMasterData", "Name=\"MD\" Top=\"60\" Height=\"17\" DataSet=\"ds\" DataSetName=\"ds\"",
                   memoAt("N", 0, 6, "[ds.&#34;NAMA&#34;]") + memoAt("A", 7, 8, "[ds.&#34;A&#34;]", "haRight")));
        xml.replace("PaperWidth=\"210\"", "PaperWidth=\"55\""); // 21 columns at pica
        ReportBindings bindings = rowsOf(std::make_shared<MemoryDataSet>(fields, values));
        bindings.bind(QStringLiteral("r"),
                      std::make_shared<MemoryDataSet>(QStringList{"NAMA"}, QList<QVariantList>{{"Pajak hotel"}}));
        const ReportDocument doc = lay(xml, bindings);
        ASSERT_EQ(doc.pages.size(), 1) << c.what;
        const QStringList sheets =
            QString::fromLatin1(reportPlainTextAt(doc, DotMatrixPitch::Pica)).split(QLatin1Char('\f'));
        ASSERT_GE(sheets.size(), 2) << c.what;
        QStringList rows;
        for (int s = 0; s < sheets.size(); ++s) {
            QStringList lines = sheets[s].split(QStringLiteral("\r\n"));
            lines.removeLast();                                           // after the last line's end
            EXPECT_LE(lines.size(), 67) << c.what << ", sheet " << s + 1; // A4 at 17 pixels a line
            while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
                lines.removeFirst();
            // the sheet's head: the repeated lines in order, then the rows
            for (int i = 0; i < c.repeated.size(); ++i) {
                EXPECT_EQ(lines.value(i).simplified(), c.repeated[i].simplified())
                    << c.what << ", sheet " << s + 1 << "\n"
                    << sheets[s].toStdString();
            }
            for (const QString &text : c.notRepeated)
                EXPECT_EQ(s > 0, !sheets[s].contains(text)) << c.what << ", sheet " << s + 1;
            for (const QString &line : lines) {
                if (line.trimmed().startsWith(QLatin1String("WP-")))
                    rows << line.trimmed().left(5);
            }
        }
        // every row once, in order, across the sheets
        ASSERT_EQ(rows.size(), values.size()) << c.what;
        for (int r = 0; r < rows.size(); ++r)
            EXPECT_EQ(rows[r], values[r][0].toString()) << c.what;
    }
}

// Rows closer than the sheet's lines (12 page pixels, a line being 17):
// a page holds more rows than its sheet has lines and goes on to further
// sheets, each within the 66 lines of A4, and its footer ends the last of
// them under rows of its own, however many rows the last page holds.
TEST(ReportValues, DotMatrixPageOfCloseRowsKeepsToItsSheetsAndItsFooterNeverAlone)
{
    const QByteArray xml = report(
        band("TfrxPageHeader", "Name=\"PH\" Height=\"17\"", memoAt("P", 0, 20, "DAFTAR UJI"))
        + band("TfrxMasterData", "Name=\"MD\" Height=\"12\" DataSet=\"ds\" DataSetName=\"ds\"",
               memoAt("N", 0, 10, "[ds.&#34;NAMA&#34;]"))
        + band("TfrxPageFooter", "Name=\"PF\" Height=\"17\"", memoAt("F", 0, 20, "Akhir halaman")));
    for (int count = 50; count <= 180; ++count) {
        QList<QVariantList> values;
        for (int r = 0; r < count; ++r)
            values << QVariantList{QStringLiteral("WP-%1").arg(r + 1, 3, 10, QLatin1Char('0'))};
        const ReportDocument doc = lay(xml, rowsOf(std::make_shared<MemoryDataSet>(QStringList{"NAMA"}, values)));
        const QStringList sheets = QString::fromLatin1(reportPlainText(doc)).split(QLatin1Char('\f'));
        int rows = 0;
        for (int s = 0; s < sheets.size(); ++s) {
            const int onSheet = int(sheets[s].count(QStringLiteral("WP-")));
            rows += onSheet;
            EXPECT_LE(sheets[s].count(QStringLiteral("\r\n")), 66) << count << " rows, sheet " << s + 1;
            if (sheets[s].contains(QStringLiteral("Akhir halaman"))) {
                EXPECT_GT(onSheet, 0) << count << " rows: the footer alone on sheet " << s + 1;
            }
        }
        EXPECT_EQ(rows, count);
        EXPECT_EQ(QString::fromLatin1(reportPlainText(doc)).count(QStringLiteral("Akhir halaman")), doc.pages.size())
            << count << " rows";
    }
}

// Names of several words in a column too narrow for them, beside an amount:
// each breaks at its blanks, every word whole, and a row takes no more than
// the two lines its words need, so the paper stays within twice the PDF's.
TEST(ReportValues, DotMatrixNamesInANarrowColumnBreakAtBlanksOnTwoLines)
{
    const QByteArray xml = report(
        band("TfrxPageHeader", "Name=\"PH\" Height=\"17\"", memoAt("P", 0, 20, "DAFTAR UJI"))
        + band("TfrxMasterData", "Name=\"MD\" Height=\"17\" DataSet=\"ds\" DataSetName=\"ds\"",
               memoAt("N", 0, 12, "[ds.&#34;NAMA&#34;]") + memoAt("A", 12, 12, "[ds.&#34;A&#34;]", "haRight")));
    QList<QVariantList> values;
    for (int r = 0; r < 120; ++r) {
        const QString name = r % 5 < 3 ? QStringLiteral("PT SUMBER REJEKI ABADI SENTOSA %1").arg(r + 1)
                                       : QStringLiteral("TOKO MELATI %1").arg(r + 1);
        values << QVariantList{name, "23.275.000"};
    }
    const ReportDocument doc = lay(xml, rowsOf(std::make_shared<MemoryDataSet>(QStringList{"NAMA", "A"}, values)));
    const QString text = QString::fromLatin1(reportPlainText(doc));
    const QStringList words = text.simplified().split(QLatin1Char(' '));
    for (const QVariantList &row : values) {
        for (const QString &word : row[0].toString().split(QLatin1Char(' ')))
            EXPECT_TRUE(words.contains(word)) << word.toStdString();
    }
    EXPECT_EQ(words.count(QStringLiteral("SENTOSA")), 72) << "each name's words whole";
    const qsizetype sheets = text.count(QLatin1Char('\f')) + 1;
    EXPECT_LE(sheets, 2 * doc.pages.size()) << sheets << " sheets for " << doc.pages.size() << " pages";
}

TEST(ReportValues, PdfDrawsANumberWiderThanItsBoxWholeAndLogsItOnce)
{
    ASSERT_TRUE(havePdftotext()) << "pdftotext is missing (scripts/packages.sh installs it)";
    auto rows = std::make_shared<MemoryDataSet>(QStringList{"A"});
    for (const char *amount : {"1.022.824.000", "2.033.935.111", "3.044.046.222"})
        rows->addRow({QString::fromLatin1(amount)});
    const ReportDocument doc = lay(
        report(band("TfrxMasterData", "Name=\"MD\" Height=\"20\" DataSet=\"ds\" DataSetName=\"ds\"",
                    "<TfrxMemoView Name=\"Jumlah\" Left=\"0\" Top=\"0\" Width=\"40\" Height=\"18\" "
                    "HAlign=\"haRight\" Text=\"[ds.&#34;A&#34;]\"/>")),
        rowsOf(rows));
    EXPECT_EQ(doc.log.filter(QStringLiteral("Jumlah")).size(), 1) << doc.log.join('\n').toStdString();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("angka.pdf"));
    ASSERT_TRUE(writeReportPdf(doc, path));
    const QString text = pdfText(path);
    for (const char *amount : {"1.022.824.000", "2.033.935.111", "3.044.046.222"})
        EXPECT_TRUE(text.contains(QLatin1String(amount))) << amount << "\n" << text.toStdString();
}

// The number format of each number cell of the first sheet, by its value,
// and the widths of the columns (from 0).
struct SheetFormats {
    QMap<QString, QString> formatOf;
    QMap<QString, int> columnOf;
    QMap<int, double> widths;
};

SheetFormats sheetFormats(const QString &xlsx)
{
    // The built-in formats the spreadsheet library maps its patterns to.
    QMap<int, QString> formats{{0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}};
    QList<int> xfFormat;
    QXmlStreamReader styles(zipEntry(xlsx, QStringLiteral("xl/styles.xml")));
    bool inCellXfs = false;
    while (!styles.atEnd()) {
        styles.readNext();
        if (styles.isEndElement() && styles.name() == u"cellXfs")
            inCellXfs = false;
        if (!styles.isStartElement())
            continue;
        const QXmlStreamAttributes a = styles.attributes();
        if (styles.name() == u"numFmt")
            formats[a.value(QLatin1String("numFmtId")).toInt()] = a.value(QLatin1String("formatCode")).toString();
        else if (styles.name() == u"cellXfs")
            inCellXfs = true;
        else if (styles.name() == u"xf" && inCellXfs)
            xfFormat << a.value(QLatin1String("numFmtId")).toInt();
    }
    SheetFormats result;
    QXmlStreamReader sheet(firstSheet(xlsx));
    int style = 0, column = 0;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        const QXmlStreamAttributes a = sheet.attributes();
        if (sheet.name() == u"col") {
            for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                result.widths[c - 1] = a.value(QLatin1String("width")).toDouble();
        } else if (sheet.name() == u"c") {
            style = a.value(QLatin1String("s")).toInt();
            const QString ref = a.value(QLatin1String("r")).toString();
            column = 0;
            for (QChar ch : ref) {
                if (ch.isLetter())
                    column = column * 26 + (ch.unicode() - 'A' + 1);
            }
        } else if (sheet.name() == u"v") {
            const QString value = sheet.readElementText();
            result.formatOf[value] = formats.value(xfFormat.value(style));
            result.columnOf[value] = column - 1;
        }
    }
    return result;
}

TEST(ReportValues, WorkbookNumbersCarryTheFormatTheirPageShows)
{
    ASSERT_TRUE(haveUnzip()) << "unzip is missing (scripts/packages.sh installs it)";
    auto rows = std::make_shared<MemoryDataSet>(QStringList{"NOPOK", "TAHUN", "JUMLAH", "DENDA", "SISA"});
    rows->addRow({100000, 2024, QVariant::fromValue(*Decimal::parse(QStringLiteral("1234567890.5"))), 4500000,
                  QVariant::fromValue(*Decimal::parse(QStringLiteral("1234567.5")))});
    const QByteArray amount = "DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"%2.2n\" "
                              "DisplayFormat.DecimalSeparator=\",\"";
    const ReportDocument doc = lay(
        report(
            band("TfrxMasterData", "Name=\"MD\" Height=\"20\" DataSet=\"ds\" DataSetName=\"ds\"",
                 memoAt("N", 0, 8, "[ds.&#34;NOPOK&#34;]") + memoAt("T", 9, 5, "[ds.&#34;TAHUN&#34;]")
                     + "<TfrxMemoView Name=\"J\" Left=\"144\" Top=\"0\" Width=\"40\" Height=\"17\" HAlign=\"haRight\" "
                     + amount + " Text=\"[ds.&#34;JUMLAH&#34;]\"/>"
                     + "<TfrxMemoView Name=\"D\" Left=\"190\" Top=\"0\" Width=\"100\" Height=\"17\" "
                       "DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"#,##0\" "
                       "Text=\"[ds.&#34;DENDA&#34;]\"/>"
                     + "<TfrxMemoView Name=\"S\" Left=\"300\" Top=\"0\" Width=\"100\" Height=\"17\" "
                       "DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"#,##0\" "
                       "Text=\"[ds.&#34;SISA&#34;]\"/>")),
        rowsOf(rows));
    const QStringList texts = allTexts(doc);
    ASSERT_TRUE(texts.contains(QStringLiteral("100000")) && texts.contains(QStringLiteral("2024"))
                && texts.contains(QStringLiteral("1.234.567.890,50")) && texts.contains(QStringLiteral("4.500.000"))
                && texts.contains(QStringLiteral("1.234.568")))
        << texts.join('|').toStdString();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("angka.xlsx"));
    QString error;
    ASSERT_TRUE(writeReportXlsx(doc, path, &error)) << error.toStdString();
    const SheetFormats sheet = sheetFormats(path);
    EXPECT_EQ(sheet.formatOf.value("100000"), "0") << "taxpayer number";
    EXPECT_EQ(sheet.formatOf.value("2024"), "0") << "year";
    EXPECT_EQ(sheet.formatOf.value("1234567890.5"), "#,##0.00") << "amount";
    EXPECT_EQ(sheet.formatOf.value("4500000"), "#,##0") << "whole amount";
    EXPECT_EQ(sheet.formatOf.value("1234567.5"), "#,##0") << "a fraction the page rounds to whole rupiah";
    // "1.234.567.890,50" is 16 characters: its column shows it, not "###"
    EXPECT_GE(sheet.widths.value(sheet.columnOf.value("1234567890.5")), 16.0);
}

// A document of one font whose pages each hold one text.
ReportDocument documentOfTexts(const QList<QString> &pageTexts, qint64 maxBytes)
{
    ReportDocument doc;
    doc.heapBefore = heapInUse();
    doc.maxBytes = maxBytes;
    doc.fonts << FontSpec();
    for (const QString &text : pageTexts) {
        ReportPage page;
        PageItem item;
        item.kind = PageItem::Kind::Text;
        item.font = 0;
        item.rect = QRectF(40, 40, 600, 1000);
        item.text = text;
        page.items << item;
        doc.pages << page;
    }
    return doc;
}

// Under a limit of 24 MB, each writer either writes its file within the
// limit or stops with the message and leaves no file: a text of a million
// characters without blanks (drawn, its glyph layout alone takes three times
// the limit), the same in letters RTF escapes, and twenty pages of such
// letters (a file output holds one page at a time).
TEST(ReportValues, EveryWriterStaysWithinTheMemoryLimitOrStopsWithTheMessage)
{
    QTemporaryDir dir;
    const qint64 limit = qint64(24) * 1024 * 1024;
    using Writer = bool (*)(const ReportDocument &, const QString &, QString *);
    const auto print = [](const ReportDocument &d, const QString &path, QString *error) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return printReport(d, printer, error);
    };
    const auto plain = [](const ReportDocument &d, const QString &path, QString *error) {
        return writeReportText(d, path, error);
    };
    const struct {
        const char *file;
        Writer write;
    } writers[] = {{"besar.pdf", &writeReportPdf},
                   {"cetak.pdf", print},
                   {"besar.rtf", &writeReportRtf},
                   {"besar.xlsx", &writeReportXlsx},
                   {"besar.prn", plain}};
    const struct {
        const char *what;
        QList<QString> pages;
        QStringList stoppedBy; // the writers that must stop
    } cases[] = {
        {"a text without blanks", {QString(1 << 20, QLatin1Char('x'))}, {"besar.pdf", "cetak.pdf", "besar.rtf"}},
        {"a text RTF escapes", {QString(1 << 20, QChar(0xE4))}, {"besar.pdf", "cetak.pdf", "besar.rtf"}},
        {"twenty pages RTF escapes", QList<QString>(20, QString(1 << 16, QChar(0xE4))), {}},
    };
    for (const auto &w : writers) { // fonts and libraries loaded before anything is measured
        const QString path = dir.filePath(QStringLiteral("klein_") + QString::fromLatin1(w.file));
        ASSERT_TRUE(w.write(documentOfTexts({QStringLiteral("uji")}, limit), path, nullptr)) << w.file;
    }
    for (const auto &c : cases) {
        for (const auto &w : writers) {
            const ReportDocument doc = documentOfTexts(c.pages, limit);
            const QString path = dir.filePath(QString::fromLatin1(w.file));
            QString error;
            peakMemoryMbSinceLastCall();
            const double before = peakMemoryMbSinceLastCall();
            const bool written = w.write(doc, path, &error);
            const double peak = peakMemoryMbSinceLastCall();
            SCOPED_TRACE(std::string(c.what) + ", " + w.file);
            if (c.stoppedBy.contains(QLatin1String(w.file)) || !written) {
                EXPECT_FALSE(written);
                EXPECT_EQ(error, memoryStoppedText(limit)) << error.toStdString();
                EXPECT_FALSE(QFile::exists(path) && QFile(path).size() > 0);
            } else if (kResidentMemoryIsTheProgramsOwn) {
                EXPECT_LE(peak - before, limit / (1024.0 * 1024.0)) << "MB beyond the limit";
            }
            QFile::remove(path);
        }
    }

    // Through its template: the layout stops before any output is drawn, so
    // the preview, the printer, the exports and the small print all give the message.
    writeTemplate(dir.path(), QStringLiteral("besar.fr3"),
                  report(band("TfrxReportTitle", "Name=\"T\" Height=\"400\"",
                              "<TfrxMemoView Name=\"Besar\" Left=\"0\" Top=\"0\" Width=\"600\" Height=\"400\" "
                              "Text=\"[ds.&#34;T&#34;]\"/>")));
    const ReportBindings rows = rowsOf(
        std::make_shared<MemoryDataSet>(QStringList{"T"}, QList<QVariantList>{{QString(1 << 20, QLatin1Char('x'))}}));
    ReportOptions options;
    options.maxPageBytes = limit;
    const PreparedReport prepared = prepareReport(dir.path(), QStringLiteral("besar"), rows, options);
    EXPECT_FALSE(prepared.ok());
    EXPECT_TRUE(prepared.error.contains(QStringLiteral("lebih dari 24 MB memori"))) << prepared.error.toStdString();
    const PreparedReport small = writeSmallPrint(dir.path(), QStringLiteral("besar"), rows,
                                                 dir.filePath(QStringLiteral("nota.prn")), options);
    EXPECT_TRUE(small.error.contains(QStringLiteral("memori"))) << small.error.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nota.prn"))));
}

} // namespace
