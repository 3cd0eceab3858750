// The returns of one taxpayer dated in one year: its messages, the year of
// the return's date, the order and the tables of the kinds.
#include "office_account.h"
#include "report_list_fixture.h"

#include "reports/taxpayer_returns.h"

#include <QDateEdit>

namespace {

// Drives one window over two registered taxpayers and returns written straight into the tables of
// the kinds. SetUp() registers the taxpayers and opens the window; a test then files returns,
// enters number, kind and year, prints and compares printedPeriods(). Each return stores its
// location as its tax, so a printed row tells which record it came from.
class TaxpayerReturnsTest : public ReportListTest {
protected:
    void SetUp() override
    {
        ReportListTest::SetUp();
        // A skip or fatal failure in the base SetUp() ends only that function, so it is asked for
        // here before the database and the window are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        taxpayer(3001, "RESTO SEDAP", 1);
        taxpayer(3002, "", 1); // an empty business name: never listed
        open(taxpayerReturnsSettings());
    }

    // A return of period 20<thp>/<blp> dated 20<thspt>/<blspt>.
    static void filed(const QString &table, int kind, qint64 nopok, int ke, int thp, int blp, int thspt, int blspt)
    {
        record(table, kind,
               {{"NOPOK", nopok},
                {"KE", ke},
                {"THP", thp},
                {"BLP", blp},
                {"THSPT", thspt},
                {"BLSPT", blspt},
                {"HRSPT", 10},
                {"JEN", 1},
                {"RPOMZ", 1000},
                {"PAJAK", ke}});
    }

    void chooseYear(int year) { ui.child<QDateEdit>("DateTimePicker1")->setDate(QDate(year, 1, 1)); }

    // Each printed row as "KE:THP/BLP" (the tax of a record is its location).
    QStringList printedPeriods()
    {
        const ListRows rows = list->printedRows();
        QStringList periods;
        for (int r = 0; r < rows.rowCount(); ++r)
            periods << QStringLiteral("%1:%2/%3")
                           .arg(rows.value(r, "PAJAK").toInt())
                           .arg(rows.value(r, "THP").toInt())
                           .arg(rows.value(r, "BLP").toInt());
        return periods;
    }
};
INSTANTIATE_ON_ENGINES(TaxpayerReturnsTest);

} // namespace

TEST_P(TaxpayerReturnsTest, ListsTheReturnsDatedInTheYearByLocationThenPeriod)
{
    EXPECT_EQ(ui.child<QDateEdit>("DateTimePicker1")->date().year(), 2024) << "the server's year";
    // The filing order differs from the expected 1:24/2, 1:24/5, 2:24/3, so rows printed as
    // inserted would not pass. Location 2 comes last although its March lies before the May of
    // location 1.
    filed("sptrm", 2, 3001, 2, 24, 3, 24, 4);
    filed("sptrm", 2, 3001, 1, 24, 5, 24, 6);
    filed("sptrm", 2, 3001, 1, 24, 2, 24, 3);
    filed("sptrm", 2, 3001, 1, 24, 12, 25, 1); // December's return dated in January
    filed("sptrm", 2, 3002, 1, 24, 1, 24, 2);
    filed("spthi", 3, 3001, 1, 24, 1, 24, 2); // another kind
    typeOver("edtnopok", "30a01");
    EXPECT_EQ(ui.child<QLineEdit>("edtnopok")->text(), "3001") << "digits only";
    choose("DBLookupComboBox1", "Pajak Restoran");
    choose("DBLookupComboBox2", "Warung"); // the sub-account does not narrow the list
    const ReportJob *job = print();
    ASSERT_NE(job, nullptr) << messages().toStdString();
    EXPECT_EQ(printedPeriods(), QStringList({"1:24/2", "1:24/5", "2:24/3"}));
    EXPECT_EQ(job->templateName, "daftar kartu data pajak hotel.fr3");
    EXPECT_EQ(list->header("JUDUL"), "Pajak Restoran");
    EXPECT_EQ(list->printed("BNAMA2").first(), "RESTO SEDAP");
    // each return's period and date as the data card prints them, whole; the
    // title prints no entry date
    const QStringList texts = laidOut(*job);
    EXPECT_TRUE(texts.contains("RESTO SEDAP"));
    // Februari 2024 is the period with BLP 2, and 10/03/2024 is the date of the same return, from
    // the fixed day 10 and BLSPT 3.
    for (const char *date : {"Februari 2024", "10/03/2024", "Mei 2024", "10/06/2024", "Maret 2024", "10/04/2024"}) {
        EXPECT_TRUE(texts.contains(date)) << date << " in " << texts.join(" | ").toStdString();
        EXPECT_FALSE(cutShort.contains(date)) << date << " is cut short";
    }
    // A date printed from empty parts would leave its two separators side by side.
    EXPECT_TRUE(texts.filter("//").isEmpty()) << texts.join(" | ").toStdString();

    // Taxpayer and kind stay as chosen. The new year alone brings up the return of period 24/12,
    // dated 10/01/2025, and drops the three of 2024.
    chooseYear(2025);
    ASSERT_NE(print(), nullptr);
    EXPECT_EQ(printedPeriods(), QStringList({"1:24/12"})) << "listed under the year of its date";
}

TEST_P(TaxpayerReturnsTest, EachKindReadsItsOwnTable)
{
    // The periods differ, 1 against 7, so a kind that read the other one's table would not print
    // the expected month.
    filed("sptibt", 8, 3001, 1, 24, 1, 24, 2);
    filed("sptbr", 9, 3001, 1, 24, 7, 24, 8);
    typeOver("edtnopok", "3001");
    // Only the first element names std::pair; the plain braces of the second take the type deduced
    // from it.
    for (const auto &[kind, period] :
         {std::pair{"Pajak Air Tanah", "1:24/1"}, {"Pajak Sarang Burung Walet", "1:24/7"}}) {
        choose("DBLookupComboBox1", kind);
        ASSERT_NE(print(), nullptr) << kind << messages().toStdString();
        EXPECT_EQ(printedPeriods(), QStringList({period})) << kind;
    }
}

TEST_P(TaxpayerReturnsTest, MissingChoicesAndEmptyListsGetTheirMessages)
{
    // The window opened by SetUp() has already read its kinds, so this one can be chosen only in
    // the windows the loop opens.
    insertRow("tblrek", officeAccount({{"AYT", 5}, {"JEN", 0}, {"SUB", 0}, {"NMREK", "Pajak Penerangan Jalan"}}));
    // The only return belongs to 3001 and the restaurant tax, so each of the last three cases
    // misses it by kind or by taxpayer.
    filed("sptrm", 2, 3001, 1, 24, 1, 24, 2);
    const struct {
        const char *taxpayer;
        const char *kind;
        const char *message;
    } cases[] = {
        {"", "Pajak Restoran", "Nomor Pokok Npwp tidak boleh Kosong....!!!!"},
        {"3001", "", "Tentukan Rekening Pajak....!!!!"},
        {"3001", "Pajak Penerangan Jalan", "Hasil Pencarian Tidak Ditemukan"},
        {"3002", "Pajak Restoran", "Hasil Pencarian Tidak Ditemukan"},
        {"9999", "Pajak Restoran", "Hasil Pencarian Tidak Ditemukan"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.taxpayer) + "/" + c.kind);
        open(taxpayerReturnsSettings()); // the kind list is read when the window shows
        // Drops earlier messages, so texts() below holds only those of this case.
        script.shown.clear();
        typeOver("edtnopok", c.taxpayer);
        if (*c.kind)
            choose("DBLookupComboBox1", c.kind);
        print();
        EXPECT_EQ(script.texts(), QStringList({c.message}));
        EXPECT_TRUE(window);
    }
}
