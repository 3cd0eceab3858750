/*
 * Derives from the menu which rights each window needs and hands them to access_guard. An entry
 * needs the rights of each guarded entry on its path through the menu, itself included, and a
 * window gets one such set per menu entry that opens it.
 */
#include "shell/window_rights.h"

#include "shell/access_rights.h"
#include "shell/menu_table.h"
#include "shell/operator_rights_boxes.h"

#include <QHash>

namespace {

QList<Grant> grantsOf(const QString &item)
{
    QList<Grant> grants;
    for (const RightsEntry &r : rightsTable()) {
        if (item == QLatin1String(r.entry))
            grants.append(Grant{QString::fromLatin1(r.group), r.index});
    }
    return grants;
}

QString boxCaption(const Grant &grant)
{
    for (const RightsBox &box : rightsBoxes(grant.group)) {
        if (box.index == grant.index)
            return box.caption;
    }
    return QString();
}

} // namespace

RightsNeeded rightsOfEntry(const QString &entryName)
{
    const QStringList guarded = guardedEntries();
    RightsNeeded needs;
    // Climbs from the entry to the top, and prepending puts the outermost right first: for C under
    // B under A, with A and C guarded, the result is A, C.
    for (const MenuRow *row = findMenuRow(entryName); row; row = findMenuRow(QString::fromLatin1(row->parent))) {
        const QString item = QString::fromLatin1(row->name);
        if (guarded.contains(item)) {
            // named as the operators window names the right
            const QList<Grant> grants = grantsOf(item);
            // Taking the first grant requires that each guarded entry has a row in the rights
            // table.
            needs.prepend(NeededRight{boxCaption(grants.first()), grants});
        }
        if (!*row->parent)
            break;
    }
    return needs;
}

void installWindowRights()
{
    QHash<QString, QList<RightsNeeded>> perWindow;
    // The hash has no fixed order; this list keeps the windows in the order the menu first names
    // them.
    QStringList order;
    for (const MenuRow &row : menuTable()) {
        if (row.action != MenuAction::OpenWindow || !*row.window)
            continue;
        const QString window = QString::fromLatin1(row.window);
        if (!perWindow.contains(window))
            order << window;
        perWindow[window].append(rightsOfEntry(QString::fromLatin1(row.name)));
    }
    for (const QString &window : order)
        access_guard::setWindowRights(window, perWindow.value(window));
    access_guard::setGrantNamer(boxCaption);
}
