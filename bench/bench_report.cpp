// Times a control book of 10,000 taxpayers from the shipped template to PDF,
// RTF, Excel and the dot-matrix text, and the default layout of the same
// rows; then the dot-matrix text of one very long field.
// Usage: bench_report [rows] [output folder]
#include "report/report_engine.h"
#include "report/report_output.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

const QStringList kMonths{"januari", "februari", "maret",     "april",   "mei",      "juni",
                          "juli",    "agustus",  "september", "oktober", "november", "desember"};

// Rows shaped like the control book's query, ordered by district; money as
// the text a NUMERIC column gives.
ReportBindings controlBookRows(int rows)
{
    QStringList fields{"NOPOK", "THP", "BNAMA", "PNAMA", "PR", "GOL", "BKEL", "BKEC", "BAL"};
    fields << kMonths << "jumlah_pembayaran"
           << "jumlah_skpd";
    auto set = std::make_shared<MemoryDataSet>(fields);
    for (int i = 0; i < rows; ++i) {
        QVariantList row{qlonglong(100000 + i),
                         24,
                         QStringLiteral("HOTEL MAWAR %1").arg(i),
                         QStringLiteral("PEMILIK %1").arg(i),
                         QStringLiteral("P"),
                         2,
                         1 + i % 7,
                         1 + i * 20 / rows,
                         QStringLiteral("JL. MERDEKA NO. %1").arg(i)};
        long long total = 0;
        int paid = 0;
        for (int m = 0; m < 12; ++m) {
            const long long amount = (m + i) % 5 == 0 ? 0 : 250000 + (i * 7919 + m * 104729) % 5000000;
            total += amount;
            paid += amount > 0;
            row << QString::number(amount);
        }
        row << QString::number(total) << paid;
        set->addRow(row);
    }
    auto header = std::make_shared<MemoryDataSet>(
        QStringList{"JUDUL", "TGLSPT", "petugas", "nip", "tahun", "bulan", "tglcetak", "tglcetak_pnjng"},
        QList<QVariantList>{{"PAJAK HOTEL", "5/01/24", "SRI WAHYUNI", "198001012005012001", "2024", "", "05/01/2024",
                             "05 Januari 2024"}});
    ReportBindings b;
    b.bind(reportnames::kRows, set);
    b.bind(reportnames::kHeader, header);
    return b;
}

double seconds(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e9;
}

// Processor time of this thread: on a busy machine it varies far less from
// run to run than the time on the clock.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    QTemporaryDir scratch;
    const QString out = argc > 2 ? QString::fromLocal8Bit(argv[2]) : scratch.path();

    // The data folder: the shipped templates under "template".
    const QString data = scratch.filePath(QStringLiteral("data"));
    QDir().mkpath(data + QStringLiteral("/template"));
    for (const QFileInfo &f : QDir(QStringLiteral(BELUNOR_TEMPLATES_DIR)).entryInfoList({"*.fr3"}, QDir::Files))
        QFile::copy(f.filePath(), data + QStringLiteral("/template/") + f.fileName());

    const ReportBindings bindings = controlBookRows(rows);
    std::printf("Report of %d rows\n", rows);

    for (const QString &name : {QStringLiteral("Laporan Buku kendali.fr3"), QStringLiteral("tanpa template.fr3")}) {
        QElapsedTimer total, step;
        total.start();
        step.start();
        const double cpuStart = cpuSeconds();
        const PreparedReport report = prepareReport(data, name, bindings);
        if (!report.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(report.error));
            return 1;
        }
        const double layout = seconds(step);
        const double cpuLayout = cpuSeconds() - cpuStart;
        const QString pdf = QDir(out).filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".pdf"));
        step.restart();
        QString error;
        if (!writeReportPdf(*report.document, pdf, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        const double pdfTime = seconds(step);
        const double toPdf = seconds(total);
        const double cpuToPdf = cpuSeconds() - cpuStart;
        step.restart();
        const QByteArray text = reportPlainText(*report.document);
        const double textTime = seconds(step);

        std::printf("%s%s: %lld pages\n", qPrintable(name), report.templateMissing ? " (default layout)" : "",
                    static_cast<long long>(report.document->pages.size()));
        std::printf("  read and lay out (first page ready) %.3f s (processor %.3f s)\n", layout, cpuLayout);
        std::printf("  draw PDF                             %.3f s (%lld KB)\n", pdfTime,
                    static_cast<long long>(QFileInfo(pdf).size() / 1024));
        std::printf("  rows to PDF                          %.3f s (processor %.3f s, target under 1 s)\n", toPdf,
                    cpuToPdf);
        std::printf("  dot-matrix text                      %.3f s (%lld KB)\n", textTime,
                    static_cast<long long>(text.size() / 1024));
        // The other exports beside the PDF: each within three times its time and size.
        const auto compare = [&](const char *what, bool (*write)(const ReportDocument &, const QString &, QString *),
                                 const char *extension) {
            const QString path = QDir(out).filePath(QFileInfo(name).completeBaseName() + QLatin1String(extension));
            step.restart();
            if (!write(*report.document, path, &error))
                std::fprintf(stderr, "%s\n", qPrintable(error));
            const double time = seconds(step);
            const double size = double(QFileInfo(path).size());
            std::printf("  %-36s %.3f s (%lld KB): %.1fx the PDF's time, %.1fx its size (target under 3x)\n", what,
                        time, static_cast<long long>(size / 1024), time / pdfTime,
                        size / double(QFileInfo(pdf).size()));
        };
        compare("RTF", &writeReportRtf, ".rtf");
        compare("Excel (.xlsx)", &writeReportXlsx, ".xlsx");
    }

    // One field of a megabyte in the dot-matrix text, with and without blanks:
    // the time grows with the text, not with its square.
    for (const bool blanks : {false, true}) {
        for (const int kb : {256, 1024}) {
            ReportDocument doc;
            doc.fonts << FontSpec();
            ReportPage page;
            PageItem item;
            item.rect = QRectF(0, 0, 384, 17);
            item.lineHeight = 17;
            item.text = blanks ? QStringLiteral("kata ").repeated(kb * 1024 / 5) : QString(kb * 1024, QLatin1Char('x'));
            page.items << item;
            doc.pages << page;
            QElapsedTimer step;
            step.start();
            const qsizetype bytes = reportPlainText(doc).size();
            std::printf("Dot-matrix text of one %4d KB field %s blanks: %.3f s, %lld KB (target: linear)\n", kb,
                        blanks ? "with   " : "without", seconds(step), static_cast<long long>(bytes / 1024));
        }
    }
    return 0;
}
