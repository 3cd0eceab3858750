#pragma once
#include "shell/routines.h"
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

// The result window of a search: the open window of that name refilled, or
// a new one from `make` (nullptr: none) filled before it shows, so that a
// fill that throws leaves no new window behind; in front either way. A
// window closed and not yet freed counts as gone.
template <class Window, class Make, class Fill>
Window *showSearchResult(const QString &windowName, Make make, Fill fill)
{
    auto *window = qobject_cast<Window *>(FindForm(windowName));
    if (window && !window->isVisible())
        window = nullptr; // closed, waiting to be freed
    const bool fresh = !window;
    if (fresh && !(window = make()))
        return nullptr;
    try {
        fill(*window);
    } catch (...) {
        if (fresh)
            delete window;
        throw;
    }
    if (fresh)
        showWorkingWindow(window);
    bringToFront(window);
    return window;
}
