/*
 * Checks the step from the search grid to the entry window of one tax record. Rows are filed
 * directly by SQL, searchFor runs the search and shows the grid, selectRow picks a row and
 * ubahData presses btnedit and returns the entry window that came up, or null. A successful
 * opening leaves the shared dataset module.ZQpendataan in Edit on the chosen row; a refusal leaves
 * it out of Edit and puts a message into script. The last test needs no fixture and checks only
 * which window name goes with which kind of advertising record.
 */
#include "returns_fixture.h"

#include "returns/buka_form_pendataan.h"
#include "returns/fpendataancari.h"
#include "returns/fpendataancari_search.h"
#include "returns/fpendataangrid.h"
#include "returns/returns_windows.h"
#include "shell/routines.h"
#include "ui/dataset_grid_view.h"
#include "ui/window_factory.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Compared as a whole, punctuation included. A row gets this answer once it carries a NOSSP or a
// NOSKP.
const QString kTerkunci = "Data Tidak Dapat Diubah...!!!";

// One entry window that "Ubah Data" opens: its kind, the taxpayer's business
// type, a box the operator changes and the column that takes the change.
struct Target {
    // Also makes the taxpayer number in the first test: "11" gives 3000 + 11 = 3011, so no two
    // kinds share a taxpayer.
    const char *ayt;
    const char *table;
    // Serves both as the name FindForm looks up and as the objectName expected of the opened
    // window.
    const char *window;
    const char *bbu;
    const char *box;
    const char *typed;
    const char *column;
    // Parsed as a Decimal before the comparison, so it must be plain digits without grouping.
    const char *stored;
};

// TabelPajakFor and ubahData walk this list too. A window left out of it would be reported by
// ubahData as not opened, even when it stands on the screen.
const QList<Target> kBuiltTargets{
    {"1", "sptht", "FormPendataanHotel", "0101", "edbomsetbulanan", "150000", "RPOMZ", "150000"},
    {"2", "sptrm", "FormPendataanRumahmakan", "0201", "edbomsetbulanan", "150000", "RPOMZ", "150000"},
    {"3", "spthi", "FormPendataanhiburan", "0301", "edbomsetbulanan", "150000", "RPOMZ", "150000"},
    {"7", "sptpk", "FormPendataanparkir", "0701", "edbomsetbulanan", "150000", "RPOMZ", "150000"},
    {"9", "sptbr", "FormPendataanBurungWalet", "0901", "edbomsetbulanan", "150000", "RPOMZ", "150000"},
    {"11", "spttb", "Formpendataanbphtb", "1101", "ekeringanan", "50", "PCRING", "50"},
};

// The helpers build on each other: searchFor sets the grid that selectRow and ubahData then use,
// so it has to run first.
class OpenTaxRecordTest : public ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function. Without this
        // check the lines below would go on with a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerReturnsWindows();
        main->show(); // the entry windows open in its window area
    }

    // A filed March 2025 return of the taxpayer on the account of the kind,
    // received on 20 April; day and location as given.
    static QVariant addRecord(const QString &table, int nopok, const QString &ayt, int hrp = 0,
                              const QVariant &nossp = {}, const QVariant &noskp = {})
    {
        // The five marks take NOPOK, HRP, AYT, NOSSP and NOSKP in that order. An hrp of 0 goes in
        // as NULL, which makes the record a monthly one. The fixed figures agree with each other:
        // 10 percent of 100000 is the tax of 10000, with no interest.
        runSql(recordDb(),
               QStringLiteral("INSERT INTO %1 (NOPOK, THP, BLP, HRP, PR, GOL, KEC, KEL, URS, PEM, ORG, PRG, KGT, "
                              "DIN, BID, PEND, PAD, PJK, AYT, JEN, SUB, TARIFPC, RPOMZ, PAJAK, BUSPT, NOSPT, THSPT, "
                              "BLSPT, HRSPT, THTSPT, BLTSPT, HRTSPT, THMUJ, BLMUJ, HRMUJ, THAKJ, BLAKJ, HRAKJ, "
                              "NOSSP, NOSKP) VALUES (?, 25, 3, ?, 'P', 3, 2, 4, 1, 20, 5, 0, 0, 1, 0, 4, 1, 1, ?, 1, "
                              "0, 10, 100000, 10000, 0, 'LAMA', 25, 4, 20, 25, 4, 20, 25, 3, 1, 25, 3, 31, ?, ?)")
                   .arg(table),
               {nopok, hrp ? QVariant(hrp) : QVariant(), ayt.toInt(), nossp, noskp});
        // The UPDATE has no WHERE and reaches every row of spttb, so two records added by one test
        // would end up with the same object.
        if (table == "spttb") // the acquired object
            runSql(recordDb(), "UPDATE spttb SET NOP1 = 0, NOP2 = 0, NOP3 = 12, NOP4 = 3, NOP5 = 7, NOP6 = 45, "
                               "NJPBB = 150000000, "
                               "NIPASAR = 150000000, NOSERTF = 'SHM 1', JENTB = '1'");
        // The highest id is the row just inserted, as the tests add their rows one after another.
        return scalar(QStringLiteral("SELECT MAX(id) FROM %1").arg(table));
    }

    // Runs the search of the kind over one taxpayer, as the search window
    // does, and shows the grid.
    Tfpendataangrid *searchFor(const QString &ayt, int nopok)
    {
        TaxDataFilter f;
        f.ayt = ayt;
        f.numbers = QString::number(nopok);
        const SearchBuild build = buildTaxDataSearch(f, engineOf(recordDb()));
        // An EXPECT and not an ASSERT, because GoogleTest allows ASSERT only in functions that
        // return nothing.
        EXPECT_TRUE(build.ok()) << build.error.toStdString();
        runTaxDataSearch(build.statement, TabelPajakFor(ayt));
        grid = new Tfpendataangrid;
        track(grid);
        grid->showResult();
        grid->show();
        return grid;
    }

    static QString TabelPajakFor(const QString &ayt)
    {
        for (const Target &t : kBuiltTargets)
            if (QLatin1String(t.ayt) == ayt)
                return QLatin1String(t.table);
        // Whatever is neither a built kind nor "4" ends at sptibt. That is meant for "8", but a
        // mistyped kind would land there as well.
        return ayt == "4" ? QStringLiteral("sptre") : QStringLiteral("sptibt");
    }

    void selectRow(int row) { grid->grid()->setCurrentIndex(grid->grid()->model()->index(row, 0)); }

    QWidget *ubahData()
    {
        // The press acts on the row chosen before, so selectRow comes first. The events are then
        // processed to let queued work finish before the windows are looked for.
        grid->findChild<QPushButton *>("btnedit")->click();
        QCoreApplication::processEvents();
        QWidget *w = nullptr;
        // Being registered or created is not enough: only a visible window counts as opened. Null
        // therefore means that the press opened none of the listed windows.
        for (const Target &t : kBuiltTargets)
            if (QWidget *open = FindForm(QLatin1String(t.window)); open && open->isVisible())
                w = open;
        if (w)
            track(w);
        return w;
    }

    static QString text(QWidget *window, const char *name)
    {
        // Reading the "text" property serves line edits, labels and buttons alike. An unknown name
        // is noted as a failure and gives an empty string instead of a crash.
        QWidget *w = window->findChild<QWidget *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w ? w->property("text").toString() : QString();
    }

    // Becomes null by itself when the grid is deleted, which is why the first test accepts either
    // a null pointer or a hidden grid.
    QPointer<Tfpendataangrid> grid;
};
INSTANTIATE_ON_ENGINES(OpenTaxRecordTest);

TEST_P(OpenTaxRecordTest, EachBuiltWindowOpensTheRecordAndItsSaveUpdatesIt)
{
    for (const Target &t : kBuiltTargets) {
        SCOPED_TRACE(t.window);
        const int nopok = 3000 + QString::fromLatin1(t.ayt).toInt();
        addTaxpayer(nopok, 3, t.bbu);
        // the BPHTB window names the person, the others the business
        runSql(recordDb(), "UPDATE wpr SET PNAMA = BNAMA WHERE NOPOK = ?", {nopok});
        const QVariant id = addRecord(t.table, nopok, t.ayt);
        searchFor(t.ayt, nopok);
        selectRow(0);
        QWidget *window = ubahData();
        ASSERT_NE(window, nullptr) << script.texts().join(" / ").toStdString();
        EXPECT_EQ(window->objectName(), t.window);
        EXPECT_TRUE(grid.isNull() || !grid->isVisible()) << "the grid closes";
        EXPECT_EQ(module.ZQpendataan->state(), Dataset::State::Edit);
        EXPECT_EQ(text(window, "enopok"), QString::number(nopok));
        EXPECT_EQ(window->findChild<QDateEdit *>("datebulan")->date().month(), 3);
        EXPECT_EQ(text(window, "LblSptnama"), QStringLiteral("HOTEL NOMOR %1").arg(nopok));
        EXPECT_EQ(text(window, "btsimpan"), "&Simpan");

        auto *box = window->findChild<QLineEdit *>(QLatin1String(t.box));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        // Selecting everything makes the typed digits replace the stored value; the Tab that
        // follows makes the box lose the focus, as when the operator moves on.
        box->selectAll();
        QTest::keyClicks(box, QLatin1String(t.typed));
        QTest::keyClick(box, Qt::Key_Tab);
        script.answer(QMessageBox::Yes);
        window->findChild<QPushButton *>("btsimpan")->click();

        // Still one row: the save changed the record instead of adding a second.
        EXPECT_EQ(count(t.table), 1);
        const QSqlRecord saved = row(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(t.table), {id});
        EXPECT_EQ(money(saved, t.column), *Decimal::parse(QLatin1String(t.stored)));
        ASSERT_FALSE(auditRows().isEmpty());
        EXPECT_TRUE(auditRows().last().endsWith("| Update Data")) << auditRows().last().toStdString();
        window->close();
        // Qt holds back deletions asked for with deleteLater until an event loop gets to them.
        // They are carried out here so that the next kind does not meet the window of this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_P(OpenTaxRecordTest, RecordsDifferingOnlyInTheDayReopenEachTheirOwn)
{
    addTaxpayer(1001);
    const QVariant third = addRecord("sptht", 1001, "1", 3);
    const QVariant fourth = addRecord("sptht", 1001, "1", 4);
    // Both records share taxpayer, period and account, so only id and HRP tell them apart. An
    // opening that looked up the period alone would bring the same record twice.
    for (const auto &[row, id, day] : {std::tuple{0, third, 3}, std::tuple{1, fourth, 4}}) {
        SCOPED_TRACE(day);
        searchFor("1", 1001);
        selectRow(row);
        QWidget *window = ubahData();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(module.ZQpendataan->field("id").toLongLong(), id.toLongLong());
        EXPECT_TRUE(window->findChild<QCheckBox *>("cxhari")->isChecked());
        EXPECT_EQ(window->findChild<QDateEdit *>("datehari")->date().day(), day);
    }
}

TEST_P(OpenTaxRecordTest, LockedRecordIsRefusedAndLeftUnedited)
{
    addTaxpayer(1001);
    addTaxpayer(1002);
    // One record is locked by its NOSSP, the other by its NOSKP; either is enough.
    addRecord("sptht", 1001, "1", 0, "SSP-9");
    addRecord("sptht", 1002, "1", 0, {}, 12);
    for (int nopok : {1001, 1002}) {
        SCOPED_TRACE(nopok);
        searchFor("1", nopok);
        selectRow(0);
        EXPECT_EQ(ubahData(), nullptr);
        EXPECT_EQ(script.texts().last(), kTerkunci);
        EXPECT_NE(module.ZQpendataan->state(), Dataset::State::Edit);
        EXPECT_TRUE(grid->isVisible()) << "the grid stays";
    }
}

TEST_P(OpenTaxRecordTest, RecordRemovedAfterTheSearchOpensNothing)
{
    addTaxpayer(1001);
    addRecord("sptht", 1001, "1");
    searchFor("1", 1001);
    selectRow(0);
    // The grid still shows the row, so the press has to notice that the record itself is gone.
    runSql(recordDb(), "DELETE FROM sptht");
    EXPECT_EQ(ubahData(), nullptr);
    EXPECT_EQ(script.texts(), QStringList({kDataSudahTidakAda}));
    EXPECT_EQ(count("sptht"), 0) << "nothing is stored again";
}

TEST_P(OpenTaxRecordTest, KindsWithoutTheirWindowYetSaySo)
{
    addTaxpayer(1001);
    addRecord("sptibt", 1001, "8");
    runSql(recordDb(), "UPDATE sptibt SET VOLUM = 10");
    for (const char *ayt : {"8"}) {
        searchFor(ayt, 1001);
        selectRow(0);
        EXPECT_EQ(ubahData(), nullptr);
        // Counts all messages since the test began. A second kind in the list would need the
        // script cleared before each round.
        ASSERT_EQ(script.texts().size(), 1);
        EXPECT_TRUE(script.texts().last().contains("belum tersedia"));
        EXPECT_NE(module.ZQpendataan->state(), Dataset::State::Edit);
    }
}

TEST(EntryWindowFor, AdvertisingByRegulationYearKindAndSemiPermanentMark)
{
    // The semi-permanent mark changes the result only for "I" under 2016. "2015" is treated like
    // an empty year, and a lower-case "t" gets no window name.
    const QList<std::tuple<const char *, const char *, bool, QString>> cases{
        {"2016", "T", false, "Formpendataanreklame2016"},
        {"2016", "T", true, "Formpendataanreklame2016"},
        {"2016", "I", false, "FormpendataanreklameInsidentil2016"},
        {"2016", "I", true, "Formpendataanreklamesemipermanen2016"},
        {"2016", "M", false, "FormpendataanreklameLainlain2016"},
        {"2016", "A", false, "FormpendataanreklameLainlain2016"},
        {"", "T", false, "Formpendataanreklame"},
        {"2015", "I", false, "FormpendataanreklameInsidentil"},
        {"", "I", true, "FormpendataanreklameInsidentil"},
        {"", "R", false, "FormpendataanreklameLainlain"},
        {"", "A", false, "FormpendataanreklameLainlain"},
        {"", "t", false, ""},
    };
    for (const auto &[year, kind, semiPermanent, window] : cases)
        EXPECT_EQ(entryWindowFor("sptre", year, kind, semiPermanent).windowName, window) << year << "/" << kind;
    EXPECT_EQ(entryWindowFor("sptaset", "", "").windowName, "");
    // A name is given here although the test above expects no window for sptibt, so a name alone
    // does not mean that the window can be opened.
    EXPECT_EQ(entryWindowFor("sptibt", "", "").windowName, "formperhitunganairtanah");
}

} // namespace
