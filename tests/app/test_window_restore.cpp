/*
 * Opens windows from the menu, types a date into each, then minimises and restores the window to
 * see that the date survives. The clock is pinned first, so the opening default is known and
 * differs from the typed date. Two helpers hide which of two date widgets a window uses.
 */
#include "all_windows_fixture.h"
#include "db/server_clock.h"
#include "shell/login_state.h"
#include "shell/routines.h"
#include "ui/date_box.h"

#include <QDateEdit>
#include <QMdiSubWindow>

namespace {

// Working windows opened from the menu on 11 May 2025.
class WindowRestore : public AllWindowsTest {
protected:
    void SetUp() override
    {
        AllWindowsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked before the fixture is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        loginState().NamaPengguna = QStringLiteral("Operator Satu");
        server_clock::pin(QDateTime(QDate(2025, 5, 11), QTime(9, 30)));
        main->show(); // a working window shows inside the main window
    }

    void TearDown() override
    {
        loginState().clearIdentity();
        AllWindowsTest::TearDown();
    }

    // The box must be a DateBox or a QDateEdit: the second cast is dereferenced without a check.
    static QDate dateOf(QWidget *box)
    {
        if (auto *date = qobject_cast<DateBox *>(box))
            return date->value();
        return qobject_cast<QDateEdit *>(box)->date();
    }

    static void setDateOf(QWidget *box, const QDate &day)
    {
        if (auto *date = qobject_cast<DateBox *>(box))
            date->setValue(day);
        else
            qobject_cast<QDateEdit *>(box)->setDate(day);
    }
};

TEST_P(WindowRestore, AMinimisedWindowComesBackWithTheDateTheOperatorTyped)
{
    struct Case {
        const char *entry, *window, *dateBox;
    };
    const QList<Case> cases{
        {"str7", "FormEntrySetoranBG", "TGLBG"},                  // "Entry Setoran BG"
        {"tgh7", "FormcetakBukukendali", "dateentryspt"},         // the control book
        {"dxBarButton138", "Formcetakkartudata", "dateentryspt"}, // the data cards
        {"dxBarButton31", "FormPendataanHotel", "datetahun"},     // a return's search period
    };
    // Lies outside 2025, so a window that loaded its default again on being restored would show a
    // different date.
    const QDate typed(2024, 2, 3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        main->chooseEntry(QString::fromLatin1(c.entry));
        QWidget *window = FindForm(QString::fromLatin1(c.window));
        ASSERT_TRUE(window);
        auto *box = window->findChild<QWidget *>(QString::fromLatin1(c.dateBox));
        ASSERT_TRUE(box);
        EXPECT_EQ(dateOf(box).year(), 2025) << "the opening default";
        setDateOf(box, typed);

        // Inside the main window the form is wrapped in a QMdiSubWindow, and it is this frame that
        // is minimised, not the form.
        auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        ASSERT_TRUE(frame);
        // Going from minimised to maximised shows the form again, which is when code run on
        // showing could overwrite the date.
        frame->showMinimized();
        frame->showMaximized();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(dateOf(box), typed);
        window->close();
    }
}

} // namespace

INSTANTIATE_ON_ENGINES(WindowRestore);
