// The menu entries of the data cards, the turnover list and the returns of a
// taxpayer open their windows; the data-card window stays behind the
// preview grid and comes back when the grid closes.
#include "control_book_fixture.h"

#include "report/freportprintgrid.h"

#include <QAbstractItemModel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>

namespace {

// Drives the real main window: a menu entry is chosen by its object name, the window it opens is
// looked up by its form name, and buttons are pressed by theirs. Each step ends with settle(), so
// the next lookup sees the result of the step.
class ReportMenuEntryTest : public ControlBookTest {
protected:
    // Returns what FindForm finds under the form name, so a wrong entry shows as null; callers
    // assert it before use.
    QWidget *openEntry(const char *entry, const char *window)
    {
        main->chooseEntry(QString::fromLatin1(entry));
        settle();
        return FindForm(QString::fromLatin1(window));
    }

    static void press(QWidget *window, const char *button)
    {
        child<QAbstractButton>(window, button)->click();
        settle();
    }
};
INSTANTIATE_ON_ENGINES(ReportMenuEntryTest);

} // namespace

TEST_P(ReportMenuEntryTest, EachEntryOpensItsWindow)
{
    for (const auto &[entry, window, caption] :
         {std::tuple{"ttp9", "Formcetakkartupenetapan", "Cetak Kartu Data Penetapan"},
          {"dxBarButton289", "Formcetakomsetahunan", "Cetak Omset Tahunan"},
          {"ttp6", "FormCetakDaftarSPT", "Cetak Daftar SPT Per-WP"}}) {
        QWidget *w = openEntry(entry, window);
        ASSERT_TRUE(w) << entry;
        EXPECT_EQ(w->windowTitle(), caption);
    }
}

TEST_P(ReportMenuEntryTest, TheCardWindowStaysBehindThePreviewAndComesBack)
{
    taxpayer(1001, 1);
    // One return of each kind that is printed below: advertising for the first print, ground water
    // for the second.
    record("sptre", 4, 1001, 24, 3, 500, QVariant(), {{"CARA", "O"}, {"JEN", 62}});
    record("sptibt", 8, 1001, 24, 3, 700, QVariant(), {{"CARA", "O"}, {"VOL", 90}});
    QWidget *cards = openEntry("ttp9", "Formcetakkartupenetapan");
    ASSERT_TRUE(cards);
    EXPECT_FALSE(child<QPushButton>(cards, "btreset")->isEnabled()) << "the small print waits for advertising";
    pick(cards, "DBLookupComboBox1", "Pajak Reklame");
    press(cards, "cxButton1");
    ASSERT_TRUE(previewGrid()) << script.texts().join(" / ").toStdString();
    // Compares the pointer and not just the presence of a form, so a window that was closed and
    // opened anew would not pass.
    EXPECT_EQ(FindForm("Formcetakkartupenetapan"), cards) << "the card window stays open";
    EXPECT_EQ(loginState().NamaTemplate, "DAFTAR KARTU DATA PENETAPAN PAJAK REKLAME.fr3");
    // The pointer is used again after the second print, which holds only because the grid window
    // stays open and is filled anew.
    auto *grid = previewGrid()->findChild<QTableView *>();
    ASSERT_TRUE(printedRowSet());
    EXPECT_EQ(grid->model()->columnCount(), printedRowSet()->fieldNames().size());
    expectTemplateDraws(loginState().NamaTemplate);

    // a second print rebuilds the columns of the grid still open
    pick(cards, "DBLookupComboBox1", "Pajak Air Tanah");
    press(cards, "cxButton1");
    ASSERT_TRUE(previewGrid());
    ASSERT_TRUE(printedRowSet());
    // The column count must match the new row set; columns left from the advertising print would
    // make it differ.
    EXPECT_EQ(grid->model()->columnCount(), printedRowSet()->fieldNames().size());
    EXPECT_TRUE(printedRowSet()->fieldNames().contains("VOL", Qt::CaseInsensitive));

    // Closes the preview grid, on which the card window must become the active one without any
    // further call.
    press(previewGrid(), "cxButton4");
    EXPECT_FALSE(previewGrid());
    ASSERT_TRUE(main->mdiArea()->activeSubWindow());
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), cards) << "the card window comes to the front";
}
