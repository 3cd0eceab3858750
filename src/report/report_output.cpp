#include "report/report_output.h"

#include "common/quoted_text.h"
#include "report/page_painter.h"
#include "report/pdf_compression.h"
#include "report/report_memory.h"
#include "report/template_messages.h"
#include "report/value_text.h"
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
#include <climits>
#include <cmath>
#include <set>
#include <unordered_map>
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

constexpr double kCharWidth = 96.0 / 10; // 10 characters per inch
constexpr double kLineHeight = 17;
constexpr qsizetype kMaxLogEntries = 500; // as the layout's own log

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

// The log of the text output: each object named once for each kind of
// change, and no more entries than the layout's log holds.
class TextLog {
public:
    enum class Change { Moved, Broken };

    TextLog(const ReportDocument &doc, QStringList *out)
        : doc_(doc)
        , out_(out)
    {
    }

    void note(const PageItem &item, Change change, int pageNo, int line, const QString &text)
    {
        if (!out_ || out_->size() >= kMaxLogEntries)
            return;
        if (item.source >= 0 && !seen_.insert(qint64(item.source) * 2 + int(change)).second)
            return;
        const QString where = item.source >= 0 && item.source < doc_.sources.size()
                                  ? QStringLiteral("%1, ").arg(doc_.sources[item.source])
                                  : QString();
        *out_ << (change == Change::Moved
                      ? QStringLiteral("Halaman %1 baris %2: \"%3\" (%4lebar %5 huruf) tidak muat di kolomnya atau "
                                       "akan menimpa atau menempel pada teks di sebelahnya; dicetak utuh di baris "
                                       "tambahan bandnya")
                      : QStringLiteral("Halaman %1 baris %2: teks \"%3\" (%4lebar %5 huruf) tidak muat di kolomnya; "
                                       "dilanjutkan di baris berikutnya"))
                     .arg(pageNo)
                     .arg(line + 1)
                     .arg(text.left(80), where)
                     .arg(item.rect.width() / kCharWidth, 0, 'f', 0);
    }
    void add(const QString &entry)
    {
        if (out_ && out_->size() < kMaxLogEntries)
            *out_ << entry;
    }

private:
    const ReportDocument &doc_;
    QStringList *out_;
    std::set<qint64> seen_;
};

// One line of a text, where its box puts it.
struct TextLine {
    const PageItem *item;
    int row; // from the top of its band
    int column;
    int width; // of its box, in characters
    QString text;
};

// The texts of one printed band (or, for items without a band, of one line).
struct TextBand {
    int number = 0; // PageItem::band; 0 for the texts of one line
    double top = 1e300, bottom = -1e300;
    int left = INT_MAX, right = INT_MIN; // columns, for bands side by side
    std::vector<const PageItem *> texts;
};

// Where a band went on the page: lines [first, end), columns [left, right).
struct PlacedBand {
    int first, end, left, right;
};

class PageText {
public:
    PageText(const ReportDocument &doc, const ReportPage &page, int pageNo, TextLog &log)
        : page_(page)
        , pageNo_(pageNo)
        , log_(log)
        , sheetLines_(qMax(1, int(std::ceil(page.sizePixels().height() / kLineHeight))))
        , columns_(qMax(1, int(page.sizePixels().width() / kCharWidth)))
    {
        Q_UNUSED(doc);
        grid_.resize(sheetLines_);
    }

    QString run()
    {
        int shift = 0, pushed = 0;
        for (const TextBand &band : bands()) {
            const int natural = std::max(0, qRound(band.top / kLineHeight));
            int first = natural + shift;
            // A line belongs to one band: a band never starts on the lines
            // of one placed before it, unless they stand side by side.
            for (bool again = true; again;) {
                again = false;
                for (const PlacedBand &p : recent_) {
                    if (p.end > first && p.first <= first && p.left < band.right + 1 && band.left < p.right + 1) {
                        first = p.end;
                        again = true;
                    }
                }
            }
            if (first > natural + shift)
                ++pushed;
            shift = std::max(shift, first - natural);
            const int end = placeBand(band, first, natural);
            placed_.push_back({first, end, band.number});
            recent_.push_back({first, end, band.left, band.right});
            if (recent_.size() > kRecentBands)
                recent_.erase(recent_.begin());
        }
        if (pushed > 0) {
            log_.add(QStringLiteral("Halaman %1: %2 band yang lebih rapat dari satu baris teks dipindah ke baris "
                                    "berikutnya")
                         .arg(pageNo_)
                         .arg(pushed));
        }
        while (!grid_.isEmpty() && grid_.last().trimmed().isEmpty())
            grid_.removeLast();
        const std::vector<SheetStart> starts = sheetStarts();
        if (starts.size() > 1) {
            log_.add(QStringLiteral("Halaman %1: %2 baris tidak muat di lembarnya (%3 baris); dilanjutkan di lembar "
                                    "berikutnya")
                         .arg(pageNo_)
                         .arg(grid_.size())
                         .arg(sheetLines_));
        }
        QString out;
        const auto writeLine = [&](int l) {
            QString &line = grid_[l];
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            out += line;
            out += QLatin1String("\r\n");
        };
        const int top = topLine();
        for (size_t s = 0; s < starts.size(); ++s) {
            const int end = s + 1 < starts.size() ? starts[s + 1].line : int(grid_.size());
            if (s > 0) {
                out += QLatin1Char('\f');
                for (int i = 0; i < top; ++i)
                    out += QLatin1String("\r\n");
                for (const int l : repeatedLines(starts[s]))
                    writeLine(l);
            }
            for (int l = starts[s].line; l < end; ++l)
                writeLine(l);
        }
        return out;
    }

private:
    // Bands side by side (page columns) are looked for among the last few.
    static constexpr size_t kRecentBands = 16;

    // Where a further sheet of the page starts: on it the page's top
    // margin, then its lines from the first band that did not fit.
    int topLine() const
    {
        const auto first = std::min_element(placed_.begin(), placed_.end(),
                                            [](const Placed &a, const Placed &b) { return a.first < b.first; });
        return std::min(first == placed_.end() ? 0 : first->first, sheetLines_ / 4);
    }

    // The first line of a sheet and the band it starts in.
    struct SheetStart {
        int line, band;
    };

    // The lines a further sheet repeats under its top margin, as a new page
    // would: those of the bands above it that the page repeats (its header,
    // its column header, the headers of the data still printing). None
    // when they would leave less than half the sheet for the rest.
    std::vector<int> repeatedLines(const SheetStart &start) const
    {
        // texts without a band: within whatever is printing
        const int band = start.band > 0 ? start.band : INT_MAX;
        std::set<int> lines;
        for (const Placed &p : placed_) {
            const bool repeats = std::any_of(page_.repeated.begin(), page_.repeated.end(), [&](const RepeatedBand &r) {
                return r.band == p.band && r.band < band && band <= r.until;
            });
            for (int l = p.first; repeats && l < std::min({p.end, start.line, int(grid_.size())}); ++l)
                lines.insert(l);
        }
        if (topLine() + int(lines.size()) > sheetLines_ / 2)
            return {};
        return {lines.begin(), lines.end()};
    }

    // Where the sheets of the page start: a page whose added lines take it
    // past its sheet goes on to another sheet before the first band that
    // does not fit (within a band longer than a sheet, where the sheet
    // ends), so that no sheet holds more than its paper does.
    std::vector<SheetStart> sheetStarts() const
    {
        std::vector<SheetStart> starts{{0, 0}};
        int above = 0; // lines above the first on the current sheet
        const auto startAt = [&](int line, int band) {
            starts.push_back({line, band});
            above = topLine() + int(repeatedLines(starts.back()).size());
        };
        std::vector<Placed> bands = placed_;
        std::sort(bands.begin(), bands.end(), [](const Placed &a, const Placed &b) { return a.first < b.first; });
        for (const Placed &p : bands) {
            const int end = std::min<int>(p.end, int(grid_.size()));
            if (end - starts.back().line + above <= sheetLines_)
                continue;
            if (p.first > starts.back().line)
                startAt(p.first, p.band);
            while (end - starts.back().line + above > sheetLines_)
                startAt(starts.back().line + sheetLines_ - above, p.band);
        }
        return starts;
    }

    static QRectF innerOf(const PageItem &item)
    {
        return item.rect.adjusted(item.gapX, item.gapY, -item.gapX, -item.gapY);
    }
    static int columnOf(const QRectF &inner) { return std::max(0, qRound(inner.left() / kCharWidth)); }
    static int widthOf(const QRectF &inner) { return qMax(1, int((inner.width() + kCharWidth / 2) / kCharWidth)); }

    // The page's texts by band, bands by their top.
    std::vector<TextBand> bands() const
    {
        std::vector<TextBand> result;
        std::unordered_map<qint64, size_t> index;
        for (const PageItem &item : page_.items) {
            const bool text = item.kind == PageItem::Kind::Text && !item.text.isEmpty();
            if (!text && item.band <= 0)
                continue;
            const QRectF inner = innerOf(item);
            // Items without a band: the texts of one line are one band.
            const qint64 key = item.band > 0 ? item.band : -1 - qint64(std::floor(inner.top() / kLineHeight + 0.5));
            auto [at, added] = index.try_emplace(key, result.size());
            if (added)
                result.emplace_back().number = std::max(item.band, 0);
            TextBand &band = result[at->second];
            band.bottom = std::max(band.bottom, std::max(item.rect.top(), item.rect.bottom()));
            if (!text)
                continue;
            band.top = std::min(band.top, inner.top());
            band.left = std::min(band.left, columnOf(inner));
            band.right = std::max(band.right, columnOf(inner) + widthOf(inner));
            band.texts.push_back(&item);
        }
        std::erase_if(result, [](const TextBand &b) { return b.texts.empty(); });
        std::stable_sort(result.begin(), result.end(),
                         [](const TextBand &a, const TextBand &b) { return a.top < b.top; });
        return result;
    }

    QString &line(int row)
    {
        if (row >= grid_.size())
            grid_.resize(row + 1);
        return grid_[row];
    }

    // Whether [from, to) is blank on the line.
    bool blankOn(int row, int from, int to)
    {
        const QString &l = line(row);
        for (int i = std::max(from, 0); i < std::min<qsizetype>(to, l.size()); ++i) {
            if (l[i] != QLatin1Char(' '))
                return false;
        }
        return true;
    }
    // The same with a blank on each side.
    bool roomFor(int row, int from, int to) { return blankOn(row, from - 1, to + 1); }

    void write(int row, int column, QStringView text)
    {
        QString &l = line(row);
        if (l.size() < column + text.size())
            l.resize(column + text.size(), QLatin1Char(' '));
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != QLatin1Char(' '))
                l[column + i] = text[i];
        }
    }

    static int alignedStart(const TextLine &t)
    {
        const int size = int(t.text.size());
        const HAlign align = t.item->hAlign;
        const int start = align == HAlign::Right    ? t.column + t.width - size
                          : align == HAlign::Center ? t.column + (t.width - size) / 2
                                                    : t.column;
        return std::max(start, 0);
    }

    // The column nearest the aligned one, within the value's box, where it
    // has a blank on both sides on that line; -1 when there is none.
    int placeInBox(int row, const TextLine &t, int size)
    {
        const int aligned = alignedStart(t);
        const int lowest = std::max(t.column, 0), highest = t.column + t.width - size;
        for (int step = 1; step <= t.width; ++step) {
            for (const int start : {aligned + step, aligned - step}) {
                if (start >= lowest && start <= highest && roomFor(row, start, start + size))
                    return start;
            }
        }
        return -1;
    }

    // Lays a band's texts out from line `first` (`natural` without the
    // lines added above it); returns the line after it.
    int placeBand(const TextBand &band, int first, int natural)
    {
        // Labels that fit their box, values, labels wider than their box.
        std::vector<TextLine> labels, values, wide;
        // Its lines as the next band's top counts them.
        int rows = std::max(1, qRound(band.bottom / kLineHeight) - natural);
        for (const PageItem *item : band.texts) {
            const QRectF inner = innerOf(*item);
            const int column = columnOf(inner), width = widthOf(inner);
            const int top = qRound((inner.top() - band.top) / kLineHeight);
            const int boxRows = qMax(1, int((inner.height() + kLineHeight / 2) / kLineHeight));
            // Lines the layout broke are all written; other texts keep to their box.
            const bool broken = item->lineHeight > 0;
            QStringList lines = wrapped(item->text.trimmed(), width, item->wordWrap || broken);
            if (lines.size() > boxRows && item->wordWrap && !broken)
                lines = lines.mid(0, boxRows);
            int row = top;
            if (item->vAlign == VAlign::Center)
                row += std::max(0, int(boxRows - lines.size()) / 2);
            else if (item->vAlign == VAlign::Bottom)
                row += std::max(0, int(boxRows - lines.size()));
            for (QString &text : lines) {
                const int r = row++;
                rows = std::max(rows, r + 1);
                if (text.isEmpty())
                    continue;
                std::vector<TextLine> &kind = isValueText(text) ? values : text.size() > width ? wide : labels;
                kind.push_back({item, r, column, width, std::move(text)});
            }
        }
        // Labels that fit first; then each value whole, with a blank on both
        // sides; then the labels wider than their box, whole where the blanks
        // beside it hold them, else broken at blanks into lines of its width,
        // one under the other. A text that would write over another (or a
        // value that does not fit or would touch one) goes whole to a line
        // added below the band. Only the last added line is tried, so this
        // stays linear however many texts collide.
        int added = 0;
        const auto addedLine = [&](int start, int end, bool margin) {
            const int last = first + rows + added - 1;
            if (added == 0 || !(margin ? roomFor(last, start, end) : blankOn(last, start, end)))
                ++added;
            return first + rows + added - 1;
        };
        for (const TextLine &t : labels) {
            const int start = alignedStart(t);
            const int end = start + int(t.text.size());
            int row = first + t.row;
            if (!blankOn(row, start, end)) {
                log_.note(*t.item, TextLog::Change::Moved, pageNo_, row, t.text);
                row = addedLine(start, end, false);
            }
            write(row, start, t.text);
        }
        for (const TextLine &t : values) {
            int start = alignedStart(t);
            int row = first + t.row;
            const int size = int(t.text.size());
            // a value that touches a neighbour but fits its box first moves
            // within the box, on its own line (a label's ":" beside it)
            if (size <= t.width && !roomFor(row, start, start + size)) {
                const int shifted = placeInBox(row, t, size);
                if (shifted >= 0)
                    start = shifted;
            }
            const int end = start + size;
            if (size > t.width || !roomFor(row, start, end)) {
                log_.note(*t.item, TextLog::Change::Moved, pageNo_, row, t.text);
                row = addedLine(start, end, true);
            }
            write(row, start, t.text);
        }
        for (const TextLine &t : wide) {
            int row = first + t.row;
            const int start = alignedStart(t);
            if (start + t.text.size() <= columns_ && roomFor(row, start, start + int(t.text.size()))) {
                write(row, start, t.text);
                continue;
            }
            log_.note(*t.item, TextLog::Change::Broken, pageNo_, row, t.text);
            bool next = false;
            for (const QString &piece : wrapped(t.text, t.width, true)) {
                const TextLine line{t.item, t.row, t.column, t.width, piece};
                const int from = alignedStart(line), to = from + int(piece.size());
                row += next ? 1 : 0;
                next = true;
                if (row >= first + rows || !blankOn(row, from, to))
                    row = addedLine(from, to, false);
                write(row, from, piece);
            }
        }
        return first + rows + added;
    }

    const ReportPage &page_;
    int pageNo_;
    TextLog &log_;
    int sheetLines_; // the lines of the paper
    int columns_;    // the characters of a line of the paper
    QList<QString> grid_;
    std::vector<PlacedBand> recent_;
    // The lines of every band, [first, end), and its number.
    struct Placed {
        int first, end, band;
    };
    std::vector<Placed> placed_;
};

// Writes the pages one by one, in Latin-1, so no more than a page is held
// at once. Empty when they are written; the message where the next page
// would take the report past its memory limit.
QString writeText(const ReportDocument &doc, QIODevice &out, QStringList *log)
{
    TextLog textLog(doc, log);
    for (qsizetype i = 0; i < doc.pages.size(); ++i) {
        const QString stop = reportMemoryCheck(doc, pageTextSize(doc.pages[i]).total * kFileBytesPerChar);
        if (!stop.isEmpty())
            return stop;
        QString text = PageText(doc, doc.pages[i], int(i + 1), textLog).run();
        if (i > 0)
            text.prepend(QLatin1Char('\f'));
        QByteArray bytes(text.size(), Qt::Uninitialized);
        for (qsizetype c = 0; c < text.size(); ++c)
            bytes[c] = text[c].unicode() < 256 ? char(text[c].unicode()) : '?';
        out.write(bytes);
    }
    return {};
}

} // namespace

QByteArray reportPlainText(const ReportDocument &doc, QStringList *log, QString *stopped)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QString stop = writeText(doc, buffer, log);
    if (!stop.isEmpty()) {
        if (stopped)
            *stopped = stop;
        return {};
    }
    return buffer.data();
}

bool writeReportText(const ReportDocument &doc, const QString &path, QString *error, QStringList *log)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        const QString stop = writeText(doc, file, log);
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
