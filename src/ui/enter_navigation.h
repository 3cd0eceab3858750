#pragma once
#include <QObject>

#include <functional>

class QWidget;

// Enter moves the focus to the next control and Shift+Enter to the previous
// one, as in every entry window of the office, in the order of Tab and
// Shift+Tab: past check boxes, date boxes, period pickers, grids, multi-line
// text and buttons too (Space presses a button). The key is swallowed.
class EnterNavigation : public QObject {
    Q_OBJECT
public:
    // Installs itself on every child editor of the window (now and later).
    static void install(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EnterNavigation(QWidget *window);
    QWidget *window_;
};

// Enter in `box` (or in a field inside it) runs `action`, guarded, instead of
// moving on: the search of a key box, say. The window's navigation leaves
// such a box's Enter alone, whichever of the two was installed first;
// Shift+Enter still goes back from it.
void runOnEnter(QWidget *box, std::function<void()> action);

// Moves the focus from the widget to the next control of its navigated
// window, as Enter does (or back, as Shift+Enter): for a box whose Enter runs
// an action only at times.
void moveFocusOn(QWidget *from, bool back = false);

// Moves the focus from the widget into the first control of the area in Tab
// order, or on as Enter does while the area shows none.
void moveFocusInto(QWidget *area, QWidget *from);

// Enter on the widget moves the focus on: it lies in a window with the
// navigation and runs no action of its own.
bool enterMovesOn(const QWidget *widget);
