// The control book of 250 rows saved from the preview as .xlsx and .rtf, and
// read back: every value in its place, numbers as numbers.
#include "control_book_template.h"
#include "report_fixtures.h"

#include "report/report_layout.h"
#include "report/report_output.h"
#include "report/template_reader.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

using namespace fixtures;

namespace {

constexpr int kRows = 250;

ReportDocument controlBook()
{
    const TemplateReadResult read = readTemplate(controlBookTemplate(), QStringLiteral("Buku kendali"));
    EXPECT_TRUE(read.report.has_value());
    return read.report ? layoutReport(*read.report, bindings(kRows), {QDateTime(QDate(2024, 1, 5), QTime(9, 30))})
                       : ReportDocument();
}

struct SheetCell {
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
        int column = 0;
        for (QChar c : ref.left(digits))
            column = column * 26 + (c.unicode() - 'A' + 1);
        rows[ref.mid(digits).toInt() - 1][column - 1] = {it.value().first, it.value().second};
    }
    return rows;
}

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
    if (!haveUnzip())
        GTEST_SKIP() << "unzip is not installed";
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
        if (name == cells.end() || !name->second.value.startsWith(QStringLiteral("Wajib Pajak ")))
            continue;
        const int i = name->second.value.mid(12).toInt() - 1;
        EXPECT_EQ(i, found) << "rows in order";
        EXPECT_GT(row, previousRow);
        previousRow = row;
        ASSERT_TRUE(cells.count(taxColumn)) << i;
        const SheetCell &tax = cells.at(taxColumn);
        EXPECT_TRUE(tax.number) << i;
        EXPECT_DOUBLE_EQ(tax.value.toDouble(), taxOf(i).toDouble()) << i;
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
            if (cell.number && qAbs(cell.value.toDouble() - sumOfTax(0, kRows).toDouble()) < 0.001)
                total = true;
        }
    }
    EXPECT_TRUE(total);
    EXPECT_EQ(firstSheet(path).count("<brk "), doc.pages.size() - 1);
}

// The text of an RTF frame back as plain text.
QString unescapeRtf(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\\line "), QStringLiteral("\n"));
    static const QRegularExpression unicode(QStringLiteral("\\\\u(-?\\d+)\\?"));
    QRegularExpressionMatch m;
    while ((m = unicode.match(out)).hasMatch())
        out.replace(m.capturedStart(), m.capturedLength(), QChar(char16_t(m.captured(1).toShort())));
    out.replace(QStringLiteral("\\{"), QStringLiteral("{"));
    out.replace(QStringLiteral("\\}"), QStringLiteral("}"));
    out.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return out;
}

TEST(ReportExports, RtfPlacesEveryTextOfEveryPageInAFrameAtItsPosition)
{
    ReportDocument doc = controlBook();
    ASSERT_GT(doc.pages.size(), 2);
    // A text with characters RTF must escape, beyond Latin-1 too.
    PageItem odd = doc.pages[0].items.first();
    odd.kind = PageItem::Kind::Text;
    odd.rect = QRectF(100, 1000, 200, 20);
    odd.text = QStringLiteral("{kurung} \\ garis\nrupiah Rp 1.000 ≥ ½");
    doc.pages[0].items << odd;

    const QString rtf = QString::fromLatin1(reportRtf(doc));
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    const QStringList sections = rtf.split(QStringLiteral("\\sect\n"));
    ASSERT_EQ(sections.size(), doc.pages.size());
    static const QRegularExpression frame(
        QStringLiteral(R"(\\posx(\d+)\\posy(\d+)\\absw\d+\\absh-\d+\\q[lrcj][^ ]* (.*?)\\par\})"));
    for (int p = 0; p < doc.pages.size(); ++p) {
        QStringList expected, actual;
        for (const PageItem &item : doc.pages[p].items) {
            if (item.kind != PageItem::Kind::Text || item.text.isEmpty())
                continue;
            const QPointF at = item.rect.topLeft() + QPointF(item.gapX, item.gapY);
            expected << QStringLiteral("%1,%2 %3").arg(qRound(at.x() * 15)).arg(qRound(at.y() * 15)).arg(item.text);
        }
        auto it = frame.globalMatch(sections[p]);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            actual << QStringLiteral("%1,%2 %3").arg(m.captured(1), m.captured(2), unescapeRtf(m.captured(3)));
        }
        EXPECT_EQ(actual, expected) << "page " << p + 1;
    }
    EXPECT_TRUE(rtf.contains(QStringLiteral("Wajib Pajak 0250")));
}

TEST(ReportExports, UnwritableFolderGivesAMessageInIndonesian)
{
    const ReportDocument doc = controlBook();
    const QString path = QStringLiteral("/nonexistent-folder/laporan");
    for (const auto write : {&writeReportXlsx, &writeReportRtf, &writeReportPdf}) {
        QString error;
        EXPECT_FALSE(write(doc, path, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("tidak dapat"))) << error.toStdString();
    }
}

} // namespace
