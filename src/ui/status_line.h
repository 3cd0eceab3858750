#pragma once
#include <QString>

#include <functional>

// The message panel of the main window's status bar, as windows of every
// subsystem see it: they say what happened there without knowing the main
// window, which installs itself as the line's sink when it is built.
namespace status_line {

// Shows `text` in the message panel; nothing happens without a main window.
void show(const QString &text);
// Empties the message panel.
void clear();
// "Data berhasil disimpan", after a save.
void showSaved();

using Sink = std::function<void(const QString &)>;
// The main window's panel; an empty function removes it.
void setSink(Sink sink);

} // namespace status_line
