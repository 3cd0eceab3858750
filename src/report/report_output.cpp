#include "report/report_output.h"

#include "common/quoted_text.h"
#include "report/dot_matrix_text.h"
#include "report/page_painter.h"
#include "report/pdf_compression.h"
#include "report/report_memory.h"
#include "report/template_messages.h"
#include "ui/office_texts.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr int kPdfResolution = 600;

QPageLayout pageLayout(const ReportPage &page)
{
    const QSizeF mm = page.sizeMm;
    const bool landscape = mm.width() > mm.height();
    const QSizeF portrait = landscape ? mm.transposed() : mm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// Qt's PDF engine takes two 10 MB buffers to compress each page and frees
// them again. By default the C library hands blocks that big back to the
// system at once, so every page maps and faults in fresh memory, which
// cost about a third of the time of a PDF. Blocks up to 32 MB are kept for
// reuse instead, once for the whole program.
void keepPageBuffersForReuse()
{
#ifdef __GLIBC__
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
        return true;
    }();
    Q_UNUSED(once);
#endif
}

// Drawing a page takes memory for a while for its longest text: the
// report stops before it would pass its limit.
QString pageMemoryCheck(const ReportDocument &doc, const ReportPage &page)
{
    return reportMemoryCheck(doc, drawingBytes(pageTextSize(page)));
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

bool writeReportPdf(const ReportDocument &doc, const QString &path, QString *error)
{
    {
        // QPdfWriter reports no file errors of its own; try the file first.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) {
            setError(error,
                     office_texts::fileNotWritable().arg(quotedText(path), writeFailureText(path, probe.error())));
            return false;
        }
    }
    keepPageBuffersForReuse();
    const FastPdfCompression fast;
    QPdfWriter writer(path);
    writer.setResolution(kPdfResolution);
    writer.setCreator(QStringLiteral("Belunor"));
    writer.setTitle(doc.title);
    if (!doc.pages.isEmpty())
        writer.setPageLayout(pageLayout(doc.pages.first()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        setError(error,
                 office_texts::fileNotWritable().arg(quotedText(path), QStringLiteral("PDF tidak dapat dibuat")));
        return false;
    }
    const double scale = kPdfResolution / 96.0;
    for (qsizetype i = 0; i < doc.pages.size(); ++i) {
        if (const QString stop = pageMemoryCheck(doc, doc.pages[i]); !stop.isEmpty()) {
            painter.end();
            QFile::remove(path);
            setError(error, stop);
            return false;
        }
        if (i > 0) {
            writer.setPageLayout(pageLayout(doc.pages[i]));
            writer.newPage();
        }
        paintPage(painter, doc, doc.pages[i], scale);
    }
    painter.end();
    return true;
}

bool printReport(const ReportDocument &doc, QPrinter &printer, QString *error)
{
    if (doc.pages.isEmpty())
        return true;
    printer.setFullPage(true);
    printer.setDocName(doc.title);
    int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int to = printer.toPage() > 0 ? printer.toPage() : int(doc.pages.size());
    from = std::clamp(from, 1, int(doc.pages.size()));
    to = std::clamp(to, from, int(doc.pages.size()));
    printer.setPageLayout(pageLayout(doc.pages[from - 1]));
    keepPageBuffersForReuse();
    const FastPdfCompression fast; // a printer is sent PDF too
    QPainter painter;
    if (!painter.begin(&printer)) {
        setError(error, QStringLiteral("Printer tidak dapat dipakai"));
        return false;
    }
    const double scale = printer.resolution() / 96.0;
    for (int n = from; n <= to; ++n) {
        if (const QString stop = pageMemoryCheck(doc, doc.pages[n - 1]); !stop.isEmpty()) {
            printer.abort();
            if (painter.isActive())
                painter.end();
            if (!printer.outputFileName().isEmpty())
                QFile::remove(printer.outputFileName());
            setError(error, stop);
            return false;
        }
        if (n > from) {
            printer.setPageLayout(pageLayout(doc.pages[n - 1]));
            printer.newPage();
        }
        paintPage(painter, doc, doc.pages[n - 1], scale);
    }
    painter.end();
    return true;
}

namespace {

// The printer's codes around a condensed print, alike in the Epson ESC/P
// and the IBM Proprinter command sets, so that any office dot-matrix
// printer takes them:
//   SI      condensed, 17.14 characters to the inch
//   ESC 0   lines 1/8 inch apart
//   ESC 2   lines 1/6 inch apart again
//   DC2     condensed off, back to pica
// The file starts with SI ESC 0 and ends with ESC 2 DC2, so the printer is
// left at pica and 6 lines to the inch. A pica print carries no codes.
constexpr char kCondensedOn[] = "\x0f\x1b"
                                "0";
constexpr char kCondensedOff[] = "\x1b"
                                 "2\x12";

// Takes back what was written to `out` from `from` on.
void takeBack(QIODevice &out, qint64 from)
{
    out.seek(from);
    if (auto *file = qobject_cast<QFileDevice *>(&out))
        file->resize(from);
    else if (auto *buffer = qobject_cast<QBuffer *>(&out))
        buffer->buffer().truncate(from);
}

// Writes the pages at `pitch` in Latin-1, a form feed between two, as
// dotMatrixPages() lays them out.
QString writePages(const ReportDocument &doc, QIODevice &out, DotMatrixLog &textLog, DotMatrixPitch pitch,
                   bool *moved = nullptr)
{
    bool first = true;
    return dotMatrixPages(
        doc, pitch, textLog,
        [&](const QString &text) {
            QByteArray bytes(text.size() + (first ? 0 : 1), Qt::Uninitialized);
            qsizetype at = 0;
            if (!first)
                bytes[at++] = '\f';
            for (const QChar c : text)
                bytes[at++] = c.unicode() < 256 ? char(c.unicode()) : '?';
            out.write(bytes);
            first = false;
        },
        moved);
}

// The report's small print, at its own pitch (dotMatrixPitch()) unless one
// is given; a condensed print between the printer's codes for it where
// `printerCodes`, so the printer is left at pica. Empty when it is written;
// the message where the next page would take the report past its memory
// limit. The pages are laid out once where the print stays at pica: they
// are written at pica as they come, and taken back for a condensed print
// at the first that would move or break a text.
QString writeText(const ReportDocument &doc, QIODevice &out, QStringList *log, bool printerCodes,
                  std::optional<DotMatrixPitch> givenPitch = {})
{
    if (!givenPitch) {
        const qint64 start = out.pos();
        const qsizetype logged = log ? log->size() : 0;
        DotMatrixLog picaLog(doc, log, DotMatrixPitch::Pica);
        bool moved = false;
        const QString stop = writePages(doc, out, picaLog, DotMatrixPitch::Pica, &moved);
        if (!moved)
            return stop;
        takeBack(out, start);
        if (log)
            log->resize(logged);
    }
    const DotMatrixPitch pitch = givenPitch.value_or(DotMatrixPitch::Condensed);
    const bool condensed = printerCodes && pitch == DotMatrixPitch::Condensed;
    DotMatrixLog textLog(doc, log, pitch);
    if (condensed)
        out.write(kCondensedOn);
    const QString stop = writePages(doc, out, textLog, pitch);
    if (!stop.isEmpty())
        return stop;
    if (condensed)
        out.write(kCondensedOff);
    return {};
}

} // namespace

namespace {

// The text without the printer's codes, at the report's own pitch unless one is given.
QByteArray plainText(const ReportDocument &doc, QStringList *log, QString *stopped,
                     std::optional<DotMatrixPitch> pitch = {})
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QString stop = writeText(doc, buffer, log, false, pitch);
    if (!stop.isEmpty()) {
        if (stopped)
            *stopped = stop;
        return {};
    }
    return buffer.data();
}

} // namespace

QByteArray reportPlainText(const ReportDocument &doc, QStringList *log, QString *stopped)
{
    return plainText(doc, log, stopped);
}

QByteArray reportPlainTextAt(const ReportDocument &doc, DotMatrixPitch pitch, QStringList *log)
{
    return plainText(doc, log, nullptr, pitch);
}

bool writeReportText(const ReportDocument &doc, const QString &path, QString *error, QStringList *log)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        const QString stop = writeText(doc, file, log, true);
        if (!stop.isEmpty()) {
            file.cancelWriting();
            setError(error, stop);
            return false;
        }
    }
    if (!file.commit()) {
        setError(error, office_texts::fileNotWritable().arg(quotedText(path), writeFailureText(path, file.error())));
        return false;
    }
    return true;
}
