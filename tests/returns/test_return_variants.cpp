/*
 * Runs the return entry windows for restaurants, parking, entertainment and swiftlet nests through
 * the same steps and checks where their rules differ. A test adds a taxpayer, opens a window,
 * processes a number and a month, and then finds a new return begun, an existing one offered for
 * change, or a refusal. The dataset state tells these outcomes apart, and the script shows which
 * questions led there. Today's date is pinned before a window is opened wherever the late months
 * matter. Most tests walk a table of cases with a new taxpayer number for each, so that no return
 * of an earlier case is found.
 */
#include "test_return_variants.h"

#include "returns/returns_windows.h"
#include "shell/dispatch.h"
#include "shell/routines.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>

namespace {

// Asked when the return found is only a reminder's placeholder.
const QString kHapus = "APAKAH DATA AKAN DIHAPUS?";
const QString kSimpan = "APAKAH DATA AKAN Di SAVE?";
// Told when a real return exists, followed by the question whether to change it.
const QString kSudah = "SPT Sudah pernah Diinputkan....";
const QString kUbah = "APAKAH DATA AKAN DIUBAH?";

// Adds nothing to the fixture but gives these tests a suite name of their own to instantiate.
class ReturnVariantsTest : public VariantWindowTest {};
INSTANTIATE_ON_ENGINES(ReturnVariantsTest);

} // namespace

// A window serves a taxpayer only if both the group and the account suit its tax. The restaurant
// cases show the two apart: group 4 is refused with a restaurant account, and group 3 with a hotel
// account.
TEST_P(ReturnVariantsTest, EachWindowServesTheTaxpayersOfItsTax)
{
    struct Case {
        const Variant &variant;
        int gol;
        const char *bbu;
        const char *refusal; // empty: the taxpayer is served
        const char *account;
    };
    const Case cases[] = {
        {kRestaurant, 2, "0205", "", "Warung"},
        {kRestaurant, 3, "0201", "", "Restoran"},
        {kRestaurant, 4, "0201", "Bukan WP Pajak Rumah Makan/Warung...!!!", "Restoran"},
        {kRestaurant, 3, "0101", "Bukan WP Pajak Rumah Makan/Warung...!!!", "Hotel Bintang Lima"},
        {kParking, 2, "0702", "", "Penitipan Kendaraan Bermotor"},
        {kParking, 3, "0702", "Bukan WP Parkir...!!!", "Penitipan Kendaraan Bermotor"},
        {kEntertainment, 4, "0306", "", "Karaoke"},
        {kEntertainment, 3, "0306", "Bukan WP Pajak Hiburan...!!!", "Karaoke"},
        {kEntertainment, 4, "0201", "Bukan WP Pajak Hiburan...!!!", "Restoran"},
        {kSwiftlet, 1, "0901", "", "Pengambilan dan Pengusahaan Sarang Burung Walet"},
        {kSwiftlet, 2, "0901", "Bukan WP Pajak Burung Walet...!!!", "Pengambilan dan Pengusahaan Sarang Burung Walet"},
        {kSwiftlet, 1, "0101", "Bukan WP Pajak Burung Walet...!!!", "Hotel Bintang Lima"},
    };
    int nopok = 2000;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.variant.name) + " " + c.bbu + " group " + std::to_string(c.gol));
        addTaxpayerOf(++nopok, c.gol, QString::fromLatin1(c.bbu));
        openWindow(c.variant);
        // Drops whatever was said while the window opened, so that only the messages of the
        // processing are compared.
        script.shown.clear();
        process(nopok, 3);
        // The account is shown for a refused taxpayer too, so the operator can see what the number
        // belongs to.
        EXPECT_EQ(text("lblrekening"), c.account);
        const bool served = QString::fromLatin1(c.refusal).isEmpty();
        EXPECT_EQ(script.texts(), served ? QStringList{} : QStringList{c.refusal});
        EXPECT_EQ(shown("cxGroupBox1"), served);
        // A served taxpayer has a new return begun in the dataset, a refused one leaves it
        // browsing.
        EXPECT_EQ(module.ZQpendataan->state(), served ? Dataset::State::Insert : Dataset::State::Browse);
    }
    // Beginning a return writes nothing; without a save the tables stay empty.
    for (const Variant *v : {&kRestaurant, &kParking, &kEntertainment, &kSwiftlet})
        EXPECT_EQ(count(v->table), 0) << v->name;
}

TEST_P(ReturnVariantsTest, NewReturnIsProposedComputedAndSavedByEachWindowsRules)
{
    // What one window should propose and store. The two flags tell whether the assessment columns
    // are filled on saving or left NULL.
    struct Case {
        const Variant &variant;
        const char *caption, *processCaption;
        int gol;
        const char *bbu, *account;
        QDate dueDate;
        int lateMonths;
        const char *tax, *interest;
        bool assessmentDueDate, assessmentDate;
    };
    // a March return of 123.455 turnover received on 11 May
    const Case cases[] = {
        {kRestaurant, "Pendataan Rumah Makan", "  &Prosses  >>", 3, "0201", "Restoran", QDate(2025, 4, 10), 2, "12346",
         "494", false, false},
        {kParking, "Pendataan Parkir", "  &Proses  >>", 2, "0701", "Penyelenggaraan Tempat Parkir di Luar Badan Jalan",
         QDate(2025, 4, 10), 2, "24691", "988", true, false},
        {kEntertainment, "Pendataan Hiburan", "  &Proses  >>", 4, "0306", "Karaoke", QDate(2025, 4, 15), 1, "30864",
         "617", true, false},
        {kSwiftlet, "Pendataan Burung Walet", "  &Proses  >>", 1, "0901",
         "Pengambilan dan Pengusahaan Sarang Burung Walet", QDate(2025, 4, 10), 2, "12346", "494", true, true},
    };
    // Also the received date, from which the late months follow. Restaurant: 10 % of 123455 is
    // 12345.5, so 12346, and 4 % of it for two months is 493.82, so 494. Parking takes 20 %, which
    // gives 24691 and 987.64, so 988. Entertainment takes 25 %, 30863.75, so 30864. Its limit is
    // the 15th, so 11 May is only one month late and the interest is 2 %, 617.275, so 617.
    pinToday(QDate(2025, 5, 11));
    int nopok = 3000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant.name);
        addTaxpayerOf(++nopok, c.gol, QString::fromLatin1(c.bbu));
        openWindow(c.variant);
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_EQ(text("cxButton1"), c.processCaption);
        // Only entertainment has the box for the kind. The other windows must not have one at all.
        const bool hasKind = &c.variant == &kEntertainment;
        EXPECT_EQ(window->findChild<QComboBox *>("cxDBComboBox1") != nullptr, hasKind);
        if (const QComboBox *kind = window->findChild<QComboBox *>("cxDBComboBox1")) {
            EXPECT_GE(kind->minimumSizeHint().width(), kind->fontMetrics().horizontalAdvance("TTT"))
                << "the kind shows its letter, not only the arrow";
        }

        script.shown.clear();
        process(nopok, 3);
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
        EXPECT_EQ(date("cxDatebatasspt"), c.dueDate);
        EXPECT_EQ(window->lateMonthCount(), c.lateMonths);
        EXPECT_EQ(text("ejumlahhari"), "31"); // every day of March counts
        // Only the turnover is typed. The tax and interest found in the table below are the
        // window's own result.
        typeAndLeave("edbomsetbulanan", "123455");
        if (hasKind)
            child<QComboBox>("cxDBComboBox1")->setCurrentText("T");
        save();
        EXPECT_EQ(script.texts(), QStringList{kSimpan});

        const QSqlRecord r = firstRow(c.variant.table);
        EXPECT_EQ(money(r, "PAJAK"), dec(c.tax));
        EXPECT_EQ(money(r, "BUSPT"), dec(c.interest));
        EXPECT_EQ(r.value("JUMHR").toInt(), 31);
        EXPECT_EQ(r.value("HRBSPT").toInt(), c.dueDate.day());
        // Restaurant leaves the assessment due day NULL, not 0. The others store the same day as
        // for the return.
        EXPECT_EQ(r.value("HRBSKP").isNull(), !c.assessmentDueDate);
        if (c.assessmentDueDate) {
            EXPECT_EQ(r.value("HRBSKP").toInt(), c.dueDate.day());
        }
        EXPECT_EQ(r.value("BLSKP").isNull(), !c.assessmentDate);
        // Only the swiftlet window fills these on a new return: the month is that of the pinned
        // day, 5, while the year is 0.
        if (c.assessmentDate) {
            EXPECT_EQ(r.value("THSKP").toInt(), 0);
            EXPECT_EQ(r.value("BLSKP").toInt(), 5);
        }
        EXPECT_EQ(r.value("KDHR").toString(), hasKind ? "T" : "");
        // The log grows from case to case, so the line of this save is the last. For the first
        // case the number reads 3.3001.2.4: the group, the taxpayer, then the place.
        EXPECT_EQ(auditRows().last(),
                  QStringLiteral("Entri data Pendataan %1 TH:25 BL:3 Berhasil, Nopok :%2.%3.2.4 | Operator Satu | "
                                 "Input Data")
                      .arg(QString::fromLatin1(c.account))
                      .arg(c.gol)
                      .arg(nopok));
        // A saved return closes its input group until the next processing.
        EXPECT_FALSE(shown("cxGroupBox1"));
    }
}

TEST_P(ReturnVariantsTest, EntertainmentReturnsAreLateAfterThe15th)
{
    struct Case {
        QDate received;
        int lateMonths;
    };
    const Case cases[] = {
        {QDate(2025, 4, 15), 0}, {QDate(2025, 4, 16), 1}, {QDate(2025, 5, 15), 1}, {QDate(2025, 5, 16), 2}};
    // One taxpayer is enough for all the dates, because nothing is saved and each round begins a
    // new March return.
    addTaxpayerOf(4001, 4, "0301");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.received.toString(Qt::ISODate).toStdString());
        // Pinned before the window opens, since the new return is counted from this date.
        pinToday(c.received);
        openWindow(kEntertainment);
        process(4001, 3);
        EXPECT_EQ(window->lateMonthCount(), c.lateMonths);
    }
    // a December return is due in January of the next year
    openWindow(kEntertainment);
    process(4001, 12);
    EXPECT_EQ(date("cxDatebatasspt"), QDate(2026, 1, 15));
}

// A row is a placeholder only if RPOMZ is 0, the entry day is 0 and the entry month is the period
// month. Each of the other rows breaks just one of these conditions, and NULL does not count as 0.
// Such a row is treated as a real return.
TEST_P(ReturnVariantsTest, PlaceholdersAreRemovedOnlyByTheStrictTestAfterTheQuestion)
{
    struct Row {
        const char *what;
        QVariant rpomz, hrespt, blespt;
        bool placeholder;
    };
    const Row rows[] = {
        {"reminder placeholder", 0, 0, 3, true},
        {"entered on the 1st", 0, 1, 3, false},
        {"no entry day", 0, QVariant(), 3, false},
        {"daily return without a monthly turnover", QVariant(), 0, 3, false},
        {"entered in another month", 0, 0, 4, false},
    };
    // One window with a taxpayer it accepts and the messages expected once a placeholder is given
    // up.
    struct Window {
        const Variant &variant;
        int gol;
        const char *bbu;
        QStringList afterRemoval;
    };
    const Window windows[] = {
        {kRestaurant, 3, "0201", {kHapus}},
        {kParking, 2, "0701", {kHapus}},
        {kEntertainment, 4, "0301", {kHapus}}, // its notice waits for the save (below)
        {kSwiftlet, 1, "0901", {kHapus}},
    };
    int nopok = 5000;
    for (const Window &w : windows) {
        addTaxpayerOf(++nopok, w.gol, QString::fromLatin1(w.bbu));
        openWindow(w.variant);
        for (const Row &r : rows) {
            SCOPED_TRACE(std::string(w.variant.name) + ": " + r.what);
            // Leaves exactly one row for the case. The table name is put into the text because SQL
            // takes no parameter there.
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(w.variant.table));
            runSql(recordDb(),
                   QStringLiteral("INSERT INTO %1 (NOPOK, THP, BLP, HRSPT, RPOMZ, HRESPT, BLESPT) "
                                  "VALUES (?, 25, 3, 1, ?, ?, ?)")
                       .arg(w.variant.table),
                   {nopok, r.rpomz, r.hrespt, r.blespt});
            script.shown.clear();
            // Replaces any answer left over from the case before. Yes gives up the placeholder, No
            // declines to change the real return.
            script.answers = {r.placeholder ? QMessageBox::Yes : QMessageBox::No};
            process(nopok, 3);
            const QStringList expected = r.placeholder ? w.afterRemoval : QStringList{kSudah, kUbah};
            EXPECT_EQ(script.texts(), expected);
            EXPECT_EQ(count(w.variant.table), 1) << "a placeholder goes only with the save that replaces it";
            EXPECT_EQ(module.ZQpendataan->state(), r.placeholder ? Dataset::State::Insert : Dataset::State::Browse);
        }
        // No keeps a placeholder, which is then an existing return
        runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(w.variant.table));
        runSql(recordDb(),
               QStringLiteral("INSERT INTO %1 (NOPOK, THP, BLP, HRSPT, RPOMZ, HRESPT, BLESPT) "
                              "VALUES (?, 25, 3, 1, 0, 0, 3)")
                   .arg(w.variant.table),
               {nopok});
        script.shown.clear();
        // Two answers are needed: the first keeps the placeholder, the second declines to change
        // it once it is treated as an existing return.
        script.answer(QMessageBox::No);
        script.answer(QMessageBox::No);
        process(nopok, 3);
        EXPECT_EQ(script.texts(), (QStringList{kHapus, kSudah, kUbah})) << w.variant.name;
        EXPECT_EQ(count(w.variant.table), 1) << w.variant.name;
    }
}

// The entertainment window tells of a placeholder's removal once the save
// that replaces it has removed it, not when the new return is started.
TEST_P(ReturnVariantsTest, EntertainmentTellsOfThePlaceholdersRemovalAfterTheSave)
{
    pinToday(QDate(2025, 5, 11));
    addTaxpayerOf(5101, 4, QStringLiteral("0306"));
    runSql(recordDb(),
           "INSERT INTO spthi (NOPOK, THP, BLP, HRSPT, RPOMZ, HRESPT, BLESPT) VALUES (5101, 25, 3, 1, 0, 0, 3)");
    openWindow(kEntertainment);
    script.shown.clear();
    // No answer is queued, and the window goes on as after Yes: a new return is begun while the
    // placeholder is still in the table.
    process(5101, 3);
    EXPECT_EQ(script.texts(), QStringList{kHapus});
    typeAndLeave("edbomsetbulanan", "123455");
    child<QComboBox>("cxDBComboBox1")->setCurrentText("T");
    save();
    // The notice of the removal comes last, after the question whether to save.
    EXPECT_EQ(script.texts(), (QStringList{kHapus, kSimpan, "Hapus Data Teguran....!!!"}));
    // One row again, now with the typed turnover: the save took the placeholder out and put the
    // return in.
    EXPECT_EQ(count("spthi"), 1);
    EXPECT_EQ(money(firstRow("spthi"), "RPOMZ"), dec("123455"));
    // The removal is logged ahead of the entry of the new return.
    EXPECT_EQ(auditRows().first(), "Hapus Data Teguran spthi TH:25 BL:3 Nopok :5101 | Operator Satu | Hapus Pendataan");
}

// The restaurant window shows a locked return with its boxes closed, and the parking window hides
// it. What was closed for one return must not stay closed for the next.
TEST_P(ReturnVariantsTest, LockedRestaurantReturnIsShownReadOnly)
{
    addTaxpayerOf(6001, 3, "0201");
    addTaxpayerOf(6002, 3, "0202");
    // The receipt number in the last argument is what locks the return.
    addMarchReturn("sptrm", 6001, 2, 1, "SSP-0001");
    openWindow(kRestaurant);
    process(6001, 3);
    // The question about changing is still asked. The refusal comes after it, when the window
    // finds the lock.
    EXPECT_EQ(script.texts(),
              (QStringList{kSudah, kUbah, "Data Tidak Dapat Diubah, Karena Sudah dalam Proses Selanjutnya...!!!"}));
    EXPECT_TRUE(shown("cxGroupBox1"));
    EXPECT_TRUE(shown("cxGroupBox4"));
    EXPECT_EQ(module.ZQpendataan->state(), Dataset::State::Browse);
    EXPECT_EQ(text("btsimpan"), "&Baru");
    EXPECT_EQ(text("edbomsetbulanan"), "100.000,00");
    EXPECT_EQ(text("cxDBCurrencyEdit1"), "10.000,00");
    EXPECT_EQ(date("cxDateterimaspt"), QDate(2025, 4, 20));
    EXPECT_EQ(date("cxDatetglomzberakhir"), QDate(2025, 3, 31));
    for (const char *box : {"edbomsetbulanan", "edbomsetharian", "edbkeringanan", "cxDBCurrencyEdit1",
                            "cxDateterimaspt", "cxDBComboBox6"})
        EXPECT_FALSE(enabled(box)) << box;

    // the next taxpayer's return is entered in open boxes again
    script.shown.clear();
    // Uses the same window again, so the boxes have to be opened by the processing itself.
    process(6002, 3);
    EXPECT_TRUE(script.texts().isEmpty());
    for (const char *box : {"edbomsetbulanan", "edbkeringanan", "cxDBCurrencyEdit1", "cxDateterimaspt"})
        EXPECT_TRUE(enabled(box)) << box;
    // The only row is still that of 6001. Beginning a return for 6002 has not touched its tax.
    EXPECT_EQ(money(firstRow("sptrm"), "PAJAK"), Decimal(10000));

    // the parking window hides a locked return instead
    addTaxpayerOf(6003, 2, "0701");
    addMarchReturn("sptpk", 6003, 7, 1, "SSP-0002");
    openWindow(kParking);
    process(6003, 3);
    EXPECT_FALSE(shown("cxGroupBox1"));
    EXPECT_FALSE(shown("cxGroupBox4"));
}

// Declining the change leaves the focus on the return date in all three windows. Accepting it
// moves on to the turnover only in the restaurant window.
TEST_P(ReturnVariantsTest, FocusAfterAnExistingReturnIsFound)
{
    struct Case {
        const Variant &variant;
        int gol, ayt;
        const char *bbu;
        const char *afterNo, *afterYes;
    };
    const Case cases[] = {
        // the turnover box is still hidden after No on a first Processing
        {kRestaurant, 3, 2, "0201", "cxDateSPT", "edbomsetbulanan"},
        {kParking, 2, 7, "0701", "cxDateSPT", "cxDateSPT"},
        {kSwiftlet, 1, 9, "0901", "cxDateSPT", "cxDateSPT"},
    };
    int nopok = 7000;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant.name);
        addTaxpayerOf(++nopok, c.gol, QString::fromLatin1(c.bbu));
        addMarchReturn(c.variant.table, nopok, c.ayt, 1);
        openWindow(c.variant);
        // Only the first question gets an answer. The second processing asks again with none
        // queued and goes on as after Yes, so the dataset ends in Edit.
        script.answer(QMessageBox::No);
        process(nopok, 3);
        EXPECT_EQ(QApplication::focusWidget(), child(c.afterNo));
        process(nopok, 3);
        EXPECT_EQ(module.ZQpendataan->state(), Dataset::State::Edit);
        EXPECT_EQ(QApplication::focusWidget(), child(c.afterYes));
    }
}

// Two entries can lead to the same window and differ only in the heading: dxBarButton33 sets one
// for the restaurant window, dxBarButton215 leaves it empty. The cases alternate between windows,
// so each entry has another one to close.
TEST_P(ReturnVariantsTest, MenuOpensEachWindowWithItsHeading)
{
    struct Case {
        const char *entry, *windowName, *heading;
    };
    // each entry closes the window the one before it opened
    const Case cases[] = {
        {"dxBarButton33", "FormPendataanRumahmakan", "Entry Pendataan Pajak Restoran"},
        {"dxBarButton32", "FormPendataanparkir", "Entry Pendataan Pajak Parkir"},
        {"dxBarButton215", "FormPendataanRumahmakan", ""},
        {"dxBarButton34", "FormPendataanhiburan", "Entry Pendataan Pajak Hiburan"},
        {"dxBarButton217", "FormPendataanparkir", ""},
        {"dxBarButton134", "FormPendataanBurungWalet", "Entry Pendataan Pajak S. Walet"},
        {"dxBarButton216", "FormPendataanhiburan", ""},
    };
    // The menu entries reach their windows through the dispatch, so it and the windows must be
    // registered before the first entry is chosen.
    installDispatch(*main);
    registerReturnsWindows();
    main->show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        main->chooseEntry(c.entry);
        // Carries out the deferred delete of the window just closed, so that the lookup and the
        // count below see only the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = qobject_cast<ReturnEntryWindow *>(FindForm(c.windowName));
        drive(window);
        ASSERT_NE(window, nullptr) << main->statusText(Tformutama::PanelPesan).toStdString() << " / "
                                   << script.texts().join(" / ").toStdString();
        track(window);
        // The cast accepts any return entry window, so the exact class is checked by its name.
        EXPECT_EQ(window->metaObject()->className(), QByteArray("T") + c.windowName);
        EXPECT_EQ(text("lblnamaform"), c.heading);
        // More than one subwindow would mean that the window opened before is still there.
        EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    }
}
