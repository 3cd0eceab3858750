// The templates the program ships: each reads cleanly, every name it
// uses is among the fields its printing window sends, and its amounts come
// out whole in every output.
#include "report_fixtures.h"
#include "rtf_reader.h"
#include "shipped_templates.h"

#include "report/report_fonts.h"
#include "report/report_layout.h"
#include "report/report_output.h"
#include "report/template_reader.h"
#include "report/value_text.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

QDir shippedTemplates()
{
    return shippedTemplatesFolder();
}

const QStringList kMonths{"januari", "februari", "maret",     "april",   "mei",      "juni",
                          "juli",    "agustus",  "september", "oktober", "november", "desember"};

struct Shipped {
    const char *file;
    QStringList rowFields;
    QStringList headerFields;
    QStringList expectedTexts; // texts the printout must show with these fields
};

// The header row of the data cards.
const QStringList kDataCardHeader{"JUDUL", "TGLSPT", "thesptstr", "blesptstr", "hrespt", "petugas",
                                  "nip",   "tahun",  "bulan",     "CARA1",     "CARA2",  "tglesptstr"};

// The report query columns and header fields of the windows that print them.
QList<Shipped> shipped()
{
    return {
        {"Laporan Buku kendali.fr3",
         QStringList{"NOPOK", "THP", "BNAMA", "PNAMA", "PR", "GOL", "BKEL", "BKEC", "BAL"} + kMonths
             + QStringList{"jumlah_pembayaran", "jumlah_skpd"},
         {"JUDUL", "TGLSPT", "thesptstr", "blesptstr", "hrespt", "petugas", "nip", "tahun", "bulan", "tglcetak",
          "tglcetak_pnjng", "masapajakawal", "CARA1", "CARA2", "tglesptstr"},
         {"<petugas>", "Halaman 1 dari"}},
        {"daftar kartu data pajak hotel.fr3",
         {"BNAMA", "NOPOK", "KEC", "KEL", "BNAMA", "JEN", "THP", "BLP", "HRP", "RPOMZ", "THSPT", "BLSPT", "HRSPT",
          "MASAPAJAK", "TGLSPT", "KECKEL"},
         kDataCardHeader,
         {"<petugas>", "Halaman 1 dari", "<tglesptstr>"}},
        {"daftar kartu data pajak aittanah.fr3",
         {"BNAMA", "NOPOK", "KEC", "KEL", "BNAMA", "JEN", "THP", "BLP", "HRP", "RPOMZ", "THSPT", "BLSPT", "HRSPT",
          "PAJAK", "VOLUM", "MASAPAJAK", "TGLSPT", "KECKEL"},
         kDataCardHeader,
         {"<petugas>", "Halaman 1 dari", "<tglesptstr>"}},
        {"daftar kartu data pajak BPHTB.fr3",
         {"BNAMA", "NOPOK", "KEC", "KEL", "BNAMA", "PNAMA", "JEN", "THP", "BLP", "HRP", "RPOMZ", "THSPT", "BLSPT",
          "HRSPT", "PAJAK", "MASAPAJAK", "TGLSPT", "KECKEL"},
         kDataCardHeader,
         {"<petugas>", "Halaman 1 dari", "<tglesptstr>"}},
        {"KARTUDATA.fr3",
         {"NOPOK", "PR",  "GOL",   "NOFP",  "NOKU",  "PNAMA", "PAL",  "PRTRW", "PKOTA", "PATEL",  "PTEL", "PPOS",
          "BNAMA", "BAL", "BRTRW", "BKOTA", "BATEL", "BTEL",  "BPOS", "BBU",   "CARA",  "ALSNON", "NPWPD"},
         {"NPWPD", "NMKEC", "NMKEL", "PNMKEC", "PNMKEL", "NMBU", "TGLKU", "TGLTRI", "TGLENT", "STATUS"},
         {"<NMKEC>"}},
        {"sspd_bank.fr3",
         {"NOSSP", "NOPOK", "BNAMA", "BAL", "MASAPAJAK", "KETBPD", "TGLVALIDASI"},
         {"TGLSKP", "RUPIAH", "jo", "hari", "NMREK", "berdasar"},
         {"<NMREK>", "<berdasar>", "<jo>"}},
        // the giro letter prints its header row alone
        {"SuratBG.fr3",
         {},
         {"NamaWP", "NOBG", "TGLBG", "NMBANK", "NMREk", "Setoran", "Setoran2", "berdasar"},
         {"<NamaWP>", "<NOBG>", "<TGLBG>", "<NMBANK>", "<NMREk>", "<Setoran> Rupiah", "<Setoran2>"}},
    };
}

TEST(ShippedTemplates, EveryFileReadsCleanly)
{
    const QStringList files = shippedTemplates().entryList({"*.fr3"}, QDir::Files, QDir::Name);
    EXPECT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        const TemplateReadResult read = readTemplateFile(shippedTemplates().filePath(file));
        ASSERT_TRUE(read.report) << file.toStdString() << ": " << read.error.toStdString();
        EXPECT_TRUE(read.warnings.isEmpty()) << file.toStdString() << ": " << read.warnings.join('\n').toStdString();
    }
}

TEST(ShippedTemplates, ReadCleanlyAndBindOnlyTheFieldsTheirWindowsSend)
{
    for (const Shipped &s : shipped()) {
        const QString path = shippedTemplates().filePath(QString::fromUtf8(s.file));
        const TemplateReadResult read = readTemplateFile(path);
        ASSERT_TRUE(read.report) << s.file << ": " << read.error.toStdString();
        EXPECT_TRUE(read.warnings.isEmpty()) << s.file << ": " << read.warnings.join('\n').toStdString();

        auto rows = std::make_shared<MemoryDataSet>(s.rowFields);
        for (int i = 0; i < 80; ++i) {
            QVariantList row;
            for (int f = 0; f < s.rowFields.size(); ++f)
                row << QString::number(1000 * (i / 20 + 1) + f); // groups of 20 rows
            rows->addRow(row);
        }
        QVariantList header;
        for (const QString &f : s.headerFields)
            header << QStringLiteral("<%1>").arg(f);
        ReportBindings b;
        b.bind(reportnames::kRows, rows);
        b.bind(reportnames::kHeader, std::make_shared<MemoryDataSet>(s.headerFields, QList<QVariantList>{header}));

        const ReportDocument doc = layoutReport(*read.report, b);
        // Numbers of these rows wider than a narrow box are printed smaller and say so.
        const QStringList problems = layoutProblems(doc.log);
        EXPECT_TRUE(problems.isEmpty()) << s.file << ": " << problems.join('\n').toStdString();
        const QString texts = allTexts(doc).join(' ') + reportPlainText(doc);
        for (const QString &expected : s.expectedTexts)
            EXPECT_TRUE(texts.contains(expected)) << s.file << ": " << expected.toStdString();
    }
}

// Where a reader sets a text on its line, in twips: from its tab stop or
// its paragraph's edge, as wide as its font at its size makes it.
QPair<double, double> extentOf(const RtfPlacedText &t, const ReportDocument &doc)
{
    // measured large: a reader sets the size itself, not the whole pixels of a screen
    constexpr double kScale = 50;
    const FontSpec spec = doc.fonts.value(t.font);
    const QFontMetricsF metrics(makeFont(spec, t.halfPoints / 2.0 * kScale), measuringDevice());
    const double width = metrics.horizontalAdvance(t.text) / kScale * 15;
    switch (t.align) {
    case 'r': return {t.x - width, t.x};
    case 'c': return {t.x - width / 2, t.x + width / 2};
    default: return {t.x, t.x + width};
    }
}

// Every shipped template over rows of amounts above a billion rupiah in
// every field (their sums wider still): in the RTF each number, amount and
// date stands whole on its line, inside its text box and clear of the texts
// beside it, so a word processor neither breaks nor clips it.
TEST(ShippedTemplates, RtfKeepsEveryAmountWholeOnItsLine)
{
    int checked = 0;
    for (const QString &file : shippedTemplates().entryList({"*.fr3"}, QDir::Files, QDir::Name)) {
        const QString path = shippedTemplates().filePath(file);
        const TemplateReadResult read = readTemplateFile(path);
        ASSERT_TRUE(read.report) << file.toStdString();
        const QStringList fields = fieldsNamed(path);
        auto rows = std::make_shared<MemoryDataSet>(fields);
        for (int i = 0; i < 12; ++i) {
            const Decimal amount = *Decimal::parse(QStringLiteral("%1.50").arg(1015991000 + 7777 * i));
            rows->addRow(QVariantList(fields.size(), QVariant::fromValue(amount)));
        }
        ReportBindings b;
        for (const QString &name : ReportBindings::knownNames())
            b.bind(name, rows);
        const ReportDocument doc = layoutReport(*read.report, b);
        const QList<RtfPage> pages = rtf_reader::readPages(QString::fromLatin1(reportRtf(doc)));
        for (int p = 0; p < pages.size(); ++p) {
            QMap<QPair<int, int>, QList<QPair<double, double>>> lines; // (box, line) -> the texts' extents
            for (const RtfPlacedText &t : pages[p].texts)
                lines[{t.box, t.y}] << extentOf(t, doc);
            for (const RtfPlacedText &t : pages[p].texts) {
                if (!isValueText(t.text))
                    continue;
                ++checked;
                const auto [from, to] = extentOf(t, doc);
                const QString where = QStringLiteral("%1 page %2: \"%3\"").arg(file).arg(p + 1).arg(t.text);
                EXPECT_GE(from, t.boxLeft - 1) << where.toStdString();
                EXPECT_LE(to, t.boxRight + 1) << where.toStdString();
                for (const auto &[otherFrom, otherTo] : lines[{t.box, t.y}]) {
                    if (otherFrom != from || otherTo != to) {
                        EXPECT_TRUE(otherTo <= from + 1 || otherFrom >= to - 1) << where.toStdString() << " overlaps";
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

} // namespace
