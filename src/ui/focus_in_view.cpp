/*
 * Follows the application's focus changes and scrolls the newly focused widget into view.
 */
#include "ui/focus_in_view.h"

#include <QApplication>
#include <QScrollArea>

namespace {

void bringIntoView(QWidget *focused)
{
    // The focused widget is null when focus leaves the application's windows.
    if (!focused || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    // the innermost form first, then each one around it
    for (QWidget *w = focused->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(w);
        // Only descendants of the scrolled content count; the area's own scroll bars, for example,
        // are not among them.
        if (area && area->widget() && area->widget()->isAncestorOf(focused))
            area->ensureWidgetVisible(focused);
    }
}

} // namespace

void installFocusInView(QApplication &app)
{
    QObject::connect(&app, &QApplication::focusChanged, &app, [](QWidget *, QWidget *now) { bringIntoView(now); });
}
