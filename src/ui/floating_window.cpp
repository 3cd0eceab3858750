#include "ui/floating_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

namespace floating_window {

namespace {

// An Esc that no control inside used (an open drop-down takes its own) comes
// up to the window, which closes.
class EscapeCloses : public QObject {
public:
    explicit EscapeCloses(QWidget *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                static_cast<QWidget *>(watched)->close();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void closeOnEscape(QWidget *window)
{
    static const char *const kMarker = "closesOnEscape";
    if (window->property(kMarker).toBool())
        return;
    window->setProperty(kMarker, true);
    new EscapeCloses(window);
}

QRect availableArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
}

void resizeWithinScreen(QWidget *window, const QSize &wanted)
{
    // the frame's title bar and borders come on top of the window's own size
    const QSize frame(16, 40);
    window->resize(wanted.boundedTo(availableArea().size() - frame));
}

void showCentred(QWidget *window, QWidget *anchor)
{
    if (!window->isVisible()) {
        window->adjustSize();
        // the caption shows whole: room for it beside the icon and the title-bar buttons
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        const int captionWidth = QFontMetrics(titleFont).horizontalAdvance(window->windowTitle()) + 140;
        resizeWithinScreen(window, window->size().expandedTo(QSize(captionWidth, 0)));
        QRect area = anchor && anchor->isVisible() ? anchor->frameGeometry() : QRect();
        if (area.isEmpty())
            if (const QScreen *screen = QGuiApplication::primaryScreen())
                area = screen->availableGeometry();
        QRect frame(QPoint(), window->frameGeometry().size().expandedTo(window->size()));
        frame.moveCenter(area.center());
        window->move(frame.topLeft());
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace floating_window
