#include "report/page_painter.h"

#include "report/report_fonts.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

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

void drawFrame(QPainter &p, const QRectF &r, const FrameSpec &frame, double scale)
{
    if (!frame.sides)
        return;
    p.setPen(framePen(frame, scale));
    if (frame.sides & kFrameLeft)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.sides & kFrameRight)
        p.drawLine(r.topRight(), r.bottomRight());
    if (frame.sides & kFrameTop)
        p.drawLine(r.topLeft(), r.topRight());
    if (frame.sides & kFrameBottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

void drawShape(QPainter &p, const PageItem &item, const QRectF &r, double scale)
{
    p.setPen(framePen(item.frame, scale));
    p.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
    switch (item.kind) {
    case PageItem::Kind::RoundRect:
        p.drawRoundedRect(r, 8 * scale, 8 * scale);
        break;
    case PageItem::Kind::Ellipse:
        p.drawEllipse(r);
        break;
    case PageItem::Kind::Triangle: {
        const QPointF points[] = {QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()};
        p.drawPolygon(points, 3);
        break;
    }
    default:
        if (item.fill.isValid())
            p.fillRect(r, item.fill);
        p.setBrush(Qt::NoBrush);
        drawFrame(p, r, item.frame, scale);
        break;
    }
    p.setBrush(Qt::NoBrush);
}

} // namespace

void paintPage(QPainter &p, const ReportDocument &doc, const ReportPage &page, double scale, QPointF origin)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const auto map = [&](const QRectF &r) {
        return QRectF(origin.x() + r.x() * scale, origin.y() + r.y() * scale, r.width() * scale, r.height() * scale);
    };
    const QSizeF paper = page.sizePixels() * scale;
    p.setClipRect(QRectF(origin, paper));

    // Fonts sized for this device: a point is 96/72 page pixels.
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96;
    QList<QFont> fonts;
    fonts.reserve(doc.fonts.size());
    for (const FontSpec &spec : doc.fonts)
        fonts << makeFont(spec, spec.pointSize * scale * 96.0 / dpi);
    int currentFont = -1;
    QColor currentColor;

    for (const PageItem &item : page.items) {
        const QRectF r = map(item.rect);
        switch (item.kind) {
        case PageItem::Kind::Text: {
            if (item.fill.isValid())
                p.fillRect(r, item.fill);
            if (!item.text.isEmpty() && item.font >= 0 && item.font < fonts.size()) {
                if (item.font != currentFont) {
                    p.setFont(fonts[item.font]);
                    currentFont = item.font;
                }
                const QColor color = doc.fonts[item.font].color;
                if (color != currentColor || p.pen().style() == Qt::NoPen || p.pen().color() != color) {
                    p.setPen(color);
                    currentColor = color;
                }
                const QRectF inner = r.adjusted(item.gapX * scale, item.gapY * scale, -item.gapX * scale,
                                                -item.gapY * scale);
                p.drawText(inner, alignmentFlags(item), item.text);
            }
            drawFrame(p, r, item.frame, scale);
            currentColor = QColor(); // the frame changed the pen
            break;
        }
        case PageItem::Kind::Line:
            p.setPen(framePen(item.frame, scale));
            p.drawLine(r.topLeft(), r.topLeft() + QPointF(r.width(), r.height()));
            currentColor = QColor();
            break;
        case PageItem::Kind::Picture:
            if (item.image >= 0 && item.image < doc.images.size()) {
                const QImage &image = doc.images[item.image];
                const QSizeF fitted = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                const QRectF target(r.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
                p.drawImage(target, image);
            }
            drawFrame(p, r, item.frame, scale);
            currentColor = QColor();
            break;
        default:
            drawShape(p, item, r, scale);
            currentColor = QColor();
            break;
        }
    }
    p.restore();
}
