#pragma once
#include <QString>

class QWidget;

// Where working windows appear. A window sits in the main window's MDI area,
// maximised, unless it made itself a dialog or tool window or asked to stay
// on top: such a window floats above the main window on its own.

// The open window of that name, or a new one from the window factory, shown;
// nullptr when none is open and none is registered.
QWidget *openWorkingWindow(const QString &windowName);

// Shows a newly made window in its place.
void showWorkingWindow(QWidget *window);

// Brings an open window to the front, showing it again when it was hidden.
void bringToFront(QWidget *window);
