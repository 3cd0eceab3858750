/*
 * Exercises the shell routines that find windows by object name, close the others and write status
 * texts or warnings, against a started main window. Two helpers open self-freeing windows, one
 * inside the MDI area and one on its own, so both kinds are covered. Closing only posts the
 * deletion, so a test that expects a window to be gone first closes it, then runs the deferred
 * deletes, then asks IsFormOpen.
 */
#include "shell_fixture.h"

#include "scripted_messages.h"
#include "shell/routines.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

void runDeferredDeletes()
{
    // A null receiver delivers the pending deletions of all objects, as a turn of the event loop
    // would.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A working window that frees itself when closed, inside the MDI area.
QWidget *openInMdi(Tformutama &main, const QString &name)
{
    auto *form = new QWidget;
    form->setObjectName(name);
    form->setAttribute(Qt::WA_DeleteOnClose);
    main.mdiArea()->addSubWindow(form)->show();
    return form;
}

// A working window without an owner, freeing itself when closed.
QWidget *openTopLevel(const QString &name)
{
    auto *form = new QWidget;
    form->setObjectName(name);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
}

// A window whose close step only hides it.
class HidingForm : public QWidget {
protected:
    void closeEvent(QCloseEvent *event) override
    {
        // Ignoring the event makes close() fail, so the object survives and is still found by name
        // although it is no longer visible.
        hide();
        event->ignore();
    }
};

} // namespace

TEST_F(ShellTest, IsFormOpenComparesNamesExactly)
{
    Tformutama &main = start();
    openInMdi(main, "FormPendataanHotel");
    QWidget *search = openTopLevel("fpendaftarancari");

    EXPECT_TRUE(IsFormOpen("FormPendataanHotel"));
    // Only the case of one letter differs here, h against H, and that is enough for no match.
    EXPECT_FALSE(IsFormOpen("FormPendataanhotel"));
    EXPECT_FALSE(IsFormOpen("formpendataanhotel"));
    EXPECT_TRUE(IsFormOpen("fpendaftarancari"));
    EXPECT_FALSE(IsFormOpen("Fpendaftarancari"));
    EXPECT_TRUE(IsFormOpen("formutama"));
    EXPECT_EQ(FindForm("fpendaftarancari"), search);
    // Menus and other parts of the main window are not windows.
    EXPECT_FALSE(IsFormOpen("pdp1"));
    EXPECT_FALSE(IsFormOpen("sb"));
    EXPECT_FALSE(IsFormOpen(""));
    // This window has no parent and is never closed here, so the test must free it itself.
    delete search;
}

TEST_F(ShellTest, ClosedWindowsStayOpenUntilTheEventLoopRuns)
{
    Tformutama &main = start();
    openInMdi(main, "FormPendataanHotel");
    openInMdi(main, "formjalan");
    openTopLevel("fpendaftarancari");

    CloseOtherForms("FormPendataanHotel");
    // Both windows are closed by now but not yet deleted, so the lookup by name still finds them.
    EXPECT_TRUE(IsFormOpen("formjalan"));
    EXPECT_TRUE(IsFormOpen("fpendaftarancari"));

    runDeferredDeletes();
    EXPECT_FALSE(IsFormOpen("formjalan"));
    EXPECT_FALSE(IsFormOpen("fpendaftarancari"));
    EXPECT_TRUE(IsFormOpen("FormPendataanHotel"));
    EXPECT_TRUE(IsFormOpen("formutama"));
    EXPECT_TRUE(main.isVisible());
}

TEST_F(ShellTest, CloseOtherFormsWithFormutamaKeepsOnlyTheMainWindow)
{
    Tformutama &main = start();
    openInMdi(main, "FormPendataanHotel");
    openTopLevel("fpendaftarancari");

    CloseOtherForms("formutama");
    runDeferredDeletes();
    EXPECT_FALSE(IsFormOpen("FormPendataanHotel"));
    EXPECT_FALSE(IsFormOpen("fpendaftarancari"));
    EXPECT_TRUE(main.isVisible());
}

TEST_F(ShellTest, AWindowThatOnlyHidesStaysOpen)
{
    Tformutama &main = start();
    auto *list = new HidingForm;
    list->setObjectName("Formdaftarblmcetak");
    QMdiSubWindow *frame = main.mdiArea()->addSubWindow(list);
    frame->show();

    CloseOtherForms("formutama");
    runDeferredDeletes();
    EXPECT_TRUE(IsFormOpen("Formdaftarblmcetak"));
    // Being hidden shows that the close step did run; the check above would also hold if nothing
    // had been closed.
    EXPECT_FALSE(list->isVisible());
}

TEST_F(ShellTest, ShowStatusWritesTheMessagePanelInBlack)
{
    Tformutama &main = start();
    ShowStatus("Isikan Data Wajib Pajak atau Retribusi..", true);
    QLabel *panel = main.sb()->panel(Tformutama::PanelPesan);
    EXPECT_EQ(panel->text(), "Isikan Data Wajib Pajak atau Retribusi..");
    EXPECT_EQ(panel->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(main.statusText(Tformutama::PanelKoneksi), "Belum Login");

    ShowStatus("", false);
    EXPECT_EQ(panel->text(), "");
}

TEST_F(ShellTest, ShowWarningShowsAWarningBox)
{
    ScriptedMessages messages;
    start();
    ShowWarning("Koneksi Gagal");
    // A wrong count stops the test here, because the next line indexes the first entry.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].kind, messages::Kind::Warning);
    EXPECT_EQ(messages.last(), "Koneksi Gagal");
}
