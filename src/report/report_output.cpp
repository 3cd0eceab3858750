#include "report/report_output.h"

#include "common/quoted_text.h"
#include "report/page_painter.h"
#include "report/pdf_compression.h"
#include "report/template_messages.h"
#include "ui/office_texts.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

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

// A number, an amount or a date: digits with their separators, an optional
// sign, currency or percent. Such a value is never cut.
bool isValueText(QStringView text)
{
    // No value is longer; the cap keeps the check cheap on long runs without blanks.
    constexpr qsizetype kLongestValue = 64;
    text = text.trimmed();
    if (text.size() > kLongestValue)
        return false;
    static const QRegularExpression value(QStringLiteral(R"(^\(?(Rp\.?\s?)?[-+]?[\d.,/:\-]*\d[\d.,/:\-]*\)?%?$)"));
    return value.match(text).hasMatch();
}

// Breaks text into lines of at most `width` characters, at blanks where it
// can; a value longer than the width stays whole on its own line.
QStringList wrapped(const QString &text, int width, bool wordWrap)
{
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        const qsizetype size = paragraph.size();
        if (!wordWrap || size <= width) {
            lines << paragraph;
            continue;
        }
        // Walks the paragraph once: each line is cut from where the last ended,
        // looking for blanks only within that line and the word it ends in.
        qsizetype start = 0;
        qsizetype nextBlank = -1; // the first blank at or after `start`, or `size`
        while (size - start > width) {
            const qsizetype lastBlank = QStringView(paragraph).mid(start, width + 1).lastIndexOf(QLatin1Char(' '));
            qsizetype cut = start + lastBlank;
            if (lastBlank <= 0) {
                if (nextBlank < start) {
                    nextBlank = paragraph.indexOf(QLatin1Char(' '), start);
                    if (nextBlank < 0)
                        nextBlank = size;
                }
                const QStringView word = QStringView(paragraph).mid(start, nextBlank - start);
                cut = start + (isValueText(word) ? word.size() : width);
            }
            lines << paragraph.mid(start, cut - start);
            start = cut;
            while (start < size && paragraph[start].isSpace())
                ++start;
        }
        QStringView last = QStringView(paragraph).mid(start);
        while (!last.isEmpty() && last.back().isSpace())
            last.chop(1);
        lines << last.toString();
    }
    return lines;
}

bool blank(const QString &line, int from, int to)
{
    for (int i = std::max(from, 0); i < std::min<qsizetype>(to, line.size()); ++i) {
        if (line[i] != QLatin1Char(' '))
            return false;
    }
    return true;
}

// Whether text written at a column would change a character already there.
bool overwrites(const QString &line, int column, const QString &text)
{
    const qsizetype end = std::min<qsizetype>(column + text.size(), line.size());
    for (qsizetype i = column; i < end; ++i) {
        const QChar there = line[i], mine = text[i - column];
        if (mine != QLatin1Char(' ') && there != QLatin1Char(' ') && there != mine)
            return true;
    }
    return false;
}

// Writes text at a column; blanks of the text leave what is there. Text that
// would change what an earlier text printed goes down to the next line where
// it changes nothing, and the move is logged: a printed value is never altered.
void place(QList<QString> &grid, int row, int column, const QString &text, int pageNo, QStringList *log)
{
    if (row < 0 || column < 0)
        return;
    int target = row;
    while (target < grid.size() && overwrites(grid[target], column, text))
        ++target;
    if (target >= grid.size()) // rows moved down past the page's last line
        grid.resize(target + 1);
    if (target != row && log) {
        *log << QStringLiteral("Halaman %1 baris %2: \"%3\" akan menimpa teks lain, dicetak di baris %4")
                    .arg(pageNo)
                    .arg(row + 1)
                    .arg(text.trimmed())
                    .arg(target + 1);
    }
    QString &line = grid[target];
    if (line.size() < column + text.size())
        line.resize(column + text.size(), QLatin1Char(' '));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char(' '))
            line[column + i] = text[i];
    }
}

// A value wider than its field, placed once every field of the page is.
struct Overrun {
    int row;
    int column;
    int width;
    HAlign align;
    QString text;
};

// The field widens into blank space on the side it is aligned away from;
// without room it is logged and goes whole to the next free line.
void placeOverrun(QList<QString> &grid, const Overrun &o, int pageNo, QStringList *log)
{
    const int size = int(o.text.size());
    int start = o.align == HAlign::Right    ? o.column + o.width - size
                : o.align == HAlign::Center ? o.column + (o.width - size) / 2
                                            : o.column;
    start = std::max(start, 0);
    if (o.row >= grid.size())
        grid.resize(o.row + 1);
    const QString &line = grid[o.row];
    const bool room = blank(line, start, o.column) && blank(line, o.column + o.width, start + size);
    if (!room && log) {
        *log << QStringLiteral("Halaman %1 baris %2: nilai \"%3\" lebih lebar dari kolomnya (%4 huruf)")
                    .arg(pageNo)
                    .arg(o.row + 1)
                    .arg(o.text)
                    .arg(o.width);
    }
    place(grid, o.row, start, o.text, pageNo, log);
}

QString pageText(const ReportPage &page, int pageNo, QStringList *log)
{
    const QSizeF size = page.sizePixels();
    QList<QString> grid(qMax(1, int(std::ceil(size.height() / kLineHeight))));
    std::vector<Overrun> overruns; // written last, so no neighbour hides them

    // Texts by their top, so that rows closer together than a line of text
    // each get a line of their own instead of overwriting one another.
    std::vector<const PageItem *> texts;
    for (const PageItem &item : page.items) {
        if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
            texts.push_back(&item);
    }
    std::stable_sort(texts.begin(), texts.end(),
                     [](const PageItem *a, const PageItem *b) { return a->rect.top() < b->rect.top(); });
    double rowTop = -1e9; // the top of the texts placed on the current line
    int rowLine = -1, nextFree = 0, moved = 0;
    const auto innerOf = [](const PageItem &item) {
        return item.rect.adjusted(item.gapX, item.gapY, -item.gapX, -item.gapY);
    };
    // Whether the texts from `first` on that share its line would write over
    // text already on line `row`.
    const auto collides = [&](size_t first, int row) {
        if (row < 0 || row >= grid.size())
            return false;
        const double clusterTop = innerOf(*texts[first]).top();
        for (size_t i = first; i < texts.size() && innerOf(*texts[i]).top() - clusterTop < kLineHeight / 2; ++i) {
            const QRectF inner = innerOf(*texts[i]);
            const int column = qRound(inner.left() / kCharWidth);
            const int width = qMax(1, int((inner.width() + kCharWidth / 2) / kCharWidth));
            if (!blank(grid[row], column, column + width))
                return true;
        }
        return false;
    };
    for (size_t index = 0; index < texts.size(); ++index) {
        const PageItem &item = *texts[index];
        const QRectF inner = innerOf(item);
        const int column = qRound(inner.left() / kCharWidth);
        const int width = qMax(1, int((inner.width() + kCharWidth / 2) / kCharWidth));
        int top = qRound(inner.top() / kLineHeight);
        if (inner.top() - rowTop < kLineHeight / 2) {
            top = rowLine + (top - qRound(rowTop / kLineHeight)); // the same line as its neighbours
        } else {
            if (top < nextFree && collides(index, top)) {
                ++moved;
                top = nextFree;
            }
            rowTop = inner.top();
            rowLine = top;
        }
        const int rows = qMax(1, int((inner.height() + kLineHeight / 2) / kLineHeight));
        // Lines the layout broke are all written; other texts keep to their box.
        const bool broken = item.lineHeight > 0;
        QStringList lines = wrapped(item.text.trimmed(), width, item.wordWrap || broken);
        if (lines.size() > rows && item.wordWrap && !broken)
            lines = lines.mid(0, rows);
        int row = top;
        if (item.vAlign == VAlign::Center)
            row += std::max(0, int(rows - lines.size()) / 2);
        else if (item.vAlign == VAlign::Bottom)
            row += std::max(0, int(rows - lines.size()));
        nextFree = std::max(nextFree, top + 1);
        if (broken)
            nextFree = std::max(nextFree, row + int(lines.size()));
        for (QString line : lines) {
            const int r = row++;
            if (line.size() > width && isValueText(line) && r >= 0) {
                overruns.push_back({r, column, width, item.hAlign, line});
                continue;
            }
            // A field never runs into its right-hand neighbour; right-aligned
            // numbers may reach into the blank space on their left.
            int offset = 0;
            if (item.hAlign == HAlign::Right)
                offset = std::max(width - int(line.size()), -column);
            else
                line = line.left(width);
            if (item.hAlign == HAlign::Center)
                offset = (width - int(line.size())) / 2;
            place(grid, r, column + offset, line, pageNo, log);
        }
    }
    if (moved > 0 && log) {
        *log << QStringLiteral("Halaman %1: %2 baris yang lebih rapat dari satu baris teks dipindah ke baris "
                               "bebas berikutnya")
                    .arg(pageNo)
                    .arg(moved);
    }
    for (const Overrun &o : overruns)
        placeOverrun(grid, o, pageNo, log);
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

QByteArray reportPlainText(const ReportDocument &doc, QStringList *log)
{
    QString out;
    for (qsizetype i = 0; i < doc.pages.size(); ++i) {
        if (i > 0)
            out += QLatin1Char('\f');
        out += pageText(doc.pages[i], int(i + 1), log);
    }
    QByteArray bytes;
    bytes.reserve(out.size());
    for (QChar c : out)
        bytes.append(c.unicode() < 256 ? char(c.unicode()) : '?');
    return bytes;
}

bool writeReportText(const ReportDocument &doc, const QString &path, QString *error, QStringList *log)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(reportPlainText(doc, log)) < 0 || !file.commit()) {
        setError(error, office_texts::fileNotWritable().arg(quotedText(path), writeFailureText(path, file.error())));
        return false;
    }
    return true;
}
