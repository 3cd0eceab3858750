#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// Working windows register under their window name (the class name without
// its leading "T"). The menu creates a window through here; until a window is
// registered its entries say in the status bar that it is not available yet.
// Each subsystem registers its windows in one function of its own, called at
// start.
using WindowMaker = std::function<QWidget *()>;

namespace window_factory {

void add(const QString &windowName, WindowMaker maker);
bool has(const QString &windowName);
// A new window with its object name set, or nullptr when none is registered.
QWidget *make(const QString &windowName);
QStringList names();

} // namespace window_factory
