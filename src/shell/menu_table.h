#pragma once
#include <QString>

#include <span>

// The main menu as data: one row per entry, in menu order. The menu bar and
// every entry's enabled state, visibility and action come from these rows.

enum class MenuKind { TopMenu, Submenu, Command, Separator };

// What choosing a command entry does.
enum class MenuAction {
    None,           // nothing happens
    OpenWindow,     // opens the working window named in `window`
    Login,          // the login window
    Logout,         // the logout steps of the main window
    UbahPassword,   // the password change window
    Pengaturan,     // the connection settings window
    ReportDesigner, // the report designer on the shared report
    Keluar,         // closes the main window
};

// Parent of the few entries that stand on no menu but are still switched by
// the rights.
inline constexpr const char *kInNoMenu = "";

struct MenuRow {
    MenuKind kind;
    const char *parent;  // name of the menu holding the entry; kInNoMenu for none
    const char *name;    // object name, the key of the entry
    const char *caption; // exactly as shown, blanks included
    MenuAction action;
    const char *window; // the window the entry opens, or ""
    bool hidden;        // exists for the rights but stands on no menu
    bool locked;        // disabled until the login (or the settings key) enables it
    const char *hint;   // tool tip, or ""
};

// All rows, top menus in menu-bar order, each entry after its menu.
std::span<const MenuRow> menuTable();

// The row of the named entry, or nullptr.
const MenuRow *findMenuRow(const QString &name);
