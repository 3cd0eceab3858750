#include "ui/typed_input_guard.h"

#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/field_caption.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/year_picker.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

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
        // where Enter moves the focus on, it presses nothing
        return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
               && (button->autoDefault() || button->isDefault()) && !enterMovesOn(button);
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

// A month or day picker holding a text that is no month or day of its
// range: it would go on reading its last good value unseen. A year picker
// keeps what was typed itself.
bool periodUnreadable(const QDateEdit *picker)
{
    return !qobject_cast<const DateBox *>(picker) && !qobject_cast<const YearPicker *>(picker)
           && !picker->hasAcceptableInput();
}

// The boxes a button's action reads, where it names them.
class ReadAreas : public QObject {
public:
    ReadAreas(QAbstractButton *button, const QList<QWidget *> &areas)
        : QObject(button)
    {
        for (QWidget *area : areas)
            areas_ << area;
        setObjectName(QStringLiteral("typedInputReads"));
    }

    QList<const QWidget *> areas() const
    {
        QList<const QWidget *> live;
        for (const QPointer<QWidget> &area : areas_)
            if (area)
                live << area.data();
        return live;
    }

private:
    QList<QPointer<QWidget>> areas_;
};

const ReadAreas *readAreasOf(const QAbstractButton *button)
{
    return button->findChild<ReadAreas *>(QStringLiteral("typedInputReads"), Qt::FindDirectChildrenOnly);
}

// The widget lies in one of the areas (or is one).
bool inAreas(const QWidget *widget, const QList<const QWidget *> &areas)
{
    return std::any_of(areas.begin(), areas.end(),
                       [widget](const QWidget *area) { return area == widget || area->isAncestorOf(widget); });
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
        const QWidget *window = typed_input::workingWindow(button);
        if (const ReadAreas *reads = readAreasOf(button))
            return !typed_input::acceptedIn(window, reads->areas());
        return !typed_input::acceptedIn(window);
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
    return !window || acceptedIn(window, {window});
}

bool acceptedIn(const QWidget *window, const QList<const QWidget *> &areas)
{
    if (!window)
        return true;
    const auto read = [&](const QWidget *box) { return inAreas(box, areas); };
    for (DateBox *box : window->findChildren<DateBox *>()) {
        if (shownAndOpen(box, window) && read(box) && !box->acceptTyped()) {
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    for (QDateEdit *picker : window->findChildren<QDateEdit *>()) {
        if (!shownAndOpen(picker, window) || !read(picker))
            continue;
        auto *year = qobject_cast<YearPicker *>(picker);
        if (year ? year->takeTyped() : !periodUnreadable(picker))
            continue;
        messages::warning(year ? year->refusal(fieldCaption(picker))
                               : office_texts::periodNotKnown().arg(fieldCaption(picker), picker->text()),
                          picker);
        picker->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // a figure the clerk did not type (stored or computed) is the program's own
    for (NumberBox *box : window->findChildren<NumberBox *>()) {
        if (shownAndOpen(box, window) && read(box) && box->wasTyped() && !box->isValid()) {
            messages::warning(box->refusal(fieldCaption(box)), box);
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void readsOnly(QAbstractButton *button, const QList<QWidget *> &areas)
{
    delete const_cast<ReadAreas *>(readAreasOf(button));
    new ReadAreas(button, areas);
}

} // namespace typed_input
