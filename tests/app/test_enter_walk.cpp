#include "all_windows_fixture.h"
#include "keringanan_fixture.h"
#include "shell/login_hooks.h"
#include "shell/routines.h"
#include "ui/date_box.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>

// Enter walks every entry window of the shell, the register and the returns
// as Tab does, from its first control through every box, date box, picker and
// button and round again; Shift+Enter walks back as Shift+Tab does. The
// windows are opened through the menu, as the clerk opens them.

namespace {

class EnterWalkTest : public ReductionTest {
public:
    using WindowDriver::child;

    // Presses a button of the window with the mouse.
    void click(const char *button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    using WindowDriver::processPeriod;
    using WindowDriver::type;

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
};
INSTANTIATE_ON_ENGINES(EnterWalkTest);

// What a walk must reach: the kinds of control a clerk types into or presses.
enum Reach { Boxes = 1, Dates = 2, Pickers = 4, Buttons = 8 };

bool isKind(const QWidget *w, int kind)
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

QString nameOf(const QWidget *w)
{
    return w ? QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
             : QStringLiteral("nothing");
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

// The shown controls a clerk types into or presses: open boxes, date boxes,
// pickers and push buttons (the text box inside a date box or a drop-down is
// part of it).
QList<QWidget *> typedOrPressed(QWidget *window)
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
QList<QWidget *> tabOrder(QWidget *window, QWidget *first, bool back)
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

// A window as the menu opens it, and what its walk passes through.
struct WalkedWindow {
    const char *entry;
    const char *window;
    int reaches;                                       // Reach flags
    std::function<void(EnterWalkTest &)> prepare = {}; // shows every group a record shows
    // boxes whose Enter has another job: the box it moves the focus to
    QList<std::pair<const char *, const char *>> ownEnter = {};
};

// Processes a record of March 2025 in an entry window.
std::function<void(EnterWalkTest &)> processed(int nopok, int day = 0)
{
    return [nopok, day](EnterWalkTest &t) { t.processPeriod(QString::number(nopok), QDate(2025, 3, 1), day); };
}

const int kAll = Boxes | Dates | Pickers | Buttons;
// Enter in the certificate number moves into the dates
const QList<std::pair<const char *, const char *>> kCertificate = {{"eno_sertifikat", "cxDateterimaspt"}};
// a record in entry: its search panel's pickers give way to its boxes
const int kEntry = Boxes | Dates | Buttons;

} // namespace

TEST_P(EnterWalkTest, EnterWalksEveryEntryWindowAsTabDoesAndShiftEnterAsShiftTab)
{
    const WalkedWindow windows[] = {
        // the shell
        {"Mpengaturan", "formpengaturan", Boxes | Buttons},
        {"btnEditpassword", "FormUbahPasswordUser", Boxes | Buttons},
        {"ad1", "formoperator", Buttons},
        {"ad1", "formoperator", Boxes | Buttons, [](EnterWalkTest &t) { t.click("btnBaru"); }},
        // the reference data and the register
        {"dxBarButton111", "formkecamatankelurahan", Boxes | Buttons},
        {"dxBarButton113", "formrekening", Buttons},
        {"dxBarButton115", "formpejabat", Buttons},
        {"dxBarButton117", "formjalan", Buttons},
        {"dxBarButton118", "formindeks", Buttons},
        {"dxBarButton121", "formlokasi", Buttons},
        {"dxBarButton124", "formkawasan", Buttons},
        {"dxBarButton128", "formtargetrekening", Buttons},
        {"dxBarButton128", "formtargetrekening", Boxes | Buttons, [](EnterWalkTest &t) { t.click("btnTambah"); }},
        {"dxBarButton6", "fpendaftaran", Boxes | Dates | Buttons},
        {"dxBarButton7", "fpendaftaran", Boxes | Dates | Buttons},
        {"dxBarButton8", "fpendaftarancari", Boxes | Buttons},
        {"dxBarButton9", "fpendaftarancari", Boxes | Buttons},
        {"dxBarButton220", "fpendaftarancari", Boxes | Buttons},
        {"dxBarButton361", "fpendaftarancari", Boxes | Buttons},
        {"dxBarButton321", "formubahstatuswp", Boxes | Buttons,
         [](EnterWalkTest &t) {
             t.type("enopok", QStringLiteral("1001"));
             t.click("btproses");
         }},
        {"dxBarButton138", "Formcetakkartudata", Boxes | Buttons},
        {"dxBarButton143", "Formcetakkartudata", Boxes | Buttons},
        // the returns
        {"dxBarButton31", "FormPendataanHotel", Boxes | Pickers | Buttons},
        {"dxBarButton31", "FormPendataanHotel", kEntry, processed(1001)},
        {"dxBarButton33", "FormPendataanRumahmakan", kEntry, processed(1002)},
        {"dxBarButton32", "FormPendataanparkir", kEntry, processed(1003)},
        {"dxBarButton34", "FormPendataanhiburan", kEntry, processed(1004)},
        {"dxBarButton134", "FormPendataanBurungWalet", kEntry, processed(1005)},
        {"dxBarButton131", "Formpendataanbphtb", Boxes | Pickers | Buttons, {}, kCertificate},
        {"dxBarButton131", "Formpendataanbphtb", kEntry, processed(2001), kCertificate},
        {"dxBarButton312", "FormPendataankeringananhiburan", kAll, processed(1006)},
        {"dxBarButton391", "FormPendataankeringananparkir", kAll, processed(2002, 5)},
        {"dxBarButton306", "FormPendataanTeguranSPTPD", Boxes | Pickers | Buttons},
        {"dxBarButton306", "FormPendataanTeguranSPTPD", kEntry, processed(1001)},
        {"dxBarButton232", "FormSalinSPT", Boxes | Pickers | Buttons},
        {"dxBarButton232", "FormSalinSPT", Pickers | Buttons, [](EnterWalkTest &t) { t.click("cxButton1"); }},
        {"dxBarButton233", "FormSalinSPT", Boxes | Pickers | Buttons},
        {"dxBarButton221", "fpendataancari", Boxes | Dates | Pickers | Buttons},
    };
    for (const WalkedWindow &w : windows) {
        SCOPED_TRACE(std::string(w.entry) + " " + w.window);
        main->chooseEntry(QLatin1String(w.entry));
        QWidget *window = FindForm(QLatin1String(w.window));
        ASSERT_TRUE(window) << script.texts().join(" / ").toStdString();
        drive(window);
        showActive(window->window());
        if (w.prepare)
            w.prepare(*this);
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
                for (const auto &[box, to] : w.ownEnter) {
                    if (!shift && from->objectName() == QLatin1String(box))
                        at = ring.indexOf(window->findChild<QWidget *>(QString::fromLatin1(to)));
                }
                ASSERT_GE(at, 0);
                expected << nameOf(ring.at(at));
                QTest::keyClick(focused(), Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
                walked << nameOf(focused());
            } while (at != 0 && walked.size() <= 2 * ring.size());
            EXPECT_EQ(walked, expected) << (shift ? "Shift+Enter" : "Enter");
        }
        EXPECT_TRUE(script.shown.isEmpty()) << "Enter pressed a button: " << script.texts().join(" / ").toStdString();
        ASSERT_TRUE(window->isVisible()) << "Enter on Keluar closed the window";
        closeWindow(window);
    }
}
