#pragma once
#include <QString>

class QWidget;

// Routines every window calls: the window registry by name, the status
// message and the warning box.
//
// A window's name is its object name (the class name without the leading
// "T"). The registry covers the working windows inside the main window's MDI
// area and every top-level window, hidden ones included; names compare
// exactly, letter case included. Windows without a name do not count.

// The open window of that name, or nullptr. A window that was asked to close
// is still found until the event loop has run and freed it.
QWidget *FindForm(const QString &name);

bool IsFormOpen(const QString &name);

// Asks every open window except the main window and the named one to close.
// Each window's own close step decides what closing means; working windows
// free themselves later, when the event loop runs.
void CloseOtherForms(const QString &name);

// Writes the message into the message panel of the main window's status bar,
// in black. The flag is kept for the callers' sake and changes nothing.
void ShowStatus(const QString &message, bool flag);

// Tells in the status bar that an entry window saved its data.
void ShowSaved();

// A modal warning box with an OK button.
void ShowWarning(const QString &message);
