#include "keringanan_fixture.h"
#include "window_driver.h"

#include "returns/formpendataanbphtb.h"
#include "returns/formpendataanhotel.h"
#include "returns/fpendataancari.h"
#include "returns/keringanan_forms.h"
#include "returns/return_variants.h"
#include "returns/salinspt.h"
#include "returns/teguran.h"
#include "ui/date_box.h"
#include "ui/number_box.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

#include <algorithm>
#include <functional>

// The clerk's keys on the return, acquisition-duty and reduction windows:
// every way of pressing "Simpan" stores the figures the window shows when it
// asks, even with the focus still in the box last typed into; Enter walks a
// window's controls, its date boxes, pickers and buttons included, and comes
// round again.

namespace {

const QString kSimpan = QStringLiteral("APAKAH DATA AKAN Di SAVE?");

// How the clerk presses "Simpan" without leaving the box typed into.
struct Press {
    const char *how;
    std::function<void(QPushButton *)> press;
};

const Press kPresses[] = {
    {"mouse", [](QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }},
    {"space", [](QPushButton *b) { QTest::keyClick(b, Qt::Key_Space); }},
    {"alt+s", [](QPushButton *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier); }},
};

// The figures a window shows: tax, interest, total and reduction percent.
struct Shown {
    std::optional<Decimal> tax, interest, total, percent;
    bool operator==(const Shown &) const = default;
};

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
        module.ZQpendataan->close();
        auto *window = new Window;
        track(window);
        showActive(window);
        drive(window);
        return window;
    }

protected:
    void TearDown() override
    {
        script.onQuestion = {};
        ReductionTest::TearDown();
    }

    // Types a whole date over what the date box shows, as the clerk does.
    void typeDate(const char *name, const QString &keys)
    {
        auto *box = child<DateBox>(name);
        box->setFocus(Qt::MouseFocusReason);
        box->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(box, keys);
    }

    std::optional<Decimal> figure(const char *box) const { return child<NumberBox>(box)->value(); }

    Shown shownFigures() const
    {
        return {figure("cxDBCurrencyEdit1"), figure("edbbungaspt"), figure("cxedtpajak"),
                figure("edbkeringanan").value_or(Decimal())};
    }

    static Shown storedFigures(const QSqlRecord &r)
    {
        const auto amount = [&](const char *f) { return Decimal::fromVariant(r.value(QString::fromLatin1(f))); };
        std::optional<Decimal> total;
        if (amount("PAJAK") && amount("BUSPT"))
            total = *amount("PAJAK") + *amount("BUSPT");
        return {amount("PAJAK"), amount("BUSPT"), total, amount("PCRING").value_or(Decimal())};
    }

    // Types into a box and leaves it, then types another value over it and
    // presses "Simpan" with the focus still in the box; what the window
    // showed when it asked.
    Shown retypeAndPress(const Press &p, const char *box, const QString &first, const QString &last)
    {
        typeAndLeave(box, first);
        typeOver(box, last);
        EXPECT_TRUE(child(box)->hasFocus());
        std::optional<Shown> asked;
        script.onQuestion = [&](const messages::Message &m) {
            if (m.text == kSimpan)
                asked = shownFigures();
        };
        p.press(child<QPushButton>("btsimpan"));
        // a shortcut presses the button a moment later
        (void)QTest::qWaitFor([&] { return asked.has_value(); }, 2000);
        script.onQuestion = {};
        EXPECT_TRUE(asked.has_value()) << script.texts().join(" / ").toStdString();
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
    int nopok = 3000;
    for (const ReturnWindow &w : windows) {
        addTaxpayer(++nopok, w.gol, QString::fromLatin1(w.bbu));
        int month = 0;
        std::optional<Decimal> byMouse; // the tax the first press, with the mouse, stored
        for (const Press &p : kPresses) {
            SCOPED_TRACE(std::string(w.name) + ", " + p.how);
            w.open(*this);
            processPeriod(QString::number(nopok), QDate(2025, ++month, 1));
            ASSERT_EQ(text("btsimpan"), "&Simpan") << script.texts().join(" / ").toStdString();
            const Shown asked = retypeAndPress(p, "edbomsetbulanan", "4000000", "2500000");
            const QSqlRecord r = row(
                QStringLiteral("SELECT * FROM %1 WHERE NOPOK = ? AND BLP = ?").arg(QString::fromLatin1(w.table)),
                {nopok, month});
            ASSERT_FALSE(r.isEmpty()) << "not saved: " << script.texts().join(" / ").toStdString();
            EXPECT_EQ(storedFigures(r), asked);
            EXPECT_EQ(money(r, "RPOMZ"), Decimal(2500000));
            // the same turnover and percent give the same tax however the button was pressed
            if (!byMouse)
                byMouse = asked.tax;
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
        QTest::keyClicks(nop, QStringLiteral("12345678901%1").arg(month, 2, 10, QLatin1Char('0')));
        typeAndLeave("eluas_tanah", "100");
        typeAndLeave("cxDBCurrencyEdit1", "1500000");
        typeAndLeave("cxDBCurrencyEdit3", "250000000");
        typeAndLeave("eno_sertifikat", "SHM 1234");
        typeAndLeave("ekeringanan", "25");
        typeOver("ekeringanan", "10");
        const std::optional<Decimal> duty = child<NumberBox>("cxDBCurrencyEdit13")->value();
        p.press(child<QPushButton>("btsimpan"));
        (void)QTest::qWaitFor([&] { return text("btsimpan") == "&Baru"; }, 2000);
        const QSqlRecord r = row("SELECT * FROM spttb WHERE BLP = ?", {month});
        ASSERT_FALSE(r.isEmpty()) << "not saved: " << script.texts().join(" / ").toStdString();
        EXPECT_EQ(Decimal::fromVariant(r.value("PAJAK")), duty);
        EXPECT_EQ(child<NumberBox>("cxDBCurrencyEdit13")->value(), duty) << "the duty shown is the one stored";
        driven()->close();
    }
}

namespace {

// The controls a clerk reaches by keyboard in the window's order: shown,
// enabled, taking the focus by Tab; a box and its inner text box are one.
QList<QWidget *> controlsInOrder(QWidget *window)
{
    QList<QWidget *> ring;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled() || !window->isAncestorOf(w))
            continue;
        QWidget *focused = w;
        while (focused->focusProxy())
            focused = focused->focusProxy();
        if (!ring.contains(focused))
            ring << focused;
    }
    return ring;
}

QString nameOf(const QWidget *w)
{
    return w ? QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
             : QStringLiteral("nothing");
}

struct EntryWindow {
    const char *name;
    std::function<QWidget *(ClerkKeysTest &)> open; // shown with every group a record shows
    // boxes whose Enter has another job: the box it moves the focus to
    QList<std::pair<const char *, const char *>> ownEnter;
};

} // namespace

TEST_P(ClerkKeysTest, EnterWalksEveryEntryWindowThroughItsDatesPickersAndButtonsAndRoundAgain)
{
    addTaxpayer(1001, 3, "0101");
    addTaxpayer(1002, 3, "0201");
    addTaxpayer(1003, 2, "0701");
    addTaxpayer(1004, 4, "0306");
    addTaxpayer(1005, 1, "0901");
    addEntertainer(1006);
    insert("spthi", with(marchEntertainment(), {{"NOPOK", 1006}}));
    addParkingOperator(2002);
    insert("sptpk", marchParkingDay(5));
    runSql(recordDb(), "INSERT INTO wpr (NOPOK, PR, GOL, PNAMA, PAL, BKEC, BKEL, PBU) "
                       "VALUES (2001, 'P', 1, 'BUDI', 'Jl. Kenanga No. 5', 2, 4, '1101')");
    // the window with a record of March 2025 in entry
    const auto processed = [](auto make, int nopok, int day = 0) {
        return [make, nopok, day](ClerkKeysTest &t) -> QWidget * {
            QWidget *w = make(t);
            t.processPeriod(QString::number(nopok), QDate(2025, 3, 1), day);
            return w;
        };
    };
    const EntryWindow windows[] = {
        {"hotel", processed([](ClerkKeysTest &t) { return t.openWindow<TFormPendataanHotel>(); }, 1001), {}},
        {"restaurant", processed([](ClerkKeysTest &t) { return t.openWindow<TFormPendataanRumahmakan>(); }, 1002), {}},
        {"parking", processed([](ClerkKeysTest &t) { return t.openWindow<TFormPendataanparkir>(); }, 1003), {}},
        {"entertainment", processed([](ClerkKeysTest &t) { return t.openWindow<TFormPendataanhiburan>(); }, 1004), {}},
        {"swiftlet nests",
         processed([](ClerkKeysTest &t) { return t.openWindow<TFormPendataanBurungWalet>(); }, 1005),
         {}},
        {"acquisition duty",
         processed([](ClerkKeysTest &t) { return t.openWindow<TFormpendataanbphtb>(); }, 2001),
         {{"eno_sertifikat", "cxDateterimaspt"}}},
        {"entertainment reduction",
         processed([](ClerkKeysTest &t) { return t.openWindow<TFormPendataankeringananhiburan>(); }, 1006),
         {}},
        {"parking reduction",
         processed([](ClerkKeysTest &t) { return t.openWindow<TFormPendataankeringananparkir>(); }, 2002, 5),
         {}},
        {"reminder placeholder",
         [](ClerkKeysTest &t) {
             auto *w = t.openWindow<TFormPendataanTeguranSPTPD>();
             t.child<QLabel>("lblnamatabel")->setText(QStringLiteral("sptht"));
             t.processPeriod(QStringLiteral("1001"), QDate(2025, 3, 1));
             return w;
         },
         {}},
        {"copy to a new period", [](ClerkKeysTest &t) { return t.openWindow<TFormSalinSPT>(); }, {}},
        {"tax-data search", [](ClerkKeysTest &t) { return t.openWindow<Tfpendataancari>(); }, {}},
    };
    for (const EntryWindow &w : windows) {
        SCOPED_TRACE(w.name);
        QWidget *window = w.open(*this);
        script.shown.clear();
        const QList<QWidget *> ring = controlsInOrder(window);
        ASSERT_GE(ring.size(), 3);
        // the walk passes through what used to stop it
        const auto has = [&](auto isKind) { return std::any_of(ring.begin(), ring.end(), isKind); };
        EXPECT_TRUE(has([](QWidget *c) { return qobject_cast<QDateEdit *>(c) != nullptr; }));
        EXPECT_TRUE(has([](QWidget *c) { return qobject_cast<QPushButton *>(c) != nullptr; }));

        // the walk the window's order and its own Enter jobs make, round again
        QStringList expected, walked;
        qsizetype at = 0;
        ring.first()->setFocus(Qt::TabFocusReason);
        do {
            const QWidget *from = ring.at(at);
            at = (at + 1) % ring.size();
            for (const auto &[box, to] : w.ownEnter) {
                if (from->objectName() == QLatin1String(box))
                    at = ring.indexOf(window->findChild<QWidget *>(QString::fromLatin1(to)));
            }
            ASSERT_GE(at, 0);
            expected << nameOf(ring.at(at));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            walked << nameOf(QApplication::focusWidget());
        } while (at != 0 && walked.size() <= 2 * ring.size());
        EXPECT_EQ(walked, expected);
        EXPECT_TRUE(script.shown.isEmpty()) << "Enter pressed a button: " << script.texts().join(" / ").toStdString();
        ASSERT_TRUE(window->isVisible()) << "Enter on Keluar closed the window";

        // and back, one control
        ring.at(1)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(nameOf(QApplication::focusWidget()).toStdString(), nameOf(ring.first()).toStdString());
        window->close();
    }
}
