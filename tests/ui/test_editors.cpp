/*
 * Exercises the editing widgets from the outside: key events go in through QTest, and the checks
 * read back the focus, the widget text, the dataset state and the table itself. The field-link
 * test needs a database and runs on the engines its fixture is instantiated for; the navigation
 * and message tests need none. The navigation tests share one shape: fill a layout, install
 * EnterNavigation on the window, show and activate it, focus a widget, then send keys. Activation
 * comes before the keys because hasFocus() is true only in the active window.
 */
#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "scripted_messages.h"
#include "test_database.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/field_link.h"
#include "ui/messages.h"
#include "ui/window_build.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QVBoxLayout>

// Empty on purpose: TEST_P needs a class with the suite's name, and the base brings the database
// set-up.
class FieldLinks : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(FieldLinks);

TEST_P(FieldLinks, EditorsShowTheRowAndTypingEditsIt)
{
    runSql(recordDb(), "INSERT INTO tabkec (KEC, NMKEC) VALUES (91, 'LAMA')");
    Dataset ds("q", kConnRecord);
    ds.setSql("SELECT * FROM tabkec WHERE kec = 91");
    ds.setUpdateTable("tabkec");
    QWidget window;
    auto *name = new QLineEdit(&window);
    // Linked before the dataset opens, so the text checked after open() must come from the link
    // following the dataset, not from a first fill.
    new FieldLink(name, &ds, "NMKEC");
    ds.open();
    EXPECT_EQ(name->text(), "LAMA");

    // Selecting everything makes the typed keys replace the old name; without it the box would end
    // up as "LAMABARU". No edit() is called: the typing alone must bring the dataset into Edit.
    name->selectAll();
    QTest::keyClicks(name, "BARU");
    EXPECT_EQ(ds.state(), Dataset::State::Edit);
    EXPECT_EQ(ds.fieldText("NMKEC"), "BARU");
    ds.cancel();
    EXPECT_EQ(name->text(), "LAMA"); // cancel shows the stored value again

    name->selectAll();
    QTest::keyClicks(name, "BARU");
    ds.post();
    // Reads the table with a query of its own, so the check proves that post() reached the
    // database and not just the dataset's row in memory.
    QSqlQuery q = runSql(recordDb(), "SELECT NMKEC FROM tabkec WHERE KEC = 91");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "BARU");

    // a new row's empty digit column shows an empty box, not "0"
    auto *code = new QLineEdit(&window);
    // The other order from the name box: this link joins a dataset that is already open and must
    // show the current row at once.
    new FieldLink(code, &ds, "KEC");
    EXPECT_EQ(code->text(), "91");
    ds.insert();
    EXPECT_EQ(code->text(), "");
}

TEST(EnterNavigation, EnterMovesForwardAndShiftEnterBack)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *a = new QLineEdit(&window), *b = new QLineEdit(&window), *c = new QLineEdit(&window);
    auto *hidden = new QLineEdit(&window);
    auto *button = new QPushButton("Simpan", &window);
    // The casts give the braced list one element type; with QLineEdit and QPushButton pointers
    // mixed it could not be deduced.
    for (QWidget *w : {static_cast<QWidget *>(a), static_cast<QWidget *>(hidden), static_cast<QWidget *>(b),
                       static_cast<QWidget *>(c), static_cast<QWidget *>(button)})
        layout->addWidget(w);
    hidden->hide();
    EnterNavigation::install(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_TRUE(b->hasFocus()); // the hidden field is skipped
    // Key_Enter is the numeric keypad's key and Key_Return the main one; both must move the focus.
    QTest::keyClick(b, Qt::Key_Enter);
    EXPECT_TRUE(c->hasFocus());
    QTest::keyClick(c, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(b->hasFocus());

    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
}

// Enter walks every control of the window and round again: a date box, the
// year and month pickers and the buttons too, which it never presses (Space
// does). A box whose Enter runs an action keeps it.
TEST(EnterNavigation, EnterWalksThroughDatesPickersAndButtonsAndRoundAgain)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLineEdit(&window);
    auto *date = new DateBox(&window);
    // The pickers are made without a parent here; adding them to the window's layout below gives
    // them one.
    QDateEdit *year = periodPicker("tahun", QStringLiteral("yyyy"));
    QDateEdit *month = periodPicker("bulan", QStringLiteral("MMMM"));
    auto *daily = new QCheckBox(QStringLiteral("Harian"), &window);
    auto *simpan = new QPushButton(QStringLiteral("&Simpan"), &window);
    auto *keluar = new QPushButton(QStringLiteral("&Keluar"), &window);
    auto *search = new QLineEdit(&window);
    const QList<QWidget *> order{search, first, date, year, month, daily, simpan, keluar};
    for (QWidget *w : order)
        layout->addWidget(w);
    // Qt's default tab order follows creation, and the search box was created last although it
    // stands first in the list, so the chain is set pair by pair.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
    int pressed = 0, searched = 0;
    for (QPushButton *b : {simpan, keluar})
        QObject::connect(b, &QPushButton::clicked, [&] { ++pressed; });
    EnterNavigation::install(&window);
    // Set after the navigation is installed on the window, so the box's own Enter has to win over
    // the general one.
    runOnEnter(search, [&] { ++searched; });
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    first->setFocus();
    // The walk starts at index 1, so step i leaves order[i - 1] and must land on order[i % 8]: i =
    // 2 goes from the first box to the date, and i = 8 gives 0, from Keluar round to the search
    // box.
    for (qsizetype i = 2; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // round again from the last button to the first box
        EXPECT_EQ(QApplication::focusWidget(), order.at(i % order.size()))
            << "after " << order.at(i - 1)->metaObject()->className();
    }
    // The walk has crossed the check box and both buttons by now, so an untouched counter and an
    // unchecked box show that Enter only passed over them.
    EXPECT_EQ(pressed, 0);
    EXPECT_FALSE(daily->isChecked());
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(searched, 1) << "the search box keeps its own Enter";
    EXPECT_EQ(QApplication::focusWidget(), search);

    // Shift+Enter goes back through a picker and a date box too
    year->setFocus();
    QTest::keyClick(year, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), date);
    QTest::keyClick(date, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), first);

    simpan->setFocus();
    QTest::keyClick(simpan, Qt::Key_Space);
    EXPECT_EQ(pressed, 1);
}

// An editable drop-down's text box has the focus while the operator types
// in it: Enter moves on from the drop-down, never back into it.
TEST(EnterNavigation, EnterMovesOnFromAnEditableDropDown)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *a = new QLineEdit(&window);
    auto *editable = new QComboBox(&window);
    editable->setEditable(true);
    editable->addItems({"P", "R"});
    auto *fixed = new QComboBox(&window);
    fixed->addItems({"1", "2"});
    auto *b = new QLineEdit(&window);
    for (QWidget *w : {static_cast<QWidget *>(a), static_cast<QWidget *>(editable), static_cast<QWidget *>(fixed),
                       static_cast<QWidget *>(b)})
        layout->addWidget(w);
    EnterNavigation::install(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_TRUE(editable->hasFocus());
    // Typed into the inner text box, as an operator would; the text must still be "R" once Enter
    // has moved the focus on.
    QTest::keyClicks(editable->lineEdit(), "R");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(fixed->hasFocus());
    EXPECT_EQ(editable->currentText(), "R");
    QTest::keyClick(fixed, Qt::Key_Return);
    EXPECT_TRUE(b->hasFocus());
    // Back along the same way: from the last box to the fixed drop-down, on to the editable one,
    // and then out of it to the first box, so going backwards must not stick in the drop-down
    // either.
    QTest::keyClick(b, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(fixed, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(editable->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(a->hasFocus());
}

TEST(Messages, ScriptedAnswersAndRecordsEveryBox)
{
    // Made before the first message, so that the boxes are answered and recorded by the script
    // instead of waiting for a click.
    ScriptedMessages script;
    // One queued answer serves one question: the first ask() uses up the No, and the second finds
    // the queue empty.
    script.answer(QMessageBox::No);
    EXPECT_FALSE(messages::ask("APAKAH DATA AKAN Di SAVE?"));
    EXPECT_TRUE(messages::ask("Yakin menghapus data?")); // Yes when nothing is queued
    messages::warning("WP Belum terdaftar... Mohon Check Nopok sekali lagi..!!!");
    EXPECT_EQ(script.texts(), (QStringList{"APAKAH DATA AKAN Di SAVE?", "Yakin menghapus data?",
                                           "WP Belum terdaftar... Mohon Check Nopok sekali lagi..!!!"}));
    EXPECT_EQ(script.shown.last().kind, messages::Kind::Warning);
}
