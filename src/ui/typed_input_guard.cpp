#include "ui/typed_input_guard.h"

#include "ui/date_box.h"
#include "ui/field_caption.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Buttons that leave the window: what was typed goes with it.
bool leaves(const QPushButton *button)
{
    const QString caption = QString(button->text()).remove(u'&').trimmed();
    return caption == QLatin1String("Keluar") || caption == QLatin1String("Tutup");
}

// The events by which a push button goes on to act: a left press (the
// click follows on release), Space, Enter where the button takes it, and
// its shortcut.
bool presses(const QPushButton *button, const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton;
    case QEvent::KeyPress: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (key->isAutoRepeat())
            return false;
        if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Select)
            return true;
        return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
               && (button->autoDefault() || button->isDefault());
    }
    case QEvent::Shortcut: return true;
    default: return false;
    }
}

bool shownAndOpen(const QLineEdit *box, const QWidget *window)
{
    return box->isVisible() && box->isEnabled() && !box->isReadOnly() && typed_input::workingWindow(box) == window;
}

bool shownAndOpen(const QAbstractSpinBox *box, const QWidget *window)
{
    return box->isVisible() && box->isEnabled() && !box->isReadOnly() && typed_input::workingWindow(box) == window;
}

// A year or month picker holding a text that is no year or month of its
// range ("0000"): it would go on reading its last good value unseen.
bool periodUnreadable(const QDateEdit *picker)
{
    return !qobject_cast<const DateBox *>(picker) && !picker->hasAcceptableInput();
}

class TypedInputGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // a year or month picker left holding no year or month keeps what was
        // typed (the spin box would put its last value back unseen), so the
        // next button names it
        if (event->type() == QEvent::FocusOut) {
            auto *picker = qobject_cast<QDateEdit *>(watched);
            return picker && periodUnreadable(picker);
        }
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button || !button->isEnabled() || !presses(button, event) || leaves(button))
            return false;
        // the box refused takes the focus; the button does nothing
        return !typed_input::acceptedIn(typed_input::workingWindow(button));
    }
};

} // namespace

void installTypedInputGuard(QApplication &app)
{
    app.installEventFilter(new TypedInputGuard(&app));
}

namespace typed_input {

const QWidget *workingWindow(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->isWindow() || qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            return w;
    }
    return nullptr;
}

bool acceptedIn(const QWidget *window)
{
    if (!window)
        return true;
    for (DateBox *box : window->findChildren<DateBox *>()) {
        if (shownAndOpen(box, window) && !box->acceptTyped()) {
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    for (QDateEdit *picker : window->findChildren<QDateEdit *>()) {
        if (shownAndOpen(picker, window) && periodUnreadable(picker)) {
            messages::warning(office_texts::periodNotKnown().arg(fieldCaption(picker), picker->text()), picker);
            picker->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    for (NumberBox *box : window->findChildren<NumberBox *>()) {
        if (shownAndOpen(box, window) && !box->isValid()) {
            messages::warning(box->refusal(fieldCaption(box)), box);
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

} // namespace typed_input
