/*
 * Checks that a failure inside a window's action ends as a message instead of escaping, and that
 * number boxes hold typing to their limits. The first test hands throwing callables straight to
 * guarded::run, the second reaches guarded::slot through real Qt signals, and the last types into
 * NumberBox key by key. ScriptedMessages must exist before the action runs, since its shown list
 * is where the first two tests find what the clerk would have seen.
 */
#include "common/decimal.h"
#include "db/db_error.h"
#include "scripted_messages.h"
#include "ui/guarded.h"
#include "ui/number_box.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

struct Failure {
    const char *what;
    std::function<void()> raise;
    QString shown;
};

} // namespace

// The type thrown decides the text: a DbError shows its own words, a DecimalOverflow a fixed
// sentence without its "overflow", and another std::exception its what() after a general line. The
// thrown 42 has no what(), so its expected text stops right after the line break.
TEST(GuardedActions, EveryKindOfFailureBecomesAMessageAndTheActionReportsIt)
{
    const QList<Failure> failures = {
        {"database", [] { throw DbError(QStringLiteral("duplicate key value")); }, "duplicate key value"},
        {"money overflow", [] { throw DecimalOverflow("overflow"); },
         "Angka terlalu besar untuk dihitung. Periksa kembali angka yang diketik."},
        {"other", [] { throw std::runtime_error("no such file"); },
         "Terjadi kesalahan, data yang diketik tetap di layar.\nno such file"},
        {"anything", [] { throw 42; }, "Terjadi kesalahan, data yang diketik tetap di layar.\n"},
    };
    for (const Failure &f : failures) {
        SCOPED_TRACE(f.what);
        ScriptedMessages script;
        QWidget window;
        EXPECT_FALSE(guarded::run(&window, f.raise));
        // An ASSERT, because the next two lines index shown[0] and must not run on an empty list.
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].kind, messages::Kind::Error);
        EXPECT_EQ(script.shown[0].text, f.shown);
    }
    ScriptedMessages script;
    // Success returns true and shows nothing, and a null parent is accepted here.
    EXPECT_TRUE(guarded::run(nullptr, [] {}));
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST(GuardedActions, SlotsGetTheSignalArgumentsTheyTakeAndAThrowingSlotLeavesTheWindowUsable)
{
    ScriptedMessages script;
    QWidget window;
    auto *box = new QLineEdit(&window);
    auto *button = new QPushButton(&window);
    QString seen;
    int edits = 0;
    int presses = 0;
    QObject::connect(box, &QLineEdit::textEdited, &window,
                     guarded::slot(&window, [&](const QString &text) { seen = text; }));
    // A slot may take fewer arguments than the signal carries; this one drops the text.
    QObject::connect(box, &QLineEdit::textEdited, &window, guarded::slot(&window, [&] { ++edits; }));
    QObject::connect(box, &QLineEdit::textEdited, box, guarded::slot(box, &QWidget::setToolTip));
    QObject::connect(button, &QPushButton::clicked, &window, guarded::slot(&window, [&] {
                         ++presses;
                         throw DecimalOverflow("overflow");
                     }));

    QTest::keyClicks(box, "12");
    EXPECT_EQ(seen, "12");
    // Each key emits textEdited once, so "12" counts two edits while seen keeps only the last
    // text.
    EXPECT_EQ(edits, 2);
    EXPECT_EQ(box->toolTip(), "12");
    button->click();
    button->click();
    EXPECT_EQ(presses, 2) << "the button still works after a failure";
    EXPECT_EQ(script.shown.size(), 2);
    EXPECT_EQ(box->text(), "12");
}

TEST(NumberBoxLimits, MoneyIsStoppedAtItsDigitsAndWhatIsNoNumberIsNoValue)
{
    ScriptedMessages script; // the digits past the limit are refused with a message
    struct Case {
        const char *typed;
        const char *kept;
        bool valid;  // a digit refused makes the number typed refused whole; a letter never enters
        bool number; // what the box shows reads as a number
    };
    // Fifteen digits fit before the comma. Of the sixteen in 1000000000000000 the last is refused:
    // fifteen stay and still read as a number, but the box is not valid.
    const Case cases[] = {
        {"999999999999999", "999999999999999", true, true},
        {"999.999.999.999.999,99", "999.999.999.999.999,99", true, true},
        {"-999.999.999.999.999,99", "-999.999.999.999.999,99", true, true},
        {"1000000000000000", "100000000000000", false, true},
        {"9999999999999999999999999999999999999999", "999999999999999", false, true},
        {"12abc", "12", true, true},
        {"-", "-", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        NumberBox box(NumberBox::Kind::Money);
        QTest::keyClicks(&box, c.typed);
        EXPECT_EQ(box.text(), c.kept);
        EXPECT_EQ(box.isValid(), c.valid);
        EXPECT_EQ(box.value().has_value(), c.number);
    }
    NumberBox whole(NumberBox::Kind::Whole);
    QTest::keyClicks(&whole, "12345678901234");
    EXPECT_EQ(whole.text(), "123456789");

    // a computed figure beyond what may be typed is shown whole
    NumberBox total(NumberBox::Kind::Money);
    total.setValue(*Decimal::parse("1000000000000000000"));
    EXPECT_EQ(total.text(), "1.000.000.000.000.000.000,00");
}
