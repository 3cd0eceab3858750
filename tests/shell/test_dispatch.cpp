/*
 * Follows menu entries through the dispatch and checks which working windows they open, reuse,
 * change or close. An entry's row names a window and a list of steps; the tests choose entries one
 * after another, let the closed windows free themselves and then find the window by its object
 * name. The fake windows are built from the same table, so they have the controls that the steps
 * name, and their texts and flags tell which settings were applied, kept or undone. Special
 * procedures are registered by name outside the fixture, so tests that add one set it back to an
 * empty one at their end.
 */
#include "test_dispatch_fakes.h"

#include "shell/dispatch_kekurangan_setoran.h"
#include "shell/dispatch_rows.h"
#include "shell/dispatch_steps.h"
#include "shell/login_state.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

namespace {

// One run of choices and the state expected of the window that is left. The entries are chosen in
// order, `texts` pairs a control with its text, and `shown` and `hidden` hold control names. A
// null `caption` leaves the window title unchecked.
struct Sequence {
    const char *what;
    QStringList entries;
    const char *window;
    std::vector<std::pair<const char *, const char *>> texts;
    QStringList shown;
    QStringList hidden;
    const char *caption = nullptr;
};

} // namespace

TEST_F(DispatchTest, EntriesSharingAWindowChangeOnlyTheSettingsTheyName)
{
    // Where two entries share a window, the second replaces only what its own row names.
    // dxBarButton214 sets no heading: after dxBarButton31 the hotel heading is still there, while
    // chosen alone it leaves the heading empty. The order matters too, as dxBarButton224 and
    // dxBarButton225 show: each must undo what the other did to the date controls.
    const Sequence cases[] = {
        {"the reminder entries switch the tax table",
         {"dxBarButton306", "dxBarButton309"},
         "FormPendataanTeguranSPTPD",
         {{"lblnamatabel", "sptpk"}},
         {},
         {}},
        {"the returns menu keeps the heading of the notice menu",
         {"dxBarButton31", "dxBarButton214"},
         "FormPendataanHotel",
         {{"lblnamaform", "Entry Pendataan Pajak Hotel"}},
         {},
         {}},
        {"a hotel window opened from the returns menu gets no heading",
         {"dxBarButton214"},
         "FormPendataanHotel",
         {{"lblnamaform", ""}},
         {},
         {}},
        {"the social variant shows its label on the same window",
         {"dxBarButton152", "dxBarButton158"},
         "Formpendataanreklame",
         {{"lblnamaform", "Entry Pendataan Pajak Reklame Tetap"}},
         {"lblsosial"},
         {}},
        {"the semi-permanent guarantee shows the date fields",
         {"dxBarButton274", "dxBarButton371"},
         "FormEntryJabongTetap",
         {{"lblnmtabel", "sptre"}},
         {"datebulan", "datehari"},
         {}},
        {"the nil assessment follows the last tax kind",
         {"dxBarButton205", "dxBarButton206"},
         "FormEntrySKPDN",
         {{"namatabel", "sptibt"}, {"lblnamaform", "Entry SKPDN Pajak Air Tanah"}},
         {},
         {}},
        {"a counter payment for swiftlet nests hides the day",
         {"dxBarButton41", "dxBarButton254"},
         "FormEntrySetoranPajakv2",
         {{"lblnmtabel", "sptbr"}, {"cxComboBox1", "SPTPD"}, {"lblnamaform", "Form Entry Setoran Pajak Burung Walet"}},
         {},
         {"cxhari", "datehari", "Label15"}},
        {"other receipts keep the presets of the land and building tax",
         {"dxBarButton56", "dxBarButton52"},
         "FormEntrySetoranLain",
         {{"cxMaskEdit2", "1-20- 1-20-26-0-0-4-1-1-10-00"},
          {"edit812", "2200000"},
          {"lblnamaform", "Form Setoran Lain-lain"}},
         {},
         {}},
        {"incidental advertising shows the month and day again",
         {"dxBarButton224", "dxBarButton225"},
         "FormEntrySTPDPajak",
         {{"lblnmtabel", "sptre"}, {"lblnamaform", "Entry Tagihan Pajak Reklame Insidentil"}},
         {"datebulan", "datehari", "Labelbulan", "Labeltanggal"},
         {}},
        {"permanent advertising hides the month and day",
         {"dxBarButton225", "dxBarButton224"},
         "FormEntrySTPDPajak",
         {},
         {},
         {"datebulan", "datehari", "Labelbulan", "Labeltanggal"}},
        {"the copy window turns into the reminder print",
         {"dxBarButton232", "dxBarButton233"},
         "FormSalinSPT",
         {{"cxButton1", "Cetak Teguran >>"}},
         {"btteguransemua"},
         {},
         "Form Cetak Surat Teguran SPTPD"},
        {"the permanent guarantee validation asks for the year",
         {"dxBarButton263", "dxBarButton262"},
         "FormEntryvalidasiJabong",
         {{"Label12", "Tahun Pajak"}, {"lblnamaform", "Form Vaalidasi Jabong Tetap"}},
         {},
         {"datebulan", "datehari"}},
        {"the groundwater control book closes for the hotel one",
         {"dxBarButton345", "dxBarButton385"},
         "FormcetakKendaliHotel",
         {},
         {},
         {}},
        {"the first bank entry sets caption and heading",
         {"bpd1"},
         "FormEntrySetoranBankBPDlama",
         {{"lblnamaform", "Form Entry Setoran Bank"}},
         {},
         {},
         "Form Entry Setoran Bank"},
    };
    for (const Sequence &c : cases) {
        SCOPED_TRACE(c.what);
        // start() replaces the main window that SetUp() installed the dispatch on, so the dispatch
        // is installed again on the new one. No working window of the case before can then be
        // reused.
        start();
        installDispatch(main());
        choose(c.entries);

        // A single name also proves that a window of another name was closed on the way, as when
        // dxBarButton385 follows dxBarButton345.
        EXPECT_EQ(workingWindows(), QStringList{c.window});
        FakeWindow *w = fake(c.window);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        for (const auto &[control, text] : c.texts)
            EXPECT_EQ(w->text(control), text) << control;
        // isHidden() tells whether the control itself was hidden; isVisible() would also depend on
        // the windows around it.
        for (const QString &control : c.shown)
            EXPECT_FALSE(w->edit(control)->isHidden()) << control.toStdString();
        for (const QString &control : c.hidden)
            EXPECT_TRUE(w->edit(control)->isHidden()) << control.toStdString();
        if (c.caption) {
            EXPECT_EQ(w->windowTitle(), c.caption);
        }
    }
}

TEST_F(DispatchTest, AWindowOpensMaximisedInTheWorkingAreaAndLeavesWithItsFrame)
{
    choose({"dxBarButton381"});
    QWidget *w = FindForm("FormCetakSTSHarian");
    ASSERT_TRUE(w);
    // The MDI area wraps a widget in a QMdiSubWindow, which becomes its parent, so the frame is
    // reached from the widget.
    auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->mdiArea(), main().mdiArea());
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(main().mdiArea()->activeSubWindow(), frame);

    w->close(); // the window's own "Keluar"
    // The frame must be out of sight at once, before the deferred deletions free it.
    EXPECT_FALSE(frame->isVisible());
    runDeferredDeletes();
    EXPECT_EQ(workingWindows(), QStringList());
}

TEST_F(DispatchTest, ReusingAWindowKeepsTheOperatorsInputAndSetsTheHeadingAgain)
{
    choose({"dxBarButton33"});
    FakeWindow *first = fake("FormPendataanRumahmakan");
    ASSERT_TRUE(first);
    // A rebuilt window would come with an empty typedInput, so this text shows whether the window
    // was kept. The heading is emptied to make the second run of the row visible.
    first->edit("typedInput")->setText("Rumah Makan Sari");
    first->edit("lblnamaform")->clear();

    choose({"dxBarButton33"});
    EXPECT_EQ(fake("FormPendataanRumahmakan"), first);
    EXPECT_EQ(first->text("typedInput"), "Rumah Makan Sari");
    EXPECT_EQ(first->text("lblnamaform"), "Entry Pendataan Pajak Restoran");
    // focusWidget() gives the child that last asked for the focus, even if the window isn't the
    // active one on the test's screen.
    EXPECT_EQ(first->focusWidget(), first->edit("ScrollBox1"));
}

TEST_F(DispatchTest, AWindowThatOnlyHidesIsShownAgainWithItsInput)
{
    // Takes the place of the plain fake under this name. An ignored close event keeps Qt from
    // deleting the window, so it lives on while hidden.
    window_factory::add("Formdaftarblmcetak", [] { return new HidingFakeWindow("Formdaftarblmcetak"); });
    struct Case {
        const char *what;
        std::function<void(QWidget *)> closeIt;
    };
    // Both ways of closing must end alike: the window closed by itself, and the window closed by
    // the dispatch because dxBarButton381 opens another one.
    const Case cases[] = {
        {"its own button", [](QWidget *w) { w->close(); }},
        {"another entry", [this](QWidget *) { choose({"dxBarButton381"}); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The second case starts with the window that the first one left open.
        choose({"dxBarButton296"});
        FakeWindow *list = fake("Formdaftarblmcetak");
        ASSERT_TRUE(list);
        list->edit("typedInput")->setText("2026");

        c.closeIt(list);
        runDeferredDeletes();
        // A hidden window can still be found by name, so the same pointer after the deferred
        // deletions means that it survived.
        ASSERT_EQ(fake("Formdaftarblmcetak"), list);
        EXPECT_FALSE(list->isVisible());
        EXPECT_FALSE(list->parentWidget()->isVisible()); // no empty frame stays behind

        choose({"dxBarButton296"});
        EXPECT_EQ(fake("Formdaftarblmcetak"), list);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->text("typedInput"), "2026");
        // Showing the widget alone would not be enough: its frame was hidden as well and has to
        // come back as the active one.
        EXPECT_EQ(main().mdiArea()->activeSubWindow(), list->parentWidget());
    }
}

TEST_F(DispatchTest, TheTwoBankReportsLeaveTheOtherWindowsOpen)
{
    // bpd5 and dxBarButton380 share one report window and don't close the payment window. The
    // first hides DBLookupPetugas and Lblpetugas; the second brings the lookup back, which also
    // shows that its steps run on a window that is already open.
    choose({"dxBarButton41", "bpd5"});
    EXPECT_EQ(workingWindows(), QStringList({"FormEntrySetoranPajakv2", "FormcetakrealisasiBPD"}));
    EXPECT_TRUE(fake("FormcetakrealisasiBPD")->edit("DBLookupPetugas")->isHidden());
    EXPECT_TRUE(fake("FormcetakrealisasiBPD")->edit("Lblpetugas")->isHidden());

    choose({"dxBarButton380"});
    EXPECT_EQ(workingWindows(), QStringList({"FormEntrySetoranPajakv2", "FormcetakrealisasiBPD"}));
    EXPECT_FALSE(fake("FormcetakrealisasiBPD")->edit("DBLookupPetugas")->isHidden());
    EXPECT_EQ(main().mdiArea()->activeSubWindow(), FindForm("FormcetakrealisasiBPD")->parentWidget());

    // An entry of the usual kind closes the others first, so two names shrink to its own.
    choose({"dxBarButton381"});
    EXPECT_EQ(workingWindows(), QStringList({"FormCetakSTSHarian"}));
}

TEST_F(DispatchTest, AnEntryWithoutItsWindowSaysSoAndLeavesEverythingOpen)
{
    choose({"dxBarButton41"});
    main().menuEntry("dxBarButton398")->trigger(); // "Cetak Kartu Piutang", open before any login
    runDeferredDeletes();
    // The fixture leaves this one name out of the factory. The message goes to the status panel,
    // and the payment window must not have been closed for a window that can't be opened.
    EXPECT_EQ(main().statusText(Tformutama::PanelPesan), QString("Jendela %1 belum tersedia").arg(kNeverRegistered));
    EXPECT_EQ(workingWindows(), QStringList({"FormEntrySetoranPajakv2"}));

    EXPECT_FALSE(dispatch::openEntry("ad3"));     // no action
    EXPECT_FALSE(dispatch::openEntry("nothing")); // no such entry
}

TEST_F(DispatchTest, CorrectionEntriesNeedTheirRightWhateverTheOperatorsName)
{
    loginState().NamaPengguna = "budi";
    choose({"dxBarButton41"});
    // admin 7 stands for dxBarButton288, 318 and 330, and admin 8 for dxBarButton374 to 378. The
    // rights given here cover none of the four entries tried, so triggering them must leave the
    // payment window alone.
    main().TerapkanHakAkses({{"admin", 0}, {"admin", 6}});
    for (const char *entry : {"dxBarButton288", "dxBarButton318", "dxBarButton330", "dxBarButton375"}) {
        EXPECT_FALSE(main().menuEntry(entry)->isEnabled()) << entry;
        main().menuEntry(entry)->trigger();
    }
    runDeferredDeletes();
    EXPECT_EQ(workingWindows(), QStringList({"FormEntrySetoranPajakv2"}));

    // Rights can be added while the operator works: the entries that did nothing a moment ago now
    // open their windows.
    main().TerapkanHakAkses({{"admin", 7}, {"admin", 8}});
    main().menuEntry("dxBarButton288")->trigger();
    runDeferredDeletes();
    EXPECT_EQ(workingWindows(), QStringList({"fadminpenghapusancari"}));

    main().menuEntry("dxBarButton375")->trigger(); // "Pajak Restoran Transfer"
    runDeferredDeletes();
    FakeWindow *transfer = fake("FormEntrySetoranPajakTransferAdmin");
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->text("lblnmtabel"), "sptrm");
    EXPECT_EQ(transfer->text("lblnamaform"), "Form Entry Setoran Transfer Rumah Makan");
    // A fake lays out the controls that a row enables as disabled, so this one was switched on by
    // a step.
    EXPECT_TRUE(transfer->edit("cxDBCurrencyEdit10")->isEnabled());
}

TEST_F(DispatchTest, TheRegistrationLayoutsSetTheirControlsAndRunTheWindowsProcedure)
{
    // Each procedure notes its own name and the window it was given, so the list shows which one
    // ran, how often and on what.
    QStringList procedures;
    dispatch::addSpecial(kPendaftaranPribadi, [&](QWidget *w) { procedures << "pribadi " + w->objectName(); });
    dispatch::addSpecial(kPendaftaranBadan, [&](QWidget *w) { procedures << "badan " + w->objectName(); });

    choose({"dxBarButton6"});
    FakeWindow *w = fake("fpendaftaran");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->text("lblnamaform"), "Entry Pendaftaran WP Pribadi");
    for (const char *control : {"cxGroupBox6", "Lblnopemilik", "DBCheckBox1", "cxDBTextEditnopokl"})
        EXPECT_TRUE(w->edit(control)->isHidden()) << control;
    EXPECT_FALSE(w->edit("cxGroupBox4")->isHidden());
    EXPECT_EQ(w->focusWidget(), w->edit("eform"));
    EXPECT_EQ(main().statusText(Tformutama::PanelPesan), "Isikan Data Wajib Pajak atau Retribusi..");
    EXPECT_EQ(procedures, QStringList({"pribadi fpendaftaran"}));

    // Both layouts use one window, so the second must take back what the first did: cxGroupBox6,
    // Lblnopemilik and cxDBTextEditnopokl return and cxGroupBox4 goes.
    choose({"dxBarButton7"});
    EXPECT_EQ(fake("fpendaftaran"), w);
    EXPECT_EQ(w->text("lblnamaform"), "Entry Pendaftaran WP Badan");
    EXPECT_TRUE(w->edit("cxGroupBox4")->isHidden());
    for (const char *control : {"cxGroupBox6", "Lblnopemilik", "cxDBTextEditnopokl"})
        EXPECT_FALSE(w->edit(control)->isHidden()) << control;
    EXPECT_TRUE(w->edit("DBCheckBox1")->isHidden()); // the business layout leaves it alone
    EXPECT_EQ(procedures, QStringList({"pribadi fpendaftaran", "badan fpendaftaran"}));

    // The procedures hold a reference to the local list; left registered, they would write to a
    // destroyed list when a later test opens this window.
    dispatch::addSpecial(kPendaftaranPribadi, {});
    dispatch::addSpecial(kPendaftaranBadan, {});
}

TEST_F(DispatchTest, TheShellsOwnPlaceholderWindowOpens)
{
    main().TerapkanHakAkses({{"str", 4}});
    main().menuEntry("str4")->trigger();
    // The cast gives null for a FakeWindow, so the test passes only if the shell's own class was
    // built.
    auto *w = dynamic_cast<TFormEntryKekuranganSetoranBKP *>(FindForm("FormEntryKekuranganSetoranBKP"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Form Entry Kekurangan Setoran BKP");
    EXPECT_TRUE(w->isVisible());
}

namespace {

// A window that writes down every change the settings make to it, and only
// hides when closed, to be shown again by the next choice.
class LoggingWindow : public QWidget {
public:
    // Text changes arrive through a signal. Hiding, enabling and the caption arrive as events, so
    // the filter is set on the label, the button and the window itself.
    LoggingWindow()
    {
        auto *heading = new QLineEdit(this);
        heading->setObjectName("lblnamaform");
        connect(heading, &QLineEdit::textChanged, this, [this](const QString &t) { log << "text " + t; });
        auto *social = new QLabel("Sosial", this);
        social->setObjectName("lblsosial");
        auto *reset = new QPushButton(this);
        reset->setObjectName("btreset");
        auto *field = new QLineEdit(this);
        field->setObjectName("eform");
        for (QWidget *w : {static_cast<QWidget *>(social), static_cast<QWidget *>(reset)})
            w->installEventFilter(this);
        installEventFilter(this);
    }

    // Holds the changes in the order they arrive, since that order is what the test compares.
    QStringList log;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QString name = watched->objectName();
        switch (event->type()) {
        // HideToParent comes with an explicit hide even while the window isn't shown yet, when no
        // Hide event would be sent. Steps that run before the window is shown would otherwise go
        // unnoticed.
        case QEvent::HideToParent:
            // The window's own hiding, as on close, is not a setting and stays out of the log.
            if (watched != this)
                log << name + " hidden";
            break;
        case QEvent::EnabledChange:
            log << name + (static_cast<QWidget *>(watched)->isEnabled() ? " enabled" : " disabled");
            break;
        case QEvent::WindowTitleChange:
            if (watched == this)
                log << "caption " + windowTitle();
            break;
        default: break;
        }
        // False lets the event go on to its widget; the filter only listens.
        return false;
    }

    void closeEvent(QCloseEvent *event) override
    {
        hide();
        event->ignore();
    }
};

} // namespace

TEST_F(DispatchTest, SettingsApplyInTheirOrderAndTheLastOnesOnceTheWindowIsInFront)
{
    window_factory::add("FormUrutan", [] { return new LoggingWindow; });
    LoggingWindow *w = nullptr;
    dispatch::addSpecial("catat", [&](QWidget *window) {
        w = static_cast<LoggingWindow *>(window);
        w->log << (window->isVisible() ? "procedure on a shown window" : "procedure on a hidden window");
    });
    using namespace dispatch_rows;
    // The same procedure stands in the row twice, once plain and once in afterFront(), so its two
    // log lines tell on which side of showing the window each ran. The button is enabled by a
    // plain step and disabled by a late one for the same reason.
    const DispatchRow row = {"",
                             "FormUrutan",
                             false,
                             true,
                             {special("catat"), text("lblnamaform", "Judul"), hidden("lblsosial"), enabled("btreset"),
                              caption("Form Urutan"), status("Pesan"), focus("eform"), afterFront(special("catat")),
                              afterFront(disabled("btreset"))}};

    // The first run is there to build the window and pass its pointer out through the procedure;
    // what it logs is thrown away.
    ASSERT_TRUE(dispatch::run(row));
    ASSERT_TRUE(w);
    // Takes the settings back, because Qt reports no change for a value that is already set: a
    // heading that still read Judul would log nothing in the second run. The button needs no
    // reset, as the last step left it disabled.
    w->close();
    w->findChild<QLineEdit *>("lblnamaform")->clear();
    w->findChild<QLabel *>("lblsosial")->show();
    w->setWindowTitle("");
    // The resets above are logged as well, so the log is emptied after them.
    w->log.clear();

    ASSERT_TRUE(dispatch::run(row));
    // Status and focus leave no trace in this log, so they are checked on their own below.
    EXPECT_EQ(w->log, QStringList({"procedure on a hidden window", "text Judul", "lblsosial hidden", "btreset enabled",
                                   "caption Form Urutan", "procedure on a shown window", "btreset disabled"}));
    EXPECT_EQ(main().statusText(Tformutama::PanelPesan), "Pesan");
    EXPECT_EQ(w->focusWidget(), w->findChild<QLineEdit *>("eform"));
    dispatch::addSpecial("catat", {});
}

TEST_F(DispatchTest, AWindowThatFloatsStaysOutOfTheWorkingArea)
{
    window_factory::add("FormMengambang", [] {
        auto *w = new QWidget;
        // These flags are all that sets this window apart from an ordinary one, so they decide
        // that it gets no frame in the MDI area.
        w->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
        return w;
    });
    ASSERT_TRUE(dispatch::run({"", "FormMengambang", false, true, {}}));
    QWidget *w = FindForm("FormMengambang");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(workingWindows(), QStringList());
    // Without a parent nothing deletes it along with the main window, so the test does.
    delete w;
}

TEST(DispatchSteps, TextReachesLabelsEditsDropDownsAndButtons)
{
    QLabel label;
    QLineEdit edit;
    QComboBox editable;
    editable.setEditable(true);
    QComboBox fixed;
    // A drop-down that can't be edited has to select an item it already holds: SPTPD is the second
    // of two, so the index becomes 1. The editable one takes the text although its list is empty.
    fixed.addItems({"SKPD", "SPTPD"});
    QPushButton button;
    QCheckBox box;
    for (QWidget *control : std::initializer_list<QWidget *>{&label, &edit, &editable, &fixed, &button, &box})
        EXPECT_TRUE(setControlText(control, "SPTPD")) << control->metaObject()->className();
    EXPECT_EQ(label.text(), "SPTPD");
    EXPECT_EQ(edit.text(), "SPTPD");
    EXPECT_EQ(editable.currentText(), "SPTPD");
    EXPECT_EQ(fixed.currentIndex(), 1);
    EXPECT_EQ(button.text(), "SPTPD");
    EXPECT_EQ(box.text(), "SPTPD");

    QSpinBox spin;
    // A kind of control that can't take the text is reported by the result, not passed over in
    // silence.
    EXPECT_FALSE(setControlText(&spin, "1"));
}

TEST_F(DispatchTest, TheMarkerCheckNamesWhatABuiltWindowLacks)
{
    // Empty procedures are enough, because the check asks whether one is registered and not what
    // it does.
    dispatch::addSpecial(kPendaftaranPribadi, [](QWidget *) {});
    dispatch::addSpecial(kPendaftaranBadan, [](QWidget *) {});
    // The fakes have what their rows name, so nothing is missing. The unregistered window is not
    // counted here; it is reported only when asked for by name, as at the end of this test.
    EXPECT_EQ(dispatch::missingMarkersOfRegisteredWindows(), QStringList());

    // a copy window whose button is a plain widget and which lacks the print-all button
    window_factory::add("FormSalinSPT", [] {
        auto *w = new QWidget;
        (new QWidget(w))->setObjectName("cxButton1");
        return w;
    });
    // The bare window may lack more than these two controls, so the list is searched and not
    // compared as a whole. A control of the wrong kind and an absent one give different messages.
    const QStringList copy = dispatch::missingMarkers("FormSalinSPT");
    EXPECT_TRUE(copy.contains("FormSalinSPT (dxBarButton232): cxButton1 takes no text"))
        << copy.join("\n").toStdString();
    EXPECT_TRUE(copy.contains("FormSalinSPT (dxBarButton233): no control btteguransemua"));

    // a control-book window whose tax-kind list is a widget, not a query
    window_factory::add("FormcetakBukukendali", [] {
        auto *w = new QWidget;
        (new QWidget(w))->setObjectName("ZQjenispajak");
        (new QLabel(w))->setObjectName("lblpenanda");
        return w;
    });
    // The check reports per entry: three entries need the query, so one widget in its place gives
    // three lines. lblpenanda is a label that can take text and so is not listed.
    EXPECT_EQ(dispatch::missingMarkers("FormcetakBukukendali"),
              QStringList({"FormcetakBukukendali (ttp8): no query ZQjenispajak",
                           "FormcetakBukukendali (dxBarButton237): no query ZQjenispajak",
                           "FormcetakBukukendali (tgh7): no query ZQjenispajak"}));

    // With one of the two procedures emptied, only the entry that runs it is reported;
    // dxBarButton6 still has its own.
    dispatch::addSpecial(kPendaftaranBadan, {});
    EXPECT_EQ(dispatch::missingMarkers("fpendaftaran"),
              QStringList({"fpendaftaran (dxBarButton7): no procedure PendaftaranBadan"}));
    EXPECT_EQ(dispatch::missingMarkers(kNeverRegistered),
              QStringList({QString("%1: not registered").arg(kNeverRegistered)}));
    dispatch::addSpecial(kPendaftaranPribadi, {});
}
