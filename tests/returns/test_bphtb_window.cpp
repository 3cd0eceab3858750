/*
 * Works the BPHTB entry window as an operator would, through its boxes and buttons, and checks the
 * messages, the shown amounts and the rows written to the database. A test adds a taxpayer, opens
 * the window and calls process() with a number and a period, which either starts a new record or
 * loads the one stored for that period. Typing then recomputes the duty at once, and btsimpan
 * writes the record with an audit row. That one button also tells the state: "&Simpan" while a
 * record is being edited, "&Baru" otherwise. The fixture's script collects the message texts until
 * a test clears them, so the lists compared grow in the order shown.
 */
#include "returns_fixture.h"
#include "shipped_templates.h"
#include "window_driver.h"

#include "register/fpendaftaran.h"
#include "report/report_output.h"
#include "report/report_preview.h"
#include "returns/formpendataanbphtb.h"
#include "returns/returns_windows.h"
#include "shell/dispatch.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "ui/date_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// These texts are compared whole, punctuation included. For a stored record kSudah comes first and
// the question kUbah second; kTerkunci follows them when the record is locked.
const QString kSudah = "SPT Sudah pernah Diinputkan....";
const QString kUbah = "APAKAH DATA AKAN DIUBAH?";
const QString kTerkunci = "Data Tidak Dapat Diubah, Karena Sudah dalam Proses Selanjutnya...!!!";
const QString kBukanBphtb = "Bukan WP Pajak BPHTB...!!!";
const QString kSertifikat = "No Sertifikat harus Diisi...!!!";
// The parts run in the order URS, PEM, ORG, PRG, KGT, DIN, BID, PEND, PAD, PJK, AYT, JEN, SUB, the
// same values that are expected in the saved row.
const QString kAccount = "1.20.5.0.0.1.0.4.1.1.11.1.0";

// Holds the open window and the helpers that type into it. The helpers look boxes up by object
// name, so renaming a widget breaks the tests at run time, not at compile time.
class BphtbWindowTest : public ReturnsTest {
protected:
    void TearDown() override
    {
        // The report query belongs to mainReports() and not to the window, so closing the window
        // does not close it. It is closed before the base fixture takes down what lies under it.
        mainReports().ZQreport->close();
        ReturnsTest::TearDown();
    }

    // A personal taxpayer; business type 1101 is a sale (account
    // 4.1.1.11.1 at 5 %, non-taxable value 60.000.000).
    static void addPerson(int nopok, int gol = 1, const QString &pbu = QStringLiteral("1101"),
                          const QString &sta = QString())
    {
        // Empty pbu and sta are stored as NULL. The two address pairs differ on purpose of the
        // check: PKEC and PKEL are 1 and 2, BKEC and BKEL are 2 and 4, and a saved acquisition is
        // expected to carry the second pair.
        runSql(recordDb(),
               "INSERT INTO wpr (NOPOK, PR, GOL, PNAMA, PAL, PKEC, PKEL, BKEC, BKEL, PBU, STA) "
               "VALUES (?, 'P', ?, ?, 'Jl. Kenanga No. 5', 1, 2, 2, 4, ?, ?)",
               {nopok, gol, QStringLiteral("BUDI NOMOR %1").arg(nopok), pbu.isEmpty() ? QVariant() : pbu,
                sta.isEmpty() ? QVariant() : sta});
    }

    TFormpendataanbphtb *openWindow()
    {
        window = openDriven<TFormpendataanbphtb>();
        return window;
    }

    QDate date(const char *name) const { return child<DateBox>(name)->value(); }
    // isVisible() also needs the window itself to be shown, so this is only meaningful after it
    // has been opened.
    bool shown(const char *group) const { return child<QGroupBox>(group)->isVisible(); }
    bool enabled(const char *name) const { return child(name)->isEnabled(); }

    // The year is fixed at 2025. Day 0 asks for a monthly record, saved with HRP NULL; another day
    // asks for a daily one, saved with that day in HRP.
    void process(const QString &nopok, int month, int day = 0) { processPeriod(nopok, QDate(2025, month, 1), day); }

    // Replaces a box's text by typing, as the operator does.
    void type(const char *name, const QString &value)
    {
        // Real key events are used because setText() does not emit textEdited and skips the key
        // handling of the box. Delete is sent only when there is text to remove.
        auto *box = child<QLineEdit>(name);
        box->setFocus();
        box->selectAll();
        if (!box->text().isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, value);
    }

    // Types the digits of the tax-object number after the fixed region code,
    // in place of what the box held.
    void typeNop(const QString &digits)
    {
        // The thirteen free digits fill parts of 3, 3, 3 and 4, the cursor passing over the dots:
        // "1234567890123" becomes 123.456.789.0123. Fewer digits leave the later parts blank.
        auto *box = child<QLineEdit>("cxMaskEdit2");
        box->setFocus();
        box->clear();
        // Position 6 is the first one after "00.00.".
        box->setCursorPosition(6);
        QTest::keyClicks(box, digits);
    }

    // click() does nothing on a disabled button, so a test that relies on the effect should check
    // enabled() first.
    void click(const char *name) { child<QPushButton>(name)->click(); }

    // Reads the table anew on each call and returns the row with the lowest id, which is enough
    // while a test keeps a single row.
    static QSqlRecord bphtbRow() { return row("SELECT * FROM spttb ORDER BY id"); }

    // A saved acquisition of taxpayer 2001 in April 2025 with every date and
    // its object, on the taxpayer's account.
    static void addAprilAcquisition(const QVariant &noskp = {})
    {
        // The days 2, 3, 9 and 4 of the four dates all differ, so a date loaded into the wrong box
        // shows. The base of 120.000.000 is the market value, below the object value of
        // 150.000.000, and the duty is 5 % of what exceeds 60.000.000, or 3.000.000. NOP5 is NULL,
        // which leaves the object number incomplete. A noskp value locks the record.
        runSql(recordDb(),
               "INSERT INTO spttb (NOPOK, THP, BLP, PR, GOL, KEC, KEL, URS, PEM, ORG, PRG, KGT, DIN, BID, PEND, PAD, "
               "PJK, AYT, JEN, SUB, TARIFPC, NOP1, NOP2, NOP3, NOP4, NOP5, NOP6, LUAST, NJOPT, HARGAT, NJPBB, "
               "NIPASAR, RPOMZ, PAJAK, NOSERTF, JENTB, NOSPT, THSPT, BLSPT, HRSPT, THTSPT, BLTSPT, HRTSPT, "
               "THBSPT, BLBSPT, HRBSPT, THESPT, BLESPT, HRESPT, NOSKP) VALUES (2001, 25, 4, 'P', 1, 2, 4, 1, 20, 5, "
               "0, 0, 1, 0, 4, 1, 1, 11, 1, 0, 5, 0, 0, 12, 3, NULL, 45, 100, 1500000, 150000000, 150000000, "
               "120000000, 120000000, 3000000, 'SHM 77', '1', 'LAMA', 25, 4, 2, 25, 4, 3, 25, 4, 9, 25, 4, 4, ?)",
               {noskp});
    }

    // A QPointer turns null when the window is destroyed, so it does not dangle after a test that
    // closes it.
    QPointer<TFormpendataanbphtb> window;
};
INSTANTIATE_ON_ENGINES(BphtbWindowTest);

} // namespace

// Follows one new record from the empty window to the saved row, checking amounts after each group
// of entries. The later tests take this path as given and look at one deviation each.
TEST_P(BphtbWindowTest, NewReturnOfAPersonIsComputedAndSavedWithItsAuditRow)
{
    addPerson(2001);
    openWindow();
    EXPECT_EQ(window->windowTitle(), "Form Pendataan BPHTB");
    EXPECT_EQ(text("cxButton1"), "  &Proses  >>");
    EXPECT_EQ(child<QDateEdit>("datebulan")->date().month(), 4); // the current month
    EXPECT_TRUE(shown("cxGroupBox1"));
    EXPECT_TRUE(shown("cxGroupBox4"));
    EXPECT_FALSE(enabled("btcetak"));

    process("2001", 4);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(text("lblrekening"), "BPHTB Jual Beli");
    EXPECT_EQ(text("cxButtonEdit1"), kAccount);
    EXPECT_EQ(text("LblSptnama"), "BUDI NOMOR 2001");
    EXPECT_EQ(text("LblSptalamat"), "Jl. Kenanga No. 5");
    // All four dates start at the fixture's today, the due date included; the seven-day term
    // belongs to the receipt only.
    for (const char *today : {"cxDateSPT", "cxDateterimaspt", "cxDatebatasspt", "cxDateentryspt"})
        EXPECT_EQ(date(today), QDate(2025, 4, 5)) << today;
    EXPECT_EQ(text("eluas2"), "5,00");
    EXPECT_EQ(text("cxDBTextEdit2"), "1"); // the account's kind of acquisition
    EXPECT_EQ(child<QComboBox>("cxDBComboBox2")->currentText(), "S");
    EXPECT_EQ(text("btsimpan"), "&Simpan");
    EXPECT_FALSE(enabled("btcetak")) << "nothing saved yet";
    // The number is locked while a record is being edited, so the record cannot end up under
    // another key.
    EXPECT_FALSE(enabled("enopok"));
    EXPECT_EQ(QApplication::focusWidget(), child("cxDateSPT"));

    typeNop("1234567890123");
    type("eluas_tanah", "100");
    type("cxDBCurrencyEdit1", "1500000");
    type("eluas_bangunan", "40");
    type("cxDBCurrencyEdit2", "2000000");
    // 100 x 1.500.000 plus 40 x 2.000.000 is 230.000.000. Less 60.000.000 this leaves 170.000.000,
    // and 5 % of it is 8.500.000.
    EXPECT_EQ(text("cxDBCurrencyEdit4"), "230.000.000,00");
    // "NPOP" and the duty's factor: the acquisition value less the threshold
    EXPECT_EQ(text("eNPOP"), "170.000.000,00");
    EXPECT_EQ(text("eNPOP2"), "170.000.000,00");
    EXPECT_EQ(text("cxDBCurrencyEdit13"), "8.500.000,00");
    // 250.000.000 less 60.000.000 is 190.000.000, giving a duty of 9.500.000.
    type("cxDBCurrencyEdit3", "250000000"); // above the object value: the base
    EXPECT_EQ(text("eNPOP"), "190.000.000,00");
    EXPECT_EQ(text("eNPOP2"), "190.000.000,00");
    EXPECT_EQ(text("cxDBCurrencyEdit13"), "9.500.000,00");
    type("eno_sertifikat", "SHM 1234");
    type("cxDBTextEdit1", "BPHTB/IV/01");

    click("btsimpan");
    EXPECT_TRUE(script.texts().isEmpty()) << "no question is asked: " << script.texts().join(" / ").toStdString();
    ASSERT_EQ(count("spttb"), 1);
    const QSqlRecord r = bphtbRow();
    // NOP1 and NOP2 come from the fixed region code, and the last part "0123" is stored as the
    // number 123. Each of the four dates is spread over three columns with a two-digit year.
    const QList<QPair<const char *, int>> numbers{
        {"NOPOK", 2001}, {"THP", 25},   {"BLP", 4},     {"GOL", 1},     {"KEC", 2},    {"KEL", 4},    {"URS", 1},
        {"PEM", 20},     {"ORG", 5},    {"PEND", 4},    {"PAD", 1},     {"PJK", 1},    {"AYT", 11},   {"JEN", 1},
        {"SUB", 0},      {"NOP1", 0},   {"NOP2", 0},    {"NOP3", 123},  {"NOP4", 456}, {"NOP5", 789}, {"NOP6", 123},
        {"THSPT", 25},   {"BLSPT", 4},  {"HRSPT", 5},   {"THTSPT", 25}, {"BLTSPT", 4}, {"HRTSPT", 5}, {"THBSPT", 25},
        {"BLBSPT", 4},   {"HRBSPT", 5}, {"THESPT", 25}, {"BLESPT", 4},  {"HRESPT", 5}};
    for (const auto &[field, value] : numbers)
        EXPECT_EQ(r.value(field).toInt(), value) << field;
    // HRP is NULL because no day was chosen. NOSKP has to stay NULL on a new record, since a value
    // there locks it against changes.
    for (const char *empty : {"HRP", "KE", "BUSPT", "THBSKP", "THSKP", "NOSKP"})
        EXPECT_TRUE(r.value(empty).isNull()) << empty;
    // RPOMZ takes the market value here because it is the larger one, while NJPBB keeps the object
    // value. The duty goes into PAJAK, RPSKP and RPSSKP alike.
    const QList<QPair<const char *, long long>> amounts{
        {"LUAST", 100},       {"LUASB", 40},        {"NJOPT", 1500000},     {"NJOPB", 2000000},   {"HARGAT", 150000000},
        {"HARGAB", 80000000}, {"NJPBB", 230000000}, {"NIPASAR", 250000000}, {"RPOMZ", 250000000}, {"TARIFPC", 5},
        {"PAJAK", 9500000},   {"RPSKP", 9500000},   {"RPSSKP", 9500000}};
    for (const auto &[field, value] : amounts)
        EXPECT_EQ(money(r, field), Decimal(value)) << field;
    EXPECT_EQ(r.value("PR").toString(), "P");
    EXPECT_EQ(r.value("CARA").toString(), "S");
    EXPECT_EQ(r.value("NOSERTF").toString(), "SHM 1234");
    EXPECT_EQ(r.value("JENTB").toString(), "1");
    EXPECT_EQ(r.value("NOSPT").toString(), "BPHTB/IV/01");
    // The number in the text is put together from GOL, NOPOK, KEC and KEL: 1, 2001, 2 and 4.
    // Comparing the whole list also proves that a save writes one audit row and no more.
    EXPECT_EQ(auditRows(), QStringList{"Entri data Pendataan BPHTB Jual Beli TH:25 BL:4 Berhasil, Nopok :1.2001.2.4 | "
                                       "Operator Satu | Input Data"});

    // the saved record stays, ready for its receipt
    EXPECT_EQ(text("btsimpan"), "&Baru");
    EXPECT_TRUE(enabled("btcetak"));
    EXPECT_EQ(text("LblSptnama"), "BUDI NOMOR 2001");
    EXPECT_EQ(text("cxMaskEdit2"), "00.00.123.456.789.0123");
}

// The duty has to be a function of the final values, not of the steps that led to them, so each
// order of typing must store the same row.
TEST_P(BphtbWindowTest, StoredDutyDoesNotDependOnTheOrderOfEntry)
{
    // Object 60.246.910 less the threshold 60.000.000 at 5 % is 12.345,5.
    struct Order {
        const char *name;
        QList<QPair<const char *, const char *>> steps;
    };
    // The market value of 1000 is far below the object value and never becomes the base; it only
    // triggers one more computation at a different moment. The last order first enters 70000000,
    // so a result left over from it would show in the stored duty.
    const QList<Order> orders{
        {"values first", {{"eluas_tanah", "1"}, {"cxDBCurrencyEdit1", "60246910"}, {"cxDBCurrencyEdit3", "1000"}}},
        {"market value first",
         {{"cxDBCurrencyEdit3", "1000"}, {"eluas_tanah", "1"}, {"cxDBCurrencyEdit1", "60246910"}}},
        {"value changed last",
         {{"eluas_tanah", "1"},
          {"cxDBCurrencyEdit1", "70000000"},
          {"cxDBCurrencyEdit3", "1000"},
          {"cxDBCurrencyEdit1", "60246910"}}},
    };
    addPerson(2001);
    openWindow();
    for (const Order &order : orders) {
        SCOPED_TRACE(order.name);
        // Without this the second pass would find the row of the first, and the window would ask
        // whether to change it instead of starting a new record.
        runSql(recordDb(), "DELETE FROM spttb");
        process("2001", 4);
        for (const auto &[box, value] : order.steps)
            type(box, QString::fromLatin1(value));
        typeNop("1234567890123");
        type("eno_sertifikat", "SHM 1");
        click("btsimpan");
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
        const QSqlRecord r = bphtbRow();
        // 12.345,5 lies halfway between two whole amounts and goes to the even one.
        EXPECT_EQ(money(r, "PAJAK"), Decimal(12346)) << "rounded once, to the even rupiah";
        EXPECT_EQ(money(r, "RPOMZ"), Decimal(60246910));
        EXPECT_EQ(money(r, "NJPBB"), Decimal(60246910));
        click("btsimpan"); // "&Baru"
    }
}

// Each amount is read directly after the entry that changes it, with no save between them, so the
// shown duty must follow every single change.
TEST_P(BphtbWindowTest, CertificateAndReductionChangeTheDutyAtOnce)
{
    addPerson(2001);
    openWindow();
    process("2001", 4);
    type("eluas_tanah", "100");
    type("cxDBCurrencyEdit1", "1500000");   // object 150.000.000
    type("cxDBCurrencyEdit3", "120000000"); // market value below it
    // The object value of 150.000.000 is the base: 90.000.000 at 5 %.
    EXPECT_EQ(text("cxDBCurrencyEdit13"), "4.500.000,00");
    // The base drops to 120.000.000, which leaves 60.000.000 above the threshold and a duty of
    // 3.000.000.
    child<QCheckBox>("cxCheckBox1")->click(); // the market value is the base
    EXPECT_EQ(text("eNPOP"), "60.000.000,00");
    EXPECT_EQ(text("eNPOP2"), "60.000.000,00");
    EXPECT_EQ(text("cxDBCurrencyEdit13"), "3.000.000,00");
    type("ekeringanan", "50");
    EXPECT_EQ(text("cxDBCurrencyEdit13"), "1.500.000,00");
    // 50.000.000 less 60.000.000 is shown as a negative amount, but the duty stops at 0 and never
    // becomes a refund.
    type("cxDBCurrencyEdit3", "50000000"); // below the threshold
    EXPECT_EQ(text("eNPOP"), "-10.000.000,00");
    EXPECT_EQ(text("eNPOP2"), "-10.000.000,00");
    EXPECT_EQ(text("cxDBCurrencyEdit13"), "0,00");
}

// The full 150.000.000 is taxed, giving 7.500.000 where a monthly record of the same land gives
// 4.500.000.
TEST_P(BphtbWindowTest, DailyRecordHasNoThreshold)
{
    addPerson(2001);
    openWindow();
    process("2001", 4, 17);
    type("eluas_tanah", "100");
    type("cxDBCurrencyEdit1", "1500000");
    EXPECT_EQ(text("cxDBCurrencyEdit13"), "7.500.000,00");
    typeNop("1234567890123");
    type("eno_sertifikat", "SHM 9");
    click("btsimpan");
    EXPECT_EQ(bphtbRow().value("HRP").toInt(), 17);
    EXPECT_EQ(money(bphtbRow(), "PAJAK"), Decimal(7500000));
}

// A refused save must leave both the table and the entered record untouched, so the operator can
// complete it and save again. The test ends with that successful save.
TEST_P(BphtbWindowTest, MissingCertificateNumberIsRefusedAndNothingWritten)
{
    addPerson(2001);
    openWindow();
    process("2001", 4);
    // The object number is incomplete as well, yet only the certificate message is expected: that
    // check comes first and the save stops at the first failure.
    typeNop("12");
    type("eluas_tanah", "100");
    type("cxDBCurrencyEdit1", "1500000");
    click("btsimpan");
    EXPECT_EQ(script.texts(), QStringList{kSertifikat});
    EXPECT_EQ(count("spttb"), 0);
    EXPECT_TRUE(auditRows().isEmpty());
    EXPECT_EQ(text("btsimpan"), "&Simpan") << "the record keeps its state";
    EXPECT_EQ(text("cxDBCurrencyEdit13"), "4.500.000,00");

    // every part of the object number is required: an empty one, or the
    // whole number left empty, is refused
    type("eno_sertifikat", "SHM 5");
    // "12" fills part of the third piece and leaves the last three blank; the empty text leaves
    // all four blank.
    for (const char *digits : {"12", ""}) {
        SCOPED_TRACE(digits);
        typeNop(digits);
        // Clears the messages of the last step, so the list compared next holds only what this
        // save shows.
        script.shown.clear();
        click("btsimpan");
        EXPECT_EQ(script.texts(), QStringList{"No. Obyek Pajak harus diisi lengkap...!!!"});
        EXPECT_EQ(count("spttb"), 0);
    }
    typeNop("1234567890123");
    click("btsimpan");
    ASSERT_EQ(count("spttb"), 1);
    // The part typed as "0123" proves that the corrected number was saved.
    EXPECT_EQ(bphtbRow().value("NOP6").toInt(), 123);
    EXPECT_EQ(main->statusText(Tformutama::PanelPesan), "Data berhasil disimpan");
}

// A reduction past 100 %, a value below 0 or a minus in the reduction box
// is refused by name and nothing is written; the acquisition stays to be
// mended.
TEST_P(BphtbWindowTest, ValuesOutOfRangeAreRefusedAndNothingWritten)
{
    addPerson(2001);
    openWindow();
    const struct {
        const char *box;
        const char *typed;
        QString message;
    } cases[] = {
        {"ekeringanan", "150", "Keringanan harus antara 0 sampai 100 %...!!!"},
        {"cxDBCurrencyEdit1", "-5000000", "NJOP Tanah tidak boleh kurang dari 0...!!!"},
        {"cxDBCurrencyEdit3", "-1", "Nilai Pasar / Nilai Jual Beli tidak boleh kurang dari 0...!!!"},
        {"eluas_tanah", "-100", "Luas Tanah (Bumi) tidak boleh kurang dari 0...!!!"},
    };
    process("2001", 4);
    typeNop("1234567890123");
    type("eno_sertifikat", "SHM 5");
    // Every pass first restores valid values in all four boxes and then spoils one, so a message
    // can only come from the box under test and not from the pass before.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        type("eluas_tanah", "100");
        type("cxDBCurrencyEdit1", "1500000");
        type("cxDBCurrencyEdit3", "120000000");
        type("ekeringanan", "0");
        type(c.box, QString::fromLatin1(c.typed));
        script.shown.clear();
        click("btsimpan");
        EXPECT_EQ(script.texts(), QStringList{c.message});
        EXPECT_EQ(count("spttb"), 0);
        EXPECT_EQ(text("btsimpan"), "&Simpan") << "kept to be mended";
    }
    EXPECT_TRUE(auditRows().isEmpty());

    // a minus typed into the reduction is refused as it is typed, never dropped
    script.shown.clear();
    // This is refused at the keystroke, without a save, and with a different text from the range
    // check. The digit after the minus is still accepted, so the box ends up holding "1".
    type("ekeringanan", "-1");
    EXPECT_EQ(script.texts(), QStringList{"Keringanan tidak boleh kurang dari 0...!!!"});
    EXPECT_EQ(text("ekeringanan"), "1");
}

TEST_P(BphtbWindowTest, TaxpayersOfOtherTaxesAreRefused)
{
    const struct {
        int nopok;
        int gol;
        // nullptr means the taxpayer is not added at all, while "" adds one whose business type is
        // NULL.
        const char *pbu;
        const char *sta;
        QString message;
    } cases[] = {
        {3001, 3, "1101", "", kBukanBphtb}, // not a personal taxpayer
        {3002, 1, "0101", "", kBukanBphtb}, // a hotel's business type
        {3003, 1, "", "", kBukanBphtb},     // no business type
        {3004, 1, "1101", "N", "WP sudah non Aktif...!!!"},
        {3005, 0, nullptr, nullptr, "WP Belum terdaftar... Mohon Check sekali lagi..!!!"},
    };
    // Taxpayer 3005 is skipped here, which makes it the unregistered number.
    for (const auto &c : cases)
        if (c.pbu)
            addPerson(c.nopok, c.gol, QString::fromLatin1(c.pbu), QString::fromLatin1(c.sta));
    openWindow();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nopok);
        script.shown.clear();
        process(QString::number(c.nopok), 4);
        EXPECT_EQ(script.texts(), QStringList{c.message});
        // "&Baru" means that no record is being edited, and the number box stays open so another
        // taxpayer can be entered.
        EXPECT_EQ(text("btsimpan"), "&Baru") << "no record is started";
        EXPECT_TRUE(enabled("enopok"));
    }
    EXPECT_EQ(count("spttb"), 0);
}

// Loads a stored record, changes it, and empties the window again. The messages are not cleared in
// between, so the second list repeats the first two texts before the new one.
TEST_P(BphtbWindowTest, ExistingRecordIsLoadedWithAllItsDatesAndChanged)
{
    addPerson(2001);
    addAprilAcquisition();
    openWindow();
    process("2001", 4);
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah}));
    EXPECT_EQ(text("btsimpan"), "&Simpan");
    EXPECT_FALSE(enabled("btcetak")) << "unsaved changes are not printed";
    EXPECT_EQ(date("cxDateSPT"), QDate(2025, 4, 2));
    EXPECT_EQ(date("cxDateterimaspt"), QDate(2025, 4, 3));
    EXPECT_EQ(date("cxDatebatasspt"), QDate(2025, 4, 9));
    EXPECT_EQ(date("cxDateentryspt"), QDate(2025, 4, 4));
    // displayText() keeps the blanks of the mask, so the missing fifth part stays visible; text()
    // would drop them.
    EXPECT_EQ(child<QLineEdit>("cxMaskEdit2")->displayText(), "00.00.012.003.   .0045");
    EXPECT_TRUE(child<QCheckBox>("cxCheckBox1")->isChecked()) << "the stored base is the lower market value";
    EXPECT_EQ(text("eNPOP"), "60.000.000,00");
    EXPECT_EQ(text("eNPOP2"), "60.000.000,00");
    EXPECT_EQ(text("LblSptnama"), "BUDI NOMOR 2001");

    // Half of the stored 3.000.000.
    type("ekeringanan", "50");
    EXPECT_EQ(text("cxDBCurrencyEdit13"), "1.500.000,00");
    // the stored number lacks a part: it is asked for before the save
    click("btsimpan");
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah, "No. Obyek Pajak harus diisi lengkap...!!!"}));
    // The refused save has not reached the table: the old duty is still there although the window
    // shows the new one.
    EXPECT_EQ(money(bphtbRow(), "PAJAK"), Decimal(3000000));
    // Splits into 012, 003, 777 and 0045, so only the part that was missing changes.
    typeNop("0120037770045");
    click("btsimpan");
    // Still one row: the change updates the record and does not add a second.
    ASSERT_EQ(count("spttb"), 1);
    const QSqlRecord r = bphtbRow();
    EXPECT_EQ(money(r, "PAJAK"), Decimal(1500000));
    EXPECT_EQ(r.value("HRBSPT").toInt(), 9) << "the due date stays the record's";
    EXPECT_EQ(r.value("NOP6").toInt(), 45);
    EXPECT_EQ(r.value("NOP5").toInt(), 777);
    EXPECT_EQ(auditRows().size(), 1);
    // The audit text ends in "Update Data" here, where a new record ends in "Input Data".
    EXPECT_TRUE(auditRows().first().endsWith("| Update Data"));
    EXPECT_TRUE(enabled("btcetak"));

    // "&Baru" empties the record's boxes and keeps the key
    click("btsimpan");
    // The query belongs to the shared module and not to the window, so "&Baru" has to close it
    // explicitly or the old record would stay loaded.
    EXPECT_FALSE(module.ZQpendataan->isOpen());
    for (const char *box : {"cxDateSPT", "cxDateterimaspt", "cxDatebatasspt", "cxDateentryspt"})
        EXPECT_FALSE(date(box).isValid()) << box;
    EXPECT_EQ(child<QLineEdit>("cxMaskEdit2")->displayText(), "00.00.   .   .   .    ");
    EXPECT_EQ(text("LblSptnama"), "");
    EXPECT_EQ(text("lblrekening"), "");
    EXPECT_EQ(text("cxButtonEdit1"), "");
    EXPECT_EQ(text("enopok"), "2001");
    EXPECT_FALSE(enabled("btcetak"));
}

// Two ways of not reaching the edit state: the operator answers No, or the record already has a
// NOSKP. In both cases the button stays at "&Baru" and no audit row is written.
TEST_P(BphtbWindowTest, ExistingRecordLeftUnchangedOrLocked)
{
    addPerson(2001);
    addAprilAcquisition();
    openWindow();
    // The answer has to be set before process(), because the question appears while that call is
    // running.
    script.answer(QMessageBox::No);
    process("2001", 4);
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah}));
    EXPECT_EQ(text("btsimpan"), "&Baru");
    EXPECT_TRUE(enabled("btcetak")) << "the saved record can be printed";

    // Setting NOSKP in the table locks the record; the window learns of it when the period is
    // processed again.
    runSql(recordDb(), "UPDATE spttb SET NOSKP = 7");
    script.shown.clear();
    process("2001", 4);
    // The lock is reported after the question and not in place of it.
    EXPECT_EQ(script.texts(), (QStringList{kSudah, kUbah, kTerkunci}));
    // A locked record hides both entry groups, so nothing can be typed into it.
    EXPECT_FALSE(shown("cxGroupBox1"));
    EXPECT_FALSE(shown("cxGroupBox4"));
    EXPECT_EQ(text("btsimpan"), "&Baru");
    EXPECT_TRUE(auditRows().isEmpty());
}

TEST_P(BphtbWindowTest, MenuOpensTheWindowAndWpBaruOpensThePersonalRegistration)
{
    // The dispatch and the window registration must be in place before the menu entry is chosen,
    // or the entry would have no window to open.
    installDispatch(*main);
    registerReturnsWindows();
    main->show();
    addPerson(2001);
    main->chooseEntry("dxBarButton131");
    window = qobject_cast<TFormpendataanbphtb *>(FindForm("Formpendataanbphtb"));
    drive(window);
    ASSERT_NE(window, nullptr) << script.texts().join(" / ").toStdString();
    track(window);
    EXPECT_EQ(text("lblnamaform"), "Entry Pendataan Pajak BPHTB");

    process("2001", 4);
    // Leaves a started record unsaved, so the change of window has something to drop.
    type("eluas_tanah", "100");
    click("cxButton2");
    // A widget closed with delayed deletion is destroyed only when its DeferredDelete event is
    // delivered. Delivering it here makes the check for an open form reliable.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IsFormOpen("Formpendataanbphtb"));
    auto *registration = qobject_cast<Tfpendaftaran *>(FindForm("fpendaftaran"));
    ASSERT_NE(registration, nullptr);
    track(registration);
    EXPECT_EQ(registration->currentLayout(), Tfpendaftaran::Layout::Personal);
    EXPECT_EQ(registration->ZQpendaftaran()->state(), Dataset::State::Insert);
    EXPECT_EQ(registration->findChild<QLineEdit *>("PKOTA")->text(), "KODYA PRANAVESTA");
    // The dataset outlives the window, so a record left in insert state would carry over into
    // whatever uses it next.
    EXPECT_NE(module.ZQpendataan->state(), Dataset::State::Insert) << "the acquisition not saved is dropped";
    EXPECT_EQ(count("spttb"), 0);
}

// Prints straight after the save and reads the preview's text, so the receipt is checked against
// the stored record and the due date worked out from its entry date.
TEST_P(BphtbWindowTest, ReceiptPrintsTheSavedRecordWithItsDueDate)
{
    installShippedTemplates(loginState().FolderDataAplikasi);
    addPerson(2001);
    // A second taxpayer is there only to show that the receipt is limited to the saved record.
    addPerson(2002);
    // Pinned before the window opens because the dates of a new record are taken from today. 30
    // January plus seven days gives the 6 February expected on the receipt.
    pinToday(QDate(2025, 1, 30));
    openWindow();
    process("2001", 1);
    typeNop("1234567890123");
    type("eluas_tanah", "100");
    type("cxDBCurrencyEdit1", "1500000");
    type("eno_sertifikat", "SHM 1234");
    EXPECT_FALSE(enabled("btcetak"));
    click("btsimpan");
    ASSERT_TRUE(enabled("btcetak"));

    click("btcetak");
    ASSERT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    // The preview is created as a child of the window, which is how the test finds it.
    const QList<ReportPreview *> previews = window->findChildren<ReportPreview *>();
    ASSERT_EQ(previews.size(), 1);
    // The duty to look for is 5 % of 150.000.000 less 60.000.000, or 4.500.000.
    const QString receipt = QString::fromUtf8(reportPlainText(previews.first()->document()));
    for (const char *shownText :
         {"BUKTI PENERIMAAN", "06 Februari 2025", "Operator Satu", "BUDI NOMOR 2001", "00.00.123.456.789.0123",
          "SHM 1234", "BPHTB Jual Beli", "4.500.000,00", "150.000.000,00", "MEKARSARI", "SUKAMAJU"})
        EXPECT_TRUE(receipt.contains(QLatin1String(shownText))) << shownText << "\n" << receipt.toStdString();
    EXPECT_FALSE(receipt.contains("BUDI NOMOR 2002"));
    EXPECT_TRUE(previews.first()->document().log.isEmpty())
        << previews.first()->document().log.join('\n').toStdString();
    EXPECT_FALSE(main->statusText(Tformutama::PanelPesan).contains("DRAFT")) << "the template was found";
    previews.first()->close();
}

// An entry date is not required for saving, only for the receipt, which has nothing to count the
// seven days from without it.
TEST_P(BphtbWindowTest, ReceiptWithoutEntryDateSaysSo)
{
    addPerson(2001);
    openWindow();
    process("2001", 4);
    type("cxDBCurrencyEdit3", "1000");
    typeNop("1234567890123");
    type("eno_sertifikat", "SHM 2");
    // Emptied after process(), since starting a new record fills the box with today.
    child<DateBox>("cxDateentryspt")->setEmpty();
    click("btsimpan");
    ASSERT_EQ(count("spttb"), 1);
    EXPECT_TRUE(bphtbRow().value("HRESPT").isNull());

    click("btcetak");
    EXPECT_EQ(script.texts(),
              QStringList{"Tgl. Entry SPT belum diisi, tanggal jatuh tempo tidak dapat dihitung...!!!"});
    // The print stops before a preview is made, so no receipt with a blank due date appears.
    EXPECT_TRUE(window->findChildren<ReportPreview *>().isEmpty());
}
