#include "ui/enter_navigation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

EnterNavigation::EnterNavigation(QWidget *window)
    : QObject(window)
    , window_(window)
{
}

void EnterNavigation::install(QWidget *window)
{
    auto *nav = new EnterNavigation(window);
    // Filtering the application's key presses keeps fields added later covered;
    // only keys aimed inside this window are looked at.
    qApp->installEventFilter(nav);
}

bool EnterNavigation::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget == window_ || !window_->isAncestorOf(widget))
        return false;
    if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QPlainTextEdit *>(widget)
        || qobject_cast<QTextEdit *>(widget))
        return false;
    const bool back = key->modifiers() & Qt::ShiftModifier;
    QWidget *target = widget;
    // skip what cannot take the focus by keyboard
    do {
        target = back ? target->previousInFocusChain() : target->nextInFocusChain();
    } while (target && target != widget
             && (!(target->focusPolicy() & Qt::TabFocus) || !target->isVisible() || !target->isEnabled()
                 || !window_->isAncestorOf(target)));
    if (target && target != widget)
        target->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}
