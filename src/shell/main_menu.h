#pragma once
#include "shell/menu_table.h"

#include <QHash>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The menu bar built from the menu table. Every entry is a named QAction
// (a submenu through its menuAction(), which carries the submenu's name as
// the QMenu does); entries that are never shown exist but stand on no menu.
class MainMenu {
public:
    using ChooseHandler = std::function<void(const MenuRow &)>;

    // Fills the bar; owner keeps the entries that stand on no menu. choose
    // runs when a command entry is triggered.
    MainMenu(QMenuBar *bar, QWidget *owner, ChooseHandler choose);

    // The entry of that name, or nullptr.
    QAction *entry(const QString &name) const;

    void setEnabled(const QStringList &names, bool enabled);

private:
    QWidget *menuOf(const MenuRow &row, QMenuBar *bar, QWidget *owner) const;

    QHash<QString, QAction *> entries_;
    QHash<QString, QMenu *> menus_;
};
