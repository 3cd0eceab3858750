// The taxpayer search window as the operator uses it.
#include "test_pendaftarancari_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {
// Adds nothing to SearchTest; the separate type gives these parameterised tests their own suite
// name, so each TEST_P below runs once per parameter the macro supplies.
class SearchWindow : public SearchTest {};
INSTANTIATE_ON_ENGINES(SearchWindow);
} // namespace

TEST_P(SearchWindow, MenuOpensItCentredAboveTheWaitingMainWindowInTheEntrysMode)
{
    Tfpendaftarancari *w = chooseMenu("dxBarButton220"); // "Ubah Data Pendaftaran"
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Pencarian Data");
    EXPECT_EQ(w->mode(), "2");
    EXPECT_TRUE(w->isWindow()) << "not a child of the main window";
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), w) << "the main window waits behind the search";
    // Modality alone must hold back the main window: it stays enabled while the search is the
    // active modal widget, so code that disabled it instead would fail here.
    EXPECT_TRUE(main->isEnabled()) << "without being greyed out";
    EXPECT_TRUE(main->geometry().contains(w->geometry().center())) << "centred over the main window";
    EXPECT_FALSE(child<QLabel>(w, "lblpenanda")->isVisible());
    EXPECT_FALSE(child<QAbstractButton>(w, "btreset")->isEnabled());
    EXPECT_EQ(child<QComboBox>(w, "lookkec")->itemText(2), "SUKAMAJU");
    EXPECT_EQ(child<QComboBox>(w, "lookbu")->findData("0106"), child<QComboBox>(w, "lookbu")->findText("HOTEL MELATI"));

    click(w, "btkeluar");
    // Deferred deletions normally wait for an event loop, and the test runs none here, so they are
    // delivered by hand before asking whether the window is gone. After this w dangles until it is
    // assigned again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(search(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The streamed text is evaluated only when the check fails, so last() is not called on an
    // empty list.
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();

    w = chooseMenu("dxBarButton220");
    ASSERT_NE(w, nullptr);
    QTest::keyClick(child<QLineEdit>(w, "nomor"), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(search(), nullptr) << "Esc closes the search";
}

TEST_P(SearchWindow, FieldsGiveTheFilterAndCariShowsTheResultAndCloses)
{
    struct Case {
        const char *what;
        std::function<void(QWidget *)> fill;
        // Compared as a list, so the order counts as well as the numbers. Each expectation keeps
        // the order of the unfiltered result 15, 30, 7, 12, 41, 22, which is why group 3 gives 15
        // before 12.
        QList<int> expected;
    };
    const Case cases[] = {
        {"number", [](QWidget *w) { type(w, "nomor", "12"); }, {12}},
        {"kind", [](QWidget *w) { typeList(w, "lookjenis", "R"); }, {7}},
        {"group", [](QWidget *w) { typeList(w, "lookgol", "3"); }, {15, 12}},
        {"owner's name", [](QWidget *w) { type(w, "nama", "WIJAYA"); }, {12}},
        {"owner's district and sub-district",
         [](QWidget *w) {
             choose(w, "lookkec", 1);
             choose(w, "lookkel", 2);
         },
         {30, 12}},
        {"owner's address", [](QWidget *w) { type(w, "alamat", "MERDEKA"); }, {12, 22}},
        {"business name", [](QWidget *w) { type(w, "namabu", "Hotel"); }, {15, 22}},
        {"business district and sub-district",
         [](QWidget *w) {
             choose(w, "lookkecbu", 2);
             choose(w, "lookkelbu", 3);
         },
         {12, 41}},
        {"business address", [](QWidget *w) { type(w, "alamatbu", "MERDEKA"); }, {15, 30}},
        {"business type", [](QWidget *w) { choose(w, "lookbu", "0101"); }, {12}},
        {"whole tax kind", [](QWidget *w) { choose(w, "lookbu", "0200"); }, {7, 12}},
        {"inactive", [](QWidget *w) { typeList(w, "lookaktif", "tidak aktif"); }, {7, 22}},
        {"a business type chosen and taken back",
         [](QWidget *w) {
             choose(w, "lookbu", "0101");
             // Returning to row 0 must lift the filter: the expected result is all six taxpayers,
             // where 0101 alone would leave just 12.
             child<QComboBox>(w, "lookbu")->setCurrentIndex(0);
         },
         {15, 30, 7, 12, 41, 22}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a window of its own, since a successful search closes it; this also
        // keeps one case's fields from leaking into the next.
        Tfpendaftarancari *w = chooseMenu("dxBarButton8"); // "Daftar Induk WP/WR"
        ASSERT_NE(w, nullptr);
        c.fill(w);
        click(w, "btcari");
        // Completes the deferred deletion so that search() can report null; w must not be used
        // after this line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(found(), c.expected);
        EXPECT_EQ(search(), nullptr) << "every search closes the window";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_NE(resultWindow("fpendaftarangrid"), nullptr);
    }
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
}

TEST_P(SearchWindow, TypingTakesDigitsOnlyAndAPastedListIsSearched)
{
    Tfpendaftarancari *w = chooseMenu("dxBarButton8");
    ASSERT_NE(w, nullptr);
    auto *nomor = child<QLineEdit>(w, "nomor");
    // Of the five keys only 1 and 2 get through; the letter, the comma and the space are dropped.
    // Backspace below must still work, although it is no digit either.
    QTest::keyClicks(nomor, "1a,2 ");
    EXPECT_EQ(nomor->text(), "12");
    QTest::keyClick(nomor, Qt::Key_Backspace);
    EXPECT_EQ(nomor->text(), "1");
    EXPECT_EQ(nomor->maxLength(), 100);

    // Pasting goes around the digit filter. The cursor stands after the remaining 1, so inserting
    // "2,15" there makes "12,15", a list of two numbers.
    QGuiApplication::clipboard()->setText("2,15");
    nomor->paste();
    EXPECT_EQ(nomor->text(), "12,15");
    click(w, "btcari");
    // The result keeps its own order, 15 before 12, whatever order the numbers were entered in.
    EXPECT_EQ(found(), (QList<int>{15, 12}));
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
}

TEST_P(SearchWindow, ANumberListWithSomethingElseIsRefusedAndTheSearchStaysOpen)
{
    Tfpendaftarancari *w = chooseMenu("dxBarButton8");
    ASSERT_NE(w, nullptr);
    // setText skips the key filter as a paste does. 12 and 15 are acceptable, so one bad entry is
    // enough to refuse the whole list, and the message quotes only that entry.
    child<QLineEdit>(w, "nomor")->setText("12, 15,x"); // pasted
    click(w, "btcari");
    // Fatal on purpose: first() and last() below need a recorded message.
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown.first().kind, messages::Kind::Warning);
    EXPECT_EQ(script.last(),
              "\"X\" bukan nomor yang sah. Tulis nomor dengan angka saja, dipisahkan tanda koma (contoh: 12,15)")
        << "the field is upper case";
    // Without this flush a window already marked for deletion would still be found, and the checks
    // that it stays open would prove nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(search(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(dm()->Qpendaftaranview->isOpen()) << "no statement ran";
    EXPECT_EQ(resultWindow("fpendaftarangrid"), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), w);

    // a pasted page is quoted by its first 80 characters only
    script.shown.clear();
    // QLineEdit cuts this to its maximum length of 100, which is still over the 80 characters
    // quoted, so the message ends its quotation with dots.
    child<QLineEdit>(w, "nomor")->setText(QString(10000, 'x'));
    click(w, "btcari");
    EXPECT_EQ(script.texts(), QStringList{"\"" + QString(80, 'X')
                                          + "...\" bukan nomor yang sah. Tulis nomor dengan "
                                            "angka saja, dipisahkan tanda koma (contoh: 12,15)"});
    EXPECT_EQ(search(), w);

    typeList(w, "lookgol", "x");
    // The number field still holds the refused text and has to be emptied, so that the group is
    // the only bad input left. The group is quoted in lower case as typed, unlike the number.
    child<QLineEdit>(w, "nomor")->clear();
    click(w, "btcari");
    EXPECT_EQ(script.last(), "Golongan \"x\" bukan angka");
    EXPECT_EQ(search(), w);
}

TEST_P(SearchWindow, ADatabaseFailureIsShownAndTheSearchStaysOpen)
{
    Tfpendaftarancari *w = chooseMenu("dxBarButton8");
    ASSERT_NE(w, nullptr);
    // Dropped only after the window has opened, so the failure comes from the search and not from
    // opening the window. The test asks for an error message with some text but does not fix its
    // wording.
    runSql(recordDb(), "DROP TABLE tabkel");
    click(w, "btcari");
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown.first().kind, messages::Kind::Error);
    EXPECT_FALSE(script.last().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(search(), w);
    EXPECT_EQ(resultWindow("fpendaftarangrid"), nullptr);
}

// Enter moves on from every field, the editable drop-downs ("Penerimaan",
// "Golongan", "Aktif/ Tdk Aktif") included, and Shift+Enter goes back.
TEST_P(SearchWindow, EnterMovesThroughTheDropDownsToTheNextField)
{
    Tfpendaftarancari *w = chooseMenu("dxBarButton220");
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    // Keyboard focus exists only in the active window; without it focusWidget() could be null and
    // the key clicks below would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    child<QLineEdit>(w, "nomor")->setFocus();
    const char *order[] = {"nomor", "lookjenis", "lookgol", "lookbu", "lookaktif", "nama"};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        SCOPED_TRACE(order[i]);
        // The key goes to whichever widget has the focus, not to a field looked up by name, so the
        // loop follows the real chain: the first Return leaves nomor for lookjenis, and the fifth
        // reaches nama.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(child<QWidget>(w, order[i])->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
    }
    // Focus is set afresh because the loop ended on nama; one step back from lookgol must give
    // lookjenis, its predecessor in the order above.
    child<QComboBox>(w, "lookgol")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(child<QWidget>(w, "lookjenis")->hasFocus());
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
}
