#pragma once
#include "report/editor_design_page.h"

#include <QWidget>

#include <optional>

class EditorDocument;

// The page being designed: bands and objects drawn by the report engine,
// with the selection's handles on top. Objects are selected by a click,
// moved by dragging them (into another band too), resized by their
// handles; a band's height follows its lower edge. The arrow keys move the
// selected object by a pixel, with Shift they resize it; Delete removes it.
class EditorCanvas : public QWidget {
    Q_OBJECT
public:
    explicit EditorCanvas(EditorDocument *document, QWidget *parent = nullptr);

    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    int pageIndex() const { return design_.page; }
    const DesignPage &design() const { return design_; }

    // Where a page point is on the widget and back.
    QPointF toWidget(QPointF pagePoint) const;
    QPointF toPage(QPointF widgetPoint) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight };

    void rebuild();
    double scale() const;
    std::optional<QRectF> selectedRect() const;          // page pixels
    QList<QRectF> handles(const QRectF &pageRect) const; // widget pixels
    void paintOverlay(QPainter &p);
    void nudge(int dx, int dy, bool resize);

    EditorDocument *doc_;
    DesignPage design_;
    double zoom_ = 1.0;

    Drag drag_ = Drag::None;
    int handle_ = -1;        // the resize handle, clockwise from top-left
    QPointF pressPage_;      // where the drag started, page pixels
    QRectF startRect_;       // the object's rectangle in its band when the drag began
    double startHeight_ = 0; // the band's height when the drag began
    QString gesture_;        // merge key of the drag's steps
    int gestures_ = 0;
    bool moved_ = false;
};
