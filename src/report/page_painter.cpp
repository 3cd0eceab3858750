#include "report/page_painter.h"

#include "report/char_widths.h"
#include "report/report_fonts.h"
#include "report/value_text.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

int alignmentFlags(const PageItem &item)
{
    int flags = 0;
    switch (item.hAlign) {
    case HAlign::Left: flags |= Qt::AlignLeft; break;
    case HAlign::Right: flags |= Qt::AlignRight; break;
    case HAlign::Center: flags |= Qt::AlignHCenter; break;
    case HAlign::Block: flags |= Qt::AlignJustify; break;
    }
    switch (item.vAlign) {
    case VAlign::Top: flags |= Qt::AlignTop; break;
    case VAlign::Center: flags |= Qt::AlignVCenter; break;
    case VAlign::Bottom: flags |= Qt::AlignBottom; break;
    }
    if (item.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

QPen framePen(const FrameSpec &frame, double scale)
{
    QPen pen(frame.color);
    pen.setWidthF(std::max(frame.width * scale, 0.5));
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

// Every line of a page, gathered per pen. Table cells share their sides, so
// collinear pieces that touch are joined: a PDF page then strokes a few long
// lines instead of four short ones per cell.
class LineBatch {
public:
    void add(const FrameSpec &frame, const QLineF &line)
    {
        // Most lines of a page share one pen: its list is kept at hand.
        const std::pair<QRgb, double> key{frame.color.rgba(), frame.width};
        if (!last_ || lastKey_ != key) {
            last_ = &lines_[key];
            lastKey_ = key;
        }
        last_->append(line);
    }
    void addFrame(const FrameSpec &frame, const QRectF &r)
    {
        if (frame.sides & kFrameLeft)
            add(frame, QLineF(r.topLeft(), r.bottomLeft()));
        if (frame.sides & kFrameRight)
            add(frame, QLineF(r.topRight(), r.bottomRight()));
        if (frame.sides & kFrameTop)
            add(frame, QLineF(r.topLeft(), r.topRight()));
        if (frame.sides & kFrameBottom)
            add(frame, QLineF(r.bottomLeft(), r.bottomRight()));
    }
    void draw(QPainter &p, double scale) const
    {
        for (const auto &[key, lines] : lines_) {
            FrameSpec frame;
            frame.color = QColor::fromRgba(key.first);
            frame.width = key.second;
            p.setPen(framePen(frame, scale));
            p.drawLines(joined(lines));
        }
    }

private:
    static QList<QLineF> joined(const QList<QLineF> &lines)
    {
        // Pieces this close are one line: far below any visible distance,
        // yet wider than the rounding of positions written in decimals.
        constexpr double kSame = 1e-6;
        // Horizontal pieces keyed by y, vertical ones by x.
        struct Piece {
            double key, from, to;
        };
        std::vector<Piece> horizontal, vertical;
        QList<QLineF> result;
        for (const QLineF &l : lines) {
            if (std::abs(l.y1() - l.y2()) < kSame)
                horizontal.push_back({l.y1(), std::min(l.x1(), l.x2()), std::max(l.x1(), l.x2())});
            else if (std::abs(l.x1() - l.x2()) < kSame)
                vertical.push_back({l.x1(), std::min(l.y1(), l.y2()), std::max(l.y1(), l.y2())});
            else
                result << l;
        }
        const auto byFrom = [](const Piece &a, const Piece &b) { return a.from < b.from; };
        const auto merge = [&](std::vector<Piece> &pieces, bool isHorizontal) {
            std::sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) {
                return a.key < b.key || (a.key == b.key && a.from < b.from);
            });
            for (size_t i = 0; i < pieces.size();) {
                // The pieces on one line, then joined where they overlap or touch.
                const double key = pieces[i].key;
                size_t end = i + 1;
                while (end < pieces.size() && pieces[end].key - pieces[end - 1].key < kSame)
                    ++end;
                const auto first = pieces.begin() + qsizetype(i), last = pieces.begin() + qsizetype(end);
                if (!std::is_sorted(first, last, byFrom)) // keys a rounding apart
                    std::sort(first, last, byFrom);
                for (size_t j = i; j < end;) {
                    const double from = pieces[j].from;
                    double to = pieces[j].to;
                    for (++j; j < end && pieces[j].from <= to + kSame; ++j)
                        to = std::max(to, pieces[j].to);
                    result << (isHorizontal ? QLineF(from, key, to, key) : QLineF(key, from, key, to));
                }
                i = end;
            }
        };
        merge(horizontal, true);
        merge(vertical, false);
        return result;
    }

    std::map<std::pair<QRgb, double>, QList<QLineF>> lines_;
    QList<QLineF> *last_ = nullptr;
    std::pair<QRgb, double> lastKey_;
};

void drawShape(QPainter &p, const PageItem &item, const QRectF &r, double scale)
{
    p.setPen(framePen(item.frame(), scale));
    p.setBrush(item.fill().isValid() ? QBrush(item.fill()) : QBrush(Qt::NoBrush));
    switch (item.kind) {
    case PageItem::Kind::RoundRect: p.drawRoundedRect(r, 8 * scale, 8 * scale); break;
    case PageItem::Kind::Ellipse: p.drawEllipse(r); break;
    case PageItem::Kind::Triangle: {
        const QPointF points[] = {QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()};
        p.drawPolygon(points, 3);
        break;
    }
    default: break;
    }
    p.setBrush(Qt::NoBrush);
}

// Most memos hold one line that fits: draw it at its baseline, without the
// text layout and the clip region that drawText(rect) costs (in PDF each clip
// is written out). Returns false for text that needs the full treatment.
struct DeviceFont {
    DeviceFont(const QFont &f, QPaintDevice *device)
        : font(f)
        , metrics(f, device)
        , ascent(metrics.ascent())
        , descent(metrics.descent())
    {
    }

    QFont font;
    QFontMetricsF metrics;
    double ascent, descent;
    // For runs of glyphs: the font at its size on the device.
    QRawFont raw;
    bool rawTried = false;

    double width(const QString &text) { return widths.of(text, metrics); }
    double advance(QChar c) { return widths.of(c, metrics); }
    // The glyph of a character in `raw` (0: the font has none), looked up
    // once; the common ones kept in a table.
    quint32 glyph(QChar c)
    {
        const char16_t u = c.unicode();
        if (u < kCommon && (glyphKnown[u / 64] & (quint64(1) << (u % 64))))
            return commonGlyphs[u];
        auto it = glyphs.find(u);
        if (it != glyphs.end())
            return *it;
        quint32 index = 0;
        int count = 1;
        if (!raw.glyphIndexesForChars(&c, 1, &index, &count) || count != 1)
            index = 0;
        if (u < kCommon) {
            commonGlyphs[u] = index;
            glyphKnown[u / 64] |= quint64(1) << (u % 64);
        } else {
            glyphs.insert(u, index);
        }
        return index;
    }

private:
    static constexpr char16_t kCommon = 0x250; // Latin letters and punctuation
    CharWidths widths;
    quint32 commonGlyphs[kCommon];
    quint64 glyphKnown[kCommon / 64 + 1] = {};
    QHash<char16_t, quint32> glyphs;
};

// Texts of one font and colour gathered into one run of glyphs, each glyph
// at a whole device pixel. In a PDF each drawText() writes a text object of
// its own and shapes its text again; a run writes one per font and colour
// and page, and whole-pixel positions are written shorter. Used for
// high-resolution PDF and print, where a pixel is at most a tenth of a
// millimetre. Only simple scripts go into a run; anything else (and
// underlined or struck-out fonts) is drawn as usual.
class GlyphBatch {
public:
    explicit GlyphBatch(QPainter &p, bool enabled)
        : p_(p)
        , enabled_(enabled)
    {
    }
    ~GlyphBatch() { flush(); }

    void draw(DeviceFont &font, QPointF baseline, const QString &text)
    {
        if (!add(font, baseline, text))
            p_.drawText(baseline, text);
    }
    void flush()
    {
        if (glyphs_.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(font_->raw);
        run.setGlyphIndexes(glyphs_);
        run.setPositions(positions_);
        p_.drawGlyphRun(QPointF(), run);
        glyphs_.clear();
        positions_.clear();
    }

private:
    static bool simpleScript(QChar c)
    {
        const char16_t u = c.unicode();
        // Latin letters and punctuation, without control characters and the
        // soft hyphen, which drawText() does not show.
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xAD)
            return false;
        return u < 0x250 || (u >= 0x2010 && u < 0x20D0);
    }

    bool add(DeviceFont &font, QPointF baseline, const QString &text)
    {
        if (!enabled_ || font.font.underline() || font.font.strikeOut())
            return false;
        if (!font.rawTried) {
            font.rawTried = true;
            font.raw = QRawFont::fromFont(font.font);
            // Whole pixels, as the font engine of drawText() sizes it.
            if (font.raw.isValid())
                font.raw.setPixelSize(std::max(1, qRound(font.font.pointSizeF() * p_.device()->logicalDpiY() / 72)));
        }
        if (!font.raw.isValid())
            return false;
        const qsizetype start = glyphs_.size();
        double x = baseline.x();
        const double y = std::round(baseline.y());
        for (QChar c : text) {
            const quint32 glyph = simpleScript(c) ? font.glyph(c) : 0;
            if (glyph == 0) { // a character the run cannot hold
                glyphs_.resize(start);
                positions_.resize(start);
                return false;
            }
            glyphs_ << glyph;
            positions_ << QPointF(std::round(x), y);
            x += font.advance(c);
        }
        if (font_ != &font && start > 0) { // the caller flushes on a new font
            glyphs_.resize(start);
            positions_.resize(start);
            return false;
        }
        font_ = &font;
        return true;
    }

    QPainter &p_;
    bool enabled_;
    DeviceFont *font_ = nullptr;
    QList<quint32> glyphs_;
    QList<QPointF> positions_;
};

bool drawSingleLine(GlyphBatch &batch, DeviceFont &font, const QRectF &inner, const PageItem &item)
{
    if (item.hAlign == HAlign::Block || item.text.contains(QLatin1Char('\n')))
        return false;
    const double height = font.ascent + font.descent;
    if (height > inner.height() + 1)
        return false;
    const double width = font.width(item.text);
    if (width > inner.width())
        return false;
    double x = inner.left();
    if (item.hAlign == HAlign::Right)
        x = inner.right() - width;
    else if (item.hAlign == HAlign::Center)
        x = inner.left() + (inner.width() - width) / 2;
    double y = inner.top() + font.ascent;
    if (item.vAlign == VAlign::Center)
        y = inner.top() + (inner.height() - height) / 2 + font.ascent;
    else if (item.vAlign == VAlign::Bottom)
        y = inner.bottom() - font.descent;
    batch.draw(font, QPointF(x, y), item.text);
    return true;
}

// A number wider than its box: drawn whole on one line, made smaller to fit
// as a spreadsheet does, never broken at its separators or clipped.
bool drawShrunkNumber(QPainter &p, DeviceFont &font, const QRectF &inner, const PageItem &item)
{
    if (inner.width() <= 0 || item.text.size() * font.advance(QLatin1Char('0')) * 1.1 <= inner.width()
        || item.text.contains(QLatin1Char('\n')))
        return false;
    const double width = font.width(item.text);
    if (width <= inner.width() || !isValueText(item.text))
        return false;
    const double factor = inner.width() / width;
    const QFontMetricsF &fm = font.metrics;
    const double height = (fm.ascent() + fm.descent()) * factor;
    double y = inner.top();
    if (item.vAlign == VAlign::Center)
        y += (inner.height() - height) / 2;
    else if (item.vAlign == VAlign::Bottom)
        y = inner.bottom() - height;
    p.save();
    p.translate(inner.left(), y + fm.ascent() * factor);
    p.scale(factor, factor);
    p.drawText(QPointF(0, 0), item.text);
    p.restore();
    return true;
}

// The width of a line on the page, as the layout measured it.
double pageWidth(const QFont &pageFont, const QString &text)
{
    QTextLayout layout(text, pageFont, measuringDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line.isValid() ? line.naturalTextWidth() : 0;
}

// A line that fits its box on the page but not on this device (the screen's
// hinted glyphs at a small zoom are wider and taller) is drawn whole, its
// glyphs narrowed to the box, rather than wrapped and cut.
bool drawNarrowed(QPainter &p, DeviceFont &font, const QFont &pageFont, double scale, const QRectF &inner,
                  const PageItem &item)
{
    if (item.hAlign == HAlign::Block || item.text.contains(QLatin1Char('\n')) || inner.width() <= 0)
        return false;
    const QFontMetricsF &fm = font.metrics;
    const double height = fm.ascent() + fm.descent();
    if (height > inner.height() * 1.5 + 2 || pageWidth(pageFont, item.text) * scale > inner.width() + 0.5)
        return false;
    const double width = font.width(item.text);
    const double shown = std::min(width, inner.width());
    double x = inner.left();
    if (item.hAlign == HAlign::Right)
        x = inner.right() - shown;
    else if (item.hAlign == HAlign::Center)
        x = inner.left() + (inner.width() - shown) / 2;
    double y = inner.top() + fm.ascent();
    if (item.vAlign == VAlign::Center)
        y = inner.top() + (inner.height() - height) / 2 + fm.ascent();
    else if (item.vAlign == VAlign::Bottom)
        y = inner.bottom() - fm.descent();
    p.save();
    p.translate(x, y);
    p.scale(shown / width, 1);
    p.drawText(QPointF(0, 0), item.text);
    p.restore();
    return true;
}

// A text the layout broke into lines: each line at the layout's pitch, as
// one run of glyphs, so the lines that fit the box on the page all show on
// every device.
void drawBrokenLines(GlyphBatch &batch, DeviceFont &font, const QRectF &inner, const PageItem &item, double scale)
{
    const QFontMetricsF &fm = font.metrics;
    const double pitch = item.lineHeight * scale;
    const QStringList lines = item.text.split(QLatin1Char('\n'));
    const double total = lines.size() * pitch;
    double top = inner.top();
    if (item.vAlign == VAlign::Center)
        top += (inner.height() - total) / 2;
    else if (item.vAlign == VAlign::Bottom)
        top = inner.bottom() - total;
    for (const QString &line : lines) {
        if (!line.isEmpty()) {
            const double width = font.width(line);
            double x = inner.left();
            if (item.hAlign == HAlign::Right)
                x = inner.right() - width;
            else if (item.hAlign == HAlign::Center)
                x = inner.left() + (inner.width() - width) / 2;
            batch.draw(font, QPointF(x, top + fm.ascent()), line);
        }
        top += pitch;
    }
}

// A memo's text with its HTML tags (b, i, u, font colour, br), wrapped to
// its box and cut at its bottom.
void drawRichText(QPainter &p, const QFont &font, const QColor &color, const QRectF &inner, const PageItem &item)
{
    QTextDocument document;
    document.documentLayout()->setPaintDevice(p.device());
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    QTextOption option;
    option.setWrapMode(item.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setAlignment(Qt::Alignment(alignmentFlags(item) & Qt::AlignHorizontal_Mask));
    document.setDefaultTextOption(option);
    QString html = item.richText();
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    document.setHtml(QStringLiteral("<span style=\"color:%1\">%2</span>").arg(color.name(), html));
    document.setTextWidth(inner.width());
    p.save();
    p.translate(inner.topLeft());
    document.drawContents(&p, QRectF(0, 0, inner.width(), inner.height()));
    p.restore();
}

// The texts grouped by font (a font has one colour), in page order within
// each font.
QList<qsizetype> groupedByFont(const QList<qsizetype> &texts, const ReportPage &page, const ReportDocument &doc)
{
    std::vector<qsizetype> start(size_t(doc.fonts.size()) + 1, 0);
    for (qsizetype i : texts)
        ++start[size_t(page.items[i].font) + 1];
    for (size_t f = 1; f < start.size(); ++f)
        start[f] += start[f - 1];
    QList<qsizetype> grouped(texts.size());
    for (qsizetype i : texts)
        grouped[start[size_t(page.items[i].font)]++] = i;
    return grouped;
}

} // namespace

void paintPage(QPainter &p, const ReportDocument &doc, const ReportPage &page, double scale, QPointF origin)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const auto map = [&](const QRectF &r) {
        return QRectF(origin.x() + r.x() * scale, origin.y() + r.y() * scale, r.width() * scale, r.height() * scale);
    };
    // Backgrounds, shapes and pictures first, then every line, then the texts
    // grouped by font and colour: the fewest changes of pen and font.
    LineBatch lines;
    QList<qsizetype> texts;
    for (qsizetype i = 0; i < page.items.size(); ++i) {
        const PageItem &item = page.items[i];
        const QRectF r = map(item.rect);
        switch (item.kind) {
        case PageItem::Kind::Text:
            if (item.fill().isValid())
                p.fillRect(r, item.fill());
            if (!item.text.isEmpty() && item.font >= 0 && item.font < doc.fonts.size())
                texts << i;
            lines.addFrame(item.frame(), r);
            break;
        case PageItem::Kind::Rect:
            if (item.fill().isValid())
                p.fillRect(r, item.fill());
            lines.addFrame(item.frame(), r);
            break;
        case PageItem::Kind::Line:
            lines.add(item.frame(), QLineF(r.topLeft(), r.topLeft() + QPointF(r.width(), r.height())));
            break;
        case PageItem::Kind::Picture:
            if (item.image >= 0 && item.image < doc.images.size()) {
                const QImage &image = doc.images[item.image];
                const QSizeF fitted = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(r.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), image);
            }
            lines.addFrame(item.frame(), r);
            break;
        default: drawShape(p, item, r, scale); break;
        }
    }
    lines.draw(p, scale);

    // Fonts sized for this device: a point is 96/72 page pixels.
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96;
    std::map<int, DeviceFont> fonts; // stays where it is while the batch points at it
    texts = groupedByFont(texts, page, doc);
    const bool pdf = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf;
    GlyphBatch batch(p, pdf && dpi >= 300);
    int currentFont = -1;
    QRgb currentColor = 0;
    for (qsizetype i : texts) {
        const PageItem &item = page.items[i];
        const FontSpec &spec = doc.fonts[item.font];
        auto font = fonts.find(item.font);
        if (font == fonts.end()) {
            const QFont f = makeFont(spec, spec.pointSize * scale * 96.0 / dpi);
            font = fonts.try_emplace(item.font, f, p.device()).first;
        }
        if (item.font != currentFont) {
            batch.flush();
            p.setFont(font->second.font);
            currentFont = item.font;
        }
        if (spec.color.rgba() != currentColor || p.pen().style() == Qt::NoPen) {
            batch.flush();
            p.setPen(spec.color);
            currentColor = spec.color.rgba();
        }
        const QRectF inner = map(item.rect).adjusted(item.gapX * scale, item.gapY * scale, -item.gapX * scale,
                                                     -item.gapY * scale);
        DeviceFont &deviceFont = font->second;
        if (!item.richText().isEmpty()) {
            drawRichText(p, deviceFont.font, spec.color, inner, item);
        } else if (drawShrunkNumber(p, deviceFont, inner, item)) {
            // drawn whole, made smaller
        } else if (item.lineHeight > 0) {
            drawBrokenLines(batch, deviceFont, inner, item, scale);
        } else if (!drawSingleLine(batch, deviceFont, inner, item)
                   && (pdf || !drawNarrowed(p, deviceFont, makeFont(spec, spec.pointSize), scale, inner, item))) {
            p.drawText(inner, alignmentFlags(item), item.text);
        }
    }
    batch.flush();
    p.restore();
}
