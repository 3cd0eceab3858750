/*
 * Maps window names to the functions that make the windows; add fills the map and make looks a
 * name up and runs its function.
 */
#include "ui/window_factory.h"

#include <QMap>

namespace window_factory {
namespace {

QMap<QString, WindowMaker> &makers()
{
    // Created on first use, so it exists however early a window registers.
    static QMap<QString, WindowMaker> m;
    return m;
}

} // namespace

void add(const QString &windowName, WindowMaker maker)
{
    // A second registration under the same name replaces the first.
    makers().insert(windowName, std::move(maker));
}

bool has(const QString &windowName)
{
    return makers().contains(windowName);
}

QWidget *make(const QString &windowName)
{
    const auto it = makers().constFind(windowName);
    if (it == makers().constEnd())
        return nullptr;
    QWidget *w = (*it)();
    if (w) {
        w->setObjectName(windowName);
        // Closing the window deletes it, so a caller must not keep using a plain pointer to it
        // afterwards.
        w->setAttribute(Qt::WA_DeleteOnClose);
    }
    return w;
}

QStringList names()
{
    return makers().keys();
}

} // namespace window_factory
