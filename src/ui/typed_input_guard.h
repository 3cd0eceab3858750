#pragma once

#include <QList>

class QAbstractButton;
class QApplication;
class QWidget;

// A button acts on what its window's boxes show. Pressed with the mouse, a
// key or its shortcut, a push button first takes what was typed into every
// date and number box it reads (those of its working window, unless it names
// fewer): a partial or impossible date, a year no picker shows, or a number
// box holding what the clerk typed and is no number, is refused with the
// box's own message naming it, the box keeps the focus and the button does
// nothing, so nothing is written from what the box showed before. A figure
// the program put into a box is never refused here. "Keluar" and "Tutup"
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
// As above, for the boxes of the window under `areas` only.
bool acceptedIn(const QWidget *window, const QList<const QWidget *> &areas);

// The button's action reads only the boxes under `areas` (none: no box at
// all, as a button that opens another window), so only those are taken.
void readsOnly(QAbstractButton *button, const QList<QWidget *> &areas);

} // namespace typed_input
