#include "scripted_messages.h"
#include "typed_or_pasted.h"
#include "ui/date_box.h"
#include "ui/number_box.h"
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
        simpan = named(new QPushButton(QStringLiteral("&Simpan")), "btsimpan");
        keluar = named(new QPushButton(QStringLiteral("&Keluar")), "btkeluar");
        layout->addRow(simpan, keluar);
        connect(simpan, &QPushButton::clicked, this, [this] {
            saved << date->value();
            years << year->date().year();
        });
        connect(keluar, &QPushButton::clicked, this, [this] { ++left; });
    }

    DateBox *date;
    NumberBox *amount;
    QDateEdit *year;
    QPushButton *simpan;
    QPushButton *keluar;
    QList<QDate> saved; // the date each save read
    QList<int> years;   // and the year
    int left = 0;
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
}
