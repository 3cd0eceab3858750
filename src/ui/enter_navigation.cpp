#include "ui/enter_navigation.h"

#include "ui/guarded.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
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

bool shifted(QEvent *event)
{
    return static_cast<QKeyEvent *>(event)->modifiers() & Qt::ShiftModifier;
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

// The key comes from the editor of a grid's cell, whose Enter ends the typing
// there and stays in the grid. The editor leaves the key to its parents, so
// it reaches the grid and the boxes around it with the editor still focused.
bool editsGridCell(const QWidget *widget, const QWidget *window)
{
    const QWidget *focused = QApplication::focusWidget();
    const QWidget *typing = focused && widget->isAncestorOf(focused) ? focused : widget;
    for (const QWidget *w = typing->parentWidget(); w && w != window; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(w))
            return true;
    }
    return false;
}

// The widget lies in a window whose Enter moves the focus on.
bool inNavigatedWindow(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->property(kEnterMoves).toBool())
            return true;
    }
    return false;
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
        // Shift+Enter goes back from this box as from any other
        if (shifted(event) && inNavigatedWindow(box_))
            return false;
        guarded::run(box_, action_);
        return true;
    }

private:
    QWidget *box_;
    std::function<void()> action_;
};

// Enter goes where Tab goes and Shift+Enter where Shift+Tab goes: the
// window's own keyboard order, past grids, tab bars and multi-line text,
// whose own Tab stays inside them, as the key is sent to the window.
void sendTab(QWidget *window, bool back)
{
    QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::sendEvent(window, &tab);
}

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
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget == window_ || !window_->isAncestorOf(widget) || editsGridCell(widget, window_))
        return false;
    const bool back = shifted(event);
    if (!back && runsOwnAction(widget, window_))
        return false;
    sendTab(window_, back);
    return true;
}

void moveFocusOn(QWidget *from, bool back)
{
    for (QWidget *w = from; w; w = w->parentWidget()) {
        if (w->property(kEnterMoves).toBool()) {
            sendTab(w, back);
            return;
        }
    }
}

void moveFocusInto(QWidget *area, QWidget *from)
{
    for (QWidget *w = area->nextInFocusChain(); w != area && area->isAncestorOf(w); w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    moveFocusOn(from);
}
