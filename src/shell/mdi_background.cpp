/*
 * Paints the window area's background itself: a diagonal gradient, then two lines of faint text
 * over it.
 */
#include "shell/mdi_background.h"

#include <QLinearGradient>
#include <QPainter>

BackgroundMdiArea::BackgroundMdiArea(QWidget *parent)
    : QMdiArea(parent)
{
    setObjectName(QStringLiteral("mdiArea"));
}

void BackgroundMdiArea::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    // QMdiArea is a scroll area, so drawing goes to the viewport, not to the widget itself.
    QPainter painter(viewport());
    const QRect area = viewport()->rect();

    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0.0, QColor(0x2b, 0x3e, 0x5c));
    gradient.setColorAt(1.0, QColor(0x10, 0x1a, 0x2a));
    painter.fillRect(area, gradient);

    // The office's name, large and faint, in the lower right corner.
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont title = font();
    title.setBold(true);
    // One fourteenth of the height, but at least 24 pixels: 700 gives 50, while 280 gives 20 and
    // is raised to 24.
    title.setPixelSize(qMax(24, area.height() / 14));
    painter.setFont(title);
    painter.setPen(QColor(255, 255, 255, 40));
    const QRect textArea = area.adjusted(0, 0, -32, -28);
    painter.drawText(textArea, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("SIM BELUNOR\nKOTA PRANAVESTA"));
}
