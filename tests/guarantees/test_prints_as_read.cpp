// The letters and receipts of guarantees and rentals as the taxpayer reads
// them: printed through their windows, written to PDF and read back, every
// amount as money, every date and period as the office writes it, and no
// label left without its value.
#include "guarantees/guarantee_windows.h"

#include "list_print_driver.h"
#include "pdf_text.h"
#include "print_checks.h"
#include "rental_fixture.h"
#include "shell/login_state.h"
#include "shipped_prints.h"
#include "shipped_templates.h"
#include "table_rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

#include <functional>

namespace {

// "Teller" logged in on 14 June 2024 at 09:05 with the shipped templates in
// the data folder; each print names its own location of owner 120.
class PrintAsReadTest : public RentalWindowTest {
protected:
    PrintAsReadTest()
        : RentalWindowTest(QStringLiteral("Teller"))
    {
    }

    void SetUp() override
    {
        RentalWindowTest::SetUp();
        // A skip or a fatal failure in the base class ends only the base's own SetUp, so it has to
        // be asked for here before the login's data folder is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        installShippedTemplates(loginState().FolderDataAplikasi);
    }

    // The records of these prints carry the office's whole account code, so
    // that their account names are found: the billboard's on the billboard
    // account, the rental's on the rental account.
    static NamedValues onAccount(const NamedValues &more)
    {
        NamedValues columns{{"URS", 1}, {"PEM", 20}, {"ORG", 5}, {"PRG", 0}, {"KGT", 0},
                            {"DIN", 1}, {"BID", 0},  {"SUB", 0}, {"JEN", 62}};
        // The case's values are written last and so win over the defaults above.
        overrideValues(columns, more);
        return columns;
    }
    static void billboardAt(const NamedValues &more) { billboard(onAccount(more)); }
    static void rentalAt(const NamedValues &more)
    {
        NamedValues columns = onAccount(more);
        // JEN 0 goes in after the case's own values, so the rental lands on the rental account
        // whatever the caller passed.
        overrideValues(columns, {{"JEN", 0}});
        rental(columns);
    }

    // Names the record of `location` and the day and presses the button.
    void keyAndPress(int location, const QDate &day, const char *button)
    {
        typeOver("enopok", QStringLiteral("120"));
        typeOver("elokasi", QString::number(location));
        child<QDateEdit>("datetahun")->setDate(day);
        child<QDateEdit>("datebulan")->setDate(day);
        // The day goes in as a date in January, which has 31 days, so it is valid for any day of a
        // month. For 5 March the field holds 5 January, which means the month has to come from
        // datebulan.
        child<QDateEdit>("datehari")->setDate(QDate(day.year(), 1, day.day()));
        press(button);
    }

    // Loads the stored record of a letter window, leaves it unchanged and
    // prints its letter.
    void loadAndPrint(const char *entry, const char *window, int location, const QDate &day)
    {
        // A failed ASSERT ends only this helper; the caller carries on with its next step.
        ASSERT_TRUE(choose(entry, window));
        // The answer is set before the button is pressed, so that it is ready when the load asks
        // its question.
        script.answer(QMessageBox::No);
        keyAndPress(location, day, "cxButton1");
        press("btcetak");
    }

    // The guarantee list of the entry date when given.
    void printGuaranteeList(const QDate &entryDay)
    {
        auto *window = qobject_cast<ListPrintWindow *>(choose("dxBarButton340", "FormcetakDaftarJabong"));
        ASSERT_TRUE(window);
        ListPrintDriver driver(window);
        // The boxes are set both ways and not just ticked, so a print without a date does not
        // inherit the filter of an earlier one.
        for (const char *box : {"CheckBox6", "CheckBox5", "CheckBox4"})
            child<QCheckBox>(box)->setChecked(entryDay.isValid());
        if (entryDay.isValid())
            child<QDateEdit>("DateTimePicker5")->setDate(entryDay);
        driver.search();
        ASSERT_NE(driver.act("cxButton3"), nullptr) << script.texts().join(" / ").toStdString();
    }

    // The rental list of the period year 2024, with the rent date when given.
    void printRentalList(const QDate &rentDay)
    {
        auto *window = qobject_cast<ListPrintWindow *>(choose("dxBarButton14", "FormcetakSuratSewaAset"));
        ASSERT_TRUE(window);
        ListPrintDriver driver(window); // the print goes on to the main window's report side
        child<QCheckBox>("CheckBox3")->setChecked(true);
        child<QDateEdit>("DateTimePicker2")->setDate(QDate(2024, 1, 1));
        child<QCheckBox>("CheckBox6")->setChecked(rentDay.isValid());
        if (rentDay.isValid())
            child<QDateEdit>("DateTimePicker5")->setDate(rentDay);
        driver.search();
        ASSERT_NE(driver.act("btcetak"), nullptr) << script.texts().join(" / ").toStdString();
    }
};

// One print of the test: run produces it, and the other fields say what its text must and must not
// hold. The steps are kept as a function because they have to wait for their turn in the loop
// instead of running while the list is built.
struct PrintCase {
    const char *print;
    std::function<void()> run; // stores its rows and prints through the window
    QStringList shown;         // lines (or parts of them) the print reads
    QList<qint64> amounts;
    // Empty by default, so a case that forbids no text can leave it out.
    QStringList absent = {};
};

} // namespace

// The cases share one database and run in the order listed. The letters and receipts use a
// location each, and the lists near the end read what those cases left behind: the 30,000 of the
// guarantee lists belongs to location 5, the 3,600,000 of the rental list to location 3. Moving or
// dropping a case can therefore break a later one.
TEST_P(PrintAsReadTest, AmountsReadAsMoneyAndDatesAsDates)
{
    const QDate march5(2024, 3, 5);
    const QDate newYear(2024, 1, 1);
    // The functions capture the dates above by reference, which holds because they are run inside
    // this test while those dates still exist.
    const QList<PrintCase> cases{
        {"Penetapan Sewa Aset, yearly",
         [&] {
             billboardAt({{"KE", 1}});
             // With the fixture's own values the reduction of 3,000,000 is 25 % of 12,000,000,
             // which leaves the rent of 9,000,000.
             rentalAt({{"KE", 1}});
             loadAndPrint("dxBarButton258", "FormEntrySewaAset", 1, newYear);
         },
         {"Masa Pajak : 2024", "Tanggal Sewa Aset : 02/05/2024", "Index : 1,5 x 2", "Keringanan (%) : 25"},
         {100000, 3000000, 9000000},
         {"Jumlah Hari"}},
        {"Penetapan Sewa Aset, by the day",
         [&] {
             billboardAt({{"KE", 2}, {"BLP", 3}, {"HRP", 5}, {"KDRE", "I"}});
             // Month 3 and day 5 match the date keyed in below, and the billboard carries the same
             // key. The empty percentage has to print as 0 with an amount of 0,00, not as a label
             // with nothing after it.
             rentalAt({{"KE", 2}, {"BLP", 3}, {"HRP", 5}, {"KDRE", "I"}, {"PCRINGANASET", QVariant()}});
             loadAndPrint("dxBarButton259", "FormEntrySewaAset", 2, march5);
         },
         {"Masa Pajak : 05/03/2024", "Keringanan (%) : 0", "Keringanan : 0,00"},
         {9000000},
         {"Jumlah Hari"}},
        {"Penetapan Sewa Aset, non-auction",
         [&] {
             billboardAt({{"KE", 3}});
             // A reduction of 1,200,000 is 25 % of 4,800,000 and leaves 3,600,000. The 30 days
             // stored here must show on this letter, while the two letters above must not mention
             // days.
             rentalAt(
                 {{"KE", 3}, {"JUMHRASET", 30}, {"HDASET", 500000}, {"RPRINGANASET", 1200000}, {"RPASET", 3600000}});
             loadAndPrint("dxBarButton284", "FormEntrySewaAsetNonLelang", 3, newYear);
         },
         {"Jumlah Hari : 30 hari"},
         {500000, 1200000, 3600000}},
        {"validasisewaaset",
         [&] {
             billboardAt({{"KE", 4}});
             rentalAt({{"KE", 4}});
             ASSERT_TRUE(choose("dxBarButton264", "FormEntryvalidasiSewaaset"));
             keyAndPress(4, newYear, "cxButton1");
             typeOver("cxDBTextEdit2", QStringLiteral("SSPD/14"));
             child<QComboBox>("cxDBComboBox1")->setCurrentText(QStringLiteral("Y"));
             // Saving is what prints the receipt here; no print button is pressed as in
             // loadAndPrint.
             press("btsimpan");
         },
         {"Masa Pajak : 2024", "Tanggal Sewa Aset : 02/05/2024"},
         {9000000}},
        {"TANDA_TERIMA_JABONG_INSIDENTIL",
         [&] {
             // This record also feeds the guarantee lists below. Its period 05/03/2024, location
             // 5, kind I, number 8 and the entry date from THANG1, BLANG1 and HRANG1 make up the
             // line "05/03/2024 5 I 8 14/06/2024".
             billboardAt({{"KE", 5},
                          {"BLP", 3},
                          {"HRP", 5},
                          {"KDRE", "I"},
                          {"LOKASI", "JL. MERDEKA"},
                          {"ISIRE", "KOPI"},
                          {"NOJABONG", 8},
                          {"RPANG5", 15000},
                          {"RPANG1", 30000},
                          {"RPANG4", 30000},
                          {"THANG1", 24},
                          {"BLANG1", 6},
                          {"HRANG1", 14}});
             loadAndPrint("dxBarButton275", "FormEntryJabongInsidentil", 5, march5);
         },
         {"Tanggal Pajak : 05/03/2024"},
         {15000, 30000}},
        {"sspd_bank of a yearly rental",
         [&] {
             // The slip is dated 13 June but validated on the login day, 14 June, so the date on
             // the print tells which of the two was taken.
             insertRow("setbpd", {{"NOPOK", 120},      {"PR", "P"},        {"GOL", 4},         {"THP", 24},
                                  {"BLP", 0},          {"HRP", 0},         {"KEP", 6},         {"PEND", 4},
                                  {"PAD", 1},          {"PJK", 4},         {"AYT", 23},        {"JEN", 0},
                                  {"AYSU", "J"},       {"KDTAG", "J"},     {"NMSU", "SKPD"},   {"KDSET", 1},
                                  {"KDBANK", 10},      {"THSET", 24},      {"BLSET", 6},       {"HRSET", 13},
                                  {"NOSSP", "SSPD/6"}, {"PAJAK", 9000000}, {"RPSKP", 9000000}, {"RPSET", 9000000},
                                  {"BUSKP", 0},        {"DDSKP", 0}});
             ASSERT_TRUE(choose("bpd4", "FormEntrySetoranBankBPDsewaaset"));
             child<QLineEdit>("datebulan")->clear(); // a yearly rental has no month
             typeOver("datetahun", QStringLiteral("24"));
             typeOver("enosspd", QStringLiteral("120"));
             typeOver("edtlokasi", QStringLiteral("6"));
             // The account is the slip's PAD 1, PJK 4, AYT 23 and JEN 0 written together; it has
             // to match the row stored above.
             typeOver("cxMaskEdit2", QStringLiteral("14230"));
             press("cxButton1");
             child<QComboBox>("cxDBComboBox1")->setCurrentText(QStringLiteral("Y"));
             press("btsimpan");
         },
         {"Masa Pajak : 2024", "Tanggal Validasi : 14/06/2024"},
         {9000000}},
        {"Daftar Jabong of an entry date",
         [&] { printGuaranteeList(QDate(2024, 6, 14)); },
         {"TANGGAL ENTRY 14/06/2024", "05/03/2024 5 I 8 14/06/2024"},
         {30000}},
        {"Daftar Jabong without an entry date",
         [&] { printGuaranteeList(QDate()); },
         {"DAFTAR JAMINAN BONGKAR REKLAME", "05/03/2024"},
         {30000},
         {"TANGGAL ENTRY"}},
        {"Buku pembantu jabong",
         [&] {
             // The period is in March but the payment on 13 June. The book is asked for June, so
             // the row appears only if it is chosen by its payment date.
             insertRow("jator", {{"NOPOK", 120},
                                 {"THP", 24},
                                 {"BLP", 3},
                                 {"HRP", 5},
                                 {"KEP", 5},
                                 {"PEND", 4},
                                 {"NMSU", "JABONG"},
                                 {"NOSSP", "8"},
                                 {"THSET", 24},
                                 {"BLSET", 6},
                                 {"HRSET", 13},
                                 {"RPSET", 30000}});
             auto *window = qobject_cast<ListPrintWindow *>(choose("dxBarButton280", "FormcetakBukupembantuJabong"));
             ASSERT_TRUE(window);
             ListPrintDriver driver(window);
             child<QDateEdit>("dtTahun")->setDate(QDate(2024, 1, 1));
             child<QDateEdit>("dtBulan")->setDate(QDate(2024, 6, 1));
             driver.search();
             ASSERT_NE(driver.act("cxButton3"), nullptr) << script.texts().join(" / ").toStdString();
         },
         {"JAMINAN BONGKAR REKLAME BULAN Juni", "13/06/2024 8 120 CV IKLAN"},
         {30000}},
        {"Daftar Sewa Aset without a rent date",
         [&] { printRentalList(QDate()); },
         {"DAFTAR SEWA ASET", "2024", "05/03/2024"},
         {3600000, 9000000},
         {"Tanggal Sewa"}},
        {"Daftar Sewa Aset of a rent date",
         [&] { printRentalList(QDate(2024, 5, 2)); },
         {"Tanggal Sewa Aset : 02/05/2024"},
         {9000000}},
    };
    for (const PrintCase &c : cases) {
        // Names the print in each failure message, since all the cases are checked by the same
        // lines.
        SCOPED_TRACE(c.print);
        // The run has to come before the text is fetched, because the template name the print
        // leaves in the login state decides where the PDF is read from. A failed ASSERT inside
        // ends only the run, and the loop goes on to the checks.
        c.run();
        // the ledger goes to the report grid, which prints the rows it was given
        const QString text = loginState().NamaTemplate.startsWith("buku pembantu") ? shippedPrintPdfText()
                                                                                   : previewedPdfText();
        expectReadable(text, c.shown, c.amounts);
        for (const QString &absent : c.absent)
            EXPECT_FALSE(text.contains(absent)) << absent.toStdString() << " in\n" << text.toStdString();
    }
}

INSTANTIATE_ON_ENGINES(PrintAsReadTest);
