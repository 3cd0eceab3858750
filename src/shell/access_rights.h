#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <span>

// One row of an operator's menu rights (`tblmenu`): a group word naming a top
// menu and an index within it.
struct HakAkses {
    QString group;
    int index = 0;
};

// One entry of the rights table: the menu entry that a rights row enables.
// A pair may enable several entries (group "admin" 7 and 8).
struct RightsEntry {
    const char *group;
    int index;
    const char *entry;
};

// The eight group words, in the order the operators window lists them.
const QStringList &GrupMenu();

// The whole rights table.
std::span<const RightsEntry> rightsTable();

// The entries the rows enable, in the order of the rows, without repeats.
// Group words match exactly, letter case included; a row with an unknown
// group word or index enables nothing.
QStringList entriesForRights(const QList<HakAkses> &rows);

// The entries that only rights enable: every entry of the table at index 1
// and above outside "aplikasi". Start-up and logout disable them.
QStringList guardedEntries();
