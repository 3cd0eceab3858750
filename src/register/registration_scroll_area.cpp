/*
 * Turns vertical wheel rotation into a fixed pixel step of the page's scroll bar and leaves events
 * without vertical rotation to QScrollArea.
 */
#include "register/registration_scroll_area.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace {
constexpr int kPixelsPerNotch = 10;
constexpr int kAnglePerNotch = 120; // eighths of a degree
} // namespace

RegistrationScrollArea::RegistrationScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
}

void RegistrationScrollArea::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        QScrollArea::wheelEvent(event);
        return;
    }
    QScrollBar *bar = verticalScrollBar();
    // Multiplying before dividing keeps part notches: a delta of 60 moves 60 * 10 / 120 = 5
    // pixels.
    bar->setValue(bar->value() - delta * kPixelsPerNotch / kAnglePerNotch);
    event->accept();
}
