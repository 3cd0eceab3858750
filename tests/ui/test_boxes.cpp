#include "scripted_messages.h"
#include "text_printing.h"
#include "typed_or_pasted.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/field_caption.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/window_build.h"
#include "window_driver.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// A tall form in a scroll area, as the long entry windows are: a box of
// every kind between a text box above and one below.
class BoxForm : public QScrollArea {
public:
    BoxForm()
    {
        auto *form = new QWidget;
        auto *layout = new QFormLayout(form);
        layout->addRow(QStringLiteral("Nama"), named(new QLineEdit, "nama"));
        auto *date = named(new DateBox, "tglkukuh");
        date->setValue(QDate(2026, 12, 14));
        layout->addRow(QStringLiteral("Tgl. Pengukuhan"), date);
        QDateEdit *year = periodPicker("datetahun", QStringLiteral("yyyy"));
        year->setDate(QDate(2026, 1, 1));
        layout->addRow(QStringLiteral("Tahun"), year);
        auto *gol = named(new QComboBox, "gol");
        gol->addItems({"1", "2", "3", "4"});
        gol->setCurrentIndex(1);
        layout->addRow(QStringLiteral("Golongan"), gol);
        auto *sequence = named(new QSpinBox, "setoranke");
        sequence->setValue(5);
        layout->addRow(QStringLiteral("Setoran Ke"), sequence);
        layout->addRow(QStringLiteral("Nilai Kontrak"), named(new NumberBox(NumberBox::Kind::Money), "kontrak"));
        layout->addRow(QStringLiteral("Volume"), named(new NumberBox(NumberBox::Kind::Whole), "volume"));
        auto *account = named(new QLineEdit, "rekening");
        // the office prefix holds the digits 0 and 1 the clerk types next
        account->setInputMask(QStringLiteral("1-2\\0- 1-2\\0-26-\\0-\\0-4-1-1-99-99; "));
        layout->addRow(QStringLiteral("Rekening"), account);
        layout->addRow(QStringLiteral("Alamat"), named(new QLineEdit, "alamat"));
        form->setMinimumHeight(2000); // longer than the view: the form scrolls
        setWidget(form);
        resize(400, 300);
    }

    template <class T>
    T *child(const char *name) const
    {
        return findChild<T *>(QString::fromLatin1(name));
    }
};

// One notch of the wheel turned away from the clerk, over the box.
void turnWheel(QWidget *box)
{
    const QPointF at(box->width() / 2.0, box->height() / 2.0);
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
}

class Boxes
    : public ::testing::Test
    , public WindowDriver {
protected:
    void SetUp() override
    {
        showActive(&form);
        drive(&form);
    }

    // Focus on the box and keystrokes as the clerk types them.
    void typeInto(const char *name, const QString &keys, bool selectFirst = false)
    {
        QWidget *box = child(name);
        box->setFocus(Qt::TabFocusReason);
        if (!selectFirst)
            if (auto *date = qobject_cast<DateBox *>(box))
                QTest::keyClick(date, Qt::Key_Home);
        QTest::keyClicks(box, keys);
    }

    QString shownDate(const char *name) const { return child<DateBox>(name)->findChild<QLineEdit *>()->text(); }

    BoxForm form;
    ScriptedMessages script;
};

} // namespace

TEST_F(Boxes, TheWheelOverAnUnfocusedBoxScrollsTheFormAndOnlyAFocusedBoxSteps)
{
    struct Case {
        const char *box;
        std::function<QString(QWidget *)> value;
    };
    const Case cases[] = {
        {"tglkukuh", [](QWidget *w) { return static_cast<QDateEdit *>(w)->date().toString(Qt::ISODate); }},
        {"datetahun", [](QWidget *w) { return static_cast<QDateEdit *>(w)->date().toString(Qt::ISODate); }},
        {"gol", [](QWidget *w) { return static_cast<QComboBox *>(w)->currentText(); }},
        {"setoranke", [](QWidget *w) { return static_cast<QSpinBox *>(w)->text(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        QWidget *box = child(c.box);
        form.ensureWidgetVisible(box);
        child("nama")->setFocus();
        const QString before = c.value(box);
        const int scrolled = form.verticalScrollBar()->value();
        turnWheel(box);
        EXPECT_EQ(c.value(box), before) << "an unfocused box changed";
        EXPECT_GT(form.verticalScrollBar()->value(), scrolled) << "the form did not scroll";
        EXPECT_TRUE(child("nama")->hasFocus()) << "the wheel took the focus";

        box->setFocus();
        turnWheel(box);
        EXPECT_NE(c.value(box), before) << "the focused box did not step";
    }
}

TEST_F(Boxes, ADateIsTypedByDigitsAndTabLeavesAtOnce)
{
    for (const QString &typed :
         {QStringLiteral("14122026"), QStringLiteral("14/12/2026"), QStringLiteral("1/2/2026")}) {
        SCOPED_TRACE(typed.toStdString());
        auto *box = child<DateBox>("tglkukuh");
        box->setEmpty();
        typeInto("tglkukuh", typed);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->value(), typed == "1/2/2026" ? QDate(2026, 2, 1) : QDate(2026, 12, 14));
        EXPECT_TRUE(child("datetahun")->hasFocus()) << "one Tab leaves the box";
    }
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
}

TEST_F(Boxes, AnImpossibleOrPartialDateIsRefusedWithTheFocusAndTheTypedTextKept)
{
    struct Case {
        QDate before;
        QString typed;
        QString shown;
        QString message;
    };
    const Case cases[] = {
        // "31" typed over the day of 11/02/2027
        {QDate(2027, 2, 11), "31", "31/02/2027", "Tgl. Pengukuhan: tanggal 31/02/2027 tidak ada...!!!"},
        {QDate(), "1412", "14/12/____",
         "Tgl. Pengukuhan: tanggal belum lengkap, ketik tanggal sebagai hh/bb/tttt...!!!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        auto *box = child<DateBox>("tglkukuh");
        box->setValue(c.before);
        script.shown.clear();
        typeInto("tglkukuh", c.typed);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(script.texts(), QStringList{c.message});
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(shownDate("tglkukuh"), c.shown);
        EXPECT_EQ(box->value(), c.before) << "the date moved";

        // a click elsewhere: the box says so again and takes the focus back
        script.shown.clear();
        child("alamat")->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(script.texts(), QStringList{c.message});
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(shownDate("tglkukuh"), c.shown);
        EXPECT_EQ(box->value(), c.before);
    }
    // deleting every digit empties the box, which is no mistake
    auto *box = child<DateBox>("tglkukuh");
    QTest::keyClick(box, Qt::Key_End);
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(box, Qt::Key_Backspace);
    script.shown.clear();
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_TRUE(box->isEmpty());
}

TEST_F(Boxes, AMaskIsTypedFromEmptyDigitByDigitFromTheLeft)
{
    auto *account = child<QLineEdit>("rekening");
    for (const QString &typed : {QStringLiteral("0103"), QStringLiteral("1-3")}) {
        SCOPED_TRACE(typed.toStdString());
        account->setFocus();
        account->selectAll();
        QTest::keyClick(account, Qt::Key_Delete);
        QTest::keyClick(account, Qt::Key_End); // the cursor may stand anywhere in an empty mask
        QTest::keyClicks(account, typed);
        EXPECT_TRUE(account->displayText().endsWith(typed == "0103" ? "-4-1-1-01-03" : "-4-1-1-1 -3 "))
            << account->displayText().toStdString();
    }
    // a mask whose kind places come preset: typed at its end, the digits go
    // into its first blank places
    account->setInputMask(QStringLiteral("1-2\\0- 1-2\\0-26-\\0-\\0-4-9-9-99-99; "));
    account->setText(QStringLiteral("1-20- 1-20-26-0-0-4-1-1-  -  "));
    account->setFocus();
    QTest::keyClick(account, Qt::Key_End);
    QTest::keyClicks(account, QStringLiteral("0103"));
    EXPECT_TRUE(account->displayText().endsWith("-4-1-1-01-03")) << account->displayText().toStdString();
}

TEST_F(Boxes, AnEmptyDateOrMaskIsTypedFromItsFirstBlankPlaceHoweverItWasEntered)
{
    EnterNavigation::install(&form);
    auto *account = child<QLineEdit>("rekening");
    account->setInputMask(QStringLiteral("1-2\\0- 1-2\\0-26-\\0-\\0-4-9-9-99-99; "));
    auto *date = child<DateBox>("tglkukuh");
    QLineEdit *dateText = date->findChild<QLineEdit *>();
    // the box, the box before it in the Tab order, the typed keys and what shows
    const struct {
        QLineEdit *box;
        const char *before;
        QString typed;
        QString shown;
    } boxes[] = {
        {dateText, "nama", "20122026", "20/12/2026"},
        {account, "volume", "1000", "1-20- 1-20-26-0-0-4-1-1-10-00"},
    };
    const struct {
        const char *way;
        std::function<void(QLineEdit *, QWidget *)> enter;
    } ways[] = {
        {"click at the end",
         [](QLineEdit *box, QWidget *) {
             QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
         }},
        {"click at the start",
         [](QLineEdit *box, QWidget *) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2)); }},
        {"Tab", [](QLineEdit *, QWidget *before) { QTest::keyClick(before, Qt::Key_Tab); }},
        {"Enter", [](QLineEdit *, QWidget *before) { QTest::keyClick(before, Qt::Key_Return); }},
    };
    for (const auto &b : boxes) {
        for (const auto &w : ways) {
            SCOPED_TRACE(b.shown.toStdString() + " after " + w.way);
            date->setEmpty();
            account->setText(QStringLiteral("1-20- 1-20-26-0-0-4-1-1-  -  "));
            QWidget *before = child(b.before);
            before->setFocus(Qt::OtherFocusReason);
            w.enter(b.box, before);
            ASSERT_TRUE(b.box->hasFocus());
            QTest::keyClicks(QApplication::focusWidget(), b.typed); // the date box, as the keyboard types
            EXPECT_EQ(b.box->displayText(), b.shown);
        }
    }
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();

    // Ctrl+A selects the whole date, which the next digits replace
    date->setValue(QDate(2026, 12, 14));
    date->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(date, Qt::Key_End);
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(dateText->selectedText(), "14/12/2026");
    QTest::keyClicks(date, QStringLiteral("01022027"));
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(date->value(), QDate(2027, 2, 1));

    // a click on a typed digit stays there to mend it
    account->setText(QStringLiteral("1-20- 1-20-26-0-0-4-1-1-10-00"));
    account->setFocus(Qt::MouseFocusReason);
    account->setCursorPosition(account->displayText().size() - 2);
    QTest::keyClick(account, Qt::Key_5);
    EXPECT_EQ(account->displayText(), "1-20- 1-20-26-0-0-4-1-1-10-50");
}

TEST_F(Boxes, ANumberLongerThanItsBoxIsStoppedWithAMessageSayingHowManyDigitsItTakes)
{
    const struct {
        const char *box;
        QString kept;
        QString message;
    } cases[] = {
        {"kontrak", "999999999999999", "Nilai Kontrak hanya dapat diisi 15 angka di depan koma...!!!"},
        {"volume", "999999999", "Volume hanya dapat diisi 9 angka...!!!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        script.shown.clear();
        typeOver(c.box, QString(22, u'9'));
        EXPECT_EQ(text(c.box), c.kept);
        ASSERT_FALSE(script.shown.isEmpty());
        EXPECT_EQ(script.last(), c.message);
        // the number typed is refused whole, never taken cut, until the box is mended
        EXPECT_FALSE(child<NumberBox>(c.box)->isValid());
        EXPECT_EQ(child<NumberBox>(c.box)->refusal(fieldCaption(child<NumberBox>(c.box))), c.message);
        typeOver(c.box, c.kept);
        EXPECT_TRUE(child<NumberBox>(c.box)->isValid()) << "mended";

        // pasted, the number stays whole, never cut, and is refused whole with the same message
        auto *box = child<NumberBox>(c.box);
        QGuiApplication::clipboard()->setText(QString(22, u'9'));
        box->selectAll();
        QTest::keySequence(box, QKeySequence::Paste);
        EXPECT_EQ(box->text(), QString(22, u'9'));
        EXPECT_FALSE(box->isValid());
        EXPECT_EQ(box->refusal(fieldCaption(box)), c.message);
        typeOver(c.box, c.kept);
    }
    script.shown.clear();
    typeOver("kontrak", "1234,567");
    EXPECT_EQ(text("kontrak"), "1234,56");
    EXPECT_EQ(script.texts(), QStringList{"Nilai Kontrak hanya dapat diisi 2 angka di belakang koma...!!!"});
}

// A minus in a whole number, typed or pasted, is refused by name, never
// dropped (so -1 never reads 1); money pasted with more decimals than are
// kept is refused whole, never shown rounded while its digits are stored.
TEST_F(Boxes, AMinusInAWholeNumberAndAPasteOfThreeDecimalsAreRefusedNeverDropped)
{
    const QString negative = "Volume tidak boleh kurang dari 0...!!!";
    typeOver("volume", "-1");
    EXPECT_EQ(script.texts(), QStringList{negative}) << "said at the key";
    EXPECT_EQ(text("volume"), "1");
    typeOver("volume", "7");
    // the minus sign of a keyboard layout that gives one
    QTest::sendKeyEvent(QTest::Click, child<NumberBox>("volume"), Qt::Key_unknown, QString(u'\u2212'), Qt::NoModifier);
    EXPECT_EQ(text("volume"), "7");
    EXPECT_EQ(script.texts(), (QStringList{negative, negative}));

    const struct {
        const char *box;
        QString pasted;
        QString message;
    } cases[] = {
        {"volume", "-5", negative},
        {"volume", QStringLiteral("\u22125"), negative}, // the minus sign of a document
        {"kontrak", "100000,999", "Nilai Kontrak hanya dapat diisi 2 angka di belakang koma...!!!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        auto *box = child<NumberBox>(c.box);
        box->selectAll();
        typeOrPaste(box, c.pasted, true);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->text(), c.pasted) << "kept as pasted, never rounded";
        EXPECT_FALSE(box->isValid());
        EXPECT_FALSE(box->value().has_value());
        EXPECT_EQ(box->refusal(fieldCaption(box)), c.message);
        EXPECT_FALSE(NumberBox::acceptTypedIn(&form));
        EXPECT_EQ(script.last(), c.message);
        typeOver(c.box, "5");
        EXPECT_TRUE(box->isValid()) << "mended";
    }
}

// A letter is never dropped from a number without a word: typed, it is
// refused at the key naming the box and never enters it, so the box holds
// the number typed; pasted, it stays whole, is named at once and is refused
// whole where the box is read. So is a second decimal comma typed into money.
TEST_F(Boxes, ALetterTypedOrPastedIntoANumberIsRefusedNamingTheBox)
{
    const struct {
        const char *box;
        const char *keys;
        bool pasted;
        const char *shown;
        const char *message;
    } cases[] = {
        {"kontrak", "12a", false, "12", "Nilai Kontrak harus diisi angka...!!!"},
        {"kontrak", "12a", true, "12a", "Nilai Kontrak harus diisi angka...!!!"},
        {"kontrak", "12,5,", false, "12,5", "Nilai Kontrak harus diisi angka...!!!"},
        {"volume", "12a", false, "12", "Volume harus diisi angka...!!!"},
        {"volume", "12a", true, "12a", "Volume harus diisi angka...!!!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.box) + (c.pasted ? " pasted " : " typed ") + c.keys);
        auto *box = child<NumberBox>(c.box);
        box->clear();
        script.shown.clear();
        typeOrPaste(box, QString::fromLatin1(c.keys), c.pasted);
        EXPECT_EQ(script.texts(), QStringList{c.message}) << "said once, at the letter";
        EXPECT_EQ(box->text(), c.shown);
        // typed, the box shows the 12 typed and holds it; pasted, never read as 12
        EXPECT_EQ(box->isValid(), !c.pasted);
        EXPECT_EQ(NumberBox::acceptTypedIn(&form), !c.pasted);
        EXPECT_EQ(script.texts().size(), c.pasted ? 2 : 1);
        EXPECT_TRUE(box->hasFocus());
        // mended by the clerk
        box->setText(QStringLiteral("12"));
        QTest::keyClick(box, Qt::Key_3);
        EXPECT_TRUE(box->isValid());
        EXPECT_EQ(box->value(), Decimal(123));
    }
}

TEST(MessageBoxes, AnswerInIndonesian)
{
    const struct {
        QMessageBox::StandardButtons buttons;
        QStringList texts;
    } cases[] = {
        {QMessageBox::Yes | QMessageBox::No, {"Ya", "Tidak"}},
        {QMessageBox::Ok, {"OK"}},
        {QMessageBox::Ok | QMessageBox::Cancel, {"OK", "Batal"}},
    };
    for (const auto &c : cases) {
        const std::unique_ptr<QMessageBox> box = messages::makeBox(
            {messages::Kind::Question, QString(), QStringLiteral("APAKAH DATA AKAN Di SAVE?"), c.buttons});
        QStringList texts;
        for (QAbstractButton *b : box->buttons())
            texts << b->text().remove(u'&');
        texts.sort();
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(texts, expected);
    }
    // Qt's own dialogs name their buttons so too
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "Batal");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), "Buka");
}

TEST(MessageBoxes, WrapTheirTextNeverInsideADatePattern)
{
    const QString refused = QStringLiteral(
        "Tanggal Batas : tanggal belum lengkap, ketik tanggal sebagai hh/bb/tttt...!!! Contoh 14/12/2026");
    const std::unique_ptr<QMessageBox> box = messages::makeBox(
        {messages::Kind::Warning, QString(), refused, QMessageBox::Ok});
    const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    // the label's text laid out as the label lays it out, at every width;
    // the word joiners it holds are invisible
    const QChar joiner(0x2060);
    QTextDocument document;
    document.setDefaultFont(label->font());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(wrapping);
    document.setPlainText(label->text());
    EXPECT_EQ(document.toPlainText().remove(joiner), refused) << "the box shows the message as written";
    for (int width = 60; width <= 600; width += 20) {
        SCOPED_TRACE(width);
        document.setTextWidth(width);
        document.size(); // lays the text out at this width
        QStringList lines;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout *layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i)
                lines << block.text()
                             .mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength())
                             .remove(joiner)
                             .trimmed();
        }
        for (const QString &pattern : {QStringLiteral("hh/bb/tttt...!!!"), QStringLiteral("14/12/2026")}) {
            const bool whole = std::any_of(lines.begin(), lines.end(),
                                           [&](const QString &l) { return l.contains(pattern); });
            EXPECT_TRUE(whole) << pattern.toStdString() << " broken in: " << lines.join(" | ").toStdString();
        }
    }
}
