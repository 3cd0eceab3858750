/*
 * Drives the search window for tax records and the result grid it opens, against a small register
 * and its records, seeded before every test. A test opens the search, chooses the hotel tax, fills
 * some filters and presses the search button. The grid then appears as a form of its own, is
 * looked up by name, and deletes the record of its current row. Questions and messages pass
 * through a script, which needs its answers queued before the click that asks. Results are read
 * from the grid, the status bar, the tables and the audit log, so changing a seeded record shifts
 * the rows expected in many cases.
 */
#include "db/db_error.h"
#include "returns_fixture.h"
#include "save_race.h"

#include "returns/fpendataancari.h"
#include "returns/fpendataangrid.h"
#include "shell/routines.h"
#include "ui/dataset_grid_view.h"
#include "ui/date_box.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// The refusal for a record that already has a payment or an assessment number.
const QString kTerkunci = "Data Tidak Dapat Diubah...!!!";
const QString kTanyaHapus = "APAKAH DATA AKAN DIHAPUS?";

// Three hotel taxpayers and their records:
//   1001 (P, group 3, owner SITI, business in district 2/2): March, April and
//        two daily records of May (days 3 and 4); March was entered on
//        3 March 2025
//   1002 (R, group 2, owner O'NEIL, business in district 1/2): March
//   1003 (P, group 3, owner BUDI, owner in district 3/1): April, paid
class TaxDataSearchTest : public ReturnsTest {
public: // the filter cases drive the window through these
    // Runs the base set-up first, because the inserts below need the record database.
    void SetUp() override
    {
        ReturnsTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base method, so it has to be
        // asked for here. Without this check the inserts would run on a set-up that was never
        // completed.
        if (IsSkipped() || HasFatalFailure())
            return;
        addPerson(1001, "P", 3, "SITI AMINAH", 2, 4, "HOTEL MAWAR", 2, 2);
        addPerson(1002, "R", 2, "O'NEIL", 1, 1, "HOTEL MELATI", 1, 2);
        addPerson(1003, "P", 3, "BUDI", 3, 1, "LOSMEN DAHLIA", 5, 1);
        // The only record with an entry day of its own: 3 gives BLESPT 3 and HRESPT 3, so 3 March
        // 2025. The others are entered on the 20th of the month after their period, which is what
        // lets the entry date filter single this one out.
        addRecord(1001, 3, 0, 3, "");
        addRecord(1001, 4, 0, 0, "");
        addRecord(1001, 5, 3, 0, "");
        addRecord(1001, 5, 4, 0, "");
        addRecord(1002, 3, 0, 0, "");
        addRecord(1003, 4, 0, 0, "SSP-1");
    }

    // The pair pkec/pkel places the owner, bkec/bkel the business. Sub-district numbers repeat
    // between districts: the owners of 1002 and 1003 are in 1/1 and 3/1, so a place is known only
    // by both numbers.
    static void addPerson(int nopok, const char *pr, int gol, const char *owner, int pkec, int pkel,
                          const char *business, int bkec, int bkel)
    {
        runSql(recordDb(),
               "INSERT INTO wpr (NOPOK, PR, GOL, PNAMA, PAL, PKEC, PKEL, BNAMA, BAL, BKEC, BKEL) "
               "VALUES (?, ?, ?, ?, 'Jl. Pemilik', ?, ?, ?, 'Jl. Usaha', ?, ?)",
               {nopok, pr, gol, owner, pkec, pkel, business, bkec, bkel});
    }

    // A 2025 hotel record (day 0: monthly), filed on the 10th of the next month and
    // entered on entryDay of its period month, or else on the 20th of the next.
    static void addRecord(int nopok, int blp, int hrp, int entryDay, const QString &nossp)
    {
        // The tax is made from the period, so a row can be recognised by its amount: April without
        // a day gives 4 x 1000 + 0 = 4000. PR and GOL are P and 3 on every record, also on those
        // of 1002, who is R and 2 in the register. The filters on receipt kind and group therefore
        // find 1002 only by reading wpr. An empty nossp is stored as NULL, which means unpaid.
        runSql(recordDb(),
               "INSERT INTO sptht (NOPOK, THP, BLP, HRP, PR, GOL, AYT, PAJAK, THSPT, BLSPT, HRSPT, "
               "THESPT, BLESPT, HRESPT, NOSSP) VALUES (?, 25, ?, ?, 'P', 3, 1, ?, 25, ?, 10, 25, ?, ?, ?)",
               {nopok, blp, hrp, blp * 1000 + hrp, blp + 1, entryDay ? blp : blp + 1, entryDay ? entryDay : 20,
                nossp.isEmpty() ? QVariant() : nossp});
    }

    // Handles the pending events before returning, so that a test meets the window after its
    // opening work is done.
    Tfpendataancari *openSearch()
    {
        search = BukaPencarianPendataan();
        track(search);
        QCoreApplication::processEvents();
        return search;
    }

    // Finds a control of the search window by its object name. A wrong name is reported as a
    // failure, but the test goes on with the null pointer, because a function that returns a value
    // cannot use ASSERT.
    template <class T = QWidget>
    T *field(const char *name) const
    {
        T *c = search->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Picks an entry that must exist in the list. Setting the text instead would pass silently
    // over a missing entry. The ASSERT leaves only this helper, so the calling test still runs on
    // after a failure.
    void choose(const char *combo, const QString &text) const
    {
        auto *box = field<QComboBox>(combo);
        const int item = box->findText(text);
        ASSERT_GE(item, 0) << text.toStdString();
        box->setCurrentIndex(item);
    }

    // Looked up anew on each call, because every search can bring another grid window. Null while
    // none is open.
    Tfpendataangrid *grid() const { return qobject_cast<Tfpendataangrid *>(FindForm("fpendataangrid")); }

    // Searches the hotel records with the filters the function fills.
    void searchHotel(const std::function<void(TaxDataSearchTest &)> &fill = {})
    {
        // Each search starts in a newly opened window, so no filter is left over from the case
        // before. The tax kind is chosen before the other filters are filled, since a search
        // without it is refused.
        openSearch();
        choose("DBLookupComboBox1", "Pajak Hotel");
        if (fill)
            fill(*this);
        field<QPushButton>("btcari")->click();
        QCoreApplication::processEvents();
        // A refused search opens no grid, so there may be nothing to track.
        if (Tfpendataangrid *g = grid())
            track(g);
    }

    // The rows of the grid as "NOPOK/BLP/HRP".
    QStringList gridRows() const
    {
        QStringList rows;
        // Reads only the rows the model has fetched so far. After a long search the caller has to
        // fetch the rest first. Columns 6, 2 and 3 are NOPOK, BLP and HRP in the header order
        // checked further down.
        const QAbstractItemModel *m = grid()->grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            rows << QStringLiteral("%1/%2/%3")
                        .arg(m->index(r, 6).data().toString(), m->index(r, 2).data().toString(),
                             m->index(r, 3).data().toString());
        return rows;
    }

    // Selects the grid row of the record.
    void selectRow(const QString &key)
    {
        // The key must be among the rows already fetched. Setting the current index also moves the
        // dataset behind the grid, which is why a test can read the id of the chosen record from
        // ZQpendataanview afterwards.
        const int row = gridRows().indexOf(key);
        ASSERT_GE(row, 0) << key.toStdString();
        grid()->grid()->setCurrentIndex(grid()->grid()->model()->index(row, 0));
    }

    QString status() const { return main->statusText(Tformutama::PanelPesan); }

    // Turns null by itself when the window is deleted, so a test can ask whether the search still
    // exists after a click that may have closed it.
    QPointer<Tfpendataancari> search;
};
INSTANTIATE_ON_ENGINES(TaxDataSearchTest);

// One search: a name for the failure trace, the filters to fill and the rows expected in grid
// order. An empty fill means a search by the tax kind alone.
struct FilterCase {
    const char *what;
    std::function<void(TaxDataSearchTest &)> fill;
    QStringList rows;
};

// Runs each filter by itself, so a wrong row points to one condition of the query.
TEST_P(TaxDataSearchTest, FiltersGiveTheirRows)
{
    // in the order of the return date, then the period
    const QList<FilterCase> cases{
        {"no filter", {}, {"1001/3/0", "1002/3/0", "1001/4/0", "1003/4/0", "1001/5/3", "1001/5/4"}},
        {"one number", [](auto &t) { QTest::keyClicks(t.template field<QLineEdit>("nomor"), "1002"); }, {"1002/3/0"}},
        {"a list of numbers",
         [](auto &t) { t.template field<QLineEdit>("nomor")->setText("1002, 1003"); },
         {"1002/3/0", "1003/4/0"}},
        {"receipt kind", [](auto &t) { t.template field<QComboBox>("lookjenis")->setCurrentText("R"); }, {"1002/3/0"}},
        {"group", [](auto &t) { t.template field<QComboBox>("lookgol")->setCurrentText("2"); }, {"1002/3/0"}},
        {"owner name with an apostrophe",
         [](auto &t) { QTest::keyClicks(t.template field<QLineEdit>("nama"), "O'NE"); },
         {"1002/3/0"}},
        {"owner district and sub-district",
         [](auto &t) {
             // District 3, sub-district 1 is where the owner of 1003 lives. The owner of 1002 has
             // the same sub-district number in district 1, so the row of 1002 would appear if the
             // district were ignored.
             t.choose("lookkec", "BUKIT INDAH");
             t.choose("lookkel", "SUKAMAJU");
         },
         {"1003/4/0"}},
        {"business name",
         [](auto &t) { QTest::keyClicks(t.template field<QLineEdit>("namabu"), "MELATI"); },
         {"1002/3/0"}},
        {"business district and sub-district",
         [](auto &t) {
             // Business district 2, sub-district 2 belongs to 1001 alone, with all four of its
             // records. The business of 1002 is in 1/2 and shares only the sub-district number.
             t.choose("lookkecbu", "TELUK PERMAI");
             t.choose("lookkelbu", "PASAR LAMA");
         },
         {"1001/3/0", "1001/4/0", "1001/5/3", "1001/5/4"}},
        {"period",
         [](auto &t) {
             // The box switches the period filter on. The next case sets the same date without it
             // and expects all six rows.
             t.template field<QCheckBox>("cxCheckBox1")->setChecked(true);
             t.template field<QDateEdit>("DateTimePicker1")->setDate(QDate(2025, 4, 1));
         },
         {"1001/4/0", "1003/4/0"}},
        {"period picker without its box",
         [](auto &t) { t.template field<QDateEdit>("DateTimePicker1")->setDate(QDate(2025, 4, 1)); },
         {"1001/3/0", "1002/3/0", "1001/4/0", "1003/4/0", "1001/5/3", "1001/5/4"}},
        {"entry date",
         [](auto &t) { t.template field<DateBox>("cxDateEdit1")->setValue(QDate(2025, 3, 3)); },
         {"1001/3/0"}},
        {"nothing matches", [](auto &t) { QTest::keyClicks(t.template field<QLineEdit>("nomor"), "9999"); }, {}},
    };
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.what);
        searchHotel(c.fill);
        // The grid opens even when nothing matches. Its label for an empty result is then shown,
        // and the status bar counts 0.
        ASSERT_NE(grid(), nullptr);
        EXPECT_EQ(gridRows(), c.rows);
        EXPECT_EQ(grid()->findChild<QLabel *>("lblkosong")->isVisibleTo(grid()), c.rows.isEmpty());
        EXPECT_EQ(status(), QStringLiteral(" %1 data ditampilkan").arg(c.rows.size()));
        // Whether the search window is closed, deleted or only hidden does not matter here, as
        // long as it no longer stands in front of the grid.
        EXPECT_FALSE(IsFormOpen("fpendataancari") && search && search->isVisible());
    }
    // Checked once for all cases: not one of the searches, the empty one included, may raise a
    // message.
    EXPECT_TRUE(script.texts().isEmpty());
}

// A district is the register's: its records lie scattered along the grid's
// order. A search by it that the grid reads on past its first steps (on
// PostgreSQL the rest through one cursor) shows every record of the district
// once, in the grid's order.
TEST_P(TaxDataSearchTest, ALongDistrictSearchShowsEveryRecordInOrder)
{
    // a daily record of 1001 (business district 2) and of 1002 (district 1)
    // for most days of every month, each month's filed on one day
    QList<std::pair<int, int>> district2{{3, 0}, {4, 0}, {5, 3}, {5, 4}}; // the records made above
    for (int blp = 1; blp <= 12; ++blp) {
        // Starts at day 5 so as not to repeat the seeded daily records of days 3 and 4. The loops
        // add 12 x 24 = 288 records for each of the two taxpayers, which makes 292 for 1001 with
        // its four seeded ones.
        for (int hrp = 5; hrp <= 28; ++hrp) {
            addRecord(1001, blp, hrp, 0, "");
            addRecord(1002, blp, hrp, 0, "");
            district2.append({blp, hrp});
        }
    }
    // in the order of the return date (the month after the period), then the period
    std::sort(district2.begin(), district2.end());
    QStringList expected;
    for (const auto &[blp, hrp] : std::as_const(district2))
        expected << QStringLiteral("1001/%1/%2").arg(blp).arg(hrp);

    openSearch();
    choose("DBLookupComboBox1", "Pajak Hotel");
    choose("lookkecbu", "TELUK PERMAI");
    QTest::mouseClick(field<QPushButton>("btcari"), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_NE(grid(), nullptr);
    // This search does not go through searchHotel, so the grid has to be tracked here.
    track(grid());
    QAbstractItemModel *m = grid()->grid()->model();
    // Guards the test itself: if all 292 rows came at once, the reading of further pages below
    // would not be exercised.
    EXPECT_LT(m->rowCount(), expected.size()) << "the first page only";
    // Fetches as a view does while scrolling, until the model reports the end.
    while (m->canFetchMore({}))
        m->fetchMore({});
    // Comparing the whole list finds a row lost or repeated where two pages meet as well as a
    // wrong order.
    EXPECT_EQ(gridRows(), expected);
}

TEST_P(TaxDataSearchTest, GridShowsItsColumnsAndStatus)
{
    searchHotel([](auto &t) { QTest::keyClicks(t.template field<QLineEdit>("nomor"), "1003"); });
    const QAbstractItemModel *m = grid()->grid()->model();
    QStringList headers;
    for (int c = 0; c < m->columnCount(); ++c)
        headers << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"NPWPD", "THP", "BLP", "HRP", "GOL", "LOKASI", "NOPOK", "KELURAHAN", "KECAMATAN",
                                    "NAMA USAHA", "ALAMAT USAHA", "NAMA PEMILIK", "ALAMAT PEMILIK", "TGL ESPT",
                                    "BL ESPT", "TH ESPT", "PAJAK", "NOSKP", "RP SKP"}));
    // 1003 has a single record, its April one, so the values below can be read from row 0.
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->index(0, 9).data().toString(), "LOSMEN DAHLIA");
    EXPECT_EQ(m->index(0, 11).data().toString(), "BUDI");
    // The April tax of 4000 as the grid writes money, with a point for thousands and a comma for
    // decimals.
    EXPECT_EQ(m->index(0, 16).data().toString(), "4.000,00");
    EXPECT_EQ(grid()->windowTitle(), "Data Pendaftaran WP/WR");
    EXPECT_TRUE(grid()->findChild<QPushButton *>("btnedit")->isVisibleTo(grid()));

    // Leaving the grid by this button must also take the row count out of the status bar.
    grid()->findChild<QPushButton *>("cxButton2")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(status(), "");
}

TEST_P(TaxDataSearchTest, SearchNeedsAKindAndNumbers)
{
    openSearch();
    field<QPushButton>("btcari")->click();
    EXPECT_EQ(script.texts(), QStringList({"Jenis Pajak Harap ditentukan dulu....!!!!"}));
    // The refusal comes before the query, so the dataset was never opened.
    EXPECT_FALSE(module.ZQpendataanview->isOpen());

    choose("DBLookupComboBox1", "Pajak Hotel");
    // The second number has the letter O in place of a zero. One bad number refuses the whole
    // list; the search does not go on with 1001 alone.
    field<QLineEdit>("nomor")->setText("1001,10O2");
    field<QPushButton>("btcari")->click();
    // The script keeps its texts, so the second message makes two in all.
    EXPECT_EQ(script.texts().size(), 2);
    EXPECT_FALSE(module.ZQpendataanview->isOpen());
    EXPECT_TRUE(search && search->isVisible()); // the filters stay for a correction
    EXPECT_EQ(grid(), nullptr);
}

// Enter walks the fields of the search, past the "Masa Pajak" check box
// too, which keeps its tick.
TEST_P(TaxDataSearchTest, EnterMovesOnFromTheMasaPajakCheckBox)
{
    openSearch();
    // The application has a focus widget only while one of its windows is active, so the test
    // waits for that before it sends keys.
    QApplication::setActiveWindow(search);
    ASSERT_TRUE(QTest::qWaitForWindowActive(search));
    auto *period = field<QCheckBox>("cxCheckBox1");
    field<QComboBox>("lookgol")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), period);
    // Return has to move the focus on without ticking the box, and Shift with Return has to come
    // back to it from the next field.
    QTest::keyClick(period, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), period) << "Enter stopped at the check box";
    EXPECT_FALSE(period->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), period);
}

TEST_P(TaxDataSearchTest, TheMainWindowWaitsBehindTheSearchWithoutBeingGreyed)
{
    openSearch();
    EXPECT_EQ(QApplication::activeModalWidget(), search.data());
    // Modality alone keeps input from the main window. Disabling it would have the same effect but
    // would draw it grey.
    EXPECT_TRUE(main->isEnabled());
    field<QPushButton>("btkeluar")->click();
    // Processing events does not by itself carry out deferred deletes, so they are sent here
    // before the test asks whether the modal window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Deletes day 4 while day 3 has the same taxpayer, year and month. A delete by period alone would
// take both.
TEST_P(TaxDataSearchTest, DeleteRemovesExactlyTheChosenRow)
{
    searchHotel();
    selectRow("1001/5/4");
    script.answer(QMessageBox::Yes);
    grid()->findChild<QPushButton *>("btnhapus")->click();

    EXPECT_EQ(script.texts(), QStringList({kTanyaHapus}));
    EXPECT_EQ(count("sptht"), 5);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sptht WHERE NOPOK = 1001 AND BLP = 5 AND HRP = 3").toInt(), 1);
    EXPECT_EQ(gridRows(), QStringList({"1001/3/0", "1002/3/0", "1001/4/0", "1003/4/0", "1001/5/3"}));
    // One delete, one audit line. The line names year, month and taxpayer but not the day, so the
    // rows themselves have to show which record went.
    ASSERT_EQ(auditRows().size(), 1);
    EXPECT_EQ(auditRows().first(),
              "Hapus Data Pendataan sptht TH:25 BL:5 Nopok :1001 | Operator Satu | Hapus Pendataan");
}

TEST_P(TaxDataSearchTest, DeleteRefusesARecordChangedElsewhereAfterTheSearch)
{
    searchHotel();
    selectRow("1001/5/4");
    // Taken after selectRow, when the dataset stands on the chosen record.
    const QVariant id = module.ZQpendataanview->field("id");
    const SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    // Changes the record after the grid has read it, so the grid's copy is out of date when the
    // delete is confirmed. The question still comes first, then the conflict message, and neither
    // the table nor the audit log changes.
    other.saveRow("sptht", id, {{"RPOMZ", 123000}});
    script.answer(QMessageBox::Yes);
    grid()->findChild<QPushButton *>("btnhapus")->click();

    EXPECT_EQ(script.texts(), QStringList({kTanyaHapus, QString::fromUtf8(SaveConflict::kMessage)}));
    EXPECT_EQ(count("sptht"), 6);
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(TaxDataSearchTest, DeleteAsksFirstAndRefusesALockedRecord)
{
    searchHotel();
    selectRow("1002/3/0");
    script.answer(QMessageBox::No);
    grid()->findChild<QPushButton *>("btnhapus")->click();
    EXPECT_EQ(count("sptht"), 6);

    // paid, and another one assessed after the search
    runSql(recordDb(), "UPDATE sptht SET NOSKP = 7 WHERE NOPOK = 1002");
    // 1003 was paid before the search, so the grid already knows. 1002 got its assessment number
    // afterwards, so the delete has to look at the record as it is now. The lock message is
    // expected for both, not the one for a conflict.
    for (const char *key : {"1003/4/0", "1002/3/0"}) {
        SCOPED_TRACE(key);
        selectRow(key);
        script.answer(QMessageBox::Yes);
        grid()->findChild<QPushButton *>("btnhapus")->click();
        // Only the last text is compared, because the script still holds those of the earlier
        // clicks.
        EXPECT_EQ(script.texts().last(), kTerkunci);
    }
    EXPECT_EQ(count("sptht"), 6);
    EXPECT_TRUE(auditRows().isEmpty());
}

} // namespace
