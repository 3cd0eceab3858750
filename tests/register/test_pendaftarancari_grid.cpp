// The result windows of the taxpayer search: what each mode offers, the
// prints, "Ubah Data", the hand-over to the yearly view and the way back.
#include "test_pendaftarancari_fixture.h"

#include "register/fpendaftaran.h"
#include "register/taxpayer_search_ticklist.h"
#include "ui/window_factory.h"

#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStackedWidget>
#include <QTableView>

namespace {
// Gets a result window the way the operator does, through the search window with its mode and
// number field. searchIn returns null when the search window does not open, and the tests assert
// its pointer before using it. Rows in the other helpers count from 0 in the order the grid shows
// them, which need not be the order the numbers were typed in.
class SearchResult : public SearchTest {
protected:
    // Opens the search in the mode, fills the number field and searches.
    Tfpendaftarangrid *searchIn(const QString &mode, const QString &numbers = {})
    {
        Tfpendaftarancari *w = BukaPencarianWp(mode, true);
        if (!w)
            return nullptr;
        // With no numbers the field keeps whatever the search window opened with.
        if (!numbers.isEmpty())
            child<QLineEdit>(w, "nomor")->setText(numbers);
        click(w, "btcari");
        // Widgets released with deleteLater go when the event loop runs, and a test body does not
        // return to it. Delivering those events here removes such windows before the lookup below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The window's name depends on the mode: "1" gives fpendaftarangridkartudata, the other
        // modes of the first test give fpendaftarangrid.
        return resultWindow(taxpayerSearchMode(mode).resultWindow);
    }
    static QStringList headers(QTableView *view)
    {
        QStringList list;
        // Reads the model and not the header widget, so a hidden column would be listed as well.
        for (int c = 0; c < view->model()->columnCount(); ++c)
            list << view->model()->headerData(c, Qt::Horizontal).toString();
        return list;
    }
    static void chooseRow(Tfpendaftarangrid *grid, int row)
    {
        auto *view = child<QTableView>(grid, "gridhasil");
        // Column 2 is NOPOK in this view. Making the cell current also moves Qpendaftaranview to
        // that row, which the "Ubah Data" test checks before it clicks.
        view->setCurrentIndex(view->model()->index(row, 2));
    }
    static void tick(Tfpendaftarangrid *grid, int row, bool on)
    {
        // Sets the state on the item itself, so the result is the one asked for whatever it was
        // before; a mouse click would toggle it.
        grid->tickList()->item(row, TaxpayerTickList::kTickColumn)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
};
INSTANTIATE_ON_ENGINES(SearchResult);

// A stand-in for the per-taxpayer yearly view, which is built elsewhere.
class YearlyView : public QWidget {
public:
    YearlyView()
    {
        // The number arrives in the child named enomor. The class has no method for it, so that
        // object name is all the two windows agree on.
        auto *nomor = new QLineEdit(this);
        nomor->setObjectName("enomor");
    }
};
} // namespace

TEST_P(SearchResult, EachModeShowsItsColumnsAndButtons)
{
    const QStringList resultColumns{"NPWPD",     "GOL",        "NOPOK",        "KELURAHAN",
                                    "KECAMATAN", "NAMA USAHA", "ALAMAT USAHA", "BBU"};
    // The tick column comes first here and moves the rest one to the right: NOPOK is column 2 in
    // resultColumns and column 3 in tickColumns. The cell checks below pick their column by that.
    const QStringList tickColumns{"Sts Print", "NPWP",      "GOL",    "NOPOK", "KELURAHAN",
                                  "KECAMATAN", "NAMA USER", "ALAMAT", "BBU"};
    const struct {
        const char *mode;
        const char *entry; // null: opened by the yearly view
        const char *window;
        const char *caption;
        // Whether btcari and btnedit of the result window are on show. In the table below no mode
        // has both, and "0" has neither.
        bool pengukuhan;
        bool ubahData;
        bool tickList;
        const char *lastField; // tells the column list
    } modes[] = {
        {"0", "dxBarButton8", "fpendaftarangrid", "Cetak Daftar", false, false, false, "nmkel"},
        {"1", "dxBarButton9", "fpendaftarangridkartudata", "Cetak Kartu Data", true, false, true, "ALSNON"},
        {"2", "dxBarButton220", "fpendaftarangrid", "Cetak Daftar", false, true, false, "nmkel"},
        {"3", nullptr, "fpendaftarangrid", "Pilih Data", false, true, false, "ALSNON"},
        {"4", "dxBarButton361", "fpendaftarangrid", "Cetak Kartu data v2", false, true, false, "nmkel"},
    };
    for (const auto &m : modes) {
        SCOPED_TRACE(m.mode);
        Tfpendaftarancari *w = m.entry ? chooseMenu(m.entry) : BukaPencarianWp("3", false);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->mode(), m.mode);
        child<QLineEdit>(w, "nomor")->setText("15,12");
        // This btcari belongs to the search window and starts the search; the result window has
        // its own button of the same name, checked further down.
        click(w, "btcari");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        Tfpendaftarangrid *grid = resultWindow(m.window);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->windowTitle(), "Data Pendaftaran WP/WR");
        EXPECT_EQ(grid->mode(), m.mode);
        // Inside the MDI area the maximized state belongs to the QMdiSubWindow around the widget,
        // so either of the two may report it.
        EXPECT_TRUE(grid->isMaximized() || grid->parentWidget()->isMaximized());
        EXPECT_EQ(child<QAbstractButton>(grid, "btcetak")->text(), m.caption);
        // isHidden tells whether the button itself was hidden. isVisible would also be false when
        // a parent is not on show, and could not tell the two cases apart.
        EXPECT_EQ(!child<QWidget>(grid, "btcari")->isHidden(), m.pengukuhan);
        EXPECT_EQ(!child<QWidget>(grid, "btnedit")->isHidden(), m.ubahData);
        for (const char *always : {"cxButton1", "cxButton3", "cxButton2"})
            EXPECT_FALSE(child<QWidget>(grid, always)->isHidden()) << always;
        EXPECT_EQ(grid->showsTickList(), m.tickList);
        EXPECT_EQ(dm()->Qpendaftaranview->fieldNames().last().toLower(), QString(m.lastField).toLower());
        // Modes "0", "2" and "4" all end in nmkel, so the last field cannot tell "4" from the
        // others; PNAMA can.
        EXPECT_EQ(dm()->Qpendaftaranview->hasField("PNAMA"), QString(m.mode) == "4");

        auto *view = child<QTableView>(grid, m.tickList ? "gridcentang" : "gridhasil");
        auto *stack = child<QStackedWidget>(grid, nullptr);
        EXPECT_EQ(stack->currentWidget(), view);
        EXPECT_EQ(headers(view), m.tickList ? tickColumns : resultColumns);
        ASSERT_EQ(view->model()->rowCount(), 2);
        EXPECT_EQ(view->model()->index(0, m.tickList ? 3 : 2).data().toString(), "15");
        if (m.tickList) {
            // The test has ticked nothing, yet both numbers come back: rows start ticked, and the
            // list keeps the grid's order.
            EXPECT_EQ(grid->tickList()->tickedNumbers(), (QList<qint64>{15, 12}));
            QStringList row;
            // Starts after the tick column, so row.at(c - 1) further down is the text of column c.
            for (int c = 1; c < view->model()->columnCount(); ++c)
                row << view->model()->index(1, c).data().toString();
            EXPECT_EQ(row, (QStringList{"P", "3", "12", "TANJUNG HARAPAN", "TELUK PERMAI", "HOTEL MAWAR",
                                        "JL. SUDIRMAN 5", "0101"}));
            // each name and address whole on one line
            EXPECT_FALSE(view->wordWrap());
            for (int c = 1; c < view->model()->columnCount(); ++c)
                EXPECT_GE(view->columnWidth(c), view->fontMetrics().horizontalAdvance(row.at(c - 1))) << c;
        } else {
            // the mode's columns: "3" has no district numbers to show
            const bool places = QString(m.mode) != "3";
            // Taxpayer 12 shows district numbers here, 3 and 2, where the tick list gives the
            // names TANJUNG HARAPAN and TELUK PERMAI in the same columns.
            EXPECT_EQ(view->model()->index(1, 3).data().toString(), places ? "3" : "");
            EXPECT_EQ(view->model()->index(1, 4).data().toString(), places ? "2" : "");
        }
        // Four of the five modes share one window name, so a window left open could be taken for
        // the next mode's result.
        closeWindow(grid);
        EXPECT_EQ(status(), "");
    }
    // The text after << is evaluated only when the check fails, so script.last() is not called on
    // an empty list.
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
}

TEST_P(SearchResult, AnEmptyResultSaysSo)
{
    // No taxpayer matches 999, but the result window still opens and its label tells of the empty
    // result. The second search gets a window of its own, where the label has to be hidden.
    Tfpendaftarangrid *grid = searchIn("0", "999");
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(child<QLabel>(grid, "lblkosong")->isHidden());
    EXPECT_EQ(child<QLabel>(grid, "lblkosong")->text(), ":: Data tidak ada ::");
    closeWindow(grid);
    grid = searchIn("0", "12");
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(child<QLabel>(grid, "lblkosong")->isHidden());
}

TEST_P(SearchResult, UbahDataOpensTheRegistrationWindowOnTheChosenRow)
{
    Tfpendaftarangrid *grid = searchIn("2", "15,12,7");
    ASSERT_NE(grid, nullptr);
    chooseRow(grid, 2); // 12: district 2 sorts after 7
    // Choosing a row moves the shared dataset and not just the highlight. If it still stood on the
    // first row, "Ubah Data" could open taxpayer 15.
    EXPECT_EQ(dm()->Qpendaftaranview->fieldText("NOPOK"), "12");
    click(grid, "btnedit");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto *registration = qobject_cast<Tfpendaftaran *>(FindForm("fpendaftaran"));
    ASSERT_NE(registration, nullptr);
    // The registration window has a dataset of its own, so the chosen row has to be carried over
    // to it; number and name together show that it was.
    EXPECT_EQ(registration->ZQpendaftaran()->fieldText("NOPOK"), "12");
    EXPECT_EQ(registration->ZQpendaftaran()->fieldText("BNAMA"), "HOTEL MAWAR");
    EXPECT_EQ(resultWindow("fpendaftarangrid"), nullptr) << "the result window closes";
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
    closeWindow(registration);
}

TEST_P(SearchResult, NothingTickedAsksToTickAgainAndPrintsNothing)
{
    installShippedTemplates(loginState().FolderDataAplikasi);
    Tfpendaftarangrid *grid = searchIn("1", "15,12");
    ASSERT_NE(grid, nullptr);
    // Rows start ticked, so both have to be cleared to reach the empty choice.
    tick(grid, 0, false);
    tick(grid, 1, false);
    for (const char *button : {"btcetak", "btcari", "cxButton1"}) {
        SCOPED_TRACE(button);
        // Cleared for each button, so the count of 1 below belongs to this click alone.
        script.shown.clear();
        click(grid, button);
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.last(), "Check ulangi mencentang sekali lagi !!!");
        // The refusal comes before the report query is opened, so neither an open dataset nor a
        // preview is left behind.
        EXPECT_FALSE(mainReports().ZQreport->isOpen());
        EXPECT_TRUE(grid->findChildren<ReportPreview *>().isEmpty());
    }

    // the result view has no ticked rows: "&Pengukuhan WP" can never print there
    closeWindow(grid);
    grid = searchIn("2", "15,12");
    ASSERT_NE(grid, nullptr);
    script.shown.clear();
    // Mode "2" hides btcari, so its slot is called by name. QAbstractButton::click needs an
    // enabled button, not a visible one.
    QMetaObject::invokeMethod(child<QAbstractButton>(grid, "btcari"), "click");
    EXPECT_EQ(script.last(), "Check ulangi mencentang sekali lagi !!!");
}

TEST_P(SearchResult, TickedRowsPrintCardsLettersAndTheStatusList)
{
    installShippedTemplates(loginState().FolderDataAplikasi);
    Tfpendaftarangrid *grid = searchIn("1", "15,12,7");
    ASSERT_NE(grid, nullptr);
    // The grid's order is 15, 7, 12, so this leaves a gap in the middle: a print that took the
    // first two rows instead of the ticked ones would be noticed.
    tick(grid, 1, false);                                    // 7
    mainReports().setHeader({{"NPWPD", "P.1.0000099.1.1"}}); // left by an earlier print
    const struct {
        const char *button;
        QStringList texts;
        bool ownTemplate; // the card's template also reads the header row
    } prints[] = {
        {"btcetak", {"KARTU DATA WAJIB PAJAK", "HOTEL MAWAR", "Hotel Melati"}, false},
        {"btcari", {"PENGUKUHAN", "HOTEL MAWAR", "ANDI WIJAYA", "TANJUNG HARAPAN", "Hotel Melati", "MEKARSARI"}, true},
        {"cxButton1", {"DAFTAR INDUK WAJIB PAJAK", "STATUS", "HOTEL MAWAR", "Hotel Melati"}, true},
    };
    // The three prints run one after another from the same window with the ticks untouched, so
    // whatever one leaves in mainReports() is there when the next starts.
    for (const auto &p : prints) {
        SCOPED_TRACE(p.button);
        click(grid, p.button);
        EXPECT_EQ(reportNopoks(), (QList<int>{15, 12}));
        const QString text = previewText(grid, p.ownTemplate);
        EXPECT_FALSE(text.contains("0000099")) << "no card shows another taxpayer's header";
        for (const QString &expected : p.texts)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains("WARUNG BUDI"));
    }
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
}

TEST_P(SearchResult, TheListPrintsRunTheSearchAgainWithTheModesTemplate)
{
    installShippedTemplates(loginState().FolderDataAplikasi);
    const struct {
        const char *mode;
        const char *button;
        QStringList texts;
    } prints[] = {
        {"0", "btcetak", {"DAFTAR INDUK WAJIB PAJAK", "HOTEL MAWAR", "TELUK PERMAI", "MEKARSARI", "Hotel Melati"}},
        {"2", "cxButton1", {"DAFTAR INDUK WAJIB PAJAK", "STATUS", "HOTEL MAWAR", "TUTUP"}},
        {"4", "btcetak", {"DAFTAR INDUK WAJIB PAJAK", "ANDI WIJAYA", "JL. MERDEKA 1", "HOTEL MAWAR"}},
    };
    for (const auto &p : prints) {
        SCOPED_TRACE(p.mode);
        Tfpendaftarangrid *grid = searchIn(p.mode, "15,12,7");
        ASSERT_NE(grid, nullptr);
        click(grid, p.button);
        // No ticks in these modes: the print takes all rows of the search, in the grid's order and
        // not the typed order 15, 12, 7.
        EXPECT_EQ(reportNopoks(), (QList<int>{15, 7, 12}));
        // Equal field lists show that the print uses the mode's own columns and not one fixed set
        // for all modes.
        EXPECT_EQ(mainReports().ZQreport->fieldNames(), dm()->Qpendaftaranview->fieldNames());
        const QString text = previewText(grid);
        for (const QString &expected : p.texts)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
        EXPECT_FALSE(status().contains(".fr3")) << "the template was found: " << status().toStdString();
        closeWindow(grid);
    }
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
}

TEST_P(SearchResult, PilihDataHandsTheNumberToTheYearlyView)
{
    // Has to be registered before the click, as the view is made through this entry when the first
    // number is handed over.
    window_factory::add("FormPembukuanPajakV2", [] { return new YearlyView; });
    Tfpendaftarangrid *grid = searchIn("3", "15,12");
    ASSERT_NE(grid, nullptr);
    chooseRow(grid, 1);
    // In this mode btcetak carries the caption "Pilih Data" and hands the number over where the
    // other modes print.
    click(grid, "btcetak");
    QWidget *view = FindForm("FormPembukuanPajakV2");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(child<QLineEdit>(view, "enomor")->text(), "12");
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), view);
    EXPECT_EQ(resultWindow("fpendaftarangrid"), grid) << "the result stays open behind it";

    // The second hand-over finds the view still open: the same widget takes 15 in place of 12.
    chooseRow(grid, 0);
    click(grid, "cxButton1"); // "&Cetak Daftar Status" hands it over too
    EXPECT_EQ(FindForm("FormPembukuanPajakV2"), view) << "no second view";
    EXPECT_EQ(child<QLineEdit>(view, "enomor")->text(), "15");
    EXPECT_FALSE(mainReports().ZQreport->isOpen()) << "nothing printed";
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
    closeWindow(view);
}

TEST_P(SearchResult, CariGoesBackToTheSearchInTheSameMode)
{
    Tfpendaftarangrid *grid = searchIn("4", "12");
    ASSERT_NE(grid, nullptr);
    click(grid, "cxButton3");
    // Runs any pending deletion of the result window, which the lookup below could otherwise still
    // find.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(resultWindow("fpendaftarangrid"), nullptr);
    Tfpendaftarancari *w = search();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mode(), "4");
    EXPECT_TRUE(w->isVisible());
    // The search is modal, yet the click has returned: it was opened without a nested event loop,
    // which would have held the test until the window closed.
    EXPECT_EQ(QApplication::activeModalWidget(), w);

    // Searches again without touching the window, so the mode checked at the end has survived the
    // way from result to search and back.
    click(w, "btcari");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    grid = resultWindow("fpendaftarangrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->mode(), "4");
}

TEST_P(SearchResult, KeluarClosesTheWindowAndClearsTheStatus)
{
    Tfpendaftarangrid *grid = searchIn("0", "12");
    ASSERT_NE(grid, nullptr);
    // Puts a text there first; without it an empty status at the end would prove nothing.
    ShowStatus("sedang mencari", false);
    click(grid, "cxButton2");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(resultWindow("fpendaftarangrid"), nullptr);
    EXPECT_EQ(status(), "");
}
