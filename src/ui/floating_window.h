#pragma once
#include <QRect>
#include <QSize>

class QWidget;

// Search, picker and settings windows float above the main window. They open
// centred over it (not in a corner over the menu bar) and Esc closes them, as
// a clerk expects of a dialog.
namespace floating_window {

// Esc closes the window (once per window, however often it is called).
void closeOnEscape(QWidget *window);

// Centres the window over `anchor` (the screen without one) unless it is
// already showing, then shows it and brings it to the front. The window is
// made as wide as its caption and no larger than the screen.
void showCentred(QWidget *window, QWidget *anchor);

// Gives the window the wanted size, cut to the screen's free area (a
// 1366x768 screen less its panels), so its buttons stay in view.
void resizeWithinScreen(QWidget *window, const QSize &wanted);

// The screen area a window may take.
QRect availableArea();

} // namespace floating_window
