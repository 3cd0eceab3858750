/*
 * Places working windows either in a maximised frame of the main window's MDI area or floating on
 * their own, and brings them forward again. openWindowFrom checks the rights, closes other windows
 * if asked, then finds or makes the window, marks it and raises it. A FrameFollower ties a framed
 * window to its frame, so that hiding or freeing the window reaches the frame.
 */
#include "shell/dispatch_window.h"

#include "shell/formutama.h"
#include "shell/routines.h"
#include "ui/floating_window.h"
#include "ui/window_factory.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// Keeps an MDI frame in step with its window: a window that hides itself on
// closing takes its frame along, and a window that frees itself frees the
// frame too, so no empty frame stays behind.
class FrameFollower : public QObject {
public:
    FrameFollower(QWidget *window, QMdiSubWindow *frame)
        : QObject(window)
        , frame_(frame)
    {
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, frame, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // HideToParent comes only when the window itself is hidden, not when an ancestor is, so
        // hiding the main window does not hide the frames one by one.
        if (event->type() == QEvent::HideToParent && frame_)
            frame_->hide();
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QMdiSubWindow> frame_;
};

bool floatsAbove(const QWidget *window)
{
    // A plain window made without a parent has the type Qt::Window, so this must be asked before
    // addSubWindow makes it a child.
    return window->windowType() != Qt::Window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace

QWidget *openWorkingWindow(const QString &windowName)
{
    if (QWidget *open = FindForm(windowName))
        return open;
    QWidget *window = window_factory::make(windowName);
    if (window)
        showWorkingWindow(window);
    return window;
}

bool mayOpenFrom(const QString &windowName, QWidget *opener, RightsNeeded *granted)
{
    return access_guard::allowsOpening(windowName, opener, granted);
}

QWidget *openWindowFrom(const QString &windowName, QWidget *opener, bool closeOthers)
{
    RightsNeeded granted;
    // A refusal returns before CloseOtherForms, so the operator keeps the windows already open.
    if (!mayOpenFrom(windowName, opener, &granted))
        return nullptr;
    if (closeOthers)
        CloseOtherForms(windowName);
    QWidget *window = openWorkingWindow(windowName);
    if (window) {
        access_guard::markWindow(window, granted);
        bringToFront(window);
    }
    return window;
}

void showWorkingWindow(QWidget *window)
{
    Tformutama *main = formutama();
    if (!main || floatsAbove(window)) {
        floating_window::closeOnEscape(window);
        floating_window::showCentred(window, main);
        return;
    }
    QMdiSubWindow *frame = main->mdiArea()->addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    new FrameFollower(window, frame);
    frame->showMaximized();
}

void bringToFront(QWidget *window)
{
    // A window in the MDI area has its frame as parent. Both need showing, because FrameFollower
    // hides the frame along with the window.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        window->show();
        frame->show();
        if (QMdiArea *area = frame->mdiArea())
            area->setActiveSubWindow(frame);
        frame->raise();
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}
