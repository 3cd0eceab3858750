/*
 * Tests the main window before and around login: its texts and layout, the data folder it settles
 * on, which entries are enabled, and where a chosen entry leads. Each test calls start() from the
 * fixture, and whatever start() has to find, such as conf.ini or a folder, is put into the
 * temporary program folder first. Results are read from the window itself or from the shared
 * loginState(). Hooks such as onOpenEntry stand in for the windows that an entry would open, and
 * ScriptedMessages records the message boxes.
 */
#include "shell_fixture.h"

#include "common/ini_file.h"
#include "scripted_messages.h"
#include "shell/login_state.h"
#include "shell/routines.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QToolBox>
#include <QToolButton>

namespace {

// The entries that only an operator's rights enable.
const QStringList kGuarded = {
    "ad1",
    "ad2",
    "ad3",
    "ad4",
    "ad5",
    "dxBarSubItem36",
    "pdp1",
    "pdp2",
    "pdp3",
    "pdp4",
    "ttp1",
    "ttp2",
    "ttp3",
    "ttp4",
    "ttp5",
    "ttp7",
    "ttp6",
    "ttp8",
    "ttp9",
    "ttp10",
    "str1",
    "str2",
    "str3",
    "str5",
    "str6",
    "str4",
    "str7",
    "dxBarButton278",
    "dxBarButton361",
    "bk1",
    "bk2",
    "tgh1",
    "tgh2",
    "dxBarSubItem28",
    "tgh3",
    "tgh4",
    "tgh5",
    "tgh6",
    "tgh7",
    "tgh8",
    "tgh9",
    "dxBarButton373",
    "dxBarButton334",
    "dxBarButton335",
    "dxBarButton331",
    "dxBarButton279",
    "dxBarButton370",
    "dxBarButton395",
    "dxBarButton396",
    "dxBarButton397",
    "bpd1",
    "bpd2",
    "bpd3",
    "bpd4",
    "bpd5",
    "dxBarButton349",
    "dxBarButton380",
    "dxBarButton381",
};

// The correction and payment-edit entries, guarded by their own rights.
const QStringList kAdminGated = {
    "dxBarButton288", "dxBarButton318", "dxBarButton330", "dxBarButton374",
    "dxBarButton375", "dxBarButton376", "dxBarButton377", "dxBarButton378",
};

} // namespace

TEST_F(ShellTest, StartsWithCaptionTitleAndStatusTexts)
{
    Tformutama &main = start();
    EXPECT_EQ(main.objectName(), "formutama");
    EXPECT_EQ(main.windowTitle(), "SIM BELUNOR KOTA PRANAVESTA  16:07 11.56 Penerapan Perda Baru dan Surat Teguran "
                                  "Air Tanah");
    EXPECT_STREQ(Tformutama::kApplicationTitle, "Sim belunor Tarsa");
    // The state is a set of flags, so the maximized bit is tested by itself instead of comparing
    // the whole value.
    EXPECT_TRUE(main.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(formutama(), &main);

    EXPECT_EQ(main.statusText(Tformutama::PanelKoneksi), "Belum Login");
    EXPECT_EQ(main.statusText(Tformutama::PanelWaktuServer), "Waktu Server : Belum terhubung");
    EXPECT_TRUE(main.statusText(Tformutama::PanelPesan).startsWith("Aplikasi Belunor"));
}

TEST_F(ShellTest, StatusBarPanelsHaveTheirWidthsAndStyles)
{
    Tformutama &main = start();
    MainStatusBar *sb = main.findChild<MainStatusBar *>("sb");
    ASSERT_TRUE(sb);
    EXPECT_EQ(sb->panel(0)->width(), 150);
    EXPECT_EQ(sb->panel(1)->width(), 300);
    EXPECT_TRUE(sb->panel(1)->font().bold());
    ASSERT_TRUE(sb->findChild<QProgressBar *>("load"));
    EXPECT_EQ(sb->load()->width(), 200);
    EXPECT_FALSE(sb->load()->isTextVisible());
    EXPECT_EQ(sb->panel(3)->width(), 200);
    EXPECT_TRUE(sb->panel(3)->alignment() & Qt::AlignRight);
    // The numbering has a hole: index 2 gives a null pointer while 3 is a real panel, so a loop
    // over the panels has to check each one.
    EXPECT_EQ(sb->panel(2), nullptr);
}

TEST_F(ShellTest, TheNavigationPanelSitsRightInACollapsibleSplitter)
{
    Tformutama &main = start();
    auto *splitter = main.findChild<QSplitter *>("splitter");
    ASSERT_TRUE(splitter);
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_EQ(splitter->widget(0), main.mdiArea());
    EXPECT_EQ(splitter->widget(1)->width(), 263);
    EXPECT_TRUE(splitter->isCollapsible(1));
    EXPECT_FALSE(splitter->isCollapsible(0));

    auto *pane = main.findChild<QToolBox *>("FA");
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->count(), 2);
    EXPECT_EQ(pane->itemText(0), "Main Menu");
    EXPECT_EQ(pane->itemText(1), "User Prefileges");
    // The two lists are paired by position; an item added to one needs its caption at the same
    // place in the other.
    const QStringList items = {"dxNavItemLogin", "dxNavItemLogout", "dxNavItemhelp", "dxNavItemexit"};
    const QStringList captions = {"Login", "Logout", "Buku Panduan", "Keluar"};
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(main.navItem(items[i])->text(), captions[i]);
    // Looked up by type alone, so this relies on the monitoring text being the first
    // QPlainTextEdit below the main window.
    auto *monitoring = main.findChild<QPlainTextEdit *>();
    ASSERT_TRUE(monitoring);
    EXPECT_TRUE(monitoring->isReadOnly());
    EXPECT_TRUE(monitoring->toPlainText().isEmpty());
}

TEST_F(ShellTest, WithoutConfIniTheDataFolderIsDataaplikasiBesideTheProgram)
{
    start();
    EXPECT_EQ(loginState().FolderAplikasi, home.path());
    EXPECT_EQ(loginState().FolderDataAplikasi, programPath("Dataaplikasi"));
    EXPECT_EQ(loginState().confIni(), programPath("conf.ini"));
}

TEST_F(ShellTest, AnEmptyPathInConfIniMeansTheDefaultDataFolder)
{
    QFile conf(programPath("conf.ini"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // The key is present but has no value, which differs from the missing file of the previous
    // test; both have to end at the same default folder.
    conf.write("[koneksi]\r\nhostname=x\r\npath=\r\n");
    conf.close();
    start();
    EXPECT_EQ(loginState().FolderDataAplikasi, programPath("Dataaplikasi"));
}

TEST_F(ShellTest, TheDataFolderComesFromConfIni)
{
    struct Case {
        QByteArray stored;
        QString expected; // relative to the program folder
    };
    const Case cases[] = {
        {"data", "data"},
        {"DataAplikasi\\", "DataAplikasi"}, // as the settings window stores it
        {"kantor\\DataAplikasi", "kantor/DataAplikasi"},
    };
    // start() runs again in each round because the stored path is read then. Backslashes become
    // slashes and a trailing one is dropped, so "DataAplikasi\" gives "DataAplikasi" below the
    // program folder.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        ASSERT_TRUE(WriteIni(programPath("conf.ini"), "koneksi", "path", c.stored));
        start();
        EXPECT_EQ(loginState().FolderDataAplikasi, programPath(c.expected));
    }

    // An absolute path is taken as it stands and isn't joined to the program folder.
    const QString absolute = QDir(home.path()).filePath("elsewhere/data");
    ASSERT_TRUE(WriteIni(programPath("conf.ini"), "koneksi", "path", absolute.toUtf8()));
    start();
    EXPECT_EQ(loginState().FolderDataAplikasi, absolute);
}

TEST_F(ShellTest, TheDataFolderIsFoundInAnotherLetterCase)
{
    // The default is spelled "Dataaplikasi". With "DataAplikasi" on disk the result must carry the
    // spelling on disk, because on a case-sensitive file system the default spelling would name a
    // different folder.
    ASSERT_TRUE(QDir(home.path()).mkdir("DataAplikasi"));
    start();
    EXPECT_EQ(loginState().FolderDataAplikasi, programPath("DataAplikasi"));

    // Every folder of a configured path may differ in case.
    ASSERT_TRUE(QDir(home.path()).mkpath("Data/DataAplikasi"));
    // Both levels differ in case here: "data" has to be matched to "Data" before "dataaplikasi"
    // can be looked up inside it.
    ASSERT_TRUE(WriteIni(programPath("conf.ini"), "koneksi", "path", "data\\dataaplikasi\\"));
    start();
    EXPECT_EQ(loginState().FolderDataAplikasi, programPath("Data/DataAplikasi"));
}

TEST_F(ShellTest, OutfileIsCreatedOnceAndLeftAsItIsOnTheNextStart)
{
    start();
    ASSERT_TRUE(QDir(programPath("Outfile")).exists());
    // A file inside the folder serves as the marker: it would be gone if the second start emptied
    // or recreated Outfile.
    QFile kept(programPath("Outfile/nota.prn"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("x");
    kept.close();

    start();
    EXPECT_TRUE(QFile::exists(programPath("Outfile/nota.prn")));
}

TEST_F(ShellTest, BeforeLoginOnlyTheUnguardedEntriesCanBeChosen)
{
    Tformutama &main = start();
    // Pins the length of the list above, so an entry dropped from it by accident fails here
    // instead of silently going unchecked.
    ASSERT_EQ(kGuarded.size(), 58);
    for (const QString &name : kGuarded + kAdminGated) {
        QAction *entry = main.menuEntry(name);
        ASSERT_TRUE(entry) << name.toStdString();
        EXPECT_FALSE(entry->isEnabled()) << name.toStdString();
    }
    // These are outside the rights table and are switched on by other means: a login enables the
    // first two, a reserved key in the login window enables Mpengaturan.
    for (const char *name : {"Mlogout", "btnEditpassword", "Mpengaturan"})
        EXPECT_FALSE(main.menuEntry(name)->isEnabled()) << name;
    for (const char *name : {"Maplikasi", "Mlogin", "Mbukupanduan", "Mkeluar", "dxBarButton219", "dxBarButton398"})
        EXPECT_TRUE(main.menuEntry(name)->isEnabled()) << name;

    EXPECT_TRUE(main.navItem("dxNavItemLogin")->isVisible());
    EXPECT_FALSE(main.navItem("dxNavItemLogout")->isVisible());
    EXPECT_TRUE(main.navItem("dxNavItemhelp")->isVisible());
    EXPECT_TRUE(main.navItem("dxNavItemexit")->isVisible());
}

TEST_F(ShellTest, TheGuardedListIsTheRightsTableWithoutAplikasi)
{
    // Both lists are sorted because only their content matters here. An entry missing, added or
    // listed twice on one side still makes them differ.
    QStringList expected = kGuarded + kAdminGated;
    QStringList actual = guardedEntries();
    expected.sort();
    actual.sort();
    EXPECT_EQ(actual, expected);
}

TEST_F(ShellTest, KeluarClosesTheMainWindowAndItsWorkingWindowsWithoutAQuestion)
{
    struct Case {
        const char *what;
        std::function<void(Tformutama &)> choose;
    };
    const Case cases[] = {
        {"menu", [](Tformutama &m) { m.menuEntry("Mkeluar")->trigger(); }},
        {"pane", [](Tformutama &m) { m.navItem("dxNavItemexit")->click(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Created before the window starts, so a question asked at any point up to the close is
        // recorded and fails the last check of the round.
        ScriptedMessages messages;
        Tformutama &main = start();
        // addSubWindow takes this widget over, so it is allocated on the heap. The floating one
        // has no parent and lives on the stack, which works because it isn't set to delete itself
        // on close.
        auto *working = new QWidget;
        working->setObjectName("FormPendataanHotel");
        main.mdiArea()->addSubWindow(working)->show();
        QWidget floating;
        floating.setObjectName("fpendaftarancari");
        floating.show();

        c.choose(main);
        EXPECT_FALSE(main.isVisible());
        EXPECT_FALSE(floating.isVisible());
        EXPECT_TRUE(messages.shown.isEmpty());
    }
}

TEST_F(ShellTest, KeluarHasItsHint)
{
    EXPECT_EQ(start().menuEntry("Mkeluar")->toolTip(), "Keluar dari aplikasi");
}

TEST_F(ShellTest, AnEntryWithoutItsWindowSaysSoWithItsCaption)
{
    ScriptedMessages messages;
    Tformutama &main = start();
    main.TerapkanHakAkses({{"pdp", 2}});
    main.menuEntry("dxBarButton31")->trigger(); // "Pajak Hotel"
    // The status bar names the missing window by its object name, while the message box uses the
    // caption that the operator sees in the menu.
    EXPECT_EQ(main.statusText(Tformutama::PanelPesan), "Jendela FormPendataanHotel belum tersedia");
    EXPECT_EQ(messages.last(), "Menu \"Pajak Hotel\" belum tersedia di program ini.");

    main.menuEntry("dxBarButton219")->trigger(); // "Setting Report"
    EXPECT_EQ(main.statusText(Tformutama::PanelPesan), "Setting Report belum tersedia");

    // No onLogin hook is set in this test, so even the login entry ends in the notice.
    main.menuEntry("Mlogin")->trigger();
    EXPECT_EQ(main.statusText(Tformutama::PanelPesan), "Jendela formlogin belum tersedia");
    // One message box for each of the three entries triggered so far.
    EXPECT_EQ(messages.shown.size(), 3);

    // The notice goes once another window opens; that window's own message stays.
    main.onOpenEntry = [](const QString &) { return true; };
    // Returning true from the hook reports that a window was opened, and the old notice is
    // cleared.
    main.menuEntry("dxBarButton31")->trigger();
    EXPECT_EQ(main.statusText(Tformutama::PanelPesan), "");
    // This hook writes its own status while it runs. Clearing the panel unconditionally after the
    // hook returned would wipe that text.
    main.onOpenEntry = [](const QString &) {
        ShowStatus("Data hotel dibuka", true);
        return true;
    };
    main.menuEntry("dxBarButton31")->trigger();
    EXPECT_EQ(main.statusText(Tformutama::PanelPesan), "Data hotel dibuka");
}

TEST_F(ShellTest, EntriesReachTheirHooks)
{
    Tformutama &main = start();
    QStringList calls;
    main.onOpenEntry = [&](const QString &entry) {
        calls << entry;
        return true;
    };
    main.onLogin = [&] { calls << "login"; };
    main.onSettingReport = [&] { calls << "designer"; };
    main.onPengaturan = [&] { calls << "pengaturan"; };
    main.onUbahPassword = [&] { calls << "password"; };
    // A text that isn't a "belum tersedia" notice. It must survive the whole run, which shows that
    // opening an entry clears the notice and not just whatever the panel holds.
    main.setStatusText(Tformutama::PanelPesan, "before");

    main.menuEntry("dxBarButton398")->trigger(); // "Cetak Kartu Piutang"
    main.navItem("dxNavItemLogin")->click();
    main.menuEntry("dxBarButton219")->trigger();
    // Mpengaturan and btnEditpassword are disabled before login, so triggering their menu entries
    // would do nothing; chooseEntry reaches the hooks directly.
    main.chooseEntry("Mpengaturan");
    main.chooseEntry("btnEditpassword");
    main.menuEntry("Mbukupanduan")->trigger(); // no action
    main.navItem("dxNavItemhelp")->click();    // no action
    main.menuEntry("ad1")->trigger();          // disabled: nothing

    EXPECT_EQ(calls, QStringList({"dxBarButton398", "login", "designer", "pengaturan", "password"}));
    EXPECT_EQ(main.statusText(Tformutama::PanelPesan), "before");
}
