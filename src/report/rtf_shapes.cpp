#include "report/rtf_shapes.h"

#include "report/page_painter.h"

#include <QBuffer>
#include <QImage>
#include <QLineF>
#include <QMap>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double kTwipsPerPixel = 1440.0 / 96; // page pixels are 1/96 inch
constexpr double kEmuPerPixel = 9525;          // drawing units: 914,400 an inch
constexpr double kPictureDpi = 300;
constexpr int kMaxPictureSide = 4000; // device pixels: a page-sized picture still fits
constexpr int kAllSides = kFrameLeft | kFrameRight | kFrameTop | kFrameBottom;

// RTF shape types.
constexpr int kRectangle = 1, kRoundRectangle = 2, kEllipse = 3, kTriangle = 5, kLine = 20, kPicture = 75;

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
                + "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt1\\shpz"
                + QByteArray::number(z_) + "\\shplid" + QByteArray::number(1024 + z_);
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

    void line(const FrameSpec &frame, const QLineF &l)
    {
        Properties p = outline(QColor(), &frame);
        // A line runs from its box's top-left to its bottom-right unless flipped.
        if ((l.dx() < 0) != (l.dy() < 0) && l.dx() != 0 && l.dy() != 0)
            p.emplace_back("fFlipH", "1");
        add(QRectF(l.p1(), l.p2()), kLine, p);
    }

    void frameSides(const FrameSpec &frame, const QRectF &r)
    {
        if (frame.sides & kFrameLeft)
            line(frame, QLineF(r.topLeft(), r.bottomLeft()));
        if (frame.sides & kFrameRight)
            line(frame, QLineF(r.topRight(), r.bottomRight()));
        if (frame.sides & kFrameTop)
            line(frame, QLineF(r.topLeft(), r.topRight()));
        if (frame.sides & kFrameBottom)
            line(frame, QLineF(r.bottomLeft(), r.bottomRight()));
    }

    // A box's fill and frame: one rectangle when framed all round.
    void box(const PageItem &item)
    {
        const bool closed = (item.frame.sides & kAllSides) == kAllSides;
        if (closed || item.fill.isValid())
            add(item.rect, kRectangle, outline(item.fill, closed ? &item.frame : nullptr));
        if (!closed)
            frameSides(item.frame, item.rect);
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
    const double pen = item.frame.width / 2 + 1;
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

} // namespace

QByteArray rtfShapes(const ReportDocument &doc, const ReportPage &page)
{
    ShapeWriter shapes;
    QMap<int, QList<PageItem>> groups; // by number, in the order drawn
    for (const PageItem &item : page.items) {
        if (item.group > 0) {
            groups[item.group] << item;
            continue;
        }
        switch (item.kind) {
        case PageItem::Kind::Text:
        case PageItem::Kind::Rect: shapes.box(item); break;
        case PageItem::Kind::Line:
            shapes.line(item.frame, QLineF(item.rect.topLeft(),
                                           item.rect.topLeft() + QPointF(item.rect.width(), item.rect.height())));
            break;
        case PageItem::Kind::RoundRect:
            shapes.add(item.rect, kRoundRectangle, ShapeWriter::outline(item.fill, &item.frame));
            break;
        case PageItem::Kind::Ellipse:
            shapes.add(item.rect, kEllipse, ShapeWriter::outline(item.fill, &item.frame));
            break;
        case PageItem::Kind::Triangle:
            shapes.add(item.rect, kTriangle, ShapeWriter::outline(item.fill, &item.frame));
            break;
        case PageItem::Kind::Picture: addPicture(shapes, doc, {item}); break;
        }
    }
    for (const QList<PageItem> &group : std::as_const(groups))
        addPicture(shapes, doc, group);
    return shapes.take();
}
