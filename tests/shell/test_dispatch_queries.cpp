/*
 * Runs the dispatch on a real database and checks what its steps do to queries: which ones they
 * close, open, give new SQL or leave as they were. The tests choose entries in turn and then look
 * at the shared ZQpendataan of the data module or at the Dataset children of the fake window. The
 * base fixture supplies the database and the main window, so its set-up has to succeed before the
 * fakes and the dispatch are added. The tests take parameters and are instantiated by the last
 * line.
 */
#include "test_dispatch_fakes.h"

#include "db/connection.h"
#include "main_window_test.h"
#include "shell/dispatch_rows.h"

#include <QLabel>

#include <set>

// The entries that work on queries: the shared record query and the lookup
// queries of the windows, on a real database.
class DispatchQueries : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A skip or fatal failure in the base only leaves the base's own SetUp(), so it has to be
        // asked for here before the main window is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        registerFakeWindows();
        main->show();
        installDispatch(*main);
    }

    void choose(const QStringList &entries)
    {
        for (const QString &entry : entries) {
            main->chooseEntry(entry);
            runDeferredDeletes();
        }
    }

    FakeWindow *fake(const QString &name) const { return dynamic_cast<FakeWindow *>(FindForm(name)); }

    // Leaves the shared query open, so that a close made by a row can be noticed.
    void openRecordQuery()
    {
        module.ZQpendataan->setSql("SELECT * FROM sptht");
        module.ZQpendataan->open();
    }

    // The AYT of every row of a window's tax-kind list.
    static std::set<int> kindsOf(FakeWindow *w)
    {
        // Reads the list to its end and leaves the query's cursor there. The set drops repeated
        // values, so the result says which kinds occur, not how often.
        auto *kinds = w->findChild<Dataset *>("ZQjenispajak");
        std::set<int> seen;
        for (kinds->first(); !kinds->eof(); kinds->next())
            seen.insert(kinds->field("AYT").toInt());
        return seen;
    }

    // A second name for the base fixture's script, not a second script, so the tests read the
    // messages as in DispatchTest.
    ScriptedMessages &messages = script;
};

TEST_P(DispatchQueries, TaxRecordEntriesCloseTheSharedRecordQueryAsTheirRowsSay)
{
    struct Case {
        const char *entry;
        const char *window;
        bool openWhenMade; // step 1 closes it before the window is made
        bool openAfter;
    };
    // The two flags together show when the query was closed: false and false means before the
    // window was made, true and false means by a later step, true and true means not at all.
    const Case cases[] = {
        {"dxBarButton31", "FormPendataanHotel", false, false},
        // the reminder-placeholder and reduction windows start empty too
        {"dxBarButton306", "FormPendataanTeguranSPTPD", false, false},
        {"dxBarButton312", "FormPendataankeringananhiburan", false, false},
        {"dxBarButton383", "Formpendataankeringananreklame2016", true, false}, // closed after its settings
        {"dxBarButton232", "FormSalinSPT", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        choose({"dxBarButton381"}); // a window of another name, so the next one is made anew
        openRecordQuery();
        choose({c.entry});
        ASSERT_TRUE(fake(c.window));
        // The FakeWindow constructor writes this value, so it says nothing new about a window that
        // is only reused.
        EXPECT_EQ(recordOpenAtCreation()[c.window], c.openWhenMade);
        EXPECT_EQ(module.ZQpendataan->isOpen(), c.openAfter);
    }
}

TEST_P(DispatchQueries, TheDataCardEntriesSwitchTheWindowBetweenAdvertisingAndTheOtherTaxes)
{
    const QStringList options = {"Label21", "Label22", "Edit17", "ComboBox1", "Label5", "DBLookupComboBox4"};

    choose({"dxBarButton138"}); // "Menu Kartu Data" > "Pajak Non Reklame"
    FakeWindow *w = fake("Formcetakkartudata");
    ASSERT_TRUE(w);
    for (const QString &control : options)
        EXPECT_TRUE(w->edit(control)->isHidden()) << control.toStdString();
    // AYT 4 is the kind that the advertising entry lists alone, so it must be absent from the list
    // of the other taxes.
    EXPECT_EQ(kindsOf(w).count(4), 0u);
    EXPECT_EQ(kindsOf(w).count(1), 1u);
    // The query belongs to the window, and the window is reused, so this pointer serves for all
    // three choices.
    auto *subKinds = w->findChild<Dataset *>("ZQsubjenispajak");
    EXPECT_TRUE(subKinds->isOpen());
    EXPECT_EQ(subKinds->sql(), dispatch_rows::kSubJenis);
    EXPECT_FALSE(w->edit("btreset")->isEnabled());

    choose({"dxBarButton143"}); // "Pajak Reklame"
    EXPECT_EQ(fake("Formcetakkartudata"), w);
    for (const QString &control : options)
        EXPECT_FALSE(w->edit(control)->isHidden()) << control.toStdString();
    EXPECT_EQ(kindsOf(w), std::set<int>{4});
    EXPECT_EQ(subKinds->sql(), dispatch_rows::kSubJenisReklame);
    EXPECT_TRUE(w->edit("btreset")->isEnabled());

    // This entry opens the same window but names fewer settings: it hides Label21, while Label5,
    // btreset and the sub-kind query stay as the advertising entry left them.
    choose({"dxBarButton171"}); // "Daftar Kartu Data" > "Pajak Non Reklame"
    EXPECT_TRUE(w->edit("Label21")->isHidden());
    EXPECT_FALSE(w->edit("Label5")->isHidden()); // the list entries leave these alone
    EXPECT_TRUE(w->edit("btreset")->isEnabled());
    EXPECT_EQ(subKinds->sql(), dispatch_rows::kSubJenisReklame);
}

TEST_P(DispatchQueries, EachControlBookEntrySetsItsKindListAndMarker)
{
    choose({"ttp8"}); // "Buku Kendali SKPD"
    FakeWindow *w = fake("FormcetakBukukendali");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->text("lblpenanda"), "1");
    EXPECT_EQ(kindsOf(w), (std::set<int>{4, 8}));
    // The marker must go from 1 to empty and back to 1 on the same window, so neither entry may
    // rely on what it finds there.
    choose({"dxBarButton237"}); // "Cetak Kartu Kendali": its own list, no marker
    EXPECT_EQ(w->text("lblpenanda"), "");
    EXPECT_EQ(kindsOf(w).count(4), 1u);
    EXPECT_EQ(kindsOf(w).count(1), 1u);
    choose({"ttp8"});
    EXPECT_EQ(w->text("lblpenanda"), "1");

    choose({"tgh7"}); // "Daftar Buku Kendali SKPD" clears the marker
    EXPECT_EQ(w->text("lblpenanda"), "");
    // Three kinds are shut out of this list and the rest is left open, so single values are
    // checked and not the whole set.
    const std::set<int> kinds = kindsOf(w);
    for (int excluded : {3, 23, 10})
        EXPECT_EQ(kinds.count(excluded), 0u) << excluded;
    EXPECT_EQ(kinds.count(1), 1u);
}

TEST_P(DispatchQueries, ANewCachedRowWaitsInTheWindowsQuery)
{
    window_factory::add("FormBaru", [] {
        auto *w = new QWidget;
        new Dataset("ZQbaru", kConnRecord, w);
        return w;
    });
    using namespace dispatch_rows;
    // The SQL step stands first because the new row goes into the query that it opens; both wait
    // until the window is in front.
    const DispatchRow row = {
        "",
        "FormBaru",
        false,
        true,
        {afterFront(sql("ZQbaru", "SELECT * FROM tblrek WHERE AYT = -1")), afterFront(newCachedRow("ZQbaru"))}};
    ASSERT_TRUE(dispatch::run(row));
    auto *query = FindForm("FormBaru")->findChild<Dataset *>("ZQbaru");
    EXPECT_TRUE(query->isOpen());
    // The row is begun but not posted: the query stays in its Insert state with cached updates on.
    EXPECT_EQ(query->state(), Dataset::State::Insert);
    EXPECT_TRUE(query->cachedUpdates());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_P(DispatchQueries, AStatementTheDatabaseRefusesShowsItsMessageAndTheWindowStays)
{
    window_factory::add("FormGagal", [] {
        auto *w = new QWidget;
        new Dataset("ZQgagal", kConnRecord, w);
        (new QLabel(w))->setObjectName("lblnamaform");
        return w;
    });
    using namespace dispatch_rows;
    // The refused statement stands before the heading step, so the heading tells whether the run
    // went on after it.
    const DispatchRow row = {"",
                             "FormGagal",
                             false,
                             true,
                             {sql("ZQgagal", "SELECT * FROM tidak_ada"), dispatch_rows::text("lblnamaform", "Judul")}};
    // run() still returns true, as the window did open; the failed step is reported by the message
    // and not by the result.
    ASSERT_TRUE(dispatch::run(row));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown.first().kind, messages::Kind::Error);
    EXPECT_FALSE(messages.last().isEmpty());
    QWidget *w = FindForm("FormGagal");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->findChild<QLabel *>("lblnamaform")->text(), ""); // the steps stop at the failure
}

// The TEST_P bodies above are only patterns; this line gives them the parameters they run with.
INSTANTIATE_ON_ENGINES(DispatchQueries);
