#include "scripted_messages.h"
#include "typed_or_pasted.h"
#include "ui/date_box.h"
#include "ui/number_box.h"
#include "ui/typed_input_guard.h"
#include "ui/window_build.h"
#include "window_driver.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

const QString kHalfDate = QStringLiteral(
    "Tanggal Setor: tanggal belum lengkap, ketik tanggal sebagai hh/bb/tttt...!!!");

// A window of a date, an amount, "&Simpan" that reads them and "&Keluar".
class GuardedForm : public QWidget {
public:
    GuardedForm()
    {
        auto *layout = new QFormLayout(this);
        date = named(new DateBox, "tglsetor");
        date->setValue(QDate(2025, 3, 5));
        layout->addRow(QStringLiteral("Tanggal Setor"), date);
        amount = named(new NumberBox(NumberBox::Kind::Money), "jumlah");
        layout->addRow(QStringLiteral("Jumlah"), amount);
        year = periodPicker("tahun", QStringLiteral("yyyy"));
        year->setDate(QDate(2026, 1, 1));
        layout->addRow(QStringLiteral("Tahun Pajak"), year);
        number = named(new NumberBox(NumberBox::Kind::Whole), "nomor");
        layout->addRow(QStringLiteral("Nomor"), number);
        simpan = named(new QPushButton(QStringLiteral("&Simpan")), "btsimpan");
        keluar = named(new QPushButton(QStringLiteral("&Keluar")), "btkeluar");
        baru = named(new QPushButton(QStringLiteral("&WP Baru")), "btbaru");
        typed_input::readsOnly(baru, {}); // opens another window
        layout->addRow(simpan, keluar);
        layout->addRow(baru);
        connect(simpan, &QPushButton::clicked, this, [this] {
            saved << date->value();
            years << year->date().year();
        });
        connect(keluar, &QPushButton::clicked, this, [this] { ++left; });
        connect(baru, &QPushButton::clicked, this, [this] { ++opened; });
    }

    DateBox *date;
    NumberBox *amount;
    QDateEdit *year;
    NumberBox *number;
    QPushButton *simpan;
    QPushButton *keluar;
    QPushButton *baru;
    QList<QDate> saved; // the date each save read
    QList<int> years;   // and the year
    int left = 0;
    int opened = 0;
};

class TypedInputGuard
    : public ::testing::Test
    , public WindowDriver {
protected:
    void SetUp() override
    {
        showActive(&form);
        drive(&form);
    }

    // Types over the whole date, as the clerk does.
    void typeDate(const QString &keys)
    {
        form.date->setFocus(Qt::MouseFocusReason);
        form.date->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(form.date, keys);
        script.shown.clear();
    }

    GuardedForm form;
    ScriptedMessages script;
};

} // namespace

// However the clerk presses "Simpan" after a half-typed date, the date is
// refused naming its box, which keeps the focus, and the save never runs.
TEST_F(TypedInputGuard, EveryWayOfPressingAButtonFirstTakesTheTypedDate)
{
    const struct {
        const char *how;
        std::function<void(GuardedForm &)> press;
    } ways[] = {
        {"mouse", [](GuardedForm &f) { QTest::mouseClick(f.simpan, Qt::LeftButton); }},
        {"double click", [](GuardedForm &f) { QTest::mouseDClick(f.simpan, Qt::LeftButton); }},
        {"space on the button", [](GuardedForm &f) { QTest::keyClick(f.simpan, Qt::Key_Space); }},
        {"shortcut", [](GuardedForm &f) { QTest::keyClick(f.date, Qt::Key_S, Qt::AltModifier); }},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.how);
        typeDate(QStringLiteral("1503"));
        w.press(form);
        QTest::qWait(200); // a shortcut clicks a moment later
        EXPECT_EQ(script.texts(), QStringList{kHalfDate});
        EXPECT_TRUE(form.date->hasFocus());
        EXPECT_TRUE(form.saved.isEmpty()) << "the save read the date shown before";
        form.date->setValue(QDate(2025, 3, 5));
    }

    // a whole date typed and not yet left is the one the save reads
    typeDate(QStringLiteral("16032025"));
    QTest::mouseClick(form.simpan, Qt::LeftButton);
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_EQ(form.saved, QList<QDate>{QDate(2025, 3, 16)});
}

TEST_F(TypedInputGuard, AnAmountHoldingALetterStopsTheButtonAndKeluarReadsNothing)
{
    typeOrPaste(form.amount, QStringLiteral("12a3"), true);
    script.shown.clear();
    QTest::mouseClick(form.simpan, Qt::LeftButton);
    EXPECT_EQ(script.texts(), QStringList{"Jumlah harus diisi angka...!!!"});
    EXPECT_TRUE(form.amount->hasFocus());
    EXPECT_TRUE(form.saved.isEmpty());

    // leaving takes nothing along: "Keluar" acts whatever the boxes hold
    typeDate(QStringLiteral("3102"));
    QTest::mouseClick(form.keluar, Qt::LeftButton);
    EXPECT_EQ(form.left, 1);
    EXPECT_TRUE(form.saved.isEmpty());
}

// A year picker holding what is no year shows it to the clerk: the button
// names the box and does not go on with the year shown before.
TEST_F(TypedInputGuard, AYearPickerHoldingNoYearStopsTheButton)
{
    const auto typeYear = [this](const QString &keys) {
        form.year->setFocus(Qt::MouseFocusReason);
        form.year->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(form.year, keys);
        script.shown.clear();
    };
    typeYear(QStringLiteral("0101"));
    QTest::mouseClick(form.simpan, Qt::LeftButton);
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts().first().startsWith(QStringLiteral("Tahun Pajak: ")));
    EXPECT_TRUE(script.texts().first().endsWith(QStringLiteral("tidak ada...!!!")));
    EXPECT_TRUE(form.year->hasFocus());
    EXPECT_TRUE(form.years.isEmpty()) << "the button read the year shown before";

    typeYear(QStringLiteral("2027"));
    QTest::mouseClick(form.simpan, Qt::LeftButton);
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_EQ(form.years, QList<int>{2027});

    // the year typed is kept as typed and named, never turned into another,
    // a fifth digit or a letter included
    const struct {
        const char *keys;
        int read;            // the year the save reads; 0: refused
        const char *refusal; // when refused
    } years[] = {
        {"0101", 0, "Tahun Pajak: 0101 tidak ada...!!!"},
        {"2100", 0, "Tahun Pajak: 2100 tidak ada...!!!"},
        {"1999", 0, "Tahun Pajak: 1999 tidak ada...!!!"},
        {"202", 0, "Tahun Pajak: 202 tidak ada...!!!"},
        {"20255", 0, "Tahun Pajak: 20255 tidak ada...!!!"},
        {"2a5", 0, "Tahun Pajak: 2a5 tidak ada...!!!"},
        {"25", 2025, ""},
        {"2031", 2031, ""},
    };
    for (const auto &y : years) {
        SCOPED_TRACE(y.keys);
        const QString keys = QString::fromLatin1(y.keys);
        form.years.clear();
        typeYear(keys);
        EXPECT_EQ(form.year->text(), keys) << "shown as typed";
        QTest::mouseClick(form.simpan, Qt::LeftButton);
        EXPECT_EQ(script.texts(), y.read ? QStringList{} : QStringList{QString::fromLatin1(y.refusal)});
        EXPECT_EQ(form.years, y.read ? QList<int>{y.read} : QList<int>{});
        if (y.read)
            continue;
        EXPECT_TRUE(form.year->hasFocus());
        EXPECT_EQ(form.year->text(), keys) << "kept when the refusal put the focus back";
        // the clerk clicks elsewhere and back into the picker: still as typed,
        // and the next press names it again
        QTest::mouseClick(form.amount, Qt::LeftButton);
        QTest::mouseClick(form.year->findChild<QLineEdit *>(), Qt::LeftButton);
        EXPECT_TRUE(form.year->hasFocus());
        EXPECT_EQ(form.year->text(), keys) << "kept when a click put the focus back";
        script.shown.clear();
        QTest::mouseClick(form.simpan, Qt::LeftButton);
        EXPECT_EQ(script.texts(), QStringList{QString::fromLatin1(y.refusal)});
        EXPECT_TRUE(form.years.isEmpty()) << "the second press read the year shown before";
    }
}

// The guard judges what the clerk typed, in the boxes the pressed action
// reads: a figure the program put into a box, even one the box could not
// take from the clerk, stops no button, and a button that reads no box acts
// whatever the boxes hold.
TEST_F(TypedInputGuard, OnlyWhatTheClerkTypedIntoTheBoxesAButtonReadsCanStopIt)
{
    form.number->setText(QStringLiteral("1234567890")); // a stored number of ten digits
    QTest::mouseClick(form.simpan, Qt::LeftButton);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(form.saved.size(), 1);

    typeDate(QStringLiteral("1503"));
    QTest::mouseClick(form.baru, Qt::LeftButton);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(form.opened, 1);
    QTest::mouseClick(form.simpan, Qt::LeftButton);
    EXPECT_EQ(script.texts(), QStringList{kHalfDate}) << "the save reads the date";
    EXPECT_EQ(form.saved.size(), 1);
}

// A letter typed into a number is told at once and never enters the box:
// the number the box shows is the one typed, and the window goes on.
TEST_F(TypedInputGuard, AGoodNumberShownAfterARefusedLetterStopsNoButton)
{
    form.amount->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(form.amount, QStringLiteral("1000000x"));
    EXPECT_EQ(script.texts(), QStringList{"Jumlah harus diisi angka...!!!"});
    EXPECT_EQ(form.amount->text(), "1000000");
    script.shown.clear();
    QTest::mouseClick(form.simpan, Qt::LeftButton);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(form.saved.size(), 1);
}
