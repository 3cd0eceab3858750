/*
 * Checks how rights, given as pairs of group and index, switch menu entries on, and how login and
 * logout change the entries again. The tests take a snapshot of the enabled states, act on the
 * main window, take a second snapshot and compare the two by name. That way an entry that changed
 * without being expected shows up as well. The operator's name and id live in loginState(),
 * outside the window, and are checked there after a logout.
 */
#include "shell_fixture.h"

#include "scripted_messages.h"
#include "shell/login_state.h"
#include "shell/menu_table.h"
#include "shell/routines.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

namespace {

// Enabled state of every named menu entry.
QMap<QString, bool> enabledStates(Tformutama &main)
{
    QMap<QString, bool> states;
    for (const MenuRow &row : menuTable()) {
        if (row.kind != MenuKind::Separator)
            states.insert(row.name, main.menuEntry(row.name)->isEnabled());
    }
    return states;
}

// The entries whose enabled state differs between two snapshots.
QStringList changed(const QMap<QString, bool> &before, const QMap<QString, bool> &after)
{
    // Walks the keys of the first snapshot, so the names come out in key order and an entry found
    // just in the second is not reported. A name that the second lacks reads as false.
    QStringList names;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (after.value(it.key()) != it.value())
            names << it.key();
    }
    return names;
}

} // namespace

TEST_F(ShellTest, EveryRightsRowEnablesExactlyItsEntries)
{
    for (const RightsEntry &right : rightsTable()) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(right.group).arg(right.index).toStdString());
        // A new main window for each row, so a right granted for an earlier row can't enable
        // anything here.
        Tformutama &main = start();
        const QMap<QString, bool> before = enabledStates(main);

        main.TerapkanHakAkses({{right.group, right.index}});

        const QMap<QString, bool> after = enabledStates(main);
        QStringList expected;
        // Several rows may share one group and index, so the table is searched again for all the
        // entries of this right.
        for (const RightsEntry &r : rightsTable()) {
            if (qstrcmp(r.group, right.group) == 0 && r.index == right.index) {
                EXPECT_TRUE(after.value(r.entry)) << r.entry;
                // An entry that was enabled from the start can't appear as a change, so it is
                // expected only if it was off before.
                if (!before.value(r.entry))
                    expected << r.entry;
            }
        }
        expected.sort(); // the snapshots list entries by name
        EXPECT_EQ(changed(before, after), expected);
    }
}

TEST_F(ShellTest, RightsRowsNameTheseEntries)
{
    // The index is not the number in the entry's name: ttp 6 and ttp 7 both give ttp6, and admin 4
    // gives ad5 while admin 5 gives ad4. An index without an entry, a group in another case or a
    // leading space gives an empty list.
    struct Case {
        QString group;
        int index;
        QStringList entries;
    };
    const Case cases[] = {
        {"ttp", 6, {"ttp6"}},
        {"ttp", 7, {"ttp6"}},
        {"ttp", 8, {"ttp7"}},
        {"admin", 4, {"ad5"}},
        {"admin", 5, {"ad4"}},
        {"admin", 7, {"dxBarButton288", "dxBarButton318", "dxBarButton330"}},
        {"admin", 8, {"dxBarButton374", "dxBarButton375", "dxBarButton376", "dxBarButton377", "dxBarButton378"}},
        {"tgh", 15, {"dxBarSubItem28"}},
        {"aplikasi", 3, {"Mlogot"}},
        {"aplikasi", 1, {}},
        {"bk", 0, {"Mbukulapor"}},
        {"bpd", 9, {}},
        {"TTP", 1, {}},
        {"Admin", 1, {}},
        {" pdp", 1, {}},
        {"penagihan", 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.group).arg(c.index).toStdString());
        EXPECT_EQ(entriesForRights({{c.group, c.index}}), c.entries);
    }
    // An entry reached by two rights is listed once, so these three rights make two names.
    EXPECT_EQ(entriesForRights({{"ttp", 6}, {"ttp", 7}, {"pdp", 1}}), QStringList({"ttp6", "pdp1"}));
}

TEST_F(ShellTest, AnUnknownOrMiscasedGroupEnablesNothing)
{
    Tformutama &main = start();
    const QMap<QString, bool> before = enabledStates(main);
    main.TerapkanHakAkses({{"PDP", 1}, {"Admin", 6}, {"laporan", 1}, {"pdp", 99}, {"", 0}});
    EXPECT_EQ(changed(before, enabledStates(main)), QStringList());
}

TEST_F(ShellTest, LoginAndLogoutSwapTheirEntries)
{
    Tformutama &main = start();
    // Login shows in two ways: menu entries change their enabled state, navigation items their
    // visibility.
    main.setLoggedIn();
    EXPECT_FALSE(main.menuEntry("Mlogin")->isEnabled());
    EXPECT_TRUE(main.menuEntry("Mlogout")->isEnabled());
    EXPECT_TRUE(main.menuEntry("btnEditpassword")->isEnabled());
    EXPECT_FALSE(main.navItem("dxNavItemLogin")->isVisible());
    EXPECT_TRUE(main.navItem("dxNavItemLogout")->isVisible());

    // Here the logout starts from the navigation item; the next test starts it from the menu
    // entry.
    main.navItem("dxNavItemLogout")->click();
    EXPECT_TRUE(main.menuEntry("Mlogin")->isEnabled());
    EXPECT_FALSE(main.menuEntry("Mlogout")->isEnabled());
    EXPECT_FALSE(main.menuEntry("btnEditpassword")->isEnabled());
    EXPECT_TRUE(main.navItem("dxNavItemLogin")->isVisible());
    EXPECT_FALSE(main.navItem("dxNavItemLogout")->isVisible());
}

TEST_F(ShellTest, AfterLogoutTheNextOperatorHasOnlyHisOwnRights)
{
    Tformutama &main = start();
    const QMap<QString, bool> fresh = enabledStates(main);
    main.menuEntry("Mpengaturan")->setEnabled(true); // the login window's settings key

    main.TerapkanHakAkses({{"admin", 5}, {"admin", 6}, {"admin", 7}, {"pdp", 1}});
    main.setLoggedIn();
    loginState().IdPengguna = "budi";
    loginState().NamaPengguna = "Budi Santoso";
    main.menuEntry("Mlogout")->trigger();

    EXPECT_TRUE(loginState().IdPengguna.isEmpty());
    EXPECT_TRUE(loginState().NamaPengguna.isEmpty());
    EXPECT_TRUE(main.menuEntry("Mpengaturan")->isEnabled()); // logout leaves it
    // Put back by hand because logout keeps it on; it would otherwise be the one difference from
    // the fresh state.
    main.menuEntry("Mpengaturan")->setEnabled(false);
    EXPECT_EQ(changed(fresh, enabledStates(main)), QStringList());

    main.TerapkanHakAkses({{"bpd", 1}, {"pdp", 1}});
    main.setLoggedIn();
    // Mlogin is listed because it went from on to off; the other four went from off to on.
    EXPECT_EQ(changed(fresh, enabledStates(main)),
              QStringList({"Mlogin", "Mlogout", "bpd1", "btnEditpassword", "pdp1"}));
    // The first operator had ad4 through admin 5, so finding it enabled here would mean that a
    // right had outlived the logout.
    EXPECT_FALSE(main.menuEntry("ad4")->isEnabled());
    EXPECT_FALSE(main.menuEntry("dxBarSubItem36")->isEnabled());
}

TEST_F(ShellTest, LogoutClosesEveryWorkingWindow)
{
    ScriptedMessages messages;
    Tformutama &main = start();
    auto *working = new QWidget;
    working->setObjectName("formoperator");
    working->setAttribute(Qt::WA_DeleteOnClose);
    main.mdiArea()->addSubWindow(working)->show();

    main.Logout();
    // Closing a widget with WA_DeleteOnClose only posts its deletion, so without this call it
    // could still be found by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IsFormOpen("formoperator"));
    EXPECT_TRUE(IsFormOpen("formutama"));
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(messages.shown.isEmpty());
}
