/*
 * Exercises the account picker end to end: BukaPilihRekening opens it with a filter, it lists
 * matching tblrek rows, and choosing one writes the account into the current record and into an
 * open entry window. The fixture loads a small set of accounts, installs its own data module and
 * opens one sptre row as that record. Tests share the record within a run, so those that loop
 * cancel its edits between cases. The picker goes away by deferred deletion, which the tests
 * deliver by hand before they check the result.
 */
#include "register_fixture.h"

#include "common/decimal.h"
#include "db/data_module.h"
#include "db/dataset.h"
#include "shell/routines.h"
#include "taxrecord/formpilihrekening.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Values for the seven leading columns URS to BID, the same for the accounts added here, so a full
// code starts with 1.20.5.0.0.1.0.
const QString kOrg = QStringLiteral("1, 20, 5, 0, 0, 1, 0");

class AccountPickerTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // A skip or fatal failure in the base only returns from the base method, so it has to be
        // checked here before any statement touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tests compare whole lists, so rows already in the table would break them.
        runSql(recordDb(), "DELETE FROM tblrek");
        // The arguments are PEND, PAD, PJK, AYT and JEN, then name and rate as SQL literals. This
        // JEN 0 row has no rate but is still offered for its kind.
        addAccount(4, 1, 1, 1, 0, "'Pajak Hotel'", "NULL");
        addAccount(4, 1, 1, 1, 1, "'Hotel Bintang'", "10");
        addAccount(4, 1, 1, 1, 2, "'Hotel Melati'", "7.5");
        addAccount(4, 1, 1, 1, 9, "NULL", "10");           // no name: never offered
        addAccount(4, 1, 1, 10, 1, "'Lain Sepuluh'", "5"); // kind 10, not kind 1
        addAccount(4, 1, 4, 7, 1, "'Denda Hotel'", "2");   // penalty of kind 1
        // The name carries the JEN, so a test can choose an advertising account by its number.
        for (int jen : {50, 77, 80, 83, 84, 85, 93, 94})
            addAccount(4, 1, 1, 4, jen, QString("'Reklame %1'").arg(jen), "25");

        // The module must be installed before record() is used, because record() reaches the
        // dataset through dm().
        module = std::make_unique<Tdm>();
        setDm(module.get());
        // KDRE 'S', tariff kind 5, position kind 6 and rate 1 are starting values that let tests
        // tell a field the picker wrote from one it left alone.
        runSql(recordDb(), "INSERT INTO sptre (NOPOK, THP, BLP, HRP, KE, KDRE, REFJENISREKLAMETARIF_ID, "
                           "REFJENISPOSISI_ID, TARIFPC) VALUES (1001, 24, 2, 0, 1, 'S', 5, 6, 1)");
        record()->setSql("SELECT * FROM sptre WHERE NOPOK = 1001");
        record()->setUpdateTable("sptre");
        record()->open();
    }

    void TearDown() override
    {
        // A window the test already closed has turned its QPointer null, and deleting null does
        // nothing.
        for (const QPointer<QWidget> &w : windows)
            delete w.data();
        windows.clear();
        // Some tests end with the picker still open. Since an open picker is reused, it must not
        // survive into the next test.
        if (QWidget *picker = FindForm("formpilihrekening"))
            delete picker;
        // The global pointer is cleared before the module is destroyed, so dm() cannot hand out a
        // dangling pointer.
        setDm(nullptr);
        module.reset();
        RegisterTest::TearDown();
    }

    // Inserts one account with SUB 0. The name and rate go into the statement unquoted, so a text
    // must bring its own quotes and NULL can be passed as it is. Both are filled by one
    // two-argument arg() call, so a percent sign in the name is not taken for the placeholder of
    // the rate.
    static void addAccount(int pend, int pad, int pjk, int ayt, int jen, const QString &name, const QString &pct)
    {
        runSql(recordDb(), QString("INSERT INTO tblrek (URS, PEM, ORG, PRG, KGT, DIN, BID, PEND, PAD, PJK, AYT, JEN, "
                                   "SUB, NMREK, PCT) VALUES (%1, %2, %3, %4, %5, %6, 0, %7, %8)")
                               .arg(kOrg)
                               .arg(pend)
                               .arg(pad)
                               .arg(pjk)
                               .arg(ayt)
                               .arg(jen)
                               .arg(name, pct));
    }

    static Dataset *record() { return dm()->ZQpendataan; }

    // An entry window with the controls the picker writes to.
    QWidget *entryWindow(const QString &name)
    {
        auto *w = new QWidget;
        w->setObjectName(name);
        // Closing the window deletes it, which is how a test takes it out of the picker's reach.
        w->setAttribute(Qt::WA_DeleteOnClose);
        (new QLabel("Rekening", w))->setObjectName("lblrekening");
        (new QLineEdit(w))->setObjectName("cxButtonEdit1");
        (new QLineEdit(w))->setObjectName("cxDBTextEdit13");
        for (const char *date : {"datetahun", "datebulan", "datepasangawal", "datepasangakhir"})
            (new QDateEdit(w))->setObjectName(date);
        track(w)->show();
        return w;
    }

    static QString label(QWidget *w) { return w->findChild<QLabel *>("lblrekening")->text(); }
    static QString code(QWidget *w) { return w->findChild<QLineEdit *>("cxButtonEdit1")->text(); }

    // Chooses the named account in the open picker with "Pilih".
    static void choose(Tformpilihrekening *picker, const QString &name)
    {
        // A failed assertion leaves this helper only. The calling test carries on and reports its
        // own failures after it.
        ASSERT_TRUE(picker->refrekening()->locate("NMREK", name)) << name.toStdString();
        picker->findChild<QPushButton *>("btnPilih")->click();
        // No event loop runs in the test, so the closed picker would otherwise still exist when
        // the caller looks for it or opens the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QStringList listedNames(Tformpilihrekening *picker)
    {
        QStringList names;
        for (int row = 0; row < picker->refrekening()->rowCount(); ++row)
            names << picker->refrekening()->value(row, "NMREK").toString();
        return names;
    }

    std::unique_ptr<Tdm> module;
};
INSTANTIATE_ON_ENGINES(AccountPickerTest);

} // namespace

TEST_P(AccountPickerTest, OffersOnlyTheNamedAccountsOfTheTaxKind)
{
    main->show();
    Tformpilihrekening *picker = BukaPilihRekening(AccountFilter::forTaxKind(1));
    EXPECT_EQ(picker->windowTitle(), "PILIH REKENING LALU TEKAN ENTER");
    EXPECT_EQ(listedNames(picker), (QStringList{"Pajak Hotel", "Hotel Bintang", "Hotel Melati"}));
    ASSERT_TRUE(picker->refrekening()->locate("NMREK", "Hotel Melati"));
    // The full code joins all thirteen parts: seven from kOrg, then 4.1.1.1.2, then SUB 0. The
    // shorter "ayat" has just PEND to JEN.
    EXPECT_EQ(picker->refrekening()->fieldText("rekening"), "1.20.5.0.0.1.0.4.1.1.1.2.0");
    EXPECT_EQ(picker->refrekening()->fieldText("ayat"), "4.1.1.1.2");
    EXPECT_EQ(picker->findChild<QPlainTextEdit *>("cxDBMemo1")->toPlainText(), "Hotel Melati");

    // the main window waits for the picker
    EXPECT_FALSE(main->isEnabled());
    EXPECT_EQ(BukaPilihRekening(AccountFilter::forTaxKind(4)), picker); // the open picker is reused
    // The reused picker was listed anew for kind 4, which has the eight advertising accounts and
    // no JEN 0 row.
    EXPECT_EQ(listedNames(picker).size(), 8);
    // The QPointer turns null on destruction, so the last check proves the picker was deleted and
    // not just hidden.
    QPointer<QWidget> gone = picker;
    picker->findChild<QPushButton *>("btnKeluar")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(gone.isNull());
}

TEST_P(AccountPickerTest, SearchNarrowsTheListByName)
{
    Tformpilihrekening *picker = BukaPilihRekening(AccountFilter::forTaxKind(1));
    auto *cari = picker->findChild<QLineEdit *>("edcari");
    EXPECT_EQ(cari->placeholderText(), "< Tekan ENTER >");
    QTest::keyClicks(cari, "melati");
    QTest::keyClick(cari, Qt::Key_Return);
    // The lower-case text finds "Hotel Melati", so the search ignores case and matches inside the
    // name.
    EXPECT_EQ(listedNames(picker), QStringList{"Hotel Melati"});
    cari->clear();
    QTest::keyClick(cari, Qt::Key_Return);
    EXPECT_EQ(listedNames(picker).size(), 3);

    // further conditions of a caller, on tblrek's own columns only
    AccountFilter byRate = AccountFilter::forTaxKind(1);
    // The extra condition adds to the tax kind. Of its three accounts the rates are NULL, 10 and
    // 7.5, which leaves Hotel Bintang.
    byRate.equal = {{"PCT", 10}};
    picker->openAccounts(byRate);
    EXPECT_EQ(listedNames(picker), QStringList{"Hotel Bintang"});
    AccountFilter unsafe = byRate;
    // A column name cannot be bound like a value, so a key that is not a plain tblrek column must
    // raise an error instead of reaching the statement.
    unsafe.equal = {{"PCT = 10 OR 1", 1}};
    EXPECT_THROW(setAccountList(picker->refrekening(), unsafe), DbError);
}

// What is typed or pasted into the search box is taken literally, the same
// on both engines.
TEST_P(AccountPickerTest, SearchTakesWildcardsBackslashesAndControlCharactersLiterally)
{
    addAccount(4, 1, 1, 1, 3, "'Hotel 100% Mewah'", "10");
    addAccount(4, 1, 1, 1, 4, "'Hotel_Kapsul'", "10");
    addAccount(4, 1, 1, 1, 5, "'Hotel A\\B'", "10");
    Tformpilihrekening *picker = BukaPilihRekening(AccountFilter::forTaxKind(1));
    auto *cari = picker->findChild<QLineEdit *>("edcari");
    // Taken as wildcards, "%" and "_" would list all six names of the kind. The null character
    // inside "kapsul" is dropped, and the text of 10000 letters finds nothing without an error.
    const struct {
        QString typed;
        QStringList listed;
    } cases[] = {
        {"%", {"Hotel 100% Mewah"}},      {"_", {"Hotel_Kapsul"}},
        {"\\", {"Hotel A\\B"}},           {QString("kap") + QChar(0) + "sul", {"Hotel_Kapsul"}},
        {QString(10000, QChar('h')), {}},
    };
    for (const auto &c : cases) {
        // The trace is cut to 12 characters because one of the texts is 10000 long.
        SCOPED_TRACE(c.typed.left(12).toStdString());
        cari->setText(c.typed); // pasted
        QTest::keyClick(cari, Qt::Key_Return);
        EXPECT_EQ(listedNames(picker), c.listed);
    }
}

TEST_P(AccountPickerTest, PilihWritesTheAccountIntoTheRecordAndTheCallersWindow)
{
    QWidget *hotel = entryWindow("FormPendataanHotel");
    QWidget *parking = entryWindow("FormPendataanparkir");
    // Starting from Browse shows that the later Edit state is the picker's doing.
    ASSERT_EQ(record()->state(), Dataset::State::Browse);
    Tformpilihrekening *picker = BukaPilihRekening(AccountFilter::forTaxKind(1));
    choose(picker, "Hotel Melati");

    EXPECT_FALSE(IsFormOpen("formpilihrekening"));
    EXPECT_EQ(record()->state(), Dataset::State::Edit); // the caller saves it
    const QList<int> expected{1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 1, 2, 0};
    for (int i = 0; i < accountParts().size(); ++i)
        EXPECT_EQ(record()->field(accountParts()[i]).toInt(), expected[i]) << accountParts()[i].toStdString();
    EXPECT_EQ(Decimal::fromVariant(record()->field("TARIFPC")), Decimal::parse("7.5"));
    // Reads the table itself, past the dataset. A NULL also reads as 0 here.
    EXPECT_EQ(scalar("SELECT JEN FROM sptre WHERE NOPOK = 1001").toInt(), 0); // nothing posted yet

    // with the hotel window open the parking window is left alone
    EXPECT_EQ(label(hotel), "Hotel Melati");
    EXPECT_EQ(code(hotel), "1.20.5.0.0.1.0.4.1.1.1.2.0");
    EXPECT_EQ(label(parking), "Rekening");
    EXPECT_EQ(code(parking), "");

    // With the hotel window gone, the next choice goes to the parking window. The record is still
    // in Edit, so the rate 7.5 is overwritten with 10.
    closeWindow(hotel);
    choose(BukaPilihRekening(AccountFilter::forTaxKind(1)), "Hotel Bintang");
    EXPECT_EQ(label(parking), "Hotel Bintang");
    EXPECT_EQ(Decimal::fromVariant(record()->field("TARIFPC")), Decimal(10));
}

TEST_P(AccountPickerTest, RecordStatesAndFailures)
{
    // a record being inserted stays inserted
    record()->insert();
    Tformpilihrekening *picker = BukaPilihRekening(AccountFilter::forTaxKind(1));
    ASSERT_TRUE(picker->refrekening()->locate("NMREK", "Hotel Bintang"));
    QTest::keyClick(picker->findChild<DatasetGridView *>("cxGrid1"), Qt::Key_Return); // Enter chooses too
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(record()->state(), Dataset::State::Insert);
    EXPECT_EQ(record()->field("JEN").toInt(), 1);

    // an empty list gives an empty account and a rate of 0
    QWidget *hotel = entryWindow("FormPendataanHotel");
    AccountFilter none;
    // The account codes here start with 4, or with 1 when the organisation is included, so this
    // pattern matches none.
    none.pattern = "9.%";
    picker = BukaPilihRekening(none);
    picker->findChild<QPushButton *>("btnPilih")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // JEN was 1 from the choice before, so null shows that an empty list clears the field and does
    // not skip it.
    EXPECT_TRUE(record()->field("JEN").isNull());
    EXPECT_EQ(Decimal::fromVariant(record()->field("TARIFPC")), Decimal(0));
    EXPECT_EQ(label(hotel), "");

    // without an open record the error is shown and the picker stays
    record()->close();
    script.shown.clear();
    picker = BukaPilihRekening(AccountFilter::forTaxKind(1));
    picker->findChild<QPushButton *>("btnPilih")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown.first().kind, messages::Kind::Error);
    EXPECT_TRUE(IsFormOpen("formpilihrekening"));
}

// Traces which JEN touches which field: 77 sets both kinds, 94 the position alone, and 50 neither,
// so the record keeps 5 and 6.
TEST_P(AccountPickerTest, IncidentalAdvertising2016SetsTariffAndPositionKinds)
{
    struct Case {
        int jen;
        int tarif;
        int posisi;
    };
    // 5 and 6 are the values the record had: unchanged
    const Case cases[] = {{77, 1, 1}, {93, 1, 2}, {94, 5, 2}, {80, 3, 2}, {50, 5, 6}};
    QWidget *window = entryWindow("FormpendataanreklameInsidentil2016");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.jen);
        // Drops the edits of the previous case, so unchanged fields show 5 and 6 again.
        record()->cancel();
        choose(BukaPilihRekening(AccountFilter::forTaxKind(4)), QString("Reklame %1").arg(c.jen));
        EXPECT_EQ(record()->field("REFJENISREKLAMETARIF_ID").toInt(), c.tarif);
        EXPECT_EQ(record()->field("REFJENISPOSISI_ID").toInt(), c.posisi);
        EXPECT_EQ(label(window), QString("Reklame %1").arg(c.jen));
        // focusWidget() gives the child that last took focus within the window, so the check does
        // not depend on the window being active.
        EXPECT_EQ(window->focusWidget(), window->findChild<QWidget *>("cxDBTextEdit13"));
    }
}

// JEN 85 yields the whole year and 84 and 83 one month. The kind becomes B or M, while 83 expects
// the S the record started with.
TEST_P(AccountPickerTest, OtherAdvertisingSetsDisplayPeriodAndKind)
{
    struct Case {
        int jen;
        QDate from;
        QDate to;
        const char *kdre;
    };
    // the window's period is February 2024; the record's kind was "S"
    const Case cases[] = {
        {85, {2024, 1, 1}, {2024, 12, 31}, "B"},
        {84, {2024, 2, 1}, {2024, 2, 29}, "M"},
        {83, {2024, 2, 1}, {2024, 2, 29}, "S"},
    };
    QWidget *window = entryWindow("FormpendataanreklameLainlain");
    window->findChild<QDateEdit *>("datetahun")->setDate({2024, 7, 15});
    // The year 2023 here is a decoy: the month comes from this field and the year from datetahun.
    // February 2024 ends on the 29th, so using 2023 would show.
    window->findChild<QDateEdit *>("datebulan")->setDate({2023, 2, 10});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.jen);
        record()->cancel();
        choose(BukaPilihRekening(AccountFilter::forTaxKind(4)), QString("Reklame %1").arg(c.jen));
        EXPECT_EQ(window->findChild<QDateEdit *>("datepasangawal")->date(), c.from);
        EXPECT_EQ(window->findChild<QDateEdit *>("datepasangakhir")->date(), c.to);
        EXPECT_EQ(record()->fieldText("KDRE"), c.kdre);
    }
}
