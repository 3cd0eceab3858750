// Times a control book of 10,000 taxpayers from the shipped template to PDF
// and to the dot-matrix text, the default layout of the same rows, a page of
// 10,000 memos to both, and how soon a report past its limits stops.
// Usage: bench_report [rows] [output folder]
#include "report/report_engine.h"
#include "report/report_layout.h"
#include "report/report_memory.h"
#include "report/report_output.h"
#include "report/template_reader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// Processor time from the rows to the PDF file (MISSED marks a miss).
constexpr double kPdfTargetSeconds = 1.0;
// Processor time from the pages to the dot-matrix text: a print that stays at pica
// is laid out once.
constexpr double kTextTargetSeconds = 0.25;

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

// Writes one byte into each 4 KB of a block as big as the given bytes.
void touchFreshMemory(qint64 bytes)
{
    std::unique_ptr<char[]> block(new char[size_t(bytes)]);
    volatile char *p = block.get();
    for (qint64 i = 0; i < bytes; i += 4096)
        p[i] = 1;
}

// 199 pages, each a band of 100,000 rows in 20 columns: far past the limit.
QByteArray manyPagesTemplate()
{
    const QByteArray page = "<TfrxReportPage Name=\"P\" PaperWidth=\"210\" PaperHeight=\"297\">"
                            "<TfrxMasterData Name=\"MD\" Height=\"18\" RowCount=\"100000\" Columns=\"20\" "
                            "ColumnWidth=\"0,001\"><TfrxMemoView Name=\"N\" Width=\"60\" Height=\"16\" "
                            "Text=\"[Line#]\"/></TfrxMasterData></TfrxReportPage>";
    return "<TfrxReport>" + page.repeated(199) + "</TfrxReport>";
}

// A report past its page limit stops with its message; a memo of 2 MB
// becomes dot-matrix text.
void timeLimits()
{
    const TemplateReadResult read = readTemplate(manyPagesTemplate(), QStringLiteral("batas"));
    if (!read.report)
        return;
    for (const int maxPages : {300, LayoutOptions().maxPages}) {
        LayoutOptions options;
        options.maxPages = maxPages;
        QElapsedTimer t;
        t.start();
        const double cpuStart = cpuSeconds();
        const ReportDocument doc = layoutReport(*read.report, ReportBindings(), options);
        std::printf("Stop at %d pages                        %.3f s (processor %.3f s): %s\n", maxPages, seconds(t),
                    cpuSeconds() - cpuStart, doc.stopped.isEmpty() ? "not stopped" : qPrintable(doc.stopped));
    }
    // The memory limit trips once the pages hold that much memory: the
    // first touch of fresh memory alone costs this much on this machine.
    const qint64 limit = LayoutOptions().maxPageBytes;
    const double cpuStart = cpuSeconds();
    touchFreshMemory(limit);
    const double touch = cpuSeconds() - cpuStart;
    std::printf("  of which %lld MB of fresh memory alone   processor %.3f s (the memory limit's stop: the rest, "
                "target under 1 s)\n",
                static_cast<long long>(limit / (1024 * 1024)), touch);
    ReportDocument big;
    big.fonts << FontSpec();
    ReportPage page;
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.font = 0;
    item.rect = QRectF(40, 40, 600, 20000);
    item.text = QStringLiteral("pajak daerah ").repeated(160000);
    page.items << item;
    big.pages << page;
    QElapsedTimer t;
    t.start();
    const QByteArray text = reportPlainText(big);
    std::printf("Dot-matrix text of a 2 MB memo         %.3f s (%lld KB, target under 3 s)\n", seconds(t),
                static_cast<long long>(text.size() / 1024));
}

// One tall page whose single band holds 10,000 memos, ten across, each a
// line of text whose boxes overlap the next ones down by two thirds, each
// label in a small face that the page shows whole but wider than its box's
// character cells: the dot-matrix text wraps every one of them and moves
// most to free lines below.
ReportDocument memoPage(int memos)
{
    constexpr int perLine = 10;
    constexpr double width = 60, height = 17, step = 6;
    ReportDocument doc;
    FontSpec small;
    small.pointSize = 7;
    doc.fonts << small;
    ReportPage page;
    const int lines = (memos + perLine - 1) / perLine;
    page.sizeMm = QSizeF(perLine * width + 40, lines * step + height + 80) / kPixelsPerMm;
    page.bands << PageBand{1, 40, lines * step + height, false};
    for (int i = 0; i < memos; ++i) {
        PageItem item;
        item.kind = PageItem::Kind::Text;
        item.font = 0;
        item.band = 1;
        item.rect = QRectF(20 + (i % perLine) * width, 40 + (i / perLine) * step, width, height);
        item.text = QStringLiteral("PAJAK DAERAH");
        page.items << item;
    }
    doc.pages << page;
    return doc;
}

// The text writer beside the PDF writer for the page of memos.
void timeMemoPage(const QString &out)
{
    constexpr int memos = 10000;
    const ReportDocument doc = memoPage(memos);
    const double pdfStart = cpuSeconds();
    QString error;
    if (!writeReportPdf(doc, QDir(out).filePath(QStringLiteral("memo.pdf")), &error))
        std::fprintf(stderr, "%s\n", qPrintable(error));
    const double pdf = cpuSeconds() - pdfStart;
    const double textStart = cpuSeconds();
    const QByteArray text = reportPlainText(doc);
    const double textTime = cpuSeconds() - textStart;
    std::printf("A page of %d memos\n", memos);
    std::printf("  PDF                                  processor %.3f s\n", pdf);
    std::printf("  dot-matrix text                      processor %.3f s (%.1fx the PDF's; %lld KB, target no more "
                "than the PDF's)%s\n",
                textTime, textTime / std::max(pdf, 0.001), static_cast<long long>(text.size() / 1024),
                textTime > pdf ? "  MISSED" : "");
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
        const qint64 heapStart = heapInUse();
        const PreparedReport report = prepareReport(data, name, bindings);
        const qint64 heapHeld = heapInUse() - heapStart;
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
        const double cpuTextStart = cpuSeconds();
        const QByteArray text = reportPlainText(*report.document);
        const double textTime = seconds(step);
        const double cpuText = cpuSeconds() - cpuTextStart;
        QFile textFile(QDir(out).filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".txt")));
        if (textFile.open(QIODevice::WriteOnly))
            textFile.write(text);

        std::printf("%s%s: %lld pages\n", qPrintable(name), report.templateMissing ? " (default layout)" : "",
                    static_cast<long long>(report.document->pages.size()));
        std::printf("  read and lay out (first page ready) %.3f s (processor %.3f s; pages hold %lld MB)\n", layout,
                    cpuLayout, static_cast<long long>(heapHeld / (1024 * 1024)));
        std::printf("  draw PDF                             %.3f s (%lld KB)\n", pdfTime,
                    static_cast<long long>(QFileInfo(pdf).size() / 1024));
        std::printf("  rows to PDF                          %.3f s (processor %.3f s, target under %.0f s)%s\n", toPdf,
                    cpuToPdf, kPdfTargetSeconds, cpuToPdf > kPdfTargetSeconds ? "  MISSED" : "");
        std::printf(
            "  dot-matrix text                      %.3f s (processor %.3f s, target under %.2f s; %lld KB; %.1fx the "
            "PDF's drawing)%s\n",
            textTime, cpuText, kTextTargetSeconds, static_cast<long long>(text.size() / 1024),
            textTime / std::max(pdfTime, 0.001), cpuText > kTextTargetSeconds ? "  MISSED" : "");

        // The word processor's and the spreadsheet's files beside the PDF.
        const qint64 pdfBytes = QFileInfo(pdf).size();
        const struct {
            const char *what, *suffix;
            bool (*write)(const ReportDocument &, const QString &, QString *);
        } exports[] = {{"RTF", ".rtf", writeReportRtf}, {"Excel", ".xlsx", writeReportXlsx}};
        for (const auto &e : exports) {
            const QString path = QDir(out).filePath(QFileInfo(name).completeBaseName() + QLatin1String(e.suffix));
            step.restart();
            if (!e.write(*report.document, path, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            const double time = seconds(step);
            const qint64 bytes = QFileInfo(path).size();
            std::printf("  %-5s                                %.3f s (%lld KB; %.1fx the PDF's time, %.1fx its size, "
                        "RTF target 3x)\n",
                        e.what, time, static_cast<long long>(bytes / 1024), time / std::max(pdfTime, 0.001),
                        double(bytes) / double(std::max<qint64>(pdfBytes, 1)));
        }
    }
    timeMemoPage(out);
    timeLimits();
    return 0;
}
