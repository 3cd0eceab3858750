#include "report/rtf_texts.h"

#include "report/char_widths.h"
#include "report/report_fonts.h"
#include "report/rtf_shapes.h"
#include "report/value_text.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {

constexpr double kTwipsPerPixel = 1440.0 / 96; // page pixels are 1/96 inch

int twips(double pixels)
{
    return int(std::lround(pixels * kTwipsPerPixel));
}

QByteArray alignment(HAlign align)
{
    switch (align) {
    case HAlign::Right: return "\\qr";
    case HAlign::Center: return "\\qc";
    case HAlign::Block: return "\\qj";
    case HAlign::Left: break;
    }
    return "\\ql";
}

// A font's size as RTF gives it, in half points: a reader draws and
// measures the text at this size, not at the template's own.
int halfPoints(double pointSize)
{
    return std::max(2, int(std::lround(pointSize * 2)));
}

// Character formatting of a font of the document, after \plain; at a size
// of its own when `size` (half points) is given.
QByteArray fontRun(const ReportDocument &doc, int font, int size = 0)
{
    if (font < 0 || font >= doc.fonts.size())
        return {};
    const FontSpec &spec = doc.fonts[font];
    QByteArray run = "\\f" + QByteArray::number(font) + "\\fs"
                     + QByteArray::number(size > 0 ? size : halfPoints(spec.pointSize)) + "\\cf"
                     + QByteArray::number(font + 1);
    if (spec.bold)
        run += "\\b";
    if (spec.italic)
        run += "\\i";
    if (spec.underline)
        run += "\\ul";
    return run;
}

} // namespace

// The widths of texts in the fonts of a document at the sizes RTF gives
// them, as a reader lays them out: in twips at the size itself, without the
// hinting that rounds a character to whole pixels. Each character is
// measured once a font and size for the whole document; a text is the sum
// of its characters (readers kern no pairs unless told to).
class RtfMeasure {
public:
    explicit RtfMeasure(const ReportDocument &doc)
        : doc_(doc)
    {
    }

    // In half points: the font's own size, or the one given.
    int size(int font) const { return halfPoints(spec(font).pointSize); }

    double width(int font, const QString &text, int size = 0)
    {
        Face &face = faceOf(font, size);
        return face.widths.of(text, face.metrics) / kTwipsPerPixel;
    }

    // The height of a line of the font, as a reader sets a line of single
    // spacing; at its own size or the one given.
    double lineHeight(int font, int size = 0)
    {
        const QFontMetricsF &fm = faceOf(font, size).metrics;
        return (fm.ascent() + fm.descent()) / kTwipsPerPixel;
    }

    // The lines a text takes wrapped at its blanks within a width.
    int lines(int font, const QString &text, double width, int size = 0)
    {
        const QFontMetricsF &fm = faceOf(font, size).metrics;
        const QRectF bounds = fm.boundingRect(QRectF(0, 0, std::max(width, 1.0) * kTwipsPerPixel, 1e9),
                                              Qt::TextWordWrap, text);
        return std::max(1, int(std::lround(bounds.height() / fm.lineSpacing())));
    }

    // Whether a text of the font stands in a width on one line, with half a
    // pixel to spare for the reader's rounding.
    bool fits(int font, const QString &text, double width, int size = 0)
    {
        return this->width(font, text, size) <= width - 0.5;
    }

private:
    struct Face {
        QFontMetricsF metrics;
        CharWidths widths;
    };

    // A device of 1440 dots per inch: a point size in half points is a
    // whole number of its pixels (twips), so no size is rounded.
    static QPaintDevice *twipDevice()
    {
        static QImage device = imageAtDpi(1440);
        return &device;
    }

    Face &faceOf(int font, int size)
    {
        if (size <= 0)
            size = this->size(font);
        std::unique_ptr<Face> &slot = faces_[{font, size}];
        if (!slot) {
            QFont f = makeFont(spec(font), size / 2.0);
            f.setHintingPreference(QFont::PreferNoHinting);
            slot.reset(new Face{QFontMetricsF(f, twipDevice()), {}});
        }
        return *slot;
    }

    FontSpec spec(int font) const { return font >= 0 && font < doc_.fonts.size() ? doc_.fonts[font] : FontSpec(); }

    const ReportDocument &doc_;
    std::map<std::pair<int, int>, std::unique_ptr<Face>> faces_;
};

namespace {

QRectF innerOf(const PageItem &item)
{
    return item.rect.adjusted(item.gapX, item.gapY, -item.gapX, -item.gapY);
}

// Where a text of `lines` lines stands in a box `height` high, set at its
// top, middle or bottom: the space above it, and its lines of exactly the
// font's own height, so that every reader sets them alike (a taller line of
// exact height has its text at the bottom in one reader, at the top in
// another). Nothing when the text takes the whole box or more.
struct TextPlace {
    int above = 0; // twips
    int line = 0;  // twips; 0: the text fills its box
};

TextPlace placeIn(double height, VAlign vAlign, double lineHeight, int lines = 1)
{
    const double room = height - lineHeight * lines;
    if (twips(room) <= 0)
        return {};
    const double above = vAlign == VAlign::Center ? room / 2 : vAlign == VAlign::Bottom ? room : 0;
    return {twips(above), twips(lineHeight)};
}

// A text in a box of its own: several lines, rich text, or one that does
// not fit its width. A number, an amount or a date too wide for its box is
// set whole on one line at a smaller size, as the PDF draws it, so that no
// reader breaks or clips it.
QByteArray textBox(const ReportDocument &doc, const PageItem &item, RtfMeasure &measure)
{
    const QRectF inner = innerOf(item);
    int size = 0;
    if (!item.text.contains(QLatin1Char('\n')) && item.richText().isEmpty() && inner.width() > 0
        && isValueText(item.text)) {
        if (!measure.fits(item.font, item.text, inner.width())) {
            size = std::max(2, int(measure.size(item.font) * inner.width() / measure.width(item.font, item.text)));
            while (size > 2 && !measure.fits(item.font, item.text, inner.width(), size))
                --size;
        }
    }
    QByteArray spacing;
    if (item.vAlign != VAlign::Top) {
        const int lines = measure.lines(item.font, item.text, inner.width(), size);
        const TextPlace place = placeIn(inner.height(), item.vAlign, measure.lineHeight(item.font, size), lines);
        if (place.line > 0) {
            spacing = "\\sb" + QByteArray::number(place.above) + "\\sl-" + QByteArray::number(place.line) + "\\slmult0";
        }
    }
    const QByteArray paragraph = "\\pard\\plain" + spacing + alignment(item.hAlign) + fontRun(doc, item.font, size)
                                 + ' ' + rtfEscaped(item.text) + "\\par";
    return rtfTextBox(inner, paragraph);
}

// One text of a row: where its tab stop stands from the row's left.
struct Cell {
    const PageItem *item;
    QByteArray stop; // "\tx…", "\tqr\tx…" or "\tqc\tx…"; empty: at the row's left
};

struct Row {
    QRectF inner; // the row's texts' reach
    VAlign vAlign = VAlign::Top;
    double lineHeight = 0; // of its tallest font
    std::vector<Cell> cells;
    QByteArray stops; // the row's tab stops and fonts: rows alike stack
};

class RowMaker {
public:
    explicit RowMaker(RtfMeasure &measure)
        : measure_(measure)
    {
    }

    // Whether the item shows as one line within its width at the size RTF
    // gives it: beside its neighbours it is then neither pushed on nor broken.
    bool oneLine(const PageItem &item)
    {
        if (item.text.contains(QLatin1Char('\n')) || !item.richText().isEmpty() || item.text.size() > 200)
            return false;
        return measure_.fits(item.font, item.text, innerOf(item).width());
    }

    // The row's tab stops, once its cells are in order from the left.
    void finish(Row &row) const
    {
        row.stops.clear();
        row.lineHeight = 0;
        for (Cell &cell : row.cells) {
            row.lineHeight = std::max(row.lineHeight, measure_.lineHeight(cell.item->font));
            const QRectF r = innerOf(*cell.item);
            const PageItem &item = *cell.item;
            if (item.hAlign == HAlign::Right)
                cell.stop = "\\tqr\\tx" + QByteArray::number(twips(r.right() - row.inner.left()));
            else if (item.hAlign == HAlign::Center)
                cell.stop = "\\tqc\\tx" + QByteArray::number(twips(r.center().x() - row.inner.left()));
            else if (twips(r.left() - row.inner.left()) > 0)
                cell.stop = "\\tx" + QByteArray::number(twips(r.left() - row.inner.left()));
            else
                cell.stop.clear();
            row.stops += cell.stop + '/' + QByteArray::number(item.font) + ';';
        }
        row.stops += QByteArray::number(twips(row.inner.left())) + ',' + QByteArray::number(twips(row.inner.width()))
                     + ',' + QByteArray::number(twips(row.inner.height())) + ',' + QByteArray::number(int(row.vAlign));
    }

private:
    RtfMeasure &measure_;
};

// The rows of one-line texts, by top, height and vertical alignment, each
// in order from the left; a text that overlaps its neighbour on the left
// goes alone.
std::vector<Row> rowsOf(const ReportPage &page, RowMaker &maker, std::vector<const PageItem *> &alone)
{
    // (top, height) in twips, then the alignment
    std::map<std::tuple<int, int, VAlign>, std::vector<const PageItem *>> byLine;
    for (const PageItem &item : page.items) {
        if (item.kind != PageItem::Kind::Text)
            continue;
        // an empty cell keeps its row like its neighbours, so rows still stack
        if (!item.text.isEmpty() && !maker.oneLine(item)) {
            alone.push_back(&item);
            continue;
        }
        const QRectF r = innerOf(item);
        byLine[{twips(r.top()), twips(r.height()), item.vAlign}].push_back(&item);
    }
    std::vector<Row> rows;
    for (auto &[line, items] : byLine) {
        std::stable_sort(items.begin(), items.end(),
                         [](const PageItem *a, const PageItem *b) { return innerOf(*a).left() < innerOf(*b).left(); });
        Row row;
        row.vAlign = std::get<2>(line);
        for (const PageItem *item : items) {
            const QRectF r = innerOf(*item);
            if (!row.cells.empty() && r.left() < row.inner.right() - 0.01) {
                if (!item->text.isEmpty())
                    alone.push_back(item);
                continue;
            }
            row.inner = row.cells.empty() ? r : row.inner.united(r);
            row.cells.push_back({item, {}});
        }
        maker.finish(row);
        rows.push_back(std::move(row));
    }
    return rows;
}

// A row as a paragraph: its texts, each after a tab to its stop.
QByteArray rowText(const ReportDocument &doc, const Row &row)
{
    QByteArray out;
    int font = -2;
    for (const Cell &cell : row.cells) {
        if (cell.item->font != font) {
            font = cell.item->font;
            out += "\\plain" + fontRun(doc, font) + ' ';
        }
        if (!cell.stop.isEmpty())
            out += "\\tab ";
        out += rtfEscaped(cell.item->text);
    }
    return out;
}

// The spacing of a row's paragraph, `pitch` high: its line where its
// alignment puts it in the row's height, the space above and below making
// up the pitch exactly; one line of the pitch when the text fills the row.
QByteArray rowSpacing(const Row &row, double pitch)
{
    const TextPlace place = placeIn(row.inner.height(), row.vAlign, row.lineHeight);
    if (place.line <= 0)
        return "\\sl-" + QByteArray::number(twips(pitch)) + "\\slmult0";
    return "\\sb" + QByteArray::number(place.above) + "\\sl-" + QByteArray::number(place.line) + "\\slmult0\\sa"
           + QByteArray::number(std::max(0, twips(pitch) - place.above - place.line));
}

// Rows alike, one under the other at one pitch, as one box of paragraphs
// of exactly that height.
QByteArray stackedRows(const ReportDocument &doc, const std::vector<const Row *> &stack, double pitch)
{
    const Row &first = *stack.front();
    QByteArray paragraph = "\\pard\\plain" + rowSpacing(first, pitch);
    for (const Cell &cell : first.cells)
        paragraph += cell.stop;
    paragraph += ' ';
    for (size_t r = 0; r < stack.size(); ++r)
        paragraph += (r > 0 ? "\\par\n" : "") + rowText(doc, *stack[r]);
    QRectF inner = first.inner;
    inner.setHeight(pitch * double(stack.size()));
    return rtfTextBox(inner, paragraph + "\\par");
}

bool blank(const Row &row)
{
    return std::all_of(row.cells.begin(), row.cells.end(), [](const Cell &c) { return c.item->text.isEmpty(); });
}

} // namespace

QByteArray rtfEscaped(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

RtfTexts::RtfTexts(const ReportDocument &document)
    : document_(document)
    , measure_(std::make_unique<RtfMeasure>(document))
{
}

RtfTexts::~RtfTexts() = default;

QByteArray RtfTexts::of(const ReportPage &page)
{
    const ReportDocument &doc = document_;
    RtfMeasure &measure = *measure_;
    RowMaker maker(measure);
    std::vector<const PageItem *> alone;
    const std::vector<Row> rows = rowsOf(page, maker, alone);
    QByteArray out;
    // Rows of one set of stops go on stacking while rows of others (texts
    // of another alignment on the same lines) come between them.
    struct Stack {
        std::vector<const Row *> rows;
        double pitch = 0; // page pixels from one row to the next
    };
    std::map<QByteArray, Stack> open; // by the rows' stops
    const auto flush = [&](Stack &stack) {
        if (!stack.rows.empty())
            out += stackedRows(doc, stack.rows,
                               stack.rows.size() > 1 ? stack.pitch : stack.rows.front()->inner.height());
        stack.rows.clear();
    };
    for (const Row &row : rows) {
        if (blank(row))
            continue;
        Stack &stack = open[row.stops];
        const double step = stack.rows.empty() ? 0 : row.inner.top() - stack.rows.back()->inner.top();
        const bool follows = !stack.rows.empty()
                             && (stack.rows.size() == 1
                                     ? step >= row.inner.height() - 0.01 && step <= row.inner.height() + 8
                                     // each row's line starts where it stands, to the twip
                                     : twips(row.inner.top() - stack.rows.front()->inner.top())
                                           == twips(stack.pitch) * int(stack.rows.size()));
        if (!follows)
            flush(stack);
        else if (stack.rows.size() == 1)
            stack.pitch = step;
        stack.rows.push_back(&row);
    }
    for (auto &[stops, stack] : open)
        flush(stack);
    for (const PageItem *item : alone)
        out += textBox(doc, *item, measure);
    return out;
}
