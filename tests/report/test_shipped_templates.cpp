// The templates the program ships: each reads cleanly and every name it
// uses is among the fields its printing window sends.
#include "report_fixtures.h"
#include "shipped_templates.h"

#include "report/report_layout.h"
#include "report/report_output.h"
#include "report/template_reader.h"

#include <QFileInfo>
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

// The report query columns and header fields of the windows that print them.
QList<Shipped> shipped()
{
    return {
        {"Laporan Buku kendali.fr3",
         QStringList{"NOPOK", "THP", "BNAMA", "PNAMA", "PR", "GOL", "BKEL", "BKEC", "BAL"} + kMonths
             + QStringList{"jumlah_pembayaran", "jumlah_skpd"},
         {"JUDUL", "TGLSPT", "thesptstr", "blesptstr", "hrespt", "petugas", "nip", "tahun", "bulan", "tglcetak",
          "tglcetak_pnjng", "masapajakawal", "CARA1", "CARA2"},
         {"<petugas>", "Halaman 1 dari"}},
        {"daftar kartu data pajak hotel.fr3",
         {"BNAMA", "NOPOK", "KEC", "KEL", "BNAMA", "JEN", "THP", "BLP", "HRP", "RPOMZ", "THSPT", "BLSPT", "HRSPT",
          "KECKEL"},
         {"JUDUL", "TGLSPT", "thesptstr", "blesptstr", "hrespt", "petugas", "nip", "tahun", "bulan", "CARA1", "CARA2"},
         {"<petugas>", "Halaman 1 dari"}},
        {"KARTUDATA.fr3",
         {"NOPOK", "PR",  "GOL",   "NOFP",  "NOKU",  "PNAMA", "PAL",  "PRTRW", "PKOTA", "PATEL",  "PTEL", "PPOS",
          "BNAMA", "BAL", "BRTRW", "BKOTA", "BATEL", "BTEL",  "BPOS", "BBU",   "CARA",  "ALSNON", "NPWPD"},
         {"NPWPD", "NMKEC", "NMKEL", "PNMKEC", "PNMKEL", "NMBU", "TGLKU", "TGLTRI", "TGLENT", "STATUS"},
         {"<NMKEC>"}},
        {"sspd_bank.fr3",
         {"NOSSP", "NOPOK", "BNAMA", "BAL", "THP", "BLP", "KETBPD", "TGLVALIDASI"},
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

} // namespace
