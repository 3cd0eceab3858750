#include "money_gate_fixture.h"

#include "db/server_clock.h"
#include "guarantees/guarantee_windows.h"
#include "guarantees/rental_bank.h"
#include "letters/letters_windows.h"
#include "main_window_test.h"
#include "payments/payments_windows.h"
#include "payments/slip_validation.h"
#include "report/report_preview.h"
#include "returns/returns_windows.h"
#include "save_race.h"
#include "shell/dispatch.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "shipped_templates.h"
#include "ui/office_texts.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace money_gate_fixture;

namespace {

// The record's money changed by another workstation, through the service its
// window calls or on a second connection.
using OtherChange = std::function<void(const SecondWorkstation &, const QVariant &id)>;

// What the money of the record holds, as one text for a readable failure.
std::string moneyNow()
{
    return moneySnapshot().join(" | ").toStdString();
}

QVariant versionOf(const QVariant &id)
{
    return scalar("SELECT row_version FROM sptht WHERE id = ?", {id});
}

const OtherChange kPaidAtCounter = [](const SecondWorkstation &, const QVariant &id) {
    ASSERT_EQ(savePayment(paymentOf(recordNow(id), PaymentKind::Skpdkb, Decimal(500))), SaveResult::Saved);
};
const OtherChange kPaidByTransfer = [](const SecondWorkstation &, const QVariant &id) {
    ASSERT_EQ(
        saveTransfer(TransferBy::Office, paymentOf(recordNow(id), PaymentKind::Skpdkb, Decimal(500)), Decimal(500)),
        TransferResult::Saved);
};
const OtherChange kInterestAlonePaid = [](const SecondWorkstation &, const QVariant &id) {
    PaymentEntry entry = paymentOf(recordNow(id), PaymentKind::Skpdkb, Decimal(500));
    entry.amounts.bunga = entry.amounts.total = Decimal(15);
    ASSERT_EQ(savePenaltyOnly(PenaltyOnlyBy::Counter, entry), PenaltyOnlyResult::Saved);
};
const OtherChange kStpdInterestAlonePaid = [](const SecondWorkstation &, const QVariant &id) {
    PaymentEntry entry = paymentOf(recordNow(id), PaymentKind::Stpd, Decimal(1000));
    entry.amounts.bunga = entry.amounts.total = Decimal(20);
    ASSERT_EQ(savePenaltyOnly(PenaltyOnlyBy::Counter, entry), PenaltyOnlyResult::Saved);
};
const OtherChange kOwnTaxPaid = [](const SecondWorkstation &, const QVariant &id) {
    ASSERT_EQ(savePayment(paymentOf(recordNow(id), PaymentKind::Skpd, Decimal(1000))), SaveResult::Saved);
};
const OtherChange kCancelledInLetter = [](const SecondWorkstation &other, const QVariant &id) {
    ASSERT_EQ(cancelUnderpaymentLetter(other.db(), "sptht", id.toLongLong(), versionOf(id), "Kasubid"),
              LetterCancel::Cancelled);
};
const OtherChange kRemovedInGrid = [](const SecondWorkstation &, const QVariant &id) {
    ASSERT_EQ(removeFromRecord(Removal::Underpayment, "sptht", id, "Super Admin", versionOf(id)).outcome,
              RemovalResult::Outcome::Removed);
};
const OtherChange kPutUnderPlan = [](const SecondWorkstation &other, const QVariant &) {
    saveInstalmentDecision(other.db(), decisionOf(3), "Kasubid");
};

// The instalment decision, SKPDKB letter and payment windows of the hotel
// tax opened through their menu entries on the record of the money gate's
// fixture (taxpayer 1001, March 2025, location 1, its SKPDKB 7 of 515), the
// server clock at 20 August 2025, and driven with the keyboard and the mouse.
class MoneyGateWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        installDispatch(*main);
        registerLettersWindows();
        registerPaymentsWindows();
        registerReturnsWindows();
        registerGuaranteeWindows();
        loginState().NamaPengguna = QStringLiteral("Operator Satu");
        server_clock::pin(kNow);
        installShippedTemplates(loginState().FolderDataAplikasi);
    }

    void TearDown() override
    {
        mainReports().ZQreport->close();
        MainWindowTest::TearDown();
        server_clock::pin(QDateTime());
        loginState().clearIdentity();
    }

    QVariant freshRecord()
    {
        for (const char *table :
             {"sptht", "wpr", "setbpd", "seto", "angsur", "tblhistoriproses", "historypenghapusansetoran"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        return addIssuedRecord();
    }

    void openEntry(const char *entry, const char *windowName)
    {
        main->chooseEntry(QLatin1String(entry));
        QWidget *window = FindForm(QLatin1String(windowName));
        ASSERT_TRUE(window) << windowName;
        showActive(main.get());
        drive(window);
    }

    void mouseOn(const char *button) { QTest::mouseClick(child<QAbstractButton>(button), Qt::LeftButton); }

    // Types a whole date over what the date box shows.
    void typeDate(const char *name, const QString &keys)
    {
        auto *box = child<DateBox>(name);
        box->setFocus(Qt::MouseFocusReason);
        box->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(box, keys);
    }

    // Names taxpayer 1001 and March of the year shown (2025) in an entry
    // window's search panel, the location when the window has one, and
    // presses "&Enter >>".
    void lookUpInEntryWindow(bool withLocation)
    {
        if (withLocation)
            typeOver("cxke", "1");
        typeOver("enopok", "1001");
        auto *month = child<QDateEdit>("datebulan");
        month->setFocus(Qt::MouseFocusReason);
        for (int step = 0; step < 12 && month->date().month() != 3; ++step)
            QTest::keyClick(month, month->date().month() > 3 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(child<QDateEdit>("datetahun")->date().year(), 2025);
        ASSERT_EQ(month->date().month(), 3);
        mouseOn("cxButton1");
    }

    // The payment window's look-up of the SKPDKB: the kind chosen by its
    // letters, the period and the taxpayer typed, Enter in the number.
    void lookUpSkpdkbPayment()
    {
        auto *kind = child<QComboBox>("cxComboBox1");
        kind->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(kind, "SKPDKB");
        ASSERT_EQ(kind->currentText(), "SKPDKB");
        auto *year = child<QLineEdit>("edtahun");
        year->setFocus(Qt::MouseFocusReason);
        year->selectAll();
        QTest::keyClicks(year, "25");
        QTest::keyClicks(QApplication::focusWidget(), "03");
        typeOver("enopok", "1001");
        QTest::keyClick(child<QLineEdit>("enopok"), Qt::Key_Return);
    }

    // The record's row as stored, every column.
    static std::string rowNow(const QVariant &id)
    {
        const QSqlRecord row = recordNow(id);
        QStringList values;
        for (int i = 0; i < row.count(); ++i)
            values << row.fieldName(i) + "=" + row.value(i).toString();
        return values.join(", ").toStdString();
    }
};
INSTANTIATE_ON_ENGINES(MoneyGateWindowTest);

} // namespace

// The decision window looked up the SKPDKB and computed its plan; then
// another workstation paid it, took its interest alone, cancelled it,
// removed it in the correction grid or put it under a plan of its own. The
// window's save is refused with the decision's own words (or, for the plan
// saved meanwhile, as a save over another workstation's) and writes nothing:
// no plan row, no decision number, the record's version as the other change
// left it.
TEST_P(MoneyGateWindowTest, ADecisionWindowOpenedBeforeAnotherChangeSavesNoPlan)
{
    const struct {
        const char *what;
        OtherChange change;
        QString refusal;
    } cases[] = {
        {"paid whole at the counter", kPaidAtCounter, underpaymentReceivedText()},
        {"paid whole by transfer", kPaidByTransfer, underpaymentReceivedText()},
        {"its interest alone paid", kInterestAlonePaid, underpaymentReceivedText()},
        {"cancelled in its letter window", kCancelledInLetter, office_texts::underpaymentNotIssued()},
        {"removed in the correction grid", kRemovedInGrid, office_texts::underpaymentNotIssued()},
        {"put under a plan by another decision window", kPutUnderPlan, QString::fromUtf8(SaveConflict::kMessage)},
    };
    SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QVariant id = freshRecord();
        openEntry("dxBarButton36", "FormPenetapanAngsuranv2");
        lookUpInEntryWindow(false);
        ASSERT_EQ(text("esurat"), "7") << script.texts().join(" | ").toStdString();
        mouseOn("cxButton4"); // the extra interest
        typeDate("cxDatepengajuanPermohonan", "20082025");
        typeDate("cxDatetglbtsskpd", "10092025");
        typeAndLeave("cxCurrencyEdit1", "3");
        mouseOn("btcari");
        ASSERT_TRUE(child<QPushButton>("btsimpan")->isEnabled()) << script.texts().join(" | ").toStdString();

        c.change(other, id);
        const std::string before = moneyNow();
        const QVariant version = versionOf(id);
        script.shown.clear();

        mouseOn("btsimpan");

        EXPECT_EQ(script.texts().join(" | ").toStdString(), c.refusal.toStdString());
        EXPECT_EQ(moneyNow(), before) << "a refused save writes nothing";
        EXPECT_EQ(versionOf(id), version);
        closeWindow(driven());
    }
}

// The counter or transfer window looked up the SKPDKB; then a plan was saved
// for it on another workstation. The clerk's save is refused in the payment
// window's words: no slip, no ledger row, the record as the plan left it, no
// slip printed.
TEST_P(MoneyGateWindowTest, APaymentWindowOpenedBeforeAPlanTakesNothing)
{
    const struct {
        const char *entry;
        const char *what;
    } windows[] = {{"dxBarButton41", "counter"}, {"dxBarButton218", "transfer"}};
    SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (const auto &w : windows) {
        SCOPED_TRACE(w.what);
        const QVariant id = freshRecord();
        openEntry(w.entry, w.entry == std::string("dxBarButton41") ? "FormEntrySetoranPajakv2"
                                                                   : "FormEntrySetoranPajakTransferv2");
        lookUpSkpdkbPayment();
        ASSERT_TRUE(child("grpPenyetoran")->isVisible()) << script.texts().join(" | ").toStdString();

        kPutUnderPlan(other, id);
        ASSERT_EQ(count("SELECT COUNT(*) FROM angsur"), 3);
        const std::string before = moneyNow();
        const std::string record = rowNow(id);
        typeOver("ednossp", "KB/9");
        script.shown.clear();

        mouseOn("btsimpan");

        EXPECT_EQ(script.last().toStdString(), payment_texts::underInstalment().toStdString())
            << script.texts().join(" | ").toStdString();
        EXPECT_EQ(moneyNow(), before) << "a refused payment writes nothing";
        EXPECT_EQ(rowNow(id), record);
        EXPECT_TRUE(driven()->findChildren<ReportPreview *>().isEmpty()) << "no slip prints";
        closeWindow(driven());
    }
}

// The counter or transfer window looked up the SKPDKB and showed its
// penalty; then another workstation saved its letter again with the due
// date a month later. The clerk's save is refused as changed elsewhere, in
// the payment window's words: no slip, no ledger row, no slip printed.
TEST_P(MoneyGateWindowTest, APaymentWindowOpenedBeforeTheDueDateMovedTakesNothing)
{
    const struct {
        const char *entry;
        const char *window;
    } windows[] = {{"dxBarButton41", "FormEntrySetoranPajakv2"}, {"dxBarButton218", "FormEntrySetoranPajakTransferv2"}};
    SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (const auto &w : windows) {
        SCOPED_TRACE(w.window);
        const QVariant id = freshRecord();
        openEntry(w.entry, w.window);
        lookUpSkpdkbPayment();
        ASSERT_TRUE(child("grpPenyetoran")->isVisible()) << script.texts().join(" | ").toStdString();

        UnderpaymentLetter letter;
        letter.pajakp = Decimal(500);
        letter.bukb = Decimal(15);
        letter.rpkb = Decimal(515);
        letter.nokb = 7;
        letter.numberTyped = true;
        letter.audited = letter.letterDate = QDate(2025, 7, 1);
        letter.dueDate = QDate(2025, 9, 1);
        letter.loadedVersion = versionOf(id);
        saveUnderpaymentLetter(other.db(), "sptht", id.toLongLong(), letter, "Kasubid");
        const std::string before = moneyNow();
        typeOver("ednossp", "KB/9");
        script.shown.clear();

        mouseOn("btsimpan");

        EXPECT_EQ(script.last().toStdString(), office_texts::changedElsewhere().toStdString())
            << script.texts().join(" | ").toStdString();
        EXPECT_EQ(moneyNow(), before) << "a refused payment writes nothing";
        EXPECT_TRUE(driven()->findChildren<ReportPreview *>().isEmpty()) << "no slip prints";
        closeWindow(driven());
    }
}

// The SKPDKB letter window loaded the letter to change it; then another
// workstation paid the SKPDKB (whole, by transfer or its interest alone),
// paid the record's own tax or put the SKPDKB under a plan. "&Pembatalan
// SKPDKB" is refused in the letter window's words, or, where the SKPDKB
// still stands as issued, as a change over another workstation's; the letter
// and its money stay as they were.
TEST_P(MoneyGateWindowTest, AnSkpdkbLetterWindowOpenedBeforeAPaymentCancelsNothing)
{
    const QString paid = QStringLiteral("SKPD sudah pernah dibayar, tidak bisa dibatalkan...!!!");
    const struct {
        const char *what;
        OtherChange change;
        QString refusal;
    } cases[] = {
        {"paid whole at the counter", kPaidAtCounter, paid},
        {"paid whole by transfer", kPaidByTransfer, paid},
        {"its interest alone paid", kInterestAlonePaid, paid},
        {"the record's own tax paid", kOwnTaxPaid, QString::fromUtf8(SaveConflict::kMessage)},
        {"put under a plan", kPutUnderPlan, office_texts::underpaymentInInstalments()},
    };
    SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QVariant id = freshRecord();
        openEntry("P", "FormEntrySKPDKBPajak");
        lookUpInEntryWindow(true); // "APAKAH DATA AKAN DIUBAH?" answered Yes
        ASSERT_TRUE(child("cxButton4")->isVisible()) << script.texts().join(" | ").toStdString();

        c.change(other, id);
        const std::string before = moneyNow();
        const std::string record = rowNow(id);
        script.shown.clear();

        mouseOn("cxButton4");

        EXPECT_EQ(script.last().toStdString(), c.refusal.toStdString()) << script.texts().join(" | ").toStdString();
        EXPECT_EQ(moneyNow(), before) << "a refused cancel writes nothing";
        EXPECT_EQ(rowNow(id), record);
        closeWindow(driven());
    }
}

// The SKPDKB letter window changes a letter only while its SKPDKB could be
// cancelled: once money of it was received or it is under a plan, a change
// of its amounts is refused in the window's words, whether the window loaded
// the letter before or after that, and nothing is written.
TEST_P(MoneyGateWindowTest, AnSkpdkbPaidOrPlannedKeepsItsLetter)
{
    const QString paid = QStringLiteral("SKPD sudah pernah dibayar, tidak bisa dibatalkan...!!!");
    const struct {
        const char *what;
        OtherChange change;
        QString refusal;
    } cases[] = {
        {"paid whole at the counter", kPaidAtCounter, paid},
        {"its interest alone paid", kInterestAlonePaid, paid},
        {"put under a plan", kPutUnderPlan, office_texts::underpaymentInInstalments()},
    };
    SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (const auto &c : cases) {
        for (const bool loadedBefore : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (loadedBefore ? ", loaded before" : ", loaded after"));
            const QVariant id = freshRecord();
            if (!loadedBefore)
                c.change(other, id);
            openEntry("P", "FormEntrySKPDKBPajak");
            lookUpInEntryWindow(true); // "APAKAH DATA AKAN DIUBAH?" answered Yes
            ASSERT_TRUE(child<QPushButton>("btsimpan")->isEnabled()) << script.texts().join(" | ").toStdString();
            if (loadedBefore)
                c.change(other, id);
            typeAndLeave("cxDBCurrencyEdit1", "900");
            const std::string before = moneyNow();
            const std::string record = rowNow(id);
            script.shown.clear();

            mouseOn("btsimpan");

            EXPECT_EQ(script.last().toStdString(), c.refusal.toStdString()) << script.texts().join(" | ").toStdString();
            EXPECT_EQ(moneyNow(), before) << "a refused letter writes nothing";
            EXPECT_EQ(rowNow(id), record);
            EXPECT_TRUE(driven()->findChildren<ReportPreview *>().isEmpty()) << "no letter prints";
            closeWindow(driven());
        }
    }
}

// The decision window loaded a plan with no term paid and the clerk chose to
// replace it; then a term of it was paid at the counter. The new plan is
// refused with the paid sum, and the paid term and the old plan stay.
TEST_P(MoneyGateWindowTest, APlanReplacedFromAWindowOpenedBeforeATermWasPaidStays)
{
    SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    const QVariant id = freshRecord();
    kPutUnderPlan(other, id);
    openEntry("dxBarButton36", "FormPenetapanAngsuranv2");
    script.answer(QMessageBox::Yes); // "APAKAH DATA AKAN DIUBAH(Hapus Perhitungan sebelumnya..)   ???"
    lookUpInEntryWindow(false);
    typeDate("cxDatepengajuanPermohonan", "20082025");
    typeDate("cxDatetglbtsskpd", "10092025");
    typeAndLeave("cxCurrencyEdit1", "4");
    mouseOn("btcari");
    ASSERT_TRUE(child<QPushButton>("btsimpan")->isEnabled()) << script.texts().join(" | ").toStdString();

    ASSERT_EQ(saveCounterTermPayment(other.db(), termPayment(firstUnpaidTerm())), TermSaveResult::Saved);
    const std::string before = moneyNow();
    const std::string record = rowNow(id);
    script.shown.clear();

    mouseOn("btsimpan");

    EXPECT_EQ(script.last().toStdString(), planHasPaymentsText(Decimal(100)).toStdString())
        << script.texts().join(" | ").toStdString();
    EXPECT_EQ(moneyNow(), before) << "the paid term and the old plan stay";
    EXPECT_EQ(count("SELECT COUNT(*) FROM angsur"), 3);
    EXPECT_EQ(rowNow(id), record);
}

// The hotel return window loaded a self-assessed return with an STPD letter
// and an SKPDKB; then another workstation took money on the letter or the
// SKPDKB alone. The clerk's new turnover, saved with the mouse, is refused
// with the window's locked message (not as a save over another
// workstation's): the return keeps its tax and nothing of its money changes.
TEST_P(MoneyGateWindowTest, AReturnWindowOpenedBeforeMoneyOfItsLettersChangesNoTax)
{
    const struct {
        const char *what;
        OtherChange change;
    } cases[] = {
        {"its SKPDKB paid at the counter", kPaidAtCounter},
        {"its SKPDKB's interest alone paid", kInterestAlonePaid},
        {"its STPD's interest alone paid", kStpdInterestAlonePaid},
    };
    SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QVariant id = freshRecord();
        runSql(recordDb(), "UPDATE wpr SET BBU = '0101', BAL = 'Jl. Merdeka No. 1' WHERE NOPOK = 1001");
        runSql(recordDb(),
               "UPDATE sptht SET NOSKP = NULL, NOUSKP = NULL, RPSKP = NULL, TARIFPC = 10, RPOMZ = 10000, "
               "NOSTP = '3', RPSTP = 1000, BUSTP = 20, THSTP = 25, BLSTP = 7, HRSTP = 1, THBSTP = 25, BLBSTP = 8, "
               "HRBSTP = 1 WHERE id = ?",
               {id});
        openEntry("dxBarButton31", "FormPendataanHotel");
        lookUpInEntryWindow(false); // "APAKAH DATA AKAN DIUBAH?" answered Yes
        ASSERT_TRUE(child<QPushButton>("btsimpan")->isEnabled()) << script.texts().join(" | ").toStdString();
        typeAndLeave("edbomsetbulanan", "20.000");
        ASSERT_EQ(text("cxedtpajak"), "2.000,00") << script.texts().join(" | ").toStdString();

        c.change(other, id);
        const std::string before = moneyNow();
        const QSqlRecord record = recordNow(id);
        script.shown.clear();

        mouseOn("btsimpan");

        EXPECT_EQ(script.last().toStdString(), office_texts::lockedFurtherProcess().toStdString())
            << script.texts().join(" | ").toStdString();
        EXPECT_EQ(moneyNow(), before) << "a refused save writes nothing";
        for (const char *column : {"PAJAK", "RPOMZ", "row_version"})
            EXPECT_EQ(recordNow(id).value(column).toString(), record.value(column).toString()) << column;
        closeWindow(driven());
    }
}

// A bank station (the bank's three and the rental's) looked up a slip the
// counter wrote: of the record's SKPDKB (the whole of it, or its interest
// alone at the penalty station), or of a term of its instalment plan at the
// stations that take term slips. Then another workstation changed the
// record's money. The teller's save, with the keys and the mouse, books what
// the counter took while its slip stands, once, and refuses in the station's
// words a slip removed with its SKPDKB, and a term's slip whose plan or
// record went: its validation is what pays the term. A refused slip is left
// unstamped, with nothing booked and no receipt.
TEST_P(MoneyGateWindowTest, ABankStationOpenedBeforeAnotherChangeBooksOnlyASlipThatStands)
{
    enum class Slip { Underpayment, Term };
    // another teller's validation of the slip at the same station
    using OtherTeller = std::function<bool(const QSqlDatabase &, qint64 slip)>;
    const auto bankTeller = [](SlipValidation how) -> OtherTeller {
        return [how](const QSqlDatabase &db, qint64 slip) {
            return validateSlip(db, slip, how, "Teller Dua", kNow).has_value();
        };
    };
    const struct {
        const char *entry, *windowName;
        bool kindListed;          // the kind is chosen from the list, else typed as a letter
        const char *underpayment; // the SKPDKB's kind, as the station takes it
        const char *term;         // a term's kind; null: the station takes no term slips
        const char *account;      // the record's account as the station's account box takes it
        OtherTeller otherTeller;
        bool interestAlone;
    } stations[] = {
        {"bpd2", "FormEntrySetoranBankBPDmanual", false, "K", "A", "01001", bankTeller(SlipValidation::Bank), false},
        {"bpd1", "FormEntrySetoranBankBPDlama", true, "SKPDKB", "SKPD-A", "01001", bankTeller(SlipValidation::Older),
         false},
        {"dxBarButton349", "FormEntrySetoranKhususDendaBankBPDmanual", false, "K", "A", "0101",
         bankTeller(SlipValidation::PenaltyOnly), true},
        {"bpd4", "FormEntrySetoranBankBPDsewaaset", true, "SKPDKB", nullptr, "11011",
         [](const QSqlDatabase &db, qint64 slip) {
             return validateRentalSlip(db, slip, "Teller Dua", kNow).has_value();
         },
         false},
    };
    struct Outcome {
        bool bookedHere;
        bool bookedElsewhere;
    };
    const std::optional<Outcome> refused = Outcome{false, false}, booked = Outcome{true, false},
                                 bookedElsewhere = Outcome{false, true}, notAsked;
    const struct {
        const char *what;
        std::function<void(const SecondWorkstation &, const QVariant &id, qint64 slip, const OtherTeller &)> change;
        std::optional<Outcome> underpaymentSlip, termSlip;
    } changes[] = {
        {"its slips removed and the SKPDKB cancelled in the correction grid",
         [](const SecondWorkstation &, const QVariant &id, qint64, const OtherTeller &) {
             ASSERT_EQ(removeFromRecord(Removal::UnderpaymentSlips, "sptht", id, "Super Admin", versionOf(id)).outcome,
                       RemovalResult::Outcome::Removed);
             ASSERT_EQ(removeFromRecord(Removal::Underpayment, "sptht", id, "Super Admin", versionOf(id)).outcome,
                       RemovalResult::Outcome::Removed);
         },
         refused, notAsked},
        {"the record removed",
         [](const SecondWorkstation &other, const QVariant &id, qint64, const OtherTeller &) {
             runSql(other.db(), "DELETE FROM sptht WHERE id = ?", {id});
         },
         booked, refused},
        {"its plan dropped with its terms",
         [](const SecondWorkstation &other, const QVariant &id, qint64, const OtherTeller &) {
             runSql(other.db(), "DELETE FROM angsur");
             runSql(other.db(), "UPDATE sptht SET NOANG = NULL, row_version = row_version + 1 WHERE id = ?", {id});
         },
         notAsked, refused},
        {"an instalment decision asked for the SKPDKB",
         [](const SecondWorkstation &other, const QVariant &, qint64, const OtherTeller &) {
             EXPECT_ANY_THROW(saveInstalmentDecision(other.db(), decisionOf(3), "Kasubid"));
         },
         booked, booked},
        {"the slip validated at another station",
         [](const SecondWorkstation &other, const QVariant &, qint64 slip, const OtherTeller &teller) {
             ASSERT_TRUE(teller(other.db(), slip));
         },
         bookedElsewhere, bookedElsewhere},
    };
    SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (const Slip kind : {Slip::Underpayment, Slip::Term}) {
        for (const auto &station : stations) {
            const char *kindTaken = kind == Slip::Term ? station.term : station.underpayment;
            if (!kindTaken)
                continue;
            for (const auto &c : changes) {
                const std::optional<Outcome> expected = kind == Slip::Term ? c.termSlip : c.underpaymentSlip;
                if (!expected)
                    continue;
                SCOPED_TRACE(std::string(station.windowName) + (kind == Slip::Term ? ", a term's slip, " : ", ")
                             + c.what);
                const QVariant id = freshRecord();
                if (kind == Slip::Term) {
                    runSql(recordDb(), "UPDATE sptht SET NOANG = 3 WHERE id = ?", {id});
                    addTerm(1, false);
                    addTerm(2, false);
                    ASSERT_EQ(saveCounterTermPayment(recordDb(), termPayment(firstUnpaidTerm())),
                              TermSaveResult::Saved);
                } else {
                    PaymentEntry taken = paymentOf(recordNow(id), PaymentKind::Skpdkb, Decimal(500));
                    if (station.interestAlone) {
                        taken.amounts.bunga = taken.amounts.total = Decimal(15);
                        ASSERT_EQ(savePenaltyOnly(PenaltyOnlyBy::Counter, taken), PenaltyOnlyResult::Saved);
                    } else {
                        ASSERT_EQ(savePayment(taken), SaveResult::Saved);
                    }
                }
                const qint64 slip = scalar("SELECT MAX(id) FROM setbpd").toLongLong();

                openEntry(station.entry, station.windowName);
                if (station.kindListed) {
                    auto *list = child<QComboBox>("cxComboBox1");
                    list->setFocus(Qt::MouseFocusReason);
                    QTest::keyClicks(list, QLatin1String(kindTaken));
                    ASSERT_EQ(list->currentText().trimmed(), QLatin1String(kindTaken));
                } else {
                    typeOver("edtnmsu", QLatin1String(kindTaken));
                }
                typeOver("datetahun", "25");
                typeOver("datebulan", "3");
                typeOver("edtlokasi", "1");
                typeOver("enosspd", "1001");
                typeOver("cxMaskEdit2", QLatin1String(station.account));
                mouseOn("cxButton1");
                ASSERT_TRUE(child<QPushButton>("btsimpan")->isEnabled()) << script.texts().join(" / ").toStdString();
                ASSERT_EQ(text("cxDBTextEdit1"), scalar("SELECT NOSSP FROM setbpd WHERE id = ?", {slip}).toString())
                    << "the station shows the slip the counter wrote";

                c.change(other, id, slip, station.otherTeller);
                const int rowsBefore = count("SELECT COUNT(*) FROM seto");
                script.shown.clear();
                auto *validated = child<QComboBox>("cxDBComboBox1");
                validated->setFocus(Qt::MouseFocusReason);
                QTest::keyClicks(validated, "Y");
                mouseOn("btsimpan");

                const QString stamp =
                    scalar("SELECT COALESCE(KETBPD, '') FROM setbpd WHERE id = ?", {slip}).toString().trimmed();
                EXPECT_EQ(stamp.contains("Operator Satu"), expected->bookedHere) << stamp.toStdString();
                EXPECT_EQ(stamp.contains("Teller Dua"), expected->bookedElsewhere) << stamp.toStdString();
                const int rows = count("SELECT COUNT(*) FROM seto");
                EXPECT_EQ(rows > rowsBefore, expected->bookedHere) << "booked here once, or not at all";
                EXPECT_EQ(rows > 0, expected->bookedHere || expected->bookedElsewhere);
                if (!expected->bookedHere) {
                    EXPECT_FALSE(script.texts().isEmpty()) << "the teller is told why nothing was booked";
                    EXPECT_TRUE(driven()->findChildren<ReportPreview *>().isEmpty()) << "no receipt prints";
                }
                if (!expected->bookedHere && !expected->bookedElsewhere) {
                    EXPECT_EQ(script.last(), office_texts::changedElsewhere());
                    EXPECT_EQ(stamp, "") << "a refused slip stays unstamped";
                    EXPECT_NE(scalar("SELECT COALESCE(BPD, '') FROM setbpd WHERE id = ?", {slip}).toString().trimmed(),
                              "Y");
                }
                closeWindow(driven());
            }
        }
    }
}
