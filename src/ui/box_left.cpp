/*
 * Judges a focus-out event by its reason.
 */
#include "ui/box_left.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>

bool boxLeftForAnother(const QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // Qt has already moved the focus when this event arrives, so focusWidget() is the clicked
    // widget.
    return !(reason == Qt::MouseFocusReason && qobject_cast<QPushButton *>(QApplication::focusWidget()));
}
