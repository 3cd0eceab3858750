#include "ui/wheel_guard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// A box whose value a wheel turn would step; scroll bars only scroll.
bool stepsByWheel(const QObject *object)
{
    if (qobject_cast<const QScrollBar *>(object))
        return false;
    return qobject_cast<const QAbstractSpinBox *>(object) || qobject_cast<const QComboBox *>(object)
           || qobject_cast<const QAbstractSlider *>(object);
}

bool hasKeyboardFocus(const QWidget *box)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == box || box->isAncestorOf(focus));
}

class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!stepsByWheel(watched))
            return false;
        auto *box = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Polish) {
            // a turn of the wheel over the box does not take the focus either
            if (box->focusPolicy() == Qt::WheelFocus)
                box->setFocusPolicy(Qt::StrongFocus);
        } else if (event->type() == QEvent::Wheel && !hasKeyboardFocus(box)) {
            passToParents(box, static_cast<QWheelEvent *>(event));
            event->accept(); // answered here: Qt passes it on no further
            return true;
        }
        return false;
    }

private:
    // Offers the turn to the box's parents until one takes it: the scroll
    // area around the form scrolls.
    static void passToParents(QWidget *box, const QWheelEvent *wheel)
    {
        QPointF at = wheel->position();
        for (QWidget *w = box; !w->isWindow() && w->parentWidget();) {
            at = w->mapToParent(at);
            w = w->parentWidget();
            if (stepsByWheel(w))
                continue; // a box around the box changes nothing either
            QWheelEvent passed(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                               wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
            passed.ignore();
            QApplication::sendEvent(w, &passed);
            if (passed.isAccepted())
                return;
        }
    }
};

} // namespace

void installWheelGuard(QApplication &app)
{
    app.installEventFilter(new WheelGuard(&app));
}
