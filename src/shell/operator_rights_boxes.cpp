/*
 * Turns the flat rights table into the check boxes of one group. Rows with the same index are
 * gathered into one box, and only then is each box captioned from the menu table, since the
 * caption depends on the full list of entries.
 */
#include "shell/operator_rights_boxes.h"

#include "shell/access_rights.h"
#include "shell/menu_table.h"

#include <QSet>

#include <algorithm>

namespace {

QString captionOf(const QString &entry)
{
    const MenuRow *row = findMenuRow(entry);
    // An entry without a menu row is shown by its own name.
    return row ? QString::fromUtf8(row->caption).trimmed() : entry;
}

QString parentOf(const QString &entry)
{
    const MenuRow *row = findMenuRow(entry);
    return row ? QString::fromUtf8(row->parent) : QString();
}

} // namespace

QString rightsBoxCaption(const QStringList &entries)
{
    if (entries.size() == 1)
        return captionOf(entries.first());
    QStringList captions;
    QSet<QString> parents;
    for (const QString &entry : entries) {
        captions << captionOf(entry);
        parents.insert(parentOf(entry));
    }
    const QString joined = captions.join(QStringLiteral(", "));
    // The set also holds the empty parent of top-level or unknown entries, so one of these beside
    // a submenu entry makes two parents and leaves the heading out.
    if (parents.size() != 1 || parents.begin()->isEmpty())
        return joined;
    return captionOf(*parents.begin()) + QStringLiteral(": ") + joined;
}

QList<RightsBox> rightsBoxes(const QString &group)
{
    QList<RightsBox> boxes;
    for (const RightsEntry &r : rightsTable()) {
        if (group != QLatin1String(r.group))
            continue;
        auto box = std::find_if(boxes.begin(), boxes.end(), [&](const RightsBox &b) { return b.index == r.index; });
        // Inserting may move the list's storage, so the iterator must be the one insert() returns.
        if (box == boxes.end())
            box = boxes.insert(boxes.end(), RightsBox{group, r.index, QString(), {}});
        box->entries << QString::fromUtf8(r.entry);
    }
    for (RightsBox &box : boxes)
        box.caption = rightsBoxCaption(box.entries);
    std::sort(boxes.begin(), boxes.end(), [](const RightsBox &a, const RightsBox &b) { return a.index < b.index; });
    return boxes;
}
