#pragma once
#include "ui/access_guard.h"

#include <QString>

// What the menu's entries need, as the rights table and the menu tree give
// it: every guarded item on the way to the entry, each held through any of
// the rights rows that enable it.
RightsNeeded rightsOfEntry(const QString &entryName);

// Tells the guard the rights of every window a menu entry opens, and the
// names of the rights as the operators window shows them.
void installWindowRights();
