/*
 * Runs a callback once, at a window's first show made by the program, through an event filter that
 * then removes itself.
 */
#include "ui/first_show.h"

#include "ui/guarded.h"

#include <QEvent>
#include <QWidget>

namespace {

// Watches the window's show events until the first one it waits for.
class FirstShow : public QObject {
public:
    FirstShow(QWidget *window, std::function<void()> setDefaults)
        : QObject(window)
        , window_(window)
        , setDefaults_(std::move(setDefaults))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Show && !event->spontaneous()) {
            // Removed before the callback runs, so that a show it causes cannot start it again.
            window_->removeEventFilter(this);
            guarded::run(window_, setDefaults_);
            // Deletion waits for the event loop, because this object's own eventFilter() is still
            // running.
            deleteLater();
        }
        return false;
    }

private:
    QWidget *window_;
    std::function<void()> setDefaults_;
};

} // namespace

void onFirstShow(QWidget *window, std::function<void()> setDefaults)
{
    new FirstShow(window, std::move(setDefaults));
}
