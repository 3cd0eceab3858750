/*
 * Passes each event through guarded::run; an event whose handler throws is reported and counts as
 * not handled.
 */
#include "ui/guarded_application.h"

#include "ui/guarded.h"

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    guarded::run(receiver, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
