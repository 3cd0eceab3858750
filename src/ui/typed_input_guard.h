#pragma once

class QApplication;
class QWidget;

// A button acts on what its window's boxes show. Pressed with the mouse, a
// key or its shortcut, a push button first takes what was typed into every
// date and number box of its working window: a partial or impossible date,
// or a number box holding what is no number, is refused with the box's own
// message naming it, the box keeps the focus and the button does nothing, so
// nothing is written from what the box showed before. "Keluar" and "Tutup"
// take nothing: they leave. Installed once on the application, it covers the
// buttons of every window, those made later included.
void installTypedInputGuard(QApplication &app);

namespace typed_input {

// The window a widget works in: the one a working sub-window of the main
// window shows, else its top-level window.
const QWidget *workingWindow(const QWidget *widget);

// Every shown, editable date and number box of that working window takes
// what was typed; false at the first that cannot, after its message, with
// the focus put in it.
bool acceptedIn(const QWidget *window);

} // namespace typed_input
