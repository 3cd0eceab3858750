/*
 * Checks the main window's menu tree as built: how many entries are visible, which are hidden, how
 * captions are spelled, where entries and separators stand and how lookup by name behaves. The
 * tests start the window and read its actions, without choosing any entry. Most go through
 * menuEntry(), which finds an entry by object name; the counting and hidden-entry tests walk the
 * actions themselves, so that an unexpected entry shows up too.
 */
#include "shell_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace {

struct MenuCounts {
    int topMenus = 0;
    int submenus = 0;
    int commands = 0;
    int separators = 0;
};

// Counts what the operator can see below a menu.
void countVisible(const QMenu *menu, MenuCounts &counts)
{
    // An invisible entry is skipped together with everything below it. A submenu counts once as a
    // submenu and its contents are added to the same totals; the menu passed in is not counted,
    // which is left to the caller.
    for (const QAction *a : menu->actions()) {
        if (!a->isVisible())
            continue;
        if (a->isSeparator()) {
            ++counts.separators;
        } else if (a->menu()) {
            ++counts.submenus;
            countVisible(a->menu(), counts);
        } else {
            ++counts.commands;
        }
    }
}

// The captions along a path of object names, from a top menu down.
QStringList captionsAlong(Tformutama &main, const QStringList &names)
{
    QStringList captions;
    // Each name is looked up on its own, so the captions do not prove that the entries are nested;
    // the caller checks that separately. The names must exist, as the result of the lookup is used
    // directly.
    for (const QString &name : names)
        captions << main.menuEntry(name)->text();
    return captions;
}

// The entry just before the named one in its menu.
const QAction *previousInMenu(Tformutama &main, const QString &name)
{
    // An entry knows the widgets it was added to, and the first of them is taken as its menu. Null
    // comes back when that is no menu or when the entry stands first, at index 0.
    QAction *entry = main.menuEntry(name);
    const auto *menu = qobject_cast<QMenu *>(entry->associatedObjects().value(0));
    if (!menu)
        return nullptr;
    const int at = menu->actions().indexOf(entry);
    return at > 0 ? menu->actions().at(at - 1) : nullptr;
}

} // namespace

TEST_F(ShellTest, TheMenuShowsEightTopMenusWithTheirWholeTree)
{
    Tformutama &main = start();
    MenuCounts counts;
    // The top menus are counted here and the rest by countVisible(), so the 47 submenus do not
    // include the 8 at the top.
    for (const QAction *top : main.menuBar()->actions()) {
        ASSERT_TRUE(top->menu());
        if (top->isVisible()) {
            ++counts.topMenus;
            countVisible(top->menu(), counts);
        }
    }
    EXPECT_EQ(counts.topMenus, 8);
    EXPECT_EQ(counts.submenus, 47);
    EXPECT_EQ(counts.commands, 263);
    EXPECT_EQ(counts.separators, 5);

    // This pass takes hidden top entries in as well. Eight captions here and eight visible menus
    // above together mean that no top menu is hidden.
    QStringList tops;
    for (const QAction *top : main.menuBar()->actions())
        tops << top->text();
    EXPECT_EQ(tops, QStringList({" Aplikasi      ", "Admin", "Pendaftaran dan Pendataan", "Penetapan",
                                 "Penyetoran (BKP)", "Pembukuan dan  Pelaporan", "Penagihan", "Setoran Pajak (BPD)"}));
}

TEST_F(ShellTest, EntriesNeverShownExistByName)
{
    Tformutama &main = start();
    QSet<QString> hidden;
    // Collects named actions that are invisible or were added to no widget; unnamed ones are
    // passed over. Visibility is an action's own flag, so entries below a hidden submenu are not
    // collected on its account. The sets are compared whole: a newly hidden entry fails the test
    // just as a newly shown one does.
    for (const QAction *a : main.findChildren<QAction *>()) {
        if (!a->objectName().isEmpty() && (!a->isVisible() || a->associatedObjects().isEmpty()))
            hidden.insert(a->objectName());
    }
    EXPECT_EQ(hidden, QSet<QString>({"pdp3", "pdp4", "bk2", "tgh3", "tgh4", "tgh6", "tgh9", "dxBarButton279", "ttp4",
                                     "ttp6", "Mlogot", "dxBarButtonIzinReklame", "dxBarButton244", "dxBarButton240"}));
    // The pane mirrors only Login, Logout and Keluar; no menu entry is missing.
    EXPECT_TRUE(main.menuEntry("ttp4"));
    EXPECT_EQ(main.menuEntry("ttp6")->text(), "Cetak Daftar SPT");
}

TEST_F(ShellTest, CaptionsKeepTheirBlanksAndSpelling)
{
    Tformutama &main = start();
    struct Case {
        QStringList path;
        QStringList captions;
    };
    // Blanks at the ends, double blanks and odd spellings belong to the expected text, so tidying
    // a caption in either place breaks the match.
    const Case cases[] = {
        {{"Maplikasi", "Mkeluar"}, {" Aplikasi      ", "Keluar"}},
        {{"Madmin", "ad2", "dxBarButton128"}, {"Admin", "Tabel Referensi", "Target Rekening Tahunan "}},
        {{"MPenyetoran", "dxBarButton278"}, {"Penyetoran (BKP)", "Check Data Per-WP  Per-Tahun"}},
        {{"Mpdp", "pdp2", "dxBarButton272"}, {"Pendaftaran dan Pendataan", "Pendataan", "Check Data Per-WP Per-Tahun"}},
        {{"Mpdp", "pdp2", "dxBarSubItem9", "dxBarButton221"},
         {"Pendaftaran dan Pendataan", "Pendataan", "Menu Surat Pemberitahuan", "Edit  Data SPT"}},
        {{"MPenetapan", "ttp2", "dxBarSubItem14", "dxBarSubItem32", "dxBarButton301"},
         {"Penetapan", "Penerbitan", "Penerbitan Pajak", "SKPDLB", "Pajak Pakrir"}},
        {{"MPenetapan", "ttp1", "dxBarButton296"}, {"Penetapan", "Penghitungan", "Daftar SKPD ABT  belum di cetak"}},
        {{"Mpdp", "pdp2", "dxBarSubItem26", "dxBarSubItem33"},
         {"Pendaftaran dan Pendataan", "Pendataan", "Salin dan Cetak Peringatan Pajak", "Entry Teguran SPTPD "}},
        {{"Mbpd", "dxBarButton381"}, {"Setoran Pajak (BPD)", "Cetak STS harian"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.join('>').toStdString());
        EXPECT_EQ(captionsAlong(main, c.path), c.captions);
        // Each entry sits in the menu before it on the path.
        for (int i = 1; i < c.path.size(); ++i) {
            // For Mpdp, pdp2, dxBarButton272 this checks that pdp2 is in the menu of Mpdp, then
            // that dxBarButton272 is in the menu of pdp2. Each name but the last must therefore be
            // a submenu.
            QMenu *menu = main.menuEntry(c.path[i - 1])->menu();
            ASSERT_TRUE(menu);
            EXPECT_TRUE(menu->actions().contains(main.menuEntry(c.path[i])));
        }
    }
}

TEST_F(ShellTest, SeparatorsStandBeforeTheirEntries)
{
    Tformutama &main = start();
    // Five entries, matching the five separators counted in the first test. Moving an entry to the
    // top of its menu gives null here and stops the test.
    for (const char *name : {"Mkeluar", "pdp2", "ttp2", "dxBarSubItem8", "dxBarButton368"}) {
        const QAction *before = previousInMenu(main, name);
        ASSERT_TRUE(before) << name;
        EXPECT_TRUE(before->isSeparator()) << name;
    }
}

TEST_F(ShellTest, SubmenusAreFoundByNameAndOpenTheirMenu)
{
    Tformutama &main = start();
    // A submenu's entry and the menu it opens answer to the same name, though they are two
    // objects.
    QAction *entry = main.menuEntry("dxBarSubItem41");
    ASSERT_TRUE(entry && entry->menu());
    EXPECT_EQ(entry->menu()->objectName(), "dxBarSubItem41");
    EXPECT_EQ(entry->text(), "Edit Nilai Penyetoran");
    // Counts what the menu holds, including separators and hidden entries, unlike countVisible().
    EXPECT_EQ(entry->menu()->actions().size(), 5);
    EXPECT_EQ(main.menuEntry("no such entry"), nullptr);
    EXPECT_EQ(main.menuEntry(""), nullptr);
}
