/*
 * Builds the menu bar from the rows of menuTable() in one pass and keeps each entry, separators
 * aside, under its name so that setEnabled can switch it later. Menus are also kept by name,
 * because menuOf looks up a later row's container there; a row must therefore come after its menu.
 */
#include "shell/main_menu.h"

#include "ui/guarded.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

MainMenu::MainMenu(QMenuBar *bar, QWidget *owner, ChooseHandler choose)
{
    for (const MenuRow &row : menuTable()) {
        QWidget *container = menuOf(row, bar, owner);
        Q_ASSERT_X(container, row.name, "menu rows must follow their menu");
        const QString name = QLatin1String(row.name);
        const QString caption = QLatin1String(row.caption);
        QAction *action = nullptr;

        switch (row.kind) {
        // A separator has no action to register, so the loop moves on; the cast needs its parent
        // to be a menu, not the bar or the owner.
        case MenuKind::Separator: static_cast<QMenu *>(container)->addSeparator(); continue;
        case MenuKind::TopMenu:
        case MenuKind::Submenu: {
            auto *menu = new QMenu(caption, container);
            menu->setObjectName(name);
            menu->setToolTipsVisible(true);
            action = menu->menuAction();
            menus_.insert(name, menu);
            break;
        }
        case MenuKind::Command:
            action = new QAction(caption, container);
            // The handler keeps a pointer to the row, so the table must outlive the menu.
            QObject::connect(action, &QAction::triggered, owner,
                             guarded::slot(owner, [choose, chosen = &row] { choose(*chosen); }));
            break;
        }

        action->setObjectName(name);
        if (*row.hint)
            action->setToolTip(QLatin1String(row.hint));
        action->setEnabled(!row.locked);
        // An entry never shown stays off every menu: a hidden QAction would
        // also read as disabled, and the rights must be able to enable it.
        if (container != owner && !row.hidden)
            container->addAction(action);
        entries_.insert(name, action);
    }
}

QWidget *MainMenu::menuOf(const MenuRow &row, QMenuBar *bar, QWidget *owner) const
{
    if (row.kind == MenuKind::TopMenu)
        return bar;
    if (QLatin1String(row.parent).isEmpty())
        return owner;
    // A name not yet inserted gives nullptr, which the constructor asserts against.
    return menus_.value(QLatin1String(row.parent));
}

QAction *MainMenu::entry(const QString &name) const
{
    return entries_.value(name);
}

void MainMenu::setEnabled(const QStringList &names, bool enabled)
{
    for (const QString &name : names) {
        if (QAction *action = entry(name))
            action->setEnabled(enabled);
    }
}
