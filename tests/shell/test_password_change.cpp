/*
 * Changes an operator's password through its window and checks the questions asked, the stored
 * hash and which password logs in afterwards. SetUp creates two operators and logs "budi" in; a
 * test then opens the window with openChange() and fills it with change(). Answers to the
 * questions are queued before change() is called, because its click on "&Simpan" runs the whole
 * exchange. The tests run once for each database engine.
 */
#include "login_fixture.h"

#include "shell/formubahpassworduser.h"

namespace {

// The login form and the change window refuse a wrong password with this same text, so both are
// compared with it.
const QString kRefused = QStringLiteral("Password yang dimasukkan salah");
const QString kAskChange = QStringLiteral("Apakah Anda yakin Password akan diubah ?");
const QString kAskLogout = QStringLiteral("Apakah akan Log Out Sekarang ?");

QLineEdit *fieldOf(QWidget *w, const char *name)
{
    return w->findChild<QLineEdit *>(name);
}

} // namespace

// Logged in as "budi"; another operator "siti" exists.
class PasswordChangeTest : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addOperator("budi", "Budi Santoso", "lama-1", {{"pdp", 1}});
        addOperator("siti", "Siti Aminah", "punya-siti");
        login("budi", "lama-1");
        ASSERT_TRUE(loggedIn());
        // Whatever the login in SetUp showed is dropped, so the tests can compare the complete
        // list of messages with what they expect.
        messages.shown.clear();
    }

    // Null when the window did not open, which the callers check before they type into it.
    TFormUbahPasswordUser *openChange()
    {
        main->chooseEntry("btnEditpassword");
        return qobject_cast<TFormUbahPasswordUser *>(FindForm("FormUbahPasswordUser"));
    }

    // Types both passwords and presses "&Simpan".
    void change(TFormUbahPasswordUser *window, const QString &current, const QString &replacement)
    {
        QTest::keyClicks(fieldOf(window, "Edtpassword1"), current);
        QTest::keyClicks(fieldOf(window, "Edtpassword2"), replacement);
        buttonOf(window, "&Simpan")->click();
    }
};

TEST_P(PasswordChangeTest, ShowsTheOperatorInABorderlessWindowWithMaskedFields)
{
    TFormUbahPasswordUser *window = openChange();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "Form Ubah Password");
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(fieldOf(window, "EdtNama")->text(), "Budi Santoso");
    EXPECT_EQ(fieldOf(window, "EdtUser")->text(), "budi");
    EXPECT_TRUE(fieldOf(window, "EdtNama")->isReadOnly());
    EXPECT_EQ(fieldOf(window, "Edtpassword1")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(fieldOf(window, "Edtpassword2")->echoMode(), QLineEdit::Password);

    // The QPointer turns null when the window is destroyed, which tells a window that was freed
    // from one merely hidden.
    QPointer<QWidget> kept(window);
    buttonOf(window, "&Keluar")->click();
    freeClosedWindows();
    EXPECT_TRUE(kept.isNull());
}

TEST_P(PasswordChangeTest, TheNewPasswordLogsInAndTheOldOneNoLonger)
{
    TFormUbahPasswordUser *window = openChange();
    ASSERT_TRUE(window);
    // Taken in the order queued: Yes goes to the change question, No to the one about logging out.
    messages.answer(QMessageBox::Yes); // change
    messages.answer(QMessageBox::No);  // stay logged in
    // Quotes of both kinds and a blank have to reach the stored hash unaltered, or the login with
    // this password further down would fail.
    const QString replacement = "baru'2 \"x\"";
    change(window, "lama-1", replacement);

    EXPECT_EQ(messages.texts(), QStringList({kAskChange, kAskLogout}));
    EXPECT_TRUE(verifyPassword(replacement, storedHash("budi")));
    EXPECT_FALSE(storedHash("budi").contains("baru"));
    EXPECT_TRUE(loggedIn());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(fieldOf(window, "EdtUser")->text(), "budi");

    main->Logout();
    messages.shown.clear();
    login("budi", "lama-1");
    EXPECT_EQ(messages.texts(), QStringList{kRefused});
    EXPECT_FALSE(loggedIn());
    // The refused form is still open; closing it lets the next login type into empty fields.
    FindForm("formlogin")->close();

    messages.shown.clear();
    login("budi", replacement);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
    EXPECT_TRUE(loggedIn());
}

TEST_P(PasswordChangeTest, AWrongCurrentPasswordIsRefusedAndNothingIsWritten)
{
    struct Case {
        const char *what;
        const char *current;
    };
    // "punya-siti" is a valid password, but of another operator, so the check must be tied to the
    // one logged in. "LAMA-1" shows that letter case counts.
    const Case cases[] = {
        {"wrong password", "salah"},
        {"another operator's password", "punya-siti"},
        {"another letter case", "LAMA-1"},
        {"empty", ""},
    };
    const QString before = storedHash("budi");
    const QString siti = storedHash("siti");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        TFormUbahPasswordUser *window = openChange();
        ASSERT_TRUE(window);
        change(window, c.current, "baru");
        // The refusal is the sole message, so neither question was asked before the current
        // password had been checked.
        EXPECT_EQ(messages.texts(), QStringList{kRefused});
        EXPECT_EQ(storedHash("budi"), before);
        EXPECT_EQ(storedHash("siti"), siti);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(fieldOf(window, "Edtpassword1")->text(), c.current);
        EXPECT_EQ(fieldOf(window, "Edtpassword2")->text(), "baru");
        // Both fields keep what was typed after a refusal, and keyClicks adds to existing text, so
        // each case needs a new window.
        window->close();
        freeClosedWindows();
    }
    EXPECT_TRUE(loggedIn());
}

TEST_P(PasswordChangeTest, AnEmptyNewPasswordIsRefusedBeforeAnyQuestion)
{
    const QString before = storedHash("budi");
    TFormUbahPasswordUser *window = openChange();
    ASSERT_TRUE(window);
    change(window, "lama-1", "");
    // The current password is right here, so the message can only be about the empty new one.
    EXPECT_EQ(messages.texts(), QStringList{"Password baru tidak boleh kosong"});
    EXPECT_EQ(storedHash("budi"), before);
    EXPECT_TRUE(window->isVisible());
}

TEST_P(PasswordChangeTest, AnsweringNoStillAsksAboutLoggingOut)
{
    const QString before = storedHash("budi");
    // Logging out destroys the window during the test. A plain pointer would be left dangling,
    // while this one can be asked whether it is gone.
    QPointer<TFormUbahPasswordUser> window = openChange();
    ASSERT_TRUE(window);
    // The two questions do not depend on each other: No keeps the password, and the Yes that
    // follows still logs out.
    messages.answer(QMessageBox::No);  // keep the password
    messages.answer(QMessageBox::Yes); // log out now
    change(window, "lama-1", "baru");

    EXPECT_EQ(messages.texts(), QStringList({kAskChange, kAskLogout}));
    freeClosedWindows();
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(loggedIn());
    // The operator's rights end with the logout: the menu entry is disabled and the user id is
    // emptied.
    EXPECT_FALSE(enabled("pdp1"));
    EXPECT_TRUE(loginState().IdPengguna.isEmpty());

    // the logout closed the connections: the kept password logs in again
    login("budi", "lama-1");
    ASSERT_TRUE(loggedIn());
    EXPECT_EQ(storedHash("budi"), before);
}

INSTANTIATE_ON_ENGINES(PasswordChangeTest);
