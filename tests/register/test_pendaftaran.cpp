/*
 * Drives the taxpayer registration window through its widgets and checks what reaches the wpr
 * table and the audit rows, on the engines the suite is instantiated for. A test opens the window
 * from the menu or through an opener function, fills named boxes, clicks btsimpan, and then
 * compares the collected messages, the dataset state and the stored columns. Messages pile up in
 * script.shown during a test, so it is cleared before a step whose messages are compared on their
 * own. The order of filling matters: the group decides the business types on offer and the
 * district decides the sub-districts, so the deciding box is set first.
 */
#include "save_race.h"
#include "test_pendaftaran_fixture.h"

#include "db/db_error.h"
#include "db/dialect.h"
#include "report/report_engine.h"
#include "report/report_output.h"
#include "report/report_preview.h"
#include "shell/formutama.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>

#include <functional>
#include <future>
#include <thread>

namespace {
// Adds nothing to the base fixture. It gives these tests a suite name of their own, which the
// engine instantiation below needs.
class Registration : public RegistrationTest {};
INSTANTIATE_ON_ENGINES(Registration);

// The status line is compared with this text exactly, both for the menu entries and for the
// acquisition duty opener.
const QString kIsikanData = "Isikan Data Wajib Pajak atau Retribusi..";
} // namespace

// Both entries lead to the same window class, so what tells them apart is the heading, the groups
// on offer and the group boxes shown. The table holds one row per entry, and `personal` decides
// which boxes must be visible and which hidden.
TEST_P(Registration, MenuEntriesStartANewRowInTheirLayout)
{
    const struct {
        const char *entry;
        const char *heading;
        QStringList groups;
        bool personal;
    } layouts[] = {
        {"dxBarButton6", "Entry Pendaftaran WP Pribadi", {"1"}, true},
        {"dxBarButton7", "Entry Pendaftaran WP Badan", {"2", "3", "4"}, false},
    };
    // The second entry is chosen without closing anything first, so whatever the personal layout
    // set or showed must not linger in the business layout.
    for (const auto &l : layouts) {
        SCOPED_TRACE(l.entry);
        Tfpendaftaran *w = chooseMenu(l.entry);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "FORMULIR PENDAFTARAN");
        EXPECT_EQ(child<QLabel>(w, "lblnamaform")->text(), l.heading);
        EXPECT_EQ(codes(w, "cxDBComboBox5"), l.groups);
        EXPECT_EQ(child<QComboBox>(w, "cxDBComboBox5")->currentText(), l.groups.first());
        // Insert state means the new row exists only in the dataset's buffer. The presets checked
        // next are therefore unsaved values, not columns read back from wpr.
        EXPECT_EQ(w->ZQpendaftaran()->state(), Dataset::State::Insert);
        EXPECT_EQ(w->ZQpendaftaran()->fieldText("GOL"), l.groups.first());
        EXPECT_EQ(w->ZQpendaftaran()->fieldText("PR"), "P");
        EXPECT_EQ(child<QLineEdit>(w, "PKOTA")->text(), "KOTA PRANAVESTA");
        EXPECT_EQ(child<QLineEdit>(w, "BKOTA")->text(), "KOTA PRANAVESTA");
        EXPECT_EQ(child<QGroupBox>(w, "cxGroupBox4")->isVisible(), l.personal);
        EXPECT_EQ(child<QGroupBox>(w, "cxGroupBox6")->isVisible(), !l.personal);
        EXPECT_EQ(child<QLineEdit>(w, "cxDBTextEditnopokl")->isVisible(), !l.personal);
        EXPECT_FALSE(child<QGroupBox>(w, "cxGroupBox5")->isVisible()) << "the status box waits for Ubah Data";
        EXPECT_EQ(child<QPushButton>(w, "btsimpan")->text(), "&Simpan");
        EXPECT_FALSE(child<QPushButton>(w, "btcetak")->isEnabled());
        EXPECT_FALSE(child<QLineEdit>(w, "eform")->isReadOnly());
        EXPECT_EQ(child<RegistrationDateField>(w, "tglent_pribadi")->date(), QDate(2025, 3, 5));
        EXPECT_EQ(status(), kIsikanData);
    }
    // The streamed text is evaluated only when the expectation fails, so script.last() is not
    // asked for a message while none has been shown.
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
}

// Follows one complete save: typed values to columns, the values the save adds by itself, the
// audit text, and the window's change from entering to showing a stored row.
TEST_P(Registration, BusinessRegistrationIsSavedWithItsAuditRow)
{
    Tfpendaftaran *w = chooseMenu("dxBarButton7");
    ASSERT_NE(w, nullptr);
    type(w, "eform", "1234");
    choose(w, "cxDBComboBox5", "3");
    type(w, "NOFP", "f-77");
    type(w, "BNAMA", "HOTEL MELATI INDAH");
    QTest::keyClicks(child<QPlainTextEdit>(w, "BAL"), "JL. MERDEKA 5");
    choose(w, "BKEC", 2);
    choose(w, "BKEL", 3);
    choose(w, "BBU", "0106");
    choose(w, "CARA_badan", "S");
    click(w, "btsimpan");

    ASSERT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
    EXPECT_EQ(wprCount(1234), 1);
    EXPECT_EQ(wpr(1234, "PR").toString(), "P");
    EXPECT_EQ(wpr(1234, "GOL").toInt(), 3);
    EXPECT_EQ(wpr(1234, "NOFP").toString(), "F-77") << "typed in upper case";
    EXPECT_EQ(wpr(1234, "BNAMA").toString(), "HOTEL MELATI INDAH");
    EXPECT_EQ(wpr(1234, "BAL").toString(), "JL. MERDEKA 5");
    EXPECT_EQ(wpr(1234, "BKOTA").toString(), "KOTA PRANAVESTA");
    EXPECT_EQ(wpr(1234, "BBU").toString(), "0106");
    EXPECT_EQ(wpr(1234, "PBU").toString(), "0106") << "a new row's empty PBU takes BBU";
    EXPECT_EQ(wpr(1234, "CARA").toString(), "S");
    // The entry date is stored as three numbers with a two-digit year: 5 March 2025 becomes 25, 3,
    // 5.
    EXPECT_EQ(QVariantList({wpr(1234, "THENT").toInt(), wpr(1234, "BLENT").toInt(), wpr(1234, "HRENT").toInt()}),
              QVariantList({25, 3, 5}));
    // The number in the audit text is group, taxpayer number, district and sub-district joined by
    // dots: 3, 1234, 2 and 3 give 3.1234.2.3.
    EXPECT_EQ(auditRows(), QStringList{"Entri data Pendaftaran Berhasil, Nopok :3.1234.2.3|Administrator|Input Data"});

    EXPECT_EQ(w->ZQpendaftaran()->state(), Dataset::State::Browse);
    // One button serves two steps. While a row is being entered it saves, and once the row is
    // stored it offers to start the next one, so a further click here would not save again.
    EXPECT_EQ(child<QPushButton>(w, "btsimpan")->text(), "&Baru");
    EXPECT_TRUE(child<QPushButton>(w, "btcetak")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(w, "eform")->isReadOnly());
    EXPECT_EQ(status(), "Data berhasil disimpan");
}

// Fills the required fields one at a time and saves after each, which proves both that every field
// is asked for and the order in which the save checks them. The column prefix lets the same steps
// run for the owner's and the business's boxes.
TEST_P(Registration, NewTaxpayerNeedsWhatTheLaterWindowsRead)
{
    const struct {
        const char *layoutEntry;
        QByteArray p; // the layout's column prefix
        const char *cara;
    } layouts[] = {{"dxBarButton7", "B", "CARA_badan"}, {"dxBarButton6", "P", "CARA_pribadi"}};
    for (const auto &l : layouts) {
        SCOPED_TRACE(l.layoutEntry);
        Tfpendaftaran *w = chooseMenu(l.layoutEntry);
        ASSERT_NE(w, nullptr);
        // The number comes first because the save checks it before the other fields: without it,
        // each attempt would stop at the message for an empty number.
        type(w, "eform", "4321");
        // each refusal names the first field still empty and goes to it
        const std::function<void()> fill[] = {
            [&] { type(w, l.p + "NAMA", "TOKO SEJAHTERA"); },
            [&] { QTest::keyClicks(child<QPlainTextEdit>(w, l.p + "AL"), "JL. PASAR 2"); },
            [&] { choose(w, l.p + "KEC", 2); },
            [&] { choose(w, l.p + "KEL", 3); },
            [&] { chooseAnyBusinessType(w); },
            [&] { choose(w, l.cara, "S"); },
        };
        // Entry i here belongs to step i of `fill`, so the two lists must keep the same order.
        // With nothing filled the save names the name box; once step 0 has typed the name, the
        // next save must name the address, and so on.
        const QList<QPair<const char *, QByteArray>> refusals{
            {"Nama Masih Kosong...!!!", l.p + "NAMA"},       {"Alamat Masih Kosong...!!!", l.p + "AL"},
            {"Kecamatan Masih Kosong...!!!", l.p + "KEC"},   {"Kelurahan Masih Kosong...!!!", l.p + "KEL"},
            {"Bidang Usaha Masih Kosong...!!!", l.p + "BU"}, {"Cara Penghitungan Masih Kosong...!!!", l.cara}};
        for (int i = 0; i < refusals.size(); ++i) {
            // the assessment method may come preset; then it is not asked for
            if (i == refusals.size() - 1 && !child<QComboBox>(w, l.cara)->currentData().toString().isEmpty())
                break;
            script.shown.clear();
            click(w, "btsimpan");
            // Comparing the whole list also proves that a save stops at the first empty field and
            // does not report the later ones along with it.
            EXPECT_EQ(script.texts(), QStringList{refusals[i].first});
            EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, refusals[i].second));
            EXPECT_EQ(wprCount(4321), 0);
            fill[i]();
        }
        script.shown.clear();
        click(w, "btsimpan");
        EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
        EXPECT_EQ(wpr(4321, l.p + "NAMA").toString(), "TOKO SEJAHTERA");
        // This holds for a preset assessment method too: the loop then ends before its last step,
        // so the preset itself has to be S.
        EXPECT_EQ(wpr(4321, "CARA").toString(), "S");
        // The second layout registers number 4321 again and expects no row for it during the
        // refusals, so the first layout's row has to go.
        runSql(recordDb(), "DELETE FROM wpr");
    }
}

// Two guards are tested apart: typing stops at the column's width, while text that arrives longer
// by another way is refused at the save. The last part stores texts of exactly the full width, so
// neither guard may be one character too strict.
TEST_P(Registration, TextsAreKeptWithinTheirColumns)
{
    Tfpendaftaran *w = chooseMenu("dxBarButton7");
    ASSERT_NE(w, nullptr);
    type(w, "eform", "55");
    type(w, "BNAMA", QString(299, 'N'));
    EXPECT_EQ(child<QLineEdit>(w, "BNAMA")->text().size(), 100) << "the box takes no more than BNAMA holds";
    type(w, "BRTRW", QString(30, '1'));
    EXPECT_EQ(child<QLineEdit>(w, "BRTRW")->text().size(), 20);
    fillRequired(w);

    // a text pasted longer than its column stays whole, never cut, and the save refuses it
    const struct {
        const char *box;
        int width;
        const char *message; // its end: the save names the box
    } pasted[] = {
        {"BNAMA", 100, "Nama paling banyak 100 huruf...!!!"},
        {"BRTRW", 20, " terlalu panjang: paling banyak 20 huruf. Data tidak disimpan."},
    };
    for (const auto &c : pasted) {
        SCOPED_TRACE(c.box);
        auto *box = child<QLineEdit>(w, c.box);
        // Kept so that the valid text can be put back after the refusal. Otherwise the next case
        // would have two texts too long, and the final save would not find the 100 and 20
        // characters it expects.
        const QString typed = box->text();
        QGuiApplication::clipboard()->setText(QString(c.width + 1, 'P'));
        box->setFocus();
        // The paste has to replace the old text, not join it, so that the box ends up with exactly
        // one character too many: 101 for BNAMA, 21 for BRTRW.
        box->selectAll();
        QTest::keySequence(box, QKeySequence::Paste);
        EXPECT_EQ(box->text(), QString(c.width + 1, 'P'));
        script.shown.clear();
        click(w, "btsimpan");
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_TRUE(script.last().endsWith(QLatin1String(c.message))) << script.last().toStdString();
        EXPECT_EQ(wprCount(55), 0);
        type(w, c.box, typed);
    }
    script.shown.clear();
    // The address sits in a plain text edit, which has no built-in length limit, so the save alone
    // has to stop the 201st character.
    child<QPlainTextEdit>(w, "BAL")->setPlainText(QString(201, 'A'));
    click(w, "btsimpan");
    EXPECT_EQ(script.texts(), QStringList{"Alamat paling banyak 200 huruf...!!!"});
    EXPECT_EQ(wprCount(55), 0);

    child<QPlainTextEdit>(w, "BAL")->setPlainText(QString(200, 'A'));
    script.shown.clear();
    click(w, "btsimpan");
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
    EXPECT_EQ(wpr(55, "BNAMA").toString(), QString(100, 'N'));
    EXPECT_EQ(wpr(55, "BRTRW").toString(), QString(20, '1'));
    EXPECT_EQ(wpr(55, "BAL").toString().size(), 200);
}

TEST_P(Registration, GroundwaterTaxpayerGetsTheFlatRateBox)
{
    Tfpendaftaran *w = chooseMenu("dxBarButton6");
    ASSERT_NE(w, nullptr);
    auto *flat = child<QCheckBox>(w, "DBCheckBox1");
    EXPECT_FALSE(flat->isVisible());
    EXPECT_TRUE(codes(w, "PBU").contains("AIR"));
    EXPECT_FALSE(codes(w, "PBU").contains("0106")) << "only the business types of group 1";

    type(w, "eform", "88");
    type(w, "PNAMA", "SUTOPO");
    type(w, "PPOS", "KP-12");
    choose(w, "PBU", "AIR");
    ASSERT_TRUE(flat->isVisible());
    flat->click();
    // Comes after the choice of AIR, which must survive it: the checks below read AIR from the
    // stored row.
    fillRequired(w);
    click(w, "btsimpan");

    ASSERT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
    EXPECT_EQ(wpr(88, "GOL").toInt(), 1);
    EXPECT_EQ(wpr(88, "PBU").toString(), "AIR");
    EXPECT_EQ(wpr(88, "BBU").toString(), "AIR") << "a new row's empty BBU takes PBU";
    EXPECT_EQ(wpr(88, "FLAT").toString(), "T");
    EXPECT_EQ(wpr(88, "PPOS").toString(), "kp-12") << "the owner's postcode is typed in lower case";
    // District and sub-district are empty here, although a personal registration is not saved
    // without PKEC and PKEL. The number in the audit text is therefore not built from the owner's
    // district.
    EXPECT_EQ(auditRows(), QStringList{"Entri data Pendaftaran Berhasil, Nopok :1.88..|Administrator|Input Data"});

    // The return value can be ignored and `flat` stays usable because choosing the entry again
    // reuses the open window and its widgets.
    chooseMenu("dxBarButton6");
    EXPECT_FALSE(flat->isVisible()) << "the personal entry hides the box again";
}

TEST_P(Registration, BusinessTypesFollowTheChosenGroup)
{
    Tfpendaftaran *w = chooseMenu("dxBarButton7");
    ASSERT_NE(w, nullptr);
    // Group 2 is the first group of the business layout and is already selected, so its list can
    // be read without choosing anything.
    const QStringList group2 = codes(w, "BBU");
    EXPECT_TRUE(group2.contains("0204"));
    EXPECT_TRUE(group2.contains("0701"));
    EXPECT_FALSE(group2.contains("0301"));
    choose(w, "cxDBComboBox5", "4");
    const QStringList group4 = codes(w, "BBU");
    EXPECT_EQ(group4.size(), 12);
    EXPECT_TRUE(group4.contains("0305"));
    EXPECT_FALSE(group4.contains("0204"));
    EXPECT_EQ(codes(w, "PBU"), group4) << "both business-type lists follow the group";
}

// The check for a number already in use is tied to leaving the number field. The test leaves it
// empty, leaves a different field while a used number stands in the window, and only then leaves
// the number field itself.
TEST_P(Registration, LeavingTheNumberFieldNamesARegisteredNumber)
{
    registerTaxpayer(500, 2);
    Tfpendaftaran *w = chooseMenu("dxBarButton7");
    ASSERT_NE(w, nullptr);
    auto *nopok = child<QLineEdit>(w, "eform");
    auto *nofp = child<QLineEdit>(w, "NOFP");
    ASSERT_TRUE(nopok->hasFocus()) << "the entry starts at the number";
    nofp->setFocus(); // leaving the empty number says nothing
    type(w, "eform", "500");
    // Number 500 is taken and already stands in the number field, but the key goes to NOFP, so
    // moving on from there must not bring up the message about the number.
    QTest::keyClick(nofp, Qt::Key_Return);
    EXPECT_FALSE(nofp->hasFocus());
    EXPECT_TRUE(script.shown.isEmpty()) << "leaving another field blames nothing";

    nopok->setFocus();
    QTest::keyClick(nopok, Qt::Key_Return); // on to the next field
    EXPECT_EQ(script.texts(), QStringList{"Nomor sudah pernah Digunakan...!!!"});
    EXPECT_TRUE(nopok->hasFocus()) << "back to the number";
}

// The save checks the number once more, with a message worded differently from the one shown on
// leaving the field, so a match on either text tells which check spoke.
TEST_P(Registration, SavingARegisteredNumberIsRefusedAndTheRowStaysEditable)
{
    registerTaxpayer(500, 2);
    Tfpendaftaran *w = chooseMenu("dxBarButton7");
    ASSERT_NE(w, nullptr);
    type(w, "eform", "500");
    type(w, "BNAMA", "TOKO BARU");
    fillRequired(w);
    click(w, "btsimpan");
    EXPECT_EQ(script.texts(), QStringList{"Nopok sudah pernah digunakan...!!"});
    EXPECT_EQ(wprCount(500), 1);
    EXPECT_EQ(wpr(500, "BNAMA").toString(), "USAHA 500");
    EXPECT_TRUE(auditRows().isEmpty());
    // The row has to stay in Insert state with its texts intact, since the operator's way out is
    // to correct the number alone, as the second half does with 501.
    EXPECT_EQ(w->ZQpendaftaran()->state(), Dataset::State::Insert);
    EXPECT_EQ(child<QLineEdit>(w, "BNAMA")->text(), "TOKO BARU");

    script.shown.clear();
    type(w, "eform", "501");
    click(w, "btsimpan");
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
    EXPECT_EQ(wpr(501, "BNAMA").toString(), "TOKO BARU");
}

// Another workstation saves the same new number while this one saves: its
// transaction is open (its row not yet committed) when the save starts.
TEST_P(Registration, TwoWorkstationsSavingTheSameNewNumberLeaveOneRowAndOneMessage)
{
    Tfpendaftaran *w = chooseMenu("dxBarButton7");
    ASSERT_NE(w, nullptr);
    type(w, "eform", "777");
    type(w, "BNAMA", "DARI SINI");
    fillRequired(w);

    // Carries the news that the other row is inserted but not committed. Without it the save could
    // run before the rival row exists, and the test would not meet the collision.
    std::promise<bool> inserted;
    std::thread other([&inserted, engine = GetParam()] {
        const QString name = QStringLiteral("other_workstation");
        bool ok = false;
        {
            // A Qt database connection may be used only in the thread that created it, so this
            // thread clones its own by name. The inner block ends the life of `db` before
            // removeDatabase, which must not run while a QSqlDatabase object still refers to the
            // connection.
            QSqlDatabase db = QSqlDatabase::cloneDatabase(kConnRecord, name);
            try {
                if (!db.open())
                    throw DbError(db.lastError().text());
                runSql(db, dialect::beginTransaction(engine));
                runSql(db, "INSERT INTO wpr (NOPOK, GOL, BNAMA) VALUES (?, 2, ?)", {777, "DARI SANA"});
                ok = true;
            } catch (const DbError &) {
            }
            // Set after success and failure alike, because the main thread waits in get() and
            // would otherwise never go on.
            inserted.set_value(ok);
            if (ok) {
                // Keeps the row uncommitted for half a second, long enough for the save in the
                // main thread to start while the row is still pending. The commit then makes the
                // number taken.
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                runSql(db, "COMMIT");
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    });
    ASSERT_TRUE(inserted.get_future().get());
    click(w, "btsimpan");
    // Joined before the checks, so that the other transaction has ended and its connection is
    // closed when the table is read.
    other.join();

    // The operator gets the same single message as for a number registered long ago, not the
    // database's own error text.
    EXPECT_EQ(script.texts(), QStringList{"Nopok sudah pernah digunakan...!!"});
    EXPECT_EQ(wprCount(777), 1);
    EXPECT_EQ(wpr(777, "BNAMA").toString(), "DARI SANA");
    EXPECT_TRUE(auditRows().isEmpty()) << "the audit row went back with the refused insert";
    EXPECT_EQ(w->ZQpendaftaran()->state(), Dataset::State::Insert);
}

// The cases share one window, so each refusal must also leave it fit for the next attempt. The
// empty number gives one message, from the save; "12a" gives two, one while typing and one from
// the save.
TEST_P(Registration, BadNumbersAreRefusedBeforeAnythingIsWritten)
{
    const QString tooLong = QStringLiteral("Nopok hanya dapat diisi 9 angka...!!!");
    // a letter or a tenth digit is refused as it is typed, and again at the save
    const struct {
        const char *typed;
        QStringList messages;
    } cases[] = {
        {"", {"Nopok Masih Kosong...!!!"}},
        {"12a", {tooLong, tooLong}},
        {"1234567890", {tooLong, tooLong}},
    };
    Tfpendaftaran *w = chooseMenu("dxBarButton7");
    ASSERT_NE(w, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        script.shown.clear();
        type(w, "eform", c.typed);
        click(w, "btsimpan");
        EXPECT_EQ(script.texts(), c.messages);
        EXPECT_EQ(w->ZQpendaftaran()->state(), Dataset::State::Insert);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM wpr").toInt(), 0);
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(Registration, BaruOnAFreshWindowNeedsAGroupBeforeSaving)
{
    // Opened directly and not through a menu entry, so no layout is chosen and no row is started.
    // That is why the button offers a new row and the first click below does not save.
    auto *w = open<Tfpendaftaran>();
    EXPECT_EQ(child<QPushButton>(w, "btsimpan")->text(), "&Baru");
    click(w, "btsimpan");
    EXPECT_EQ(w->ZQpendaftaran()->state(), Dataset::State::Insert);
    // With no layout to narrow the list, all four groups are on offer and none is preset, which is
    // what makes the refusal below possible.
    EXPECT_EQ(codes(w, "cxDBComboBox5"), (QStringList{"1", "2", "3", "4"}));
    type(w, "eform", "42");
    click(w, "btsimpan");
    EXPECT_EQ(script.texts(), QStringList{"Golongan Masih Kosong...!!!"});
    EXPECT_EQ(wprCount(42), 0);

    // The group goes in before fillRequired, because the list of business types depends on it.
    choose(w, "cxDBComboBox5", "2");
    fillRequired(w);
    script.shown.clear();
    click(w, "btsimpan");
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
    EXPECT_EQ(wpr(42, "GOL").toInt(), 2);
    EXPECT_TRUE(wpr(42, "PKOTA").isNull()) << "Baru presets no city";
}

// Each layout has its own box for this date, yet both feed the same three columns. The dates
// differ in every part, so a value taken from the hidden box would show: 13, 3, 5 is expected, not
// 11, 1, 1.
TEST_P(Registration, ATypedDateIsStoredAsItsTriple)
{
    Tfpendaftaran *w = chooseMenu("dxBarButton7");
    ASSERT_NE(w, nullptr);
    type(w, "eform", "61");
    child<RegistrationDateField>(w, "tglku_badan")->setDate(QDate(2013, 3, 5));
    child<RegistrationDateField>(w, "tglku_pribadi")->setDate(QDate(2011, 1, 1)); // the hidden box does not count
    fillRequired(w);
    click(w, "btsimpan");
    ASSERT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
    EXPECT_EQ(QVariantList({wpr(61, "THKU").toInt(), wpr(61, "BLKU").toInt(), wpr(61, "HRKU").toInt()}),
              QVariantList({13, 3, 5}));
}

// Opens a stored row that lacks some values and saves it after changing only the name. What was
// empty must stay empty, so that an edit does not invent data the operator never entered.
TEST_P(Registration, EditingKeepsMissingDatesEmptyAndWritesTheUpdateAudit)
{
    // no confirmation date; received 2 January 2020; only BBU set
    registerTaxpayer(1234, 3, {20, 1, 2, "0201"}, "THTRI, BLTRI, HRTRI, BBU");
    Tfpendaftaran *w = BukaPendaftaranUbahData(1234, main.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->currentLayout(), Tfpendaftaran::Layout::Business);
    EXPECT_TRUE(child<QGroupBox>(w, "cxGroupBox5")->isVisible());
    EXPECT_EQ(w->ZQpendaftaran()->state(), Dataset::State::Edit);
    EXPECT_EQ(child<QComboBox>(w, "cxDBComboBox5")->currentText(), "3");
    EXPECT_TRUE(child<QLineEdit>(w, "eform")->isReadOnly());
    EXPECT_TRUE(child<RegistrationDateField>(w, "tglku_badan")->isEmpty());
    // The stored triple 20, 1, 2 is read back as 2 January 2020, so the two-digit year counts from
    // 2000.
    EXPECT_EQ(child<RegistrationDateField>(w, "tgltri_badan")->date(), QDate(2020, 1, 2));

    type(w, "BNAMA", "HOTEL BARU");
    click(w, "btsimpan");
    ASSERT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
    EXPECT_EQ(wpr(1234, "BNAMA").toString(), "HOTEL BARU");
    EXPECT_TRUE(wpr(1234, "THKU").isNull()) << "a date the field merely showed is not stored";
    EXPECT_EQ(wpr(1234, "THTRI").toInt(), 20);
    EXPECT_TRUE(wpr(1234, "PBU").isNull()) << "an edited row's PBU is not filled from BBU";
    EXPECT_EQ(auditRows(),
              QStringList{"Update data Pendaftaran Berhasil, Nopok :3.1234.2.3|Administrator|Update Data"});
}

TEST_P(Registration, ATaxpayerSavedMeanwhileElsewhereIsRefusedAndKeepsWhatWasTyped)
{
    const SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    registerTaxpayer(1234, 3);
    Tfpendaftaran *w = BukaPendaftaranUbahData(1234, main.get());
    ASSERT_NE(w, nullptr);
    type(w, "BNAMA", "HOTEL DARI SINI");
    // Must come after the window has loaded the row. The window then holds an older state than the
    // table, and its save has to notice this instead of overwriting the other name.
    other.saveRow("wpr", wpr(1234, "id"), {{"BNAMA", "HOTEL DARI SANA"}});
    click(w, "btsimpan");
    EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(SaveConflict::kMessage)});
    // The dataset stays in Edit state and keeps the typed name, while the table keeps the name
    // saved first.
    EXPECT_EQ(w->ZQpendaftaran()->state(), Dataset::State::Edit);
    EXPECT_EQ(child<QLineEdit>(w, "BNAMA")->text(), "HOTEL DARI SINI");
    EXPECT_EQ(wpr(1234, "BNAMA").toString(), "HOTEL DARI SANA");
    EXPECT_TRUE(auditRows().isEmpty()) << "the audit row went back with the refused save";
}

// The counterpart of the business edit, which leaves an empty PBU alone: in the personal layout an
// empty BBU is filled from PBU even for an existing row. The end covers a number that is not
// registered, where the opener returns null and shows a message.
TEST_P(Registration, EditingAPersonalRowFillsAnEmptyBbuFromPbu)
{
    registerTaxpayer(12, 1, {"AIR"}, "PBU");
    Tfpendaftaran *w = BukaPendaftaranUbahData(12, main.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->currentLayout(), Tfpendaftaran::Layout::Personal);
    EXPECT_TRUE(child<QCheckBox>(w, "DBCheckBox1")->isVisible()) << "a groundwater taxpayer";
    EXPECT_EQ(child<QComboBox>(w, "PBU")->currentData().toString().trimmed(), "AIR");
    click(w, "btsimpan");
    EXPECT_EQ(wpr(12, "BBU").toString(), "AIR");

    EXPECT_EQ(BukaPendaftaranUbahData(99, main.get()), nullptr);
    EXPECT_EQ(script.last(), "Nopok tidak terdaftar...!!!");
}

TEST_P(Registration, DistrictZeroOffersOnlyItsOwnSubDistrict)
{
    Tfpendaftaran *w = chooseMenu("dxBarButton7");
    ASSERT_NE(w, nullptr);
    choose(w, "BKEC", 2);
    EXPECT_EQ(codes(w, "BKEL"), (QStringList{"1", "2", "3"}));
    choose(w, "BKEL", 2);
    // Sub-district 2 was valid under district 2 but is not in the list of district 0. Had it
    // stayed in the row, the save could store a pair that the lists do not offer.
    choose(w, "BKEC", 0);
    EXPECT_EQ(codes(w, "BKEL"), QStringList{"0"});
    EXPECT_TRUE(w->ZQpendaftaran()->field("BKEL").isNull()) << "a sub-district goes with its district";
    EXPECT_EQ(codes(w, "PKEL"), QStringList{}) << "the owner's list has its own district";
}

// Choosing the entry again acts as a fresh start: the same window comes back with a new row. The
// city is overtyped first to show that the preset is applied again and not just left in place.
TEST_P(Registration, ChoosingTheMenuEntryAgainDropsAHalfTypedRegistration)
{
    Tfpendaftaran *w = chooseMenu("dxBarButton6");
    ASSERT_NE(w, nullptr);
    type(w, "eform", "300");
    type(w, "PNAMA", "SETENGAH");
    type(w, "PKOTA", "KOTA LAIN");
    EXPECT_EQ(chooseMenu("dxBarButton6"), w);
    EXPECT_EQ(w->ZQpendaftaran()->state(), Dataset::State::Insert);
    EXPECT_EQ(child<QLineEdit>(w, "PNAMA")->text(), "");
    EXPECT_EQ(child<QLineEdit>(w, "eform")->text(), "");
    EXPECT_EQ(child<QLineEdit>(w, "PKOTA")->text(), "KOTA PRANAVESTA");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM wpr").toInt(), 0);
}

TEST_P(Registration, KeluarClosesOnlyWhenTheOperatorAgrees)
{
    Tfpendaftaran *w = chooseMenu("dxBarButton7");
    ASSERT_NE(w, nullptr);
    type(w, "eform", "900");
    // The scripted No serves only the first question; the second click is answered with Yes
    // without any further scripting.
    script.answer(QMessageBox::No);
    click(w, "btkeluar");
    EXPECT_EQ(script.texts(), QStringList{"Tutup form entry pendaftaran ?"});
    EXPECT_TRUE(IsFormOpen("fpendaftaran"));

    click(w, "btkeluar"); // Yes
    // Deferred deletions wait for the event loop, so they are delivered by hand before asking
    // whether the form is open. The pointer `w` must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IsFormOpen("fpendaftaran"));
    EXPECT_EQ(status(), "");
    EXPECT_EQ(wprCount(900), 0) << "a row not saved is dropped";
}

TEST_P(Registration, CetakKartuPrintsTheCardThroughTheShippedTemplate)
{
    // The templates have to be in the data folder before btcetak is clicked, since printing looks
    // the card's template up there by name.
    installShippedTemplates(loginState().FolderDataAplikasi);
    Tfpendaftaran *w = chooseMenu("dxBarButton7");
    ASSERT_NE(w, nullptr);
    type(w, "eform", "1234");
    choose(w, "cxDBComboBox5", "3");
    type(w, "BNAMA", "HOTEL MELATI INDAH");
    choose(w, "BKEC", 2);
    choose(w, "BKEL", 3);
    choose(w, "BBU", "0106");
    fillRequired(w);
    click(w, "btsimpan");
    ASSERT_TRUE(script.shown.isEmpty()) << script.last().toStdString();

    click(w, "btcetak");
    ASSERT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
    // The preview is looked up among the window's children, and exactly one is expected, so one
    // click must not open the card twice.
    const QList<ReportPreview *> previews = w->findChildren<ReportPreview *>();
    ASSERT_EQ(previews.size(), 1);
    const QString card = QString::fromUtf8(reportPlainText(previews.first()->document()));
    // The card pads the number to seven digits, so 1234 in group 3, district 2 and sub-district 3
    // reads P.3.0001234.2.3. The date is printed day first, with a four-digit year.
    for (const char *text : {"KARTU DATA WAJIB PAJAK", "P.3.0001234.2.3", "HOTEL MELATI INDAH", "TELUK PERMAI",
                             "TANJUNG HARAPAN", "HOTEL MELATI", "05/03/2025", "AKTIF"})
        EXPECT_TRUE(card.contains(QLatin1String(text))) << text << "\n" << card.toStdString();
    EXPECT_FALSE(status().contains("KARTUDATA")) << "the template was found";
    // Prepares the card a second time from the data still bound by the print, because an
    // unresolved field or expression would show in the document's log and not necessarily in the
    // texts compared above.
    const PreparedReport again = prepareReport(loginState().FolderDataAplikasi, "KARTUDATA.fr3",
                                               mainReports().bindings());
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again.document->log.isEmpty()) << again.document->log.join('\n').toStdString();
    previews.first()->close();
}

// This opener gives the personal layout too, but unlike the menu entry it presets KODYA instead of
// KOTA in both city boxes and leaves the heading empty.
TEST_P(Registration, AcquisitionDutyOpenerStartsAPersonalRowWithItsOwnCity)
{
    Tfpendaftaran *w = BukaPendaftaranWpBaru(main.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(FindForm("fpendaftaran"), w);
    EXPECT_EQ(w->currentLayout(), Tfpendaftaran::Layout::Personal);
    EXPECT_EQ(codes(w, "cxDBComboBox5"), QStringList{"1"});
    EXPECT_EQ(child<QLineEdit>(w, "PKOTA")->text(), "KODYA PRANAVESTA");
    EXPECT_EQ(child<QLineEdit>(w, "BKOTA")->text(), "KODYA PRANAVESTA");
    EXPECT_EQ(child<QLabel>(w, "lblnamaform")->text(), "");
    EXPECT_EQ(status(), kIsikanData);
    EXPECT_EQ(w->ZQpendaftaran()->state(), Dataset::State::Insert);
    EXPECT_EQ(BukaPendaftaranWpBaru(main.get()), w) << "the open window is reused";
}
