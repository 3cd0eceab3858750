/*
 * Sets shared window properties and leaves showing to the caller. Call it before the window is
 * shown, since Qt does not apply a modality change to a visible window.
 */
#include "assessment/floating_search.h"

#include "ui/enter_navigation.h"

#include <QWidget>

void makeFloatingSearch(QWidget *window, const char *name, const QString &caption)
{
    window->setObjectName(QLatin1String(name));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(caption);
    // the main window waits behind the search
    window->setWindowModality(Qt::ApplicationModal);
    EnterNavigation::install(window);
}
