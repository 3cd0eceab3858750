/*
 * Types a value into a box, leaves it, types another over it and presses btsimpan while the second
 * is still being edited, by mouse, Space and Alt+S in turn. In the return and reduction tests a
 * callback on the save question notes the figures on screen at that moment, and the row read back
 * by SQL must hold the same. The acquisition-duty test reads the duty just before the press
 * instead. Each press gets a newly opened window, and in the first two tests the mouse press,
 * which comes first, gives the figures the other two must match.
 */
#include "keringanan_fixture.h"
#include "window_driver.h"

#include "returns/formpendataanbphtb.h"
#include "returns/formpendataanhotel.h"
#include "returns/keringanan_forms.h"
#include "returns/return_variants.h"
#include "ui/date_box.h"
#include "ui/number_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

#include <functional>

// The clerk's keys on the return, acquisition-duty and reduction windows:
// every way of pressing "Simpan" stores the figures the window shows when it
// asks, even with the focus still in the box last typed into. (Enter's walk
// through the entry windows is tests/app/test_enter_walk.cpp.)

namespace {

// The callback in retypeAndPress compares with this text, so figures are noted at this question
// and not at another message.
const QString kSimpan = QStringLiteral("APAKAH DATA AKAN Di SAVE?");

// How the clerk presses "Simpan" without leaving the box typed into.
struct Press {
    const char *how;
    // Takes the button to press. The Alt+S entry ignores it and sends the key to whatever has the
    // focus.
    std::function<void(QPushButton *)> press;
};

// The mouse has to stay first, since the tests keep the first result as byMouse. Space is sent
// straight to the button without moving the focus, and Alt+S works through the mnemonic of
// "&Simpan", so in both cases the box gets no focus change before the press.
const Press kPresses[] = {
    {"mouse", [](QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }},
    {"space", [](QPushButton *b) { QTest::keyClick(b, Qt::Key_Space); }},
    {"alt+s", [](QPushButton *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier); }},
};

// The figures a window shows: tax, interest, total and reduction percent.
struct Shown {
    // None and 0 count as different in the comparison. Only the percent is brought to 0 when it is
    // missing, by both functions that fill this type.
    std::optional<Decimal> tax, interest, total, percent;
    bool operator==(const Shown &) const = default;
};

// GoogleTest prints a failed comparison through this operator; "-" stands for a missing figure.
std::ostream &operator<<(std::ostream &os, const Shown &s)
{
    const auto text = [](const std::optional<Decimal> &d) { return d ? d->toString().toStdString() : "-"; };
    return os << "tax " << text(s.tax) << ", interest " << text(s.interest) << ", total " << text(s.total)
              << ", percent " << text(s.percent);
}

class ClerkKeysTest : public ReductionTest {
public:
    // for the tables of windows
    using WindowDriver::child;
    using WindowDriver::processPeriod;

    template <class Window>
    Window *openWindow()
    {
        // Closes the record of the round before, so that the new window does not start on it.
        module.ZQpendataan->close();
        auto *window = new Window;
        track(window);
        // Qt gives the keyboard focus only within an active window, and both the Alt+S press and
        // the hasFocus check depend on it.
        showActive(window);
        // From here on child, text and driven refer to this window.
        drive(window);
        return window;
    }

protected:
    void TearDown() override
    {
        // The callback refers to local variables of retypeAndPress. It is dropped before the base
        // class clears up, in case a test ended with it still set.
        script.onQuestion = {};
        ReductionTest::TearDown();
    }

    // Types a whole date over what the date box shows, as the clerk does.
    void typeDate(const char *name, const QString &keys)
    {
        auto *box = child<DateBox>(name);
        box->setFocus(Qt::MouseFocusReason);
        // The whole date is selected first, so the new digits replace it rather than mix with it.
        box->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(box, keys);
    }

    std::optional<Decimal> figure(const char *box) const { return child<NumberBox>(box)->value(); }

    Shown shownFigures() const
    {
        // The order must be that of the members of Shown. An empty reduction box counts as 0, to
        // match a NULL PCRING in storedFigures.
        return {figure("cxDBCurrencyEdit1"), figure("edbbungaspt"), figure("cxedtpajak"),
                figure("edbkeringanan").value_or(Decimal())};
    }

    static Shown storedFigures(const QSqlRecord &r)
    {
        const auto amount = [&](const char *f) { return Decimal::fromVariant(r.value(QString::fromLatin1(f))); };
        std::optional<Decimal> total;
        // The total is added up from the stored tax and interest, and stays empty if either is
        // missing.
        if (amount("PAJAK") && amount("BUSPT"))
            total = *amount("PAJAK") + *amount("BUSPT");
        return {amount("PAJAK"), amount("BUSPT"), total, amount("PCRING").value_or(Decimal())};
    }

    // Types into a box and leaves it, then types another value over it and
    // presses "Simpan" with the focus still in the box; what the window
    // showed when it asked.
    Shown retypeAndPress(const Press &p, const char *box, const QString &first, const QString &last)
    {
        // Leaving the box makes the window compute with the first value. The second is typed but
        // not left, so a save that relied on leaving the box would store figures of the first.
        typeAndLeave(box, first);
        typeOver(box, last);
        EXPECT_TRUE(child(box)->hasFocus());
        std::optional<Shown> asked;
        // Runs while the question is being asked, before the save goes on, so it sees what the
        // clerk sees when answering.
        script.onQuestion = [&](const messages::Message &m) {
            if (m.text == kSimpan)
                asked = shownFigures();
        };
        p.press(child<QPushButton>("btsimpan"));
        // a shortcut presses the button a moment later
        (void)QTest::qWaitFor([&] { return asked.has_value(); }, 2000);
        // The callback holds references to asked, which ends with this function.
        script.onQuestion = {};
        EXPECT_TRUE(asked.has_value()) << script.texts().join(" / ").toStdString();
        // An empty Shown never equals a stored one, whose percent is always set, so a question
        // that never came also fails the comparison in the caller.
        return asked.value_or(Shown{});
    }
};
INSTANTIATE_ON_ENGINES(ClerkKeysTest);

struct ReturnWindow {
    const char *name;
    std::function<QWidget *(ClerkKeysTest &)> open;
    int gol;
    const char *bbu;
    const char *table;
};

} // namespace

TEST_P(ClerkKeysTest, EveryWayOfPressingSimpanInAReturnStoresWhatTheQuestionShowed)
{
    const ReturnWindow windows[] = {
        {"hotel", [](ClerkKeysTest &t) { return t.openWindow<TFormPendataanHotel>(); }, 3, "0101", "sptht"},
        {"restaurant", [](ClerkKeysTest &t) { return t.openWindow<TFormPendataanRumahmakan>(); }, 3, "0201", "sptrm"},
        {"parking", [](ClerkKeysTest &t) { return t.openWindow<TFormPendataanparkir>(); }, 2, "0701", "sptpk"},
        {"entertainment", [](ClerkKeysTest &t) { return t.openWindow<TFormPendataanhiburan>(); }, 4, "0306", "spthi"},
        {"swiftlet nests", [](ClerkKeysTest &t) { return t.openWindow<TFormPendataanBurungWalet>(); }, 1, "0901",
         "sptbr"},
    };
    // Raised for each window, so every kind of return has its own taxpayer, starting at 3001.
    int nopok = 3000;
    for (const ReturnWindow &w : windows) {
        addTaxpayer(++nopok, w.gol, QString::fromLatin1(w.bbu));
        // Each press files a new month, January to March, and so always makes a new return instead
        // of meeting the one just saved.
        int month = 0;
        std::optional<Decimal> byMouse; // the tax the first press, with the mouse, stored
        for (const Press &p : kPresses) {
            SCOPED_TRACE(std::string(w.name) + ", " + p.how);
            w.open(*this);
            processPeriod(QString::number(nopok), QDate(2025, ++month, 1));
            // "&Simpan" shows that processing went through and the return is open for entry.
            ASSERT_EQ(text("btsimpan"), "&Simpan") << script.texts().join(" / ").toStdString();
            const Shown asked = retypeAndPress(p, "edbomsetbulanan", "4000000", "2500000");
            const QSqlRecord r = row(
                QStringLiteral("SELECT * FROM %1 WHERE NOPOK = ? AND BLP = ?").arg(QString::fromLatin1(w.table)),
                {nopok, month});
            ASSERT_FALSE(r.isEmpty()) << "not saved: " << script.texts().join(" / ").toStdString();
            EXPECT_EQ(storedFigures(r), asked);
            // The last value typed, not the 4000000 that was typed and left before it.
            EXPECT_EQ(money(r, "RPOMZ"), Decimal(2500000));
            // the same turnover and percent give the same tax however the button was pressed
            if (!byMouse)
                byMouse = asked.tax;
            // Only the tax is compared across the presses: the months differ, and with them the
            // lateness that the interest depends on.
            EXPECT_EQ(asked.tax, byMouse);
            driven()->close();
        }
    }
}

TEST_P(ClerkKeysTest, EveryWayOfPressingSimpanInAReductionStoresWhatTheQuestionShowed)
{
    addEntertainer(1006);
    insert("spthi", with(marchEntertainment(), {{"NOPOK", 1006}}));
    addParkingOperator(2002);
    insert("sptpk", marchParkingDay(5));
    const struct {
        const char *name;
        std::function<void(ClerkKeysTest &)> open;
        // Day 0 asks for the monthly record, day 5 for the parking record of that day.
        int nopok, day;
        const char *table;
    } windows[] = {
        {"entertainment reduction", [](ClerkKeysTest &t) { t.openWindow<TFormPendataankeringananhiburan>(); }, 1006, 0,
         "spthi"},
        {"parking reduction", [](ClerkKeysTest &t) { t.openWindow<TFormPendataankeringananparkir>(); }, 2002, 5,
         "sptpk"},
    };
    for (const auto &w : windows) {
        std::optional<Shown> byMouse; // what the first press, with the mouse, stored
        for (const Press &p : kPresses) {
            SCOPED_TRACE(std::string(w.name) + ", " + p.how);
            w.open(*this);
            // All three presses reduce the same stored March record, where the return test files a
            // new month each time.
            processPeriod(QString::number(w.nopok), QDate(2025, 3, 1), w.day);
            ASSERT_EQ(text("btsimpan"), "&Simpan") << script.texts().join(" / ").toStdString();
            typeDate("dateHistkeringanan", "10062025");
            const Shown asked = retypeAndPress(p, "edbkeringanan", "25", "10");
            const QSqlRecord r = row(
                QStringLiteral("SELECT * FROM %1 WHERE NOPOK = ?").arg(QString::fromLatin1(w.table)), {w.nopok});
            EXPECT_EQ(storedFigures(r), asked);
            EXPECT_EQ(r.value("PCRING").toInt(), 10);
            // the history row takes the figures the record keeps
            const QSqlRecord h = row("SELECT * FROM refhistkeringanan ORDER BY id DESC"); // this record's
            // A missing tax becomes -1 here, so that it shows up as a mismatch instead of reading
            // an empty optional.
            EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPBARU"), asked.tax.value_or(Decimal(-1)));
            EXPECT_EQ(money(h, "REFHISTKERINGANAN_RPRING"), money(r, "RPRING"));
            // the record and the percent are the same each time: so are the figures
            if (!byMouse)
                byMouse = asked;
            EXPECT_EQ(asked, *byMouse);
            driven()->close();
        }
    }
}

TEST_P(ClerkKeysTest, EveryWayOfPressingSimpanInTheAcquisitionDutyStoresTheDutyShown)
{
    runSql(recordDb(), "INSERT INTO wpr (NOPOK, PR, GOL, PNAMA, PAL, BKEC, BKEL, PBU) "
                       "VALUES (2001, 'P', 1, 'BUDI', 'Jl. Kenanga No. 5', 2, 4, '1101')");
    int month = 0;
    for (const Press &p : kPresses) {
        SCOPED_TRACE(p.how);
        openWindow<TFormpendataanbphtb>();
        processPeriod(QStringLiteral("2001"), QDate(2025, ++month, 1));
        ASSERT_EQ(text("btsimpan"), "&Simpan") << script.texts().join(" / ").toStdString();
        auto *nop = child<QLineEdit>("cxMaskEdit2");
        nop->setFocus();
        nop->clear();
        nop->setCursorPosition(6);
        // The month closes the number with two digits, 01 to 03, so each round enters a different
        // object.
        QTest::keyClicks(nop, QStringLiteral("12345678901%1").arg(month, 2, 10, QLatin1Char('0')));
        typeAndLeave("eluas_tanah", "100");
        typeAndLeave("cxDBCurrencyEdit1", "1500000");
        typeAndLeave("cxDBCurrencyEdit3", "250000000");
        typeAndLeave("eno_sertifikat", "SHM 1234");
        // The duty is first worked out with 25 percent; the 10 typed over it is not left before
        // the press.
        typeAndLeave("ekeringanan", "25");
        typeOver("ekeringanan", "10");
        // Read with the 10 still being edited, before anything else can make the window compute.
        // The stored duty must equal this figure.
        const std::optional<Decimal> duty = child<NumberBox>("cxDBCurrencyEdit13")->value();
        p.press(child<QPushButton>("btsimpan"));
        (void)QTest::qWaitFor([&] { return text("btsimpan") == "&Baru"; }, 2000);
        const QSqlRecord r = row("SELECT * FROM spttb WHERE BLP = ?", {month});
        // The wait above ends when the button turns to "&Baru", the sign of a finished save; its
        // result is dropped because a missing row is reported here with the messages.
        ASSERT_FALSE(r.isEmpty()) << "not saved: " << script.texts().join(" / ").toStdString();
        EXPECT_EQ(Decimal::fromVariant(r.value("PAJAK")), duty);
        EXPECT_EQ(child<NumberBox>("cxDBCurrencyEdit13")->value(), duty) << "the duty shown is the one stored";
        driven()->close();
    }
}
