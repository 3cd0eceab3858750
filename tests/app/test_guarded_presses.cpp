#include "all_windows_fixture.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "shell/login_state.h"
#include "shell/routines.h"
#include "shell/window_rights.h"
#include "table_rows.h"
#include "ui/office_texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

class GuardedPresses : public AllWindowsTest {
protected:
    void SetUp() override
    {
        AllWindowsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        main->show();
    }

    // Takes away every right the menu entry needs, as another window would.
    static void revokeRightsOf(const char *entry)
    {
        for (const NeededRight &right : rightsOfEntry(QLatin1String(entry)))
            for (const Grant &grant : right.grants)
                revokeTestOperatorRight(grant.group, grant.index);
    }

    void press(QWidget *window, const char *button)
    {
        auto *b = window->findChild<QAbstractButton *>(QLatin1String(button));
        ASSERT_TRUE(b) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        b->click();
        QCoreApplication::processEvents();
    }
};
INSTANTIATE_ON_ENGINES(GuardedPresses);

// A guarded action: the entry that opens its window, the buttons pressed
// (the last one is the guarded press; those before it start an entry).
struct GuardedPress {
    const char *entry;
    const char *window;
    std::vector<const char *> buttons;
};

const GuardedPress kPresses[] = {
    {"ad1", "formoperator", {"btnSimpanHakAkses"}},
    {"ad1", "formoperator", {"btnHapus"}},
    {"dxBarButton6", "fpendaftaran", {"btsimpan"}},
    {"dxBarButton31", "FormPendataanHotel", {"btsimpan", "btsimpan"}},
    {"dxBarButton135", "formperhitunganairtanah", {"btsimpan", "btsimpan"}},
    {"dxBarButton288", "fadminpenghapusancari", {"btcari"}},
};

} // namespace

// The right of the entry that opened the window is read again when the
// button is pressed: taken away while the window is open, the press is
// refused with the message naming the right, and nothing is written.
TEST_P(GuardedPresses, APressIsRefusedOnceTheEntrysRightIsTakenAway)
{
    for (const GuardedPress &p : kPresses) {
        SCOPED_TRACE(std::string(p.entry) + " " + p.buttons.back());
        main->chooseEntry(QLatin1String(p.entry));
        QWidget *window = FindForm(QLatin1String(p.window));
        ASSERT_TRUE(window);
        drive(window);
        for (std::size_t i = 0; i + 1 < p.buttons.size(); ++i)
            press(window, p.buttons[i]);
        revokeRightsOf(p.entry);
        const QStringList before = everyRowOfEveryTable();
        script.shown.clear();
        press(window, p.buttons.back());
        ASSERT_FALSE(script.shown.isEmpty());
        EXPECT_TRUE(script.last().startsWith(QStringLiteral("Operator tidak memiliki hak akses \"")))
            << script.last().toStdString();
        EXPECT_EQ(everyRowOfEveryTable(), before);
        closeWindow(window);
        signInTestOperator(); // every right back for the next row
    }
}

// A window opened from another one needs the right of its own menu entry:
// the correction grid's "Cari" opens the tax-data search only for an
// operator who holds the right of that search's entries.
TEST_P(GuardedPresses, AWindowOpenedFromAnotherNeedsItsOwnEntrysRight)
{
    main->chooseEntry(QStringLiteral("dxBarButton288"));
    QWidget *search = FindForm(QStringLiteral("fadminpenghapusancari"));
    ASSERT_TRUE(search);
    drive(search);
    auto *kind = search->findChild<QComboBox *>(QStringLiteral("DBLookupComboBox1"));
    kind->setCurrentIndex(kind->findText(QStringLiteral("Pajak Hotel")));
    press(search, "btcari");
    QWidget *grid = FindForm(QStringLiteral("fadminpenghapusangrid"));
    ASSERT_TRUE(grid) << script.texts().join(" | ").toStdString();
    const QString taxDataSearch = QStringLiteral("fpendataancari");
    for (const RightsNeeded &needs : access_guard::windowRights(taxDataSearch))
        for (const NeededRight &right : needs)
            for (const Grant &grant : right.grants)
                revokeTestOperatorRight(grant.group, grant.index);
    script.shown.clear();
    press(grid, "cxButton3");
    EXPECT_FALSE(IsFormOpen(taxDataSearch));
    ASSERT_FALSE(script.shown.isEmpty());
    EXPECT_TRUE(script.last().startsWith(QStringLiteral("Operator tidak memiliki hak akses \"")));
    EXPECT_TRUE(IsFormOpen(QStringLiteral("fadminpenghapusangrid"))) << "the grid stays as it was";
}

// "Logout" closes every working window and the connections: no window reads
// a row until the next login. The receivables card still opens before a
// login, and says that a login is needed instead of searching.
TEST_P(GuardedPresses, AfterLogoutNoWindowReadsARow)
{
    main->setLoggedIn();
    main->chooseEntry(QStringLiteral("dxBarButton398"));
    ASSERT_TRUE(IsFormOpen(QStringLiteral("FormCetakKartuPiutang")));
    main->Logout();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IsFormOpen(QStringLiteral("FormCetakKartuPiutang")));
    EXPECT_FALSE(recordDb().isOpen());
    EXPECT_FALSE(userDb().isOpen());
    EXPECT_TRUE(loginState().IdPengguna.isEmpty());

    main->chooseEntry(QStringLiteral("dxBarButton398"));
    QWidget *card = FindForm(QStringLiteral("FormCetakKartuPiutang"));
    ASSERT_TRUE(card);
    drive(card);
    script.shown.clear();
    for (QAbstractButton *b : card->findChildren<QAbstractButton *>())
        if (b->text().remove(QLatin1Char('&')).trimmed() == QLatin1String("Cari"))
            b->click();
    EXPECT_EQ(script.texts(), QStringList({office_texts::loginNeeded()}));
    EXPECT_THROW(WaktuServer(), DbError) << "the clock of the server is not reachable either";
}
