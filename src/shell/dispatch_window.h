#pragma once
#include "ui/access_guard.h"

#include <QString>

class QWidget;

// Where working windows appear. A window sits in the main window's MDI area,
// maximised, unless it made itself a dialog or tool window or asked to stay
// on top: such a window floats above the main window on its own.

// The open window of that name, or a new one from the window factory, shown;
// nullptr when none is open and none is registered.
QWidget *openWorkingWindow(const QString &windowName);

// A window opened from another one (a search's "Ubah Data"): only when the
// operator holds the rights of the window's own menu entry, or of the opener
// where the path is prescribed for its operators (access_guard). The window
// is marked with the rights it opened under and comes to the front; nullptr,
// after the refusal was shown, when it may not open. With closeOthers the
// other windows (the opener too) are asked to close once the check passed.
QWidget *openWindowFrom(const QString &windowName, QWidget *opener, bool closeOthers = false);
// The check alone, for an opener that makes the window itself and marks it
// (access_guard::markWindow) with the rights granted.
bool mayOpenFrom(const QString &windowName, QWidget *opener, RightsNeeded *granted);

// Shows a newly made window in its place.
void showWorkingWindow(QWidget *window);

// Brings an open window to the front, showing it again when it was hidden.
void bringToFront(QWidget *window);
