#pragma once
#include "all_windows_fixture.h"
#include "keringanan_fixture.h"
#include "shell/login_hooks.h"
#include "shell/routines.h"
#include "ui/date_box.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeySequence>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcutEvent>
#include <QTest>

#include <algorithm>
#include <functional>

// Enter walks an entry window as Tab does, from its first control through
// every box, date box, picker and button and round again; Shift+Enter walks
// back as Shift+Tab does. The windows are opened through the menu, as the
// clerk opens them.

namespace enter_walk {

class EnterWalkTest;

// What a walk must reach: the kinds of control a clerk types into or presses.
enum Reach { Boxes = 1, Dates = 2, Pickers = 4, Buttons = 8 };
const int kAll = Boxes | Dates | Pickers | Buttons;
// a record in entry: its search panel's pickers give way to its boxes
const int kEntry = Boxes | Dates | Buttons;

// A window as the menu opens it, and what its walk passes through.
struct WalkedWindow {
    const char *entry;
    const char *window;
    int reaches;                                       // Reach flags
    std::function<void(EnterWalkTest &)> prepare = {}; // shows every group a record shows
    // boxes whose Enter has another job: the box it moves the focus to, or
    // none where it runs the box's own action (a search, a look-up), which
    // the walk passes with Tab
    QList<std::pair<const char *, const char *>> ownEnter = {};
};

inline bool isKind(const QWidget *w, int kind)
{
    switch (kind) {
    case Boxes: return qobject_cast<const QLineEdit *>(w) && !qobject_cast<const QDateEdit *>(w->parentWidget());
    case Dates: return qobject_cast<const DateBox *>(w) || qobject_cast<const DateBox *>(w->parentWidget());
    case Pickers: {
        const auto *date = qobject_cast<const QDateEdit *>(w) ? w : w->parentWidget();
        return qobject_cast<const QDateEdit *>(date) && !qobject_cast<const DateBox *>(date);
    }
    case Buttons: return qobject_cast<const QPushButton *>(w);
    }
    return false;
}

inline QString nameOf(const QWidget *w)
{
    return w ? QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
             : QStringLiteral("nothing");
}

inline QWidget *focused()
{
    return QApplication::focusWidget();
}

// The shown controls a clerk types into or presses: open boxes, date boxes,
// pickers and push buttons (the text box inside a date box or a drop-down is
// part of it).
inline QList<QWidget *> typedOrPressed(QWidget *window)
{
    QList<QWidget *> found;
    for (QWidget *c : window->findChildren<QWidget *>()) {
        if (!c->isVisible() || !c->isEnabled())
            continue;
        const auto *box = qobject_cast<QLineEdit *>(c);
        const auto *spin = qobject_cast<QAbstractSpinBox *>(c);
        const bool part = qobject_cast<QAbstractSpinBox *>(c->parentWidget())
                          || qobject_cast<QComboBox *>(c->parentWidget());
        if (qobject_cast<QPushButton *>(c) || (spin && !spin->isReadOnly()) || (box && !box->isReadOnly() && !part))
            found << c;
    }
    return found;
}

// The controls Tab (or Shift+Tab) reaches from the first, in order, until it
// comes round to it: the window's keyboard order.
inline QList<QWidget *> tabOrder(QWidget *window, QWidget *first, bool back)
{
    QList<QWidget *> ring;
    first->setFocus(Qt::TabFocusReason);
    first = focused();
    ring << first;
    for (int i = 0; i < 400; ++i) {
        // sent to the window, so that no control keeps Tab for itself
        QTest::keyClick(window, back ? Qt::Key_Backtab : Qt::Key_Tab);
        if (focused() == first || !window->isAncestorOf(focused()))
            break;
        ring << focused();
    }
    return ring;
}

// The Alt shortcuts a window's buttons underline, caught before they act:
// the buttons each reached as its own. One Qt found shared among several
// buttons passes on, to be settled by the office's rule.
class ShortcutCatcher : public QObject {
public:
    explicit ShortcutCatcher(QWidget *window)
        : window_(window)
    {
        qApp->installEventFilter(this);
    }

    QStringList reached;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (event->type() != QEvent::Shortcut || !button || !window_->window()->isAncestorOf(button)
            || static_cast<QShortcutEvent *>(event)->isAmbiguous())
            return false;
        reached << nameOf(button);
        return true;
    }

private:
    QWidget *window_;
};

// The main window with every window registered and a few taxpayers and
// records, and the walk of one window opened from its menu entry.
class EnterWalkTest : public ReductionTest {
public:
    using WindowDriver::child;

    // Presses a button of the window with the mouse.
    void click(const char *button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    using WindowDriver::processPeriod;
    using WindowDriver::type;

    // Types over what a box shows, as the clerk does: the box is reached by
    // Enter from the one before, or by Tab, and Enter leaves it.
    void typeIn(const char *name, const QString &keys)
    {
        auto *box = child<QWidget>(name);
        const auto reached = [box] { return focused() == box || box->isAncestorOf(focused()); };
        for (int i = 0; i < 100 && !reached(); ++i)
            QTest::keyClick(focused(), Qt::Key_Tab);
        ASSERT_TRUE(reached()) << "Tab does not reach " << name;
        // a masked box entered by Tab or Enter is typed from its first blank place
        const auto *masked = qobject_cast<QLineEdit *>(box);
        if (!masked || masked->inputMask().isEmpty())
            QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused(), keys);
        // a box that is full hands on by itself
        if (reached())
            QTest::keyClick(focused(), Qt::Key_Return);
    }

    static void pressKey(const QKeySequence &key)
    {
        QTest::keyClick(focused(), key[0].key(), key[0].keyboardModifiers());
    }

    // Presses a button with Space, reached by Tab as the clerk reaches it.
    void pressBySpace(const char *name)
    {
        auto *button = child<QPushButton>(name);
        for (int i = 0; i < 100 && focused() != button; ++i)
            QTest::keyClick(focused(), Qt::Key_Tab);
        ASSERT_EQ(focused(), button) << "Tab does not reach " << name;
        QTest::keyClick(button, Qt::Key_Space);
    }

    // Types a record's key into the boxes named, in order, presses the button
    // and finds the box the record opens open.
    template <class Typed>
    void lookUp(const QList<Typed> &typed, const char *button, const char *opens)
    {
        for (const Typed &box : typed)
            typeIn(box.box, QString::fromLatin1(box.keys));
        // else Enter in the last box looked it up
        if (button)
            pressBySpace(button);
        EXPECT_TRUE(child<QWidget>(opens)->isVisible() && child<QWidget>(opens)->isEnabled())
            << "no record opened: " << script.texts().join(" / ").toStdString();
    }

protected:
    void SetUp() override
    {
        ReductionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        installDispatch(*main);
        installLoginHooks(*main);
        registerAllWindows();
        showActive(main.get());
        addTaxpayer(1001, 3, QStringLiteral("0101"));
        addTaxpayer(1002, 3, QStringLiteral("0201"));
        addTaxpayer(1003, 2, QStringLiteral("0701"));
        addTaxpayer(1004, 4, QStringLiteral("0306"));
        addTaxpayer(1005, 1, QStringLiteral("0901"));
        addEntertainer(1006);
        insert(QStringLiteral("spthi"), with(marchEntertainment(), {{"NOPOK", 1006}}));
        addParkingOperator(2002);
        insert(QStringLiteral("sptpk"), marchParkingDay(5));
        runSql(recordDb(), "INSERT INTO wpr (NOPOK, PR, GOL, PNAMA, PAL, BKEC, BKEL, PBU) "
                           "VALUES (2001, 'P', 1, 'BUDI', 'Jl. Kenanga No. 5', 2, 4, '1101')");
    }

    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != main.get() && w->isVisible())
                w->close();
        ReductionTest::TearDown();
    }

    // Opens the window from its menu entry and walks it with Tab, Shift+Tab,
    // Enter and Shift+Enter.
    void walk(const WalkedWindow &w)
    {
        SCOPED_TRACE(std::string(w.entry) + " " + w.window);
        main->chooseEntry(QLatin1String(w.entry));
        QWidget *window = FindForm(QLatin1String(w.window));
        ASSERT_TRUE(window) << script.texts().join(" / ").toStdString();
        // closed after a failed walk too, so that the next one starts afresh
        const auto closing = qScopeGuard([window = QPointer<QWidget>(window)] {
            if (window)
                closeWindow(window);
        });
        drive(window);
        showActive(window->window());
        if (w.prepare) {
            w.prepare(*this);
            // back in the window after the messages the record raised
            showActive(window->window());
        }
        script.shown.clear();
        QWidget *first = window->nextInFocusChain();
        while (!(first->focusPolicy() & Qt::TabFocus) || !first->isVisible() || !first->isEnabled())
            first = first->nextInFocusChain();
        const QList<QWidget *> ahead = tabOrder(window, first, false);
        const QList<QWidget *> back = tabOrder(window, first, true);
        ASSERT_GE(ahead.size(), 3);
        for (QWidget *c : typedOrPressed(window))
            EXPECT_TRUE(ahead.contains(c)) << "Tab passes by " << nameOf(c).toStdString();
        for (int kind : {Boxes, Dates, Pickers, Buttons}) {
            const bool reached = std::any_of(ahead.begin(), ahead.end(), [&](QWidget *c) { return isKind(c, kind); });
            EXPECT_TRUE(reached || !(w.reaches & kind)) << "Tab reaches no control of kind " << kind;
        }

        // Enter (Shift+Enter) from the first control: where Tab (Shift+Tab)
        // goes, but for the boxes with a job of their own, and round again
        for (const bool shift : {false, true}) {
            const QList<QWidget *> &ring = shift ? back : ahead;
            QStringList expected, walked;
            qsizetype at = 0;
            ring.first()->setFocus(Qt::TabFocusReason);
            do {
                const QWidget *from = ring.at(at);
                at = (at + 1) % ring.size();
                bool runs = false;
                for (const auto &[box, to] : w.ownEnter) {
                    if (shift || from->objectName() != QLatin1String(box))
                        continue;
                    runs = !to;
                    if (to)
                        at = ring.indexOf(window->findChild<QWidget *>(QString::fromLatin1(to)));
                }
                ASSERT_GE(at, 0);
                expected << nameOf(ring.at(at));
                if (runs)
                    QTest::keyClick(window, Qt::Key_Tab);
                else
                    QTest::keyClick(focused(), Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
                walked << nameOf(focused());
                ASSERT_TRUE(focused()) << (shift ? "Shift+Enter" : "Enter")
                                       << " lost the focus: " << walked.join(", ").toStdString();
            } while (at != 0 && walked.size() <= 2 * ring.size());
            EXPECT_EQ(walked, expected) << (shift ? "Shift+Enter" : "Enter");
        }
        EXPECT_TRUE(script.shown.isEmpty()) << "Enter pressed a button: " << script.texts().join(" / ").toStdString();
        EXPECT_TRUE(window->isVisible()) << "Enter on Keluar closed the window";
        pressLetters(window, ahead);
        pressEscape(window);
    }

    // Alt and a letter a button underlines reaches the first shown, enabled
    // button of that letter in Tab order, once and as its own; a letter only
    // disabled buttons carry reaches none. Nothing else acts on the key.
    void pressLetters(QWidget *window, const QList<QWidget *> &ahead)
    {
        QMap<QString, QKeySequence> letters;
        for (QPushButton *b : window->findChildren<QPushButton *>()) {
            const QKeySequence letter = QKeySequence::mnemonic(b->text());
            if (b->isVisible() && !letter.isEmpty())
                letters.insert(letter.toString(), letter);
        }
        int clicks = 0;
        for (QPushButton *b : window->findChildren<QPushButton *>())
            QObject::connect(b, &QAbstractButton::pressed, window, [&clicks] { ++clicks; });
        const auto disconnecting = qScopeGuard([&] {
            for (QPushButton *b : window->findChildren<QPushButton *>())
                QObject::disconnect(b, &QAbstractButton::pressed, window, nullptr);
        });
        for (const QKeySequence &letter : letters) {
            SCOPED_TRACE(letter.toString().toStdString());
            QStringList expected;
            for (QWidget *c : ahead) {
                auto *b = qobject_cast<QPushButton *>(c);
                if (b && b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == letter) {
                    expected << nameOf(b);
                    break;
                }
            }
            ShortcutCatcher catcher(window);
            script.shown.clear();
            QWidget *from = focused();
            pressKey(letter);
            EXPECT_TRUE(focused()) << "the window lost the focus, from " << nameOf(from).toStdString();
            if (!focused())
                showActive(window->window());
            QStringList carriers;
            for (QAbstractButton *b : window->window()->findChildren<QAbstractButton *>())
                if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == letter)
                    carriers << nameOf(b);
            EXPECT_EQ(catcher.reached, expected) << "carried by " << carriers.join(", ").toStdString();
            EXPECT_EQ(clicks, 0);
            EXPECT_TRUE(script.shown.isEmpty()) << script.texts().join(" / ").toStdString();
        }
    }

    // Esc closes a window floating over the main one and leaves a working
    // window as it is, with what the clerk typed.
    void pressEscape(QWidget *window)
    {
        const QPointer<QWidget> watched(window);
        const bool floats = window->isWindow();
        script.shown.clear();
        QTest::keyClick(focused(), Qt::Key_Escape);
        EXPECT_TRUE(script.shown.isEmpty()) << "Esc: " << script.texts().join(" / ").toStdString();
        EXPECT_EQ(watched && watched->isVisible(), !floats) << (floats ? "Esc left it open" : "Esc closed it");
    }
};

// Processes a record of March 2025 in an entry window.
inline std::function<void(EnterWalkTest &)> processed(int nopok, int day = 0)
{
    return [nopok, day](EnterWalkTest &t) { t.processPeriod(QString::number(nopok), QDate(2025, 3, 1), day); };
}

// Looks a record up as the clerk does: types its key into the boxes named,
// in order, and presses the button (or none, where Enter in the last box
// looks it up); `opens` is a box the record opens.
struct Typed {
    const char *box;
    const char *keys;
};
inline std::function<void(EnterWalkTest &)> lookedUp(QList<Typed> typed, const char *button, const char *opens)
{
    return [typed, button, opens](EnterWalkTest &t) { t.lookUp(typed, button, opens); };
}

} // namespace enter_walk
