#include "ui/enter_navigation.h"

#include "ui/guarded.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

// Marks a box whose Enter runs an action of its own.
constexpr char kEnterRuns[] = "enterRuns";
// Marks a window whose Enter moves the focus on.
constexpr char kEnterMoves[] = "enterMovesOn";

bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The widget, or one of its parents inside the window, runs an action on Enter.
bool runsOwnAction(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        if (w->property(kEnterRuns).toBool())
            return true;
    }
    return false;
}

// The field a focused widget belongs to: a drop-down for its text box, a date
// box or picker for its own, which the focus chain holds apart from them.
QWidget *fieldOf(QWidget *widget)
{
    QWidget *parent = widget->parentWidget();
    const bool part = parent && (qobject_cast<QComboBox *>(parent) || qobject_cast<QAbstractSpinBox *>(parent))
                      && (parent->focusProxy() == widget || widget->focusProxy() == parent);
    return part ? parent : widget;
}

// Watches the application's key presses, as the navigation does, so it sees
// Enter whatever filters the window installed before it.
class EnterAction : public QObject {
public:
    EnterAction(QWidget *box, std::function<void()> action)
        : QObject(box)
        , box_(box)
        , action_(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!isEnter(event))
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || (widget != box_ && !box_->isAncestorOf(widget)))
            return false;
        guarded::run(box_, action_);
        return true;
    }

private:
    QWidget *box_;
    std::function<void()> action_;
};

} // namespace

void runOnEnter(QWidget *box, std::function<void()> action)
{
    box->setProperty(kEnterRuns, true);
    qApp->installEventFilter(new EnterAction(box, std::move(action)));
}

EnterNavigation::EnterNavigation(QWidget *window)
    : QObject(window)
    , window_(window)
{
}

bool enterMovesOn(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->property(kEnterMoves).toBool())
            return !runsOwnAction(widget, w);
    }
    return false;
}

void EnterNavigation::install(QWidget *window)
{
    window->setProperty(kEnterMoves, true);
    auto *nav = new EnterNavigation(window);
    // Filtering the application's key presses keeps fields added later covered;
    // only keys aimed inside this window are looked at.
    qApp->installEventFilter(nav);
}

bool EnterNavigation::eventFilter(QObject *watched, QEvent *event)
{
    if (!isEnter(event))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget == window_ || !window_->isAncestorOf(widget) || runsOwnAction(widget, window_))
        return false;
    // multi-line text takes Enter as a line break; a button moves on like any
    // other control (Space presses it)
    if (qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QTextEdit *>(widget))
        return false;
    const bool back = key->modifiers() & Qt::ShiftModifier;
    // the text box of an editable drop-down moves on from its drop-down
    QWidget *field = fieldOf(widget);
    QWidget *target = field;
    // skip what cannot take the focus by keyboard, and the field's own parts
    do {
        target = back ? target->previousInFocusChain() : target->nextInFocusChain();
    } while (target && target != field
             && (!(target->focusPolicy() & Qt::TabFocus) || !target->isVisible() || !target->isEnabled()
                 || !window_->isAncestorOf(target) || fieldOf(target) == field));
    if (target && target != field)
        target->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}
