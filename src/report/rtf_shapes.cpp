#include "report/rtf_shapes.h"

#include "report/page_painter.h"

#include <QBuffer>
#include <QImage>
#include <QLineF>
#include <QMap>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr double kTwipsPerPixel = 1440.0 / 96; // page pixels are 1/96 inch
constexpr double kEmuPerPixel = 9525;          // drawing units: 914,400 an inch
constexpr double kPictureDpi = 300;
constexpr int kMaxPictureSide = 4000; // device pixels: a page-sized picture still fits
constexpr int kAllSides = kFrameLeft | kFrameRight | kFrameTop | kFrameBottom;

// RTF shape types.
constexpr int kRectangle = 1, kRoundRectangle = 2, kEllipse = 3, kTriangle = 5, kLine = 20, kPicture = 75,
              kTextBox = 202;
// A text box's default inner margins, which its box leaves around the text.
constexpr double kTextBoxMarginX = 91440 / kEmuPerPixel, kTextBoxMarginY = 45720 / kEmuPerPixel;

QByteArray number(double value)
{
    return QByteArray::number(qlonglong(std::llround(value)));
}

// Shape colours are 0x00BBGGRR.
QByteArray colour(const QColor &c)
{
    return QByteArray::number((c.blue() << 16) | (c.green() << 8) | c.red());
}

using Properties = std::vector<std::pair<const char *, QByteArray>>;

class ShapeWriter {
public:
    // One shape in `box` (page pixels), placed from the paper's corner and
    // kept behind the texts, which do not flow around it.
    void add(const QRectF &box, int type, const Properties &properties)
    {
        const QRectF r = box.normalized();
        ++z_;
        out_ += "{\\shp{\\*\\shpinst\\shpleft" + number(r.left() * kTwipsPerPixel) + "\\shptop"
                + number(r.top() * kTwipsPerPixel) + "\\shpright" + number(r.right() * kTwipsPerPixel) + "\\shpbottom"
                + number(r.bottom() * kTwipsPerPixel)
                + "\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpfblwtxt1\\shpz"
                + QByteArray::number(z_);
        property("shapeType", QByteArray::number(type));
        property("posrelh", "1");
        property("posrelv", "1");
        property("fBehindDocument", "1");
        for (const auto &[name, value] : properties)
            property(name, value);
        out_ += "}}\n";
    }

    // Fill and line of a closed shape; an invalid fill leaves it empty.
    static Properties outline(const QColor &fill, const FrameSpec *frame)
    {
        Properties p;
        p.emplace_back("fFilled", fill.isValid() ? "1" : "0");
        if (fill.isValid())
            p.emplace_back("fillColor", colour(fill));
        p.emplace_back("fLine", frame ? "1" : "0");
        if (frame) {
            p.emplace_back("lineColor", colour(frame->color));
            p.emplace_back("lineWidth", number(std::max(frame->width, 0.5) * kEmuPerPixel));
        }
        return p;
    }

    // A line states only what differs from a reader's defaults (drawn,
    // black, 0.75 pt): a book's rules are thousands of lines.
    void line(const FrameSpec &frame, const QLineF &l)
    {
        Properties p;
        const QByteArray width = number(std::max(frame.width, 0.5) * kEmuPerPixel);
        if (frame.color.rgb() != QColor(Qt::black).rgb())
            p.emplace_back("lineColor", colour(frame.color));
        if (width != "9525")
            p.emplace_back("lineWidth", width);
        // A line runs from its box's top-left to its bottom-right unless flipped.
        if ((l.dx() < 0) != (l.dy() < 0) && l.dx() != 0 && l.dy() != 0)
            p.emplace_back("fFlipH", "1");
        add(QRectF(l.p1(), l.p2()), kLine, p);
    }

    void picture(const QRectF &box, const QImage &image)
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        QByteArray pict = "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich"
                          + QByteArray::number(image.height()) + "\\picwgoal" + number(box.width() * kTwipsPerPixel)
                          + "\\pichgoal" + number(box.height() * kTwipsPerPixel) + '\n';
        const QByteArray hex = png.toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128)
            pict += hex.mid(i, 128) + '\n';
        pict += '}';
        Properties p = outline(QColor(), nullptr);
        p.emplace_back("pib", pict);
        add(box, kPicture, p);
    }

    QByteArray take() { return std::exchange(out_, {}); }

private:
    void property(const char *name, const QByteArray &value)
    {
        out_ += QByteArray("{\\sp{\\sn ") + name + "}{\\sv " + value + "}}";
    }

    QByteArray out_;
    int z_ = 0;
};

// The area an item draws on, its lines' width included.
QRectF extent(const PageItem &item)
{
    const double pen = item.frame().width / 2 + 1;
    return item.rect.normalized().adjusted(-pen, -pen, pen, pen);
}

// Items drawn as the page draws them, into a picture of their extent.
void addPicture(ShapeWriter &shapes, const ReportDocument &doc, const QList<PageItem> &items)
{
    QRectF bounds;
    for (const PageItem &item : items)
        bounds = bounds.united(extent(item));
    if (bounds.isEmpty())
        return;
    double scale = kPictureDpi / 96;
    scale = std::min({scale, kMaxPictureSide / bounds.width(), kMaxPictureSide / bounds.height()});
    ReportPage part;
    for (PageItem item : items) {
        item.rect.translate(-bounds.topLeft());
        part.items << item;
    }
    QImage image(std::max(1, int(std::ceil(bounds.width() * scale))),
                 std::max(1, int(std::ceil(bounds.height() * scale))), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintPage(painter, doc, part, scale);
    painter.end();
    shapes.picture(bounds, image);
}

// The frame sides and straight lines of a page joined into runs: sides that
// continue one another (the cells of a table) make one line, so a table is a
// few long lines rather than four shapes a cell. A box framed all round
// whose sides touch no other stays one rectangle with its fill.
class FrameRuns {
public:
    void addBox(const PageItem &item)
    {
        const QRectF r = item.rect.normalized();
        const int box = int(boxes_.size());
        boxes_.push_back({r, item.fill(), item.frame(), (item.frame().sides & kAllSides) == kAllSides});
        if (item.frame().sides & kFrameLeft)
            addSegment(true, r.left(), r.top(), r.bottom(), item.frame(), box);
        if (item.frame().sides & kFrameRight)
            addSegment(true, r.right(), r.top(), r.bottom(), item.frame(), box);
        if (item.frame().sides & kFrameTop)
            addSegment(false, r.top(), r.left(), r.right(), item.frame(), box);
        if (item.frame().sides & kFrameBottom)
            addSegment(false, r.bottom(), r.left(), r.right(), item.frame(), box);
    }

    void addLine(const PageItem &item)
    {
        const QLineF l(item.rect.topLeft(), item.rect.topLeft() + QPointF(item.rect.width(), item.rect.height()));
        if (l.dx() == 0)
            addSegment(true, l.x1(), std::min(l.y1(), l.y2()), std::max(l.y1(), l.y2()), item.frame(), -1);
        else if (l.dy() == 0)
            addSegment(false, l.y1(), std::min(l.x1(), l.x2()), std::max(l.x1(), l.x2()), item.frame(), -1);
        else
            slanted_.emplace_back(item.frame(), l);
    }

    // Fills first, then the lines over them.
    void write(ShapeWriter &shapes)
    {
        std::vector<Segment> runs = joined();
        std::vector<int> loneSides(boxes_.size(), 0);
        for (const Segment &run : runs) {
            if (run.pieces == 1 && run.box >= 0)
                ++loneSides[size_t(run.box)];
        }
        const auto alone = [&](int box) {
            return box >= 0 && boxes_[size_t(box)].closed && loneSides[size_t(box)] == 4;
        };
        std::vector<Box> fills;
        for (size_t b = 0; b < boxes_.size(); ++b) {
            const Box &box = boxes_[b];
            if (alone(int(b)))
                shapes.add(box.rect, kRectangle, ShapeWriter::outline(box.fill, &box.frame));
            else if (box.fill.isValid())
                fills.push_back(box);
        }
        for (const Box &fill : joinedFills(fills))
            shapes.add(fill.rect, kRectangle, ShapeWriter::outline(fill.fill, nullptr));
        for (const Segment &run : runs) {
            if (run.pieces == 1 && alone(run.box))
                continue;
            const QLineF l = run.vertical ? QLineF(run.at, run.from, run.at, run.to)
                                          : QLineF(run.from, run.at, run.to, run.at);
            shapes.line(run.frame, l);
        }
        for (const auto &[frame, l] : slanted_)
            shapes.line(frame, l);
    }

private:
    struct Box {
        QRectF rect;
        QColor fill;
        FrameSpec frame;
        bool closed;
    };
    struct Segment {
        bool vertical;
        double at, from, to;
        FrameSpec frame;
        int box;        // the box of a lone side, -1 for a line
        int pieces = 1; // sides and lines joined into this run
    };

    void addSegment(bool vertical, double at, double from, double to, const FrameSpec &frame, int box)
    {
        segments_.push_back({vertical, at, from, to, frame, box});
    }

    // Segments on one line, of one colour and width, that overlap or touch
    // become one run.
    std::vector<Segment> joined()
    {
        const auto key = [](const Segment &s) {
            return std::make_tuple(s.vertical, std::llround(s.at * 100), s.frame.color.rgba(),
                                   std::llround(s.frame.width * 100));
        };
        std::stable_sort(segments_.begin(), segments_.end(), [&](const Segment &a, const Segment &b) {
            return std::make_tuple(key(a), a.from) < std::make_tuple(key(b), b.from);
        });
        std::vector<Segment> runs;
        for (const Segment &s : segments_) {
            if (!runs.empty() && key(runs.back()) == key(s) && s.from <= runs.back().to + 0.5) {
                Segment &run = runs.back();
                run.to = std::max(run.to, s.to);
                ++run.pieces;
                continue;
            }
            runs.push_back(s);
        }
        return runs;
    }

    // Fills of one colour side by side on one band (a heading's cells) as
    // one rectangle.
    static std::vector<Box> joinedFills(std::vector<Box> fills)
    {
        const auto key = [](const Box &b) {
            return std::make_tuple(std::llround(b.rect.top() * 100), std::llround(b.rect.bottom() * 100),
                                   b.fill.rgba());
        };
        std::stable_sort(fills.begin(), fills.end(), [&](const Box &a, const Box &b) {
            return std::make_tuple(key(a), a.rect.left()) < std::make_tuple(key(b), b.rect.left());
        });
        std::vector<Box> joined;
        for (const Box &fill : fills) {
            if (!joined.empty() && key(joined.back()) == key(fill)
                && fill.rect.left() <= joined.back().rect.right() + 0.5) {
                joined.back().rect.setRight(std::max(joined.back().rect.right(), fill.rect.right()));
                continue;
            }
            joined.push_back(fill);
        }
        return joined;
    }

    std::vector<Box> boxes_;
    std::vector<Segment> segments_;
    std::vector<std::pair<FrameSpec, QLineF>> slanted_;
};

} // namespace

QByteArray rtfShapes(const ReportDocument &doc, const ReportPage &page)
{
    ShapeWriter shapes;
    FrameRuns runs;
    QMap<int, QList<PageItem>> groups; // by number, in the order drawn
    for (const PageItem &item : page.items) {
        if (item.group > 0) {
            groups[item.group] << item;
            continue;
        }
        switch (item.kind) {
        case PageItem::Kind::Text:
        case PageItem::Kind::Rect: runs.addBox(item); break;
        case PageItem::Kind::Line: runs.addLine(item); break;
        case PageItem::Kind::RoundRect:
            shapes.add(item.rect, kRoundRectangle, ShapeWriter::outline(item.fill(), &item.frame()));
            break;
        case PageItem::Kind::Ellipse:
            shapes.add(item.rect, kEllipse, ShapeWriter::outline(item.fill(), &item.frame()));
            break;
        case PageItem::Kind::Triangle:
            shapes.add(item.rect, kTriangle, ShapeWriter::outline(item.fill(), &item.frame()));
            break;
        case PageItem::Kind::Picture: addPicture(shapes, doc, {item}); break;
        }
    }
    for (const QList<PageItem> &group : std::as_const(groups))
        addPicture(shapes, doc, group);
    runs.write(shapes);
    return shapes.take();
}

QByteArray rtfTextBox(const QRectF &inner, const QByteArray &paragraph)
{
    const QRectF r = inner.adjusted(-kTextBoxMarginX, -kTextBoxMarginY, kTextBoxMarginX, kTextBoxMarginY);
    return "{\\shp{\\*\\shpinst\\shpleft" + number(r.left() * kTwipsPerPixel) + "\\shptop"
           + number(r.top() * kTwipsPerPixel) + "\\shpright" + number(r.right() * kTwipsPerPixel) + "\\shpbottom"
           + number(r.bottom() * kTwipsPerPixel)
           + "\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt0"
             "{\\sp{\\sn shapeType}{\\sv "
           + QByteArray::number(kTextBox)
           + "}}{\\sp{\\sn posrelh}{\\sv 1}}{\\sp{\\sn posrelv}{\\sv 1}}{\\sp{\\sn fFilled}{\\sv 0}}{\\sp{\\sn "
             "fLine}{\\sv "
             "0}}{\\shptxt "
           + paragraph + "}}}\n";
}
