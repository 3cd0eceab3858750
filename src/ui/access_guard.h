#pragma once
#include "ui/guarded.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QWidget;

// One row of `tblmenu` that grants a right: a group word and an index.
struct Grant {
    QString group;
    int index = 0;
};

// One right an action needs: held when the operator holds any of its grants.
// The name is what the operators window calls it.
struct NeededRight {
    QString name;
    QList<Grant> grants;
};

// Everything an action needs: every right of the list (the guarded menu
// items on the way to its entry). Empty: a login alone.
using RightsNeeded = QList<NeededRight>;

// The one guard of the operator's rights. A guarded button asks it when
// pressed; it reads the operator's rights from the database at that moment
// and refuses, with one message naming the right, before anything is
// written. Nothing is allowed without a login.
//
// What a window's buttons need is data: the shell registers the rights of
// every window's menu entries, and the entry (or the window) that opens a
// window marks it with the rights it was opened under.
namespace access_guard {

// ---- the data --------------------------------------------------------------

// The rights of each menu entry that opens the window, one list per entry.
void setWindowRights(const QString &windowName, const QList<RightsNeeded> &perEntry);
QList<RightsNeeded> windowRights(const QString &windowName);
// Names a grant that code asks for itself (the super-administrator's right).
void setGrantNamer(std::function<QString(const Grant &)> namer);
// The right of one grant, named.
RightsNeeded right(const QString &group, int index);

// Marks a working window with the rights it was opened under.
void markWindow(QWidget *window, const RightsNeeded &needs);
// What a guarded press in `context` needs: the mark of its working window;
// an unmarked window needs the rights of its first registered entry.
RightsNeeded neededBy(const QWidget *context);

// ---- the checks ------------------------------------------------------------

bool loggedIn();
// True when the logged-in operator holds every right now (read from the
// database); false without a login.
bool holds(const RightsNeeded &needs);

// The guard at the press: true to go on; false after the refusal was shown.
bool allows(QWidget *context, const RightsNeeded &needs);
// The same for what the window of `context` needs.
bool allows(QWidget *context);
// A login alone (windows that read before any right is asked).
bool allowsReading(QWidget *context);

// Opening a window from another one: allowed when the operator holds the
// rights of one of that window's own menu entries (the first such is marked
// on it), or the opener's rights where a path is prescribed for the opener's
// operators. False after the refusal was shown.
bool allowsOpening(const QString &windowName, QWidget *opener, RightsNeeded *granted);

// The paths that open a window for the opener's operators: (opener, window).
bool prescribedPath(const QString &opener, const QString &windowName);

// A functor for QObject::connect, like guarded::slot, that first asks the
// guard for what the receiver's window needs (or for `needs`).
template <class Receiver, class Slot>
auto slot(Receiver *receiver, Slot action)
{
    auto inner = guarded::slot(receiver, action);
    return [receiver, inner](auto &&...args) mutable {
        bool allowed = false;
        guarded::run(receiver, [&] { allowed = allows(receiver); });
        if (allowed)
            inner(std::forward<decltype(args)>(args)...);
    };
}

template <class Receiver, class Slot>
auto slot(Receiver *receiver, RightsNeeded needs, Slot action)
{
    auto inner = guarded::slot(receiver, action);
    return [receiver, needs, inner](auto &&...args) mutable {
        bool allowed = false;
        guarded::run(receiver, [&] { allowed = allows(receiver, needs); });
        if (allowed)
            inner(std::forward<decltype(args)>(args)...);
    };
}

} // namespace access_guard
