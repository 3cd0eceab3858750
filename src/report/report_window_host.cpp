/*
 * Finds a visible widget by object name, brings a window to the front and names the output folder,
 * keeping no state between calls.
 */
#include "report/report_window_host.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

QWidget *findOpenWindow(const QString &name)
{
    // An empty name would match any visible widget that was never named.
    if (name.isEmpty())
        return nullptr;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *w : widgets) {
        if (w->objectName() == name && w->isVisible())
            return w;
    }
    return nullptr;
}

void raiseWindow(QWidget *window)
{
    if (!window)
        return;
    // Climbs the parents, since a widget inside a sub-window comes forward only with that
    // sub-window.
    for (QWidget *w = window; w; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            if (QMdiArea *area = sub->mdiArea())
                area->setActiveSubWindow(sub);
            sub->raise();
            return;
        }
    }
    window->raise();
    window->activateWindow();
}

QString defaultOutfileFolder()
{
    const QString home = qEnvironmentVariable("BELUNOR_HOME");
    const QDir program(home.isEmpty() ? QCoreApplication::applicationDirPath() : home);
    return program.filePath(QStringLiteral("Outfile"));
}
