/*
 * Drives the real tax windows with simulated keys, pastes and mouse clicks, and compares the
 * messages they raise with exact texts. The first test crosses each date box of nine windows with
 * three bad dates; the second puts a letter into two number boxes of the hotel window; the third
 * runs a table of separate typing cases. They share the opening helpers of one fixture, which
 * close the shared dataset, build a window and, where asked, process a period. The messages
 * collect in the script object, so the moment it is cleared decides which of them a check counts.
 */
#include "keringanan_fixture.h"
#include "window_driver.h"

#include "returns/formpendataanbphtb.h"
#include "returns/formpendataanhotel.h"
#include "returns/keringanan_forms.h"
#include "returns/return_variants.h"
#include "returns/teguran.h"
#include "typed_or_pasted.h"
#include "ui/date_box.h"
#include "ui/number_box.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

#include <functional>

// What a clerk types into the return, acquisition-duty, reduction and
// reminder windows, followed by a click on "Simpan" with the mouse: an
// impossible or half-typed date, or a letter in a number, is refused with the
// message naming the box, the box keeps the focus, and neither the question
// of the save nor a row follows.

namespace {

// One bad entry for a date box and the end of the message it must cause. The refusal starts with
// the colon because the test puts the caption of the box under test before it.
struct TypedDate {
    const char *keys;    // typed over the whole date
    const char *refusal; // after the box's caption
};

// The keys hold digits only and fill day, month and year in turn: 31022025 becomes 31/02/2025, a
// day February lacks, and 01132025 becomes 01/13/2025, a month that does not exist. 1503 stops
// after the month, so the year is missing and the message asks for the whole date.
const TypedDate kTypedDates[] = {
    {"31022025", ": tanggal 31/02/2025 tidak ada...!!!"},
    {"01132025", ": tanggal 01/13/2025 tidak ada...!!!"},
    {"1503", ": tanggal belum lengkap, ketik tanggal sebagai hh/bb/tttt...!!!"},
};

// The object name finds the box; the caption is what the message must begin with. Captions differ
// between windows for the same object name, as with cxDateterimaspt, so the pair belongs to a
// window and not to the box alone.
struct DateBoxCaption {
    const char *box;
    const char *caption;
};

// Shared by the five ordinary return windows. Acquisition duty, the reductions and the reminder
// spell out their own lists below, since their boxes or captions differ.
const QList<DateBoxCaption> kReturnDates = {
    {"cxDateSPT", "Tanggal SPT"},
    {"cxDatetglomzawal", "Tanggal Awal Omset"},
    {"cxDatetglomzberakhir", "Tanggal Akhir Omset"},
    {"cxDateterimaspt", "Tanggal Terima SPT"},
    {"cxDatebatasspt", "Batas Waktu SPT"},
    {"cxDateentryspt", "Tanggal Entry SPT"},
};

// The opening helpers are public because the functions stored in WindowCase reach them through a
// TypedInputTest reference, which protected access would not allow from a test's own derived
// class.
class TypedInputTest : public ReductionTest {
public:
    // Opens the window as the menu does, nothing processed yet.
    template <class Window>
    void openUnprocessed()
    {
        // The dataset belongs to the data module and outlives each window. One test opens several
        // windows in turn, so it is closed first to keep the rows of the previous window out of
        // the new one.
        module.ZQpendataan->close();
        auto *window = new Window;
        track(window);
        showActive(window);
        drive(window);
    }

    // Opens the window as the menu does and brings a record of March 2025
    // into editing, as the clerk does with Processing.
    template <class Window>
    void openAndProcess(int nopok, int day = 0)
    {
        // The day stays 0 for windows that work on a whole month; the parking reduction passes 5
        // to reach the return of 5 March 2025. A caller should still check the caption of
        // btsimpan, as nothing here verifies that the record came into editing.
        openUnprocessed<Window>();
        processPeriod(QString::number(nopok), QDate(2025, 3, 1), day);
    }

    // Clicks into the period's year and types over it.
    void typeYear(const QString &keys)
    {
        // Selecting the text of the inner line edit makes the keys replace the whole year instead
        // of being inserted into it. No Tab or Enter follows, so the caller decides what ends the
        // typing: a Tab in one case, a press on a button in another.
        auto *year = child<QDateEdit>("datetahun");
        year->setFocus(Qt::MouseFocusReason);
        year->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(year, keys);
    }

    // The reminder window as the menu leaves it for hotel tax, processed.
    void openReminderAndProcess(int nopok)
    {
        // Unlike the other openers, this one puts the table name into a label of the window. That
        // happens before the window is shown and processed, so processing already finds sptht
        // there.
        module.ZQpendataan->close();
        auto *window = new TFormPendataanTeguranSPTPD;
        track(window);
        drive(window);
        child<QLabel>("lblnamatabel")->setText(QStringLiteral("sptht"));
        showActive(window);
        processPeriod(QString::number(nopok), QDate(2025, 3, 1));
    }

protected:
    // The rows the window could write, as text.
    static QStringList written(const QString &table)
    {
        // Every column of every row goes into the text, so comparing two results reveals a changed
        // row as well as an added or a removed one. The two history tables are read along with the
        // return's own table, because a save could leave its trace there alone.
        QStringList rows;
        for (const QString &t : {table, QStringLiteral("refhistkeringanan"), QStringLiteral("tblhistoriproses")}) {
            // A table name cannot be a bound value, hence arg(). The order by id keeps two
            // readings comparable, since without it the engine may return the same rows in another
            // order.
            QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(t));
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << q.value(i).toString();
                rows << t + QLatin1Char(':') + values.join(QLatin1Char('|'));
            }
        }
        return rows;
    }
};
INSTANTIATE_ON_ENGINES(TypedInputTest);

// One window of the first test: its name for the trace, the table watched for writes, the way to
// open it and the date boxes to try. The open function must end with btsimpan reading "&Simpan",
// or the test stops there.
struct WindowCase {
    const char *name;
    const char *table;
    std::function<void(TypedInputTest &)> open; // the record in editing
    QList<DateBoxCaption> boxes;
};

} // namespace

TEST_P(TypedInputTest, AnImpossibleOrHalfTypedDateIsRefusedAtSimpanNamingItsBoxAndNothingIsWritten)
{
    // Each window gets a taxpayer it can process; only the hotel return and the reminder share
    // one, 1001. The reductions also need a March return to work on, so 1006 gets a row in spthi
    // and the parking row is made for day 5, the day its window is opened with.
    addTaxpayer(1001, 3, "0101"); // hotel
    addTaxpayer(1002, 3, "0201"); // restaurant
    addTaxpayer(1003, 2, "0701"); // parking
    addTaxpayer(1004, 4, "0301"); // entertainment
    addTaxpayer(1005, 1, "0901"); // swiftlet nests
    addEntertainer(1006);         // reductions
    insert("spthi", with(marchEntertainment(), {{"NOPOK", 1006}}));
    addParkingOperator(2002);
    insert("sptpk", marchParkingDay(5));
    runSql(recordDb(), "INSERT INTO wpr (NOPOK, PR, GOL, PNAMA, PAL, BKEC, BKEL, PBU) "
                       "VALUES (2001, 'P', 1, 'BUDI', 'Jl. Kenanga No. 5', 2, 4, '1101')"); // acquisition duty

    // The functions capture nothing and receive the fixture as an argument. Together the lists
    // name 42 boxes: five times six, then four, one, one and six. With three bad dates each, that
    // makes 126 presses on each engine.
    const QList<WindowCase> windows = {
        {"hotel", "sptht", [](TypedInputTest &t) { t.openAndProcess<TFormPendataanHotel>(1001); }, kReturnDates},
        {"restaurant", "sptrm", [](TypedInputTest &t) { t.openAndProcess<TFormPendataanRumahmakan>(1002); },
         kReturnDates},
        {"parking", "sptpk", [](TypedInputTest &t) { t.openAndProcess<TFormPendataanparkir>(1003); }, kReturnDates},
        {"entertainment", "spthi", [](TypedInputTest &t) { t.openAndProcess<TFormPendataanhiburan>(1004); },
         kReturnDates},
        {"swiftlet nests", "sptbr", [](TypedInputTest &t) { t.openAndProcess<TFormPendataanBurungWalet>(1005); },
         kReturnDates},
        {"acquisition duty",
         "spttb",
         [](TypedInputTest &t) { t.openAndProcess<TFormpendataanbphtb>(2001); },
         {{"cxDateSPT", "Tanggal SPT"},
          {"cxDateterimaspt", "Tgl. Terima SPT"},
          {"cxDatebatasspt", "Tgl. Batas SPT"},
          {"cxDateentryspt", "Tgl. Entry SPT"}}},
        {"entertainment reduction",
         "spthi",
         [](TypedInputTest &t) { t.openAndProcess<TFormPendataankeringananhiburan>(1006); },
         {{"dateHistkeringanan", "Tanggal Keringanan"}}},
        {"parking reduction",
         "sptpk",
         [](TypedInputTest &t) { t.openAndProcess<TFormPendataankeringananparkir>(2002, 5); },
         {{"dateHistkeringanan", "Tanggal Keringanan"}}},
        {"reminder placeholder",
         "sptht",
         [](TypedInputTest &t) { t.openReminderAndProcess(1001); },
         {{"cxDateSPT", "Tanggal SPT"},
          {"cxDatetglomzawal", "Tanggal Awal"},
          {"cxDatetglomzberakhir", "Tanggal Berakhir"},
          {"cxDateterimaspt", "Tgl. Terima SPT"},
          {"cxDatebatasspt", "Tgl. Batas SPT"},
          {"cxDateentryspt", "Tgl. Entry SPT"}}},
    };

    for (const WindowCase &w : windows) {
        SCOPED_TRACE(w.name);
        w.open(*this);
        auto *simpan = child<QPushButton>("btsimpan");
        // This caption shows that a record is in editing. Without the check a window that failed
        // to process would also write nothing, and the comparison at the end would pass for the
        // wrong reason; the messages said so far are printed to tell why.
        ASSERT_EQ(simpan->text(), "&Simpan") << script.texts().join(" / ").toStdString();
        // Taken after the window has processed, so that only what the presses change can make a
        // difference.
        const QStringList before = written(QString::fromLatin1(w.table));
        for (const DateBoxCaption &b : w.boxes) {
            auto *box = child<DateBox>(b.box);
            ASSERT_TRUE(box->isVisible() && box->isEnabled()) << b.box;
            // Kept so that the box can be put back after each bad date. Otherwise the next press
            // could be refused for this box while another one is under test.
            const QDate shown = box->value();
            for (const TypedDate &typed : kTypedDates) {
                SCOPED_TRACE(std::string(b.box) + " <- " + typed.keys);
                box->setFocus(Qt::MouseFocusReason);
                box->findChild<QLineEdit *>()->selectAll();
                QTest::keyClicks(box, QString::fromLatin1(typed.keys));
                // Cleared after the keys and just before the press, so the expected text is what
                // the press alone brings up.
                script.shown.clear();
                QTest::mouseClick(simpan, Qt::LeftButton);
                // Lets queued events run before the checks, so that a question or a change of
                // focus arriving late is still caught.
                QCoreApplication::processEvents();
                // refused before the button acts: no question of the save follows
                EXPECT_EQ(script.texts().join(" / ").toStdString(), std::string(b.caption) + typed.refusal);
                EXPECT_TRUE(box->hasFocus());
                EXPECT_EQ(simpan->text(), "&Simpan") << "the record is still being entered";
                box->setValue(shown);
            }
        }
        // Compared once for each window, after all its boxes: a single row written by any of the
        // presses fails here, and the traces above tell which of them behaved differently.
        EXPECT_EQ(written(QString::fromLatin1(w.table)), before);
        driven()->close();
    }
}

TEST_P(TypedInputTest, ALetterInAnAmountOrACountIsRefusedAtSimpanNamingItsBoxAndNothingIsWritten)
{
    addTaxpayer(1001);
    openAndProcess<TFormPendataanHotel>(1001);
    auto *simpan = child<QPushButton>("btsimpan");
    ASSERT_EQ(simpan->text(), "&Simpan");
    const QStringList before = written(QStringLiteral("sptht"));
    // One box of each kind, as money and whole numbers are different inputs; each must be refused
    // under its own caption.
    const struct {
        const char *box;
        const char *message;
    } boxes[] = {
        {"edbomsetbulanan", "Omset Bulanan harus diisi angka...!!!"}, // money
        {"ejumlahhari", "Jumlah Hari harus diisi angka...!!!"},       // a whole number
    };
    // said at the paste and at the press, once each;
    // pasted, the letter stays in the box, which is refused whole; typed, it
    // never enters the box (a refused key leaves the box free)
    for (const auto &b : boxes) {
        SCOPED_TRACE(b.box);
        auto *box = child<NumberBox>(b.box);
        const QString shown = box->text();
        box->clear();
        // Cleared before the paste, unlike in the date test, because here the message at the paste
        // counts too.
        script.shown.clear();
        typeOrPaste(box, QStringLiteral("12a"), true);
        EXPECT_EQ(script.texts().join(" / ").toStdString(), b.message) << "said at the paste";
        QTest::mouseClick(simpan, Qt::LeftButton);
        // The script is not cleared between paste and press, so the list holds two equal messages:
        // one from the paste and one from "Simpan". A third would mean that one of the two steps
        // spoke twice.
        EXPECT_EQ(script.texts(), QStringList(2, QString::fromLatin1(b.message)))
            << script.texts().join(" / ").toStdString();
        EXPECT_TRUE(box->hasFocus());
        box->clear();
        // The former text is typed back so that the first box is valid again when the second one
        // is tried; otherwise the press could name the wrong box.
        QTest::keyClicks(box, shown);
    }
    EXPECT_EQ(written(QStringLiteral("sptht")), before);
}

// What a clerk types that no button should misread: each row a window, the
// keys and the press, the messages said and what the window did.
TEST_P(TypedInputTest, SmallPointsOfTypingAndPressing)
{
    addTaxpayer(1001);            // hotel
    addTaxpayer(1002, 3, "0201"); // restaurant
    addTaxpayer(1005, 1, "0901"); // swiftlet nests
    addEntertainer(1006);         // reductions
    insert("spthi", with(marchEntertainment(), {{"NOPOK", 1006}}));
    runSql(recordDb(), "INSERT INTO wpr (NOPOK, PR, GOL, PNAMA, PAL, BKEC, BKEL, PBU) "
                       "VALUES (2001, 'P', 1, 'BUDI', 'Jl. Kenanga No. 5', 2, 4, '1101')"); // acquisition duty
    // One digit more than the fifteen allowed before the comma.
    const QString sixteen(16, u'9');
    const auto typeDate = [this](const char *name, const QString &keys) {
        auto *box = child<DateBox>(name);
        box->setFocus(Qt::MouseFocusReason);
        box->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(box, keys);
    };
    const auto clickOn = [this](const char *button) {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    // Each row is run in the order open, act, compare the messages, check. What the opening itself
    // says is not counted, and an empty list demands that nothing was said at all.
    const struct {
        const char *what;
        std::function<void()> open, act;
        QStringList said; // from the first key typed on
        std::function<void()> check;
    } points[] = {
        {"a half-typed date leaves \"WP Baru\" free",
         [this] { openAndProcess<TFormpendataanbphtb>(2001); },
         [&] {
             // The date is still incomplete when the button is pressed. No message may come, and
             // the window must be gone or hidden afterwards, which is how the check sees that the
             // register took its place.
             typeDate("cxDateSPT", "1503");
             clickOn("cxButton2");
         },
         {},
         [this] { EXPECT_FALSE(driven() && driven()->isVisible()) << "the register did not open"; }},
        {"a half-typed date leaves \"Proses\" free",
         [this] { openAndProcess<TFormPendataanHotel>(1001); },
         [&] {
             // Processing again replaces what was typed: the box must read 5 April 2025 and not
             // keep the unfinished 15 March.
             typeDate("cxDateSPT", "1503");
             clickOn("cxButton1");
         },
         {},
         [this] { EXPECT_EQ(child<DateBox>("cxDateSPT")->value(), QDate(2025, 4, 5)) << "not processed again"; }},
        {"sixteen digits in the restaurant's monthly turnover are said once, rightly",
         [this] { openAndProcess<TFormPendataanRumahmakan>(1002); },
         [&] {
             // Two messages are expected in all: the sixteenth digit is refused as it is typed,
             // and the press on "Simpan" repeats the refusal instead of saving the fifteen digits
             // that did fit.
             typeOver("edbomsetbulanan", sixteen);
             clickOn("btsimpan");
         },
         QStringList(2, "Omset Bulanan hanya dapat diisi 15 angka di depan koma...!!!"),
         [this] { EXPECT_EQ(count("sptrm"), 0); }},
        {"sixteen digits in the swiftlet nests' monthly turnover are said once, rightly",
         [this] { openAndProcess<TFormPendataanBurungWalet>(1005); },
         [&] {
             typeOver("edbomsetbulanan", sixteen);
             clickOn("btsimpan");
         },
         QStringList(2, "Omset Bulanan hanya dapat diisi 15 angka di depan koma...!!!"),
         [this] { EXPECT_EQ(count("sptbr"), 0); }},
        {"sixteen digits in a reduction's monthly sales are said once, rightly",
         [this] { openAndProcess<TFormPendataankeringananhiburan>(1006); },
         [&] {
             // The box has the same object name as in the returns but another caption, so the
             // message begins with "Penjualan / Bulan". The return already exists here, so
             // counting rows would prove nothing; the check looks for a filled PCRING instead.
             typeOver("edbomsetbulanan", sixteen);
             clickOn("btsimpan");
         },
         QStringList(2, "Penjualan / Bulan hanya dapat diisi 15 angka di depan koma...!!!"),
         [this] { EXPECT_TRUE(row("SELECT * FROM spthi WHERE PCRING IS NOT NULL").isEmpty()); }},
        {"a letter pasted into a reduction's monthly sales is said at the paste and at \"Simpan\"",
         [this] { openAndProcess<TFormPendataankeringananhiburan>(1006); },
         [&] {
             auto *box = child<QLineEdit>("edbomsetbulanan");
             // Selected first so that the paste replaces the old figure and the box holds exactly
             // 12a.
             box->selectAll();
             typeOrPaste(box, QStringLiteral("12a"), true);
             clickOn("btsimpan");
         },
         QStringList(2, "Penjualan / Bulan harus diisi angka...!!!"),
         [this] { EXPECT_TRUE(row("SELECT * FROM spthi WHERE PCRING IS NOT NULL").isEmpty()); }},
        {"a letter pasted into a reduction's registration number is said at the paste and at \"Simpan\"",
         [this] { openAndProcess<TFormPendataankeringananhiburan>(1006); },
         [&] {
             auto *box = child<QLineEdit>("edbnoregkeringanan");
             box->selectAll();
             typeOrPaste(box, QStringLiteral("12a"), true);
             clickOn("btsimpan");
         },
         QStringList(2, "No Reg. Keringanan harus diisi angka...!!!"),
         [this] { EXPECT_EQ(count("refhistkeringanan"), 0); }},
        {"\"25\" typed into the year is 2025",
         [this] { openUnprocessed<TFormPendataanHotel>(); },
         [&] {
             typeYear(QStringLiteral("25"));
             // Leaving the box with Tab ends the entry. Both the date and the text are checked, so
             // the box must also show 2025 and not the 25 that was typed.
             QTest::keyClick(child<QDateEdit>("datetahun"), Qt::Key_Tab);
         },
         {},
         [this] {
             EXPECT_EQ(child<QDateEdit>("datetahun")->date().year(), 2025);
             EXPECT_EQ(child<QDateEdit>("datetahun")->text(), "2025");
         }},
        {"a year refused at \"Proses\" stays as typed and is refused again at the next \"Proses\"",
         [this] { openUnprocessed<TFormPendataanHotel>(); },
         [&] {
             type("enopok", QStringLiteral("1001"));
             // A year out of range, one with five digits and one with a letter. Each is typed once
             // and pressed twice, which gives the six expected messages; the text is compared
             // between the presses, because the second refusal only means something if the typed
             // year is still there.
             for (const QString &keys : {QStringLiteral("1999"), QStringLiteral("20255"), QStringLiteral("2a5")}) {
                 typeYear(keys);
                 clickOn("cxButton1");
                 EXPECT_EQ(text("datetahun"), keys) << "the refusal's focus put the year shown before back";
                 clickOn("cxButton1");
             }
         },
         {"Tahun: 1999 tidak ada...!!!", "Tahun: 1999 tidak ada...!!!", "Tahun: 20255 tidak ada...!!!",
          "Tahun: 20255 tidak ada...!!!", "Tahun: 2a5 tidak ada...!!!", "Tahun: 2a5 tidak ada...!!!"},
         [this] {
             EXPECT_FALSE(child<QWidget>("cxGroupBox1")->isVisible()) << "processed";
             EXPECT_EQ(count("sptht"), 0);
         }},
        {"a second decimal comma is refused at the key",
         [this] { openAndProcess<TFormPendataanHotel>(1001); },
         [&] {
             // The box takes 1,25 and refuses the remaining five keys: the 0 as a third decimal,
             // the second comma as not a number, then three more zeros as decimals. The sixth
             // message comes from "Simpan", which repeats the last refusal and does not save 1,25.
             typeOver("edbomsetbulanan", QStringLiteral("1,250,000"));
             EXPECT_EQ(text("edbomsetbulanan"), "1,25");
             clickOn("btsimpan");
         },
         {"Omset Bulanan hanya dapat diisi 2 angka di belakang koma...!!!", "Omset Bulanan harus diisi angka...!!!",
          "Omset Bulanan hanya dapat diisi 2 angka di belakang koma...!!!",
          "Omset Bulanan hanya dapat diisi 2 angka di belakang koma...!!!",
          "Omset Bulanan hanya dapat diisi 2 angka di belakang koma...!!!",
          "Omset Bulanan hanya dapat diisi 2 angka di belakang koma...!!!"},
         [this] { EXPECT_EQ(count("sptht"), 0); }},
        {"a document's minus typed into an amount is a minus",
         [this] { openAndProcess<TFormPendataanHotel>(1001); },
         [&] {
             auto *box = child<NumberBox>("edbomsetbulanan");
             box->setFocus(Qt::MouseFocusReason);
             box->selectAll();
             // U+2212 is not a key of its own, so the event carries it as text with an unknown key
             // code. The amount becomes -5000, and the single message, about being less than 0,
             // shows that the sign was accepted at the key and understood at the press.
             QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(u'\u2212'), Qt::NoModifier);
             QTest::keyClicks(box, QStringLiteral("5000"));
             clickOn("btsimpan");
         },
         {"Omset Bulanan tidak boleh kurang dari 0...!!!"},
         [this] { EXPECT_EQ(count("sptht"), 0); }},
    };
    for (const auto &p : points) {
        SCOPED_TRACE(p.what);
        p.open();
        script.shown.clear();
        p.act();
        EXPECT_EQ(script.texts(), p.said) << script.texts().join(" / ").toStdString();
        p.check();
        // The "WP Baru" case may leave no driven window, so there is not always one to close.
        if (driven())
            driven()->close();
        // A closed window may still be waiting for its deferred deletion; sending those events now
        // removes it before the next row opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
