#pragma once

class QWidget;

// Search, picker and settings windows float above the main window. They open
// centred over it (not in a corner over the menu bar) and Esc closes them, as
// a clerk expects of a dialog.
namespace floating_window {

// Esc closes the window (once per window, however often it is called).
void closeOnEscape(QWidget *window);

// Centres the window over `anchor` (the screen without one) unless it is
// already showing, then shows it and brings it to the front.
void showCentred(QWidget *window, QWidget *anchor);

} // namespace floating_window
