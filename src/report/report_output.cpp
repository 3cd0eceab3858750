#include "report/report_output.h"

#include "report/page_painter.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPdfResolution = 600;

QPageLayout pageLayout(const ReportPage &page)
{
    const QSizeF mm = page.sizeMm;
    const bool landscape = mm.width() > mm.height();
    const QSizeF portrait = landscape ? mm.transposed() : mm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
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
            setError(error, QStringLiteral("Berkas PDF tidak dapat ditulis: %1").arg(probe.errorString()));
            return false;
        }
    }
    QPdfWriter writer(path);
    writer.setResolution(kPdfResolution);
    writer.setCreator(QStringLiteral("Belunor"));
    writer.setTitle(doc.title);
    if (!doc.pages.isEmpty())
        writer.setPageLayout(pageLayout(doc.pages.first()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        setError(error, QStringLiteral("Berkas PDF tidak dapat ditulis: %1").arg(path));
        return false;
    }
    const double scale = kPdfResolution / 96.0;
    for (qsizetype i = 0; i < doc.pages.size(); ++i) {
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
    QPainter painter;
    if (!painter.begin(&printer)) {
        setError(error, QStringLiteral("Printer tidak dapat dipakai"));
        return false;
    }
    const double scale = printer.resolution() / 96.0;
    for (int n = from; n <= to; ++n) {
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

constexpr double kCharWidth = 96.0 / 10; // 10 characters per inch
constexpr double kLineHeight = 17;

// Breaks text into lines of at most `width` characters, at blanks where it can.
QStringList wrapped(const QString &text, int width, bool wordWrap)
{
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        if (!wordWrap || paragraph.size() <= width) {
            lines << paragraph;
            continue;
        }
        QString rest = paragraph;
        while (rest.size() > width) {
            qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), width);
            if (cut <= 0)
                cut = width;
            lines << rest.left(cut);
            rest = rest.mid(cut).trimmed();
        }
        lines << rest;
    }
    return lines;
}

void place(QList<QString> &grid, int row, int column, const QString &text)
{
    if (row < 0 || row >= grid.size() || column < 0)
        return;
    QString &line = grid[row];
    if (line.size() < column + text.size())
        line.resize(column + text.size(), QLatin1Char(' '));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char(' ') || line[column + i] == QLatin1Char(' '))
            line[column + i] = text[i];
    }
}

QString pageText(const ReportPage &page)
{
    const QSizeF size = page.sizePixels();
    QList<QString> grid(qMax(1, int(std::ceil(size.height() / kLineHeight))));
    for (const PageItem &item : page.items) {
        if (item.kind != PageItem::Kind::Text || item.text.isEmpty())
            continue;
        const QRectF inner = item.rect.adjusted(item.gapX, item.gapY, -item.gapX, -item.gapY);
        const int column = qRound(inner.left() / kCharWidth);
        const int width = qMax(1, int((inner.width() + kCharWidth / 2) / kCharWidth));
        const int top = qRound(inner.top() / kLineHeight);
        const int rows = qMax(1, int((inner.height() + kLineHeight / 2) / kLineHeight));
        QStringList lines = wrapped(item.text.trimmed(), width, item.wordWrap);
        if (lines.size() > rows && item.wordWrap)
            lines = lines.mid(0, rows);
        int row = top;
        if (item.vAlign == VAlign::Center)
            row += std::max(0, int(rows - lines.size()) / 2);
        else if (item.vAlign == VAlign::Bottom)
            row += std::max(0, int(rows - lines.size()));
        for (QString line : lines) {
            // A field never runs into its right-hand neighbour; right-aligned
            // numbers may reach into the blank space on their left.
            int offset = 0;
            if (item.hAlign == HAlign::Right)
                offset = std::max(width - int(line.size()), -column);
            else
                line = line.left(width);
            if (item.hAlign == HAlign::Center)
                offset = (width - int(line.size())) / 2;
            place(grid, row++, column + offset, line);
        }
    }
    while (!grid.isEmpty() && grid.last().trimmed().isEmpty())
        grid.removeLast();
    QString out;
    for (const QString &line : grid) {
        QString trimmed = line;
        while (trimmed.endsWith(QLatin1Char(' ')))
            trimmed.chop(1);
        out += trimmed + QLatin1String("\r\n");
    }
    return out;
}

} // namespace

QByteArray reportPlainText(const ReportDocument &doc)
{
    QString out;
    for (qsizetype i = 0; i < doc.pages.size(); ++i) {
        if (i > 0)
            out += QLatin1Char('\f');
        out += pageText(doc.pages[i]);
    }
    QByteArray bytes;
    bytes.reserve(out.size());
    for (QChar c : out)
        bytes.append(c.unicode() < 256 ? char(c.unicode()) : '?');
    return bytes;
}

bool writeReportText(const ReportDocument &doc, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("Berkas %1 tidak dapat ditulis: %2").arg(QFileInfo(path).fileName(), file.errorString()));
        return false;
    }
    file.write(reportPlainText(doc));
    if (!file.commit()) {
        setError(error, QStringLiteral("Berkas %1 tidak dapat ditulis: %2").arg(QFileInfo(path).fileName(), file.errorString()));
        return false;
    }
    return true;
}
