/*
 * Shows one template page in the editor and turns mouse and key input into edits of the document.
 * rebuild() lays the page out into design_, paintEvent draws that result with the overlay on top,
 * and toWidget and toPage convert between page and widget pixels. A press decides what a drag does
 * and stores the starting values, moves write new geometry through the document, and the release
 * ends the drag. The canvas does not change the template itself: the document's changed signal
 * brings an edit back through rebuild(), even in the middle of a drag.
 */
#include "report/editor_canvas.h"

#include "report/editor_document.h"
#include "report/page_painter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <utility>

namespace {

constexpr double kMargin = 20;    // grey around the paper, widget pixels
constexpr double kHandleSize = 7; // widget pixels
constexpr double kGrab = 4;       // how near a line or an edge counts, widget pixels
const QColor kCaptionFill(222, 228, 238);
const QColor kSelection(0, 102, 204);

} // namespace

EditorCanvas::EditorCanvas(EditorDocument *document, QWidget *parent)
    : QWidget(parent)
    , doc_(document)
{
    setObjectName(QStringLiteral("EditorCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole widget before it draws anything else, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(doc_, &EditorDocument::changed, this, &EditorCanvas::rebuild);
    // A selection on another page switches the canvas to that page; an empty one (page -1) leaves
    // the shown page in place.
    connect(doc_, &EditorDocument::selectionChanged, this, [this](ItemRef ref) {
        if (ref.page >= 0 && ref.page != design_.page)
            rebuild();
        update();
    });
    rebuild();
}

void EditorCanvas::setZoom(double zoom)
{
    // Values outside 25% to 400% are clamped, so 8 becomes 4. design_ is in page pixels and needs
    // no new layout for a zoom.
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    updateGeometry();
    resize(sizeHint());
    update();
}

// Widget pixels per page pixel. Page pixels are 96 to the inch, so zoom 1.5 on a 120 dpi screen
// gives 1.5 * 120 / 96 = 1.875.
double EditorCanvas::scale() const
{
    return zoom_ * logicalDpiX() / 96.0;
}

QPointF EditorCanvas::toWidget(QPointF p) const
{
    return QPointF(kMargin, kMargin) + p * scale();
}

// Undoes toWidget: at scale 2 the widget point (40, 30) is the page point (10, 5). The lower zoom
// limit keeps the divisor above zero.
QPointF EditorCanvas::toPage(QPointF w) const
{
    return (w - QPointF(kMargin, kMargin)) / scale();
}

QSize EditorCanvas::sizeHint() const
{
    return (design_.size * scale()).toSize() + QSize(2 * kMargin, 2 * kMargin);
}

void EditorCanvas::rebuild()
{
    // The page of the selection, else the one shown, else the first.
    int page = doc_->selection().page;
    if (page < 0)
        page = design_.page;
    // Before the first layout design_.page is -1, so an empty selection ends up here and shows
    // page 0.
    if (page < 0 || page >= doc_->report().pages.size())
        page = 0;
    design_ = designPage(doc_->report(), page);
    updateGeometry();
    resize(sizeHint());
    update();
}

// Empty when the selection is on another page, is the page itself or is nothing. An object's
// rectangle is stored relative to its band, so it is shifted to the page here.
std::optional<QRectF> EditorCanvas::selectedRect() const
{
    const ItemRef sel = doc_->selection();
    if (sel.page != design_.page)
        return std::nullopt;
    if (const TemplateObject *o = doc_->object(sel))
        return design_.objectRect(sel.band, o->rect);
    if (const DesignBand *b = sel.kind() == ItemRef::Kind::Band ? design_.find(sel.band) : nullptr)
        return b->area;
    return std::nullopt;
}

QList<QRectF> EditorCanvas::handles(const QRectF &pageRect) const
{
    // Built from two corners and not normalized, so for a line that runs leftwards or upwards
    // handle 0 still sits at its start.
    const QRectF r(toWidget(pageRect.topLeft()), toWidget(pageRect.bottomRight()));
    // Clockwise from the top-left corner, as mouseMoveEvent reads them.
    const QPointF points[] = {
        r.topLeft(),     QPointF(r.center().x(), r.top()),    r.topRight(),   QPointF(r.right(), r.center().y()),
        r.bottomRight(), QPointF(r.center().x(), r.bottom()), r.bottomLeft(), QPointF(r.left(), r.center().y()),
    };
    QList<QRectF> list;
    for (const QPointF &p : points)
        list << QRectF(p - QPointF(kHandleSize / 2, kHandleSize / 2), QSizeF(kHandleSize, kHandleSize));
    return list;
}

void EditorCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    if (design_.page < 0)
        return;
    const QRectF paper(toWidget({0, 0}), design_.size * scale());
    p.fillRect(paper, Qt::white);
    // The caption strips are filled before the page is painted, so an object reaching into a strip
    // stays visible.
    for (const DesignBand &b : design_.bands) {
        const QRectF caption(toWidget(b.caption.topLeft()), b.caption.size() * scale());
        p.fillRect(caption, kCaptionFill);
    }
    if (!design_.document.pages.isEmpty())
        paintPage(p, design_.document, design_.document.pages.first(), scale(), toWidget({0, 0}));
    paintOverlay(p);
}

void EditorCanvas::paintOverlay(QPainter &p)
{
    // The band indexes in design_ are used on the live template here. They match because rebuild()
    // runs on each changed signal, before the next paint.
    const TemplatePage &page = doc_->report().pages[design_.page];
    const auto widgetRect = [&](const QRectF &r) { return QRectF(toWidget(r.topLeft()), toWidget(r.bottomRight())); };

    p.setPen(QPen(QColor(170, 170, 170), 1, Qt::DotLine));
    p.drawRect(widgetRect(design_.content));
    QFont small = font();
    // Captions grow with the zoom but stay readable: zoom 2 gives 15 points, while zoom 0.5 would
    // give 3.75 and is raised to 6.
    small.setPointSizeF(std::max(6.0, 7.5 * zoom_));
    p.setFont(small);
    for (const DesignBand &b : design_.bands) {
        const TemplateBand &band = page.bands[b.band];
        QString caption = band.name + QStringLiteral(": ") + QString::fromUtf8(bandKindInfo(band.kind).caption);
        if (!band.dataSet.isEmpty())
            caption += QStringLiteral(" [") + band.dataSet + QLatin1Char(']');
        p.setPen(QColor(60, 60, 90));
        p.drawText(widgetRect(b.caption).adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
        p.setPen(QPen(QColor(150, 160, 190), 1, Qt::DashLine));
        p.drawRect(widgetRect(b.area));
        p.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
        for (const TemplateObject &o : band.objects) {
            if (o.kind != TemplateObject::Kind::Line)
                p.drawRect(widgetRect(design_.objectRect(b.band, o.rect)));
        }
    }

    const std::optional<QRectF> selected = selectedRect();
    if (!selected)
        return;
    p.setPen(QPen(kSelection, 1));
    if (doc_->selection().kind() == ItemRef::Kind::Band) {
        p.drawRect(widgetRect(*selected));
        return;
    }
    // Set after the band case has returned, as a filled rectangle there would cover the band's
    // objects.
    p.setBrush(kSelection);
    for (const QRectF &h : handles(*selected))
        p.drawRect(h);
}

void EditorCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || design_.page < 0)
        return;
    setFocus();
    const QPointF w = event->position();
    pressPage_ = toPage(w);
    moved_ = false;
    drag_ = Drag::None;
    // A new key for each press: the steps of one drag merge into one undo step, and two drags of
    // the same object stay two.
    gesture_ = QStringLiteral("drag %1").arg(++gestures_);

    const ItemRef sel = doc_->selection();
    // Handles are tried first because they stick out past the object and may lie over a neighbour
    // or a band's edge.
    if (const TemplateObject *o = doc_->object(sel); o && sel.page == design_.page) {
        const QList<QRectF> hs = handles(*selectedRect());
        for (int i = 0; i < hs.size(); ++i) {
            if (hs[i].adjusted(-1, -1, 1, 1).contains(w)) {
                drag_ = Drag::Resize;
                handle_ = i;
                startRect_ = o->rect;
                return;
            }
        }
    }
    // A band's lower edge sets its height.
    for (const DesignBand &b : design_.bands) {
        // The edge is compared in widget pixels, so it is as easy to grab at any zoom. An object
        // under the pointer wins over the edge, and with tolerance 0 a flat line, whose rectangle
        // is empty, does not count as one.
        if (std::abs(toWidget(b.area.bottomLeft()).y() - w.y()) <= kGrab && pressPage_.x() >= b.area.left()
            && pressPage_.x() <= b.area.right()
            && design_.hit(doc_->report().pages[design_.page], pressPage_, 0).kind() != ItemRef::Kind::Object) {
            // The selection must be set first: the height below and the later moves are read from
            // and written to the selected band.
            doc_->select({design_.page, b.band, -1});
            drag_ = Drag::BandHeight;
            startHeight_ = doc_->band(doc_->selection())->height;
            return;
        }
    }
    // The grab distance is turned into page pixels: at scale 2, 4 widget pixels are 2 page pixels.
    const ItemRef hit = design_.hit(doc_->report().pages[design_.page], pressPage_, kGrab / scale());
    doc_->select(hit);
    if (const TemplateObject *o = doc_->object(hit)) {
        drag_ = Drag::Move;
        startRect_ = o->rect;
    }
}

void EditorCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (drag_ == Drag::None)
        return;
    // Whole page pixels: positions stay tidy and a still hand changes nothing.
    const QPointF delta = toPage(event->position()) - pressPage_;
    const double dx = std::round(delta.x()), dy = std::round(delta.y());
    // Until the pointer has gone a whole page pixel nothing is edited, so a plain click adds no
    // undo step. Once moved_ is set, a zero offset is applied too, so dragging back restores the
    // starting place.
    if (!moved_ && dx == 0 && dy == 0)
        return;
    moved_ = true;
    const ItemRef sel = doc_->selection();
    if (drag_ == Drag::BandHeight) {
        const double height = std::max(0.0, startHeight_ + dy);
        doc_->editBand(
            sel, QStringLiteral("Tinggi band"), [&](TemplateBand &b) { b.height = height; }, gesture_);
        return;
    }
    // Each move starts again from the rectangle at the press and adds the whole offset, so
    // rounding does not add up over the drag.
    QRectF r = startRect_;
    if (drag_ == Drag::Move) {
        r.translate(dx, dy);
    } else {
        // Handles clockwise from the top-left corner; each moves its own edges.
        const int h = handle_;
        // An edge stops at the opposite one: with left 10, right 50 and dx 60, left becomes
        // min(70, 50) = 50 and the width 0.
        if (h == 0 || h == 6 || h == 7)
            r.setLeft(std::min(r.left() + dx, r.right()));
        if (h == 0 || h == 1 || h == 2)
            r.setTop(std::min(r.top() + dy, r.bottom()));
        if (h == 2 || h == 3 || h == 4)
            r.setRight(std::max(r.right() + dx, r.left()));
        if (h == 4 || h == 5 || h == 6)
            r.setBottom(std::max(r.bottom() + dy, r.top()));
    }
    doc_->editObject(
        sel, drag_ == Drag::Move ? QStringLiteral("Pindah objek") : QStringLiteral("Ubah ukuran objek"),
        [&](TemplateObject &o) { o.rect = r; }, gesture_);
}

void EditorCanvas::mouseReleaseEvent(QMouseEvent *)
{
    // The drag is over whatever happens next, so later moves are ignored until a new press.
    const Drag drag = std::exchange(drag_, Drag::None);
    const ItemRef sel = doc_->selection();
    const TemplateObject *o = doc_->object(sel);
    if (drag != Drag::Move || !moved_ || !o)
        return;
    // Dropped over another band: the object goes into it, where it was let go.
    const QRectF onPage = design_.objectRect(sel.band, o->rect);
    // The object's centre decides which band it lands in. Over a caption strip or outside the
    // bands the result is -1 and the object stays in its band.
    const int target = design_.bandAt(onPage.normalized().center());
    if (target >= 0 && target != sel.band) {
        // From page to band coordinates: an object at (100, 250) dropped on a band whose area
        // starts at (40, 200) gets (60, 50). The drag's key is passed on, so one undo takes back
        // both the drag and the change of band.
        const QRectF inTarget = onPage.translated(-design_.find(target)->area.topLeft());
        doc_->moveObjectToBand(sel, target, inTarget, gesture_);
    }
}

// The merge key names the object but not the kind of change, so a run of arrow presses on one
// object, moves and resizes alike, is one undo step. Without a selected object editObject refuses
// and nothing happens.
void EditorCanvas::nudge(int dx, int dy, bool resize)
{
    const ItemRef sel = doc_->selection();
    doc_->editObject(
        sel, resize ? QStringLiteral("Ubah ukuran objek") : QStringLiteral("Pindah objek"),
        [&](TemplateObject &o) {
            if (resize)
                o.rect.setSize(QSizeF(std::max(0.0, o.rect.width() + dx), std::max(0.0, o.rect.height() + dy)));
            else
                o.rect.translate(dx, dy);
        },
        QStringLiteral("nudge %1 %2 %3").arg(sel.page).arg(sel.band).arg(sel.object));
}

void EditorCanvas::keyPressEvent(QKeyEvent *event)
{
    const bool resize = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left: nudge(-1, 0, resize); break;
    case Qt::Key_Right: nudge(1, 0, resize); break;
    case Qt::Key_Up: nudge(0, -1, resize); break;
    case Qt::Key_Down: nudge(0, 1, resize); break;
    case Qt::Key_Delete: doc_->remove(doc_->selection()); break;
    // Returns before accept(), so QWidget can leave an unused key to the parent widget.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}
