// The annual turnover list: a taxpayer's declared turnover month by month,
// the method each kind selects, and the year it always needs.
#include "report_list_fixture.h"

#include "reports/report_family.h"
#include "reports/turnover_list.h"

namespace {

// Prints the turnover list over two hotel taxpayers and compares the result with the declarations
// stored just before. A test stores records through monthly(), chooses a kind and types a year in
// the window, then calls print(), which gives a report job when rows are found. months() turns a
// printed row into twelve texts, and twelve() builds the same shape from the months that matter.
// SetUp opens the window, and tests that loop over cases open it afresh for each one.
class TurnoverListTest : public ReportListTest {
protected:
    void SetUp() override
    {
        ReportListTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so
        // without this check the inserts below would run on a fixture that was never prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        taxpayer(2001, "HOTEL MAWAR", 1);
        taxpayer(2002, "HOTEL MELATI", 2);
        open(turnoverListSettings());
    }

    static void monthly(const QString &table, int kind, qint64 nopok, int month, const QVariant &turnover,
                        const NamedValues &more = {})
    {
        // Defaults to tax year 24 and method S; a test passes in `more` only what differs, such as
        // {"THP", 23} to move a record to another year. The turnover is a QVariant so that a null
        // can be stored too.
        NamedValues row{{"NOPOK", nopok}, {"THP", 24}, {"BLP", month}, {"KEC", 1}, {"CARA", "S"}, {"RPOMZ", turnover}};
        overrideValues(row, more);
        record(table, kind, row);
    }

    // Each printed taxpayer's twelve months, "0" where nothing was declared.
    QStringList months(int row)
    {
        const ListRows rows = list->printedRows();
        QStringList values;
        // toLongLong() gives 0 for a null, so a month with no turnover and a month with a turnover
        // of 0 both read "0" here.
        for (const QString &m : turnoverMonths())
            values << QString::number(rows.value(row, m).toLongLong());
        return values;
    }
};
INSTANTIATE_ON_ENGINES(TurnoverListTest);

QStringList twelve(std::initializer_list<std::pair<int, const char *>> set)
{
    QStringList values(12, QStringLiteral("0"));
    // Months count from 1 and list positions from 0, so {3, "1250000"} fills position 2. A month
    // outside 1 to 12 would index past the list.
    for (const auto &[month, value] : set)
        values[month - 1] = QString::fromLatin1(value);
    return values;
}

} // namespace

TEST_P(TurnoverListTest, EachTaxpayerGetsTheSumsOfItsMonths)
{
    // daily records of one month add up; a record without a turnover counts 0
    monthly("sptht", 1, 2001, 3, 1000000, {{"HRP", 1}});
    // Differs from the row above only in HRP and amount, which gives March two records to add:
    // 1000000 + 250000 = 1250000.
    monthly("sptht", 1, 2001, 3, 250000, {{"HRP", 2}});
    monthly("sptht", 1, 2001, 11, 500000);
    // Taxpayer 2002 gets only a null and a zero turnover, yet the list of the whole year must
    // still print it, with twelve zeros.
    monthly("sptht", 1, 2002, 1, QVariant());
    monthly("sptht", 1, 2002, 2, 0, {{"HRSPT", 1}}); // a reminder placeholder
    // Belongs to year 23, so its 777 must not show up under April when year 24 is printed.
    monthly("sptht", 1, 2001, 4, 777, {{"THP", 23}});
    choose("DBLookupComboBox1", "Pajak Hotel");
    typeOver("Edit13", "24");
    const ReportJob *job = print();
    ASSERT_NE(job, nullptr) << messages().toStdString();
    EXPECT_EQ(job->templateName, "omset.fr3");
    EXPECT_EQ(list->printed("NOPOK"), QStringList({"2001", "2002"}));
    EXPECT_EQ(months(0), twelve({{3, "1250000"}, {11, "500000"}}));
    EXPECT_EQ(months(1), twelve({}));
    EXPECT_EQ(list->header("tahun"), "2024");
    EXPECT_EQ(list->header("bulan"), "");

    // with a period month only that month's column can differ from 0
    typeOver("Edit14", "11");
    // 2002 has records in January and February only, so it now drops out instead of printing
    // twelve zeros, and the March sum of 2001 goes back to "0".
    ASSERT_NE(print(), nullptr);
    EXPECT_EQ(list->printed("NOPOK"), QStringList({"2001"}));
    EXPECT_EQ(months(0), twelve({{11, "500000"}}));
    EXPECT_EQ(list->header("bulan"), "November");
}

TEST_P(TurnoverListTest, EachKindSelectsItsOwnMethod)
{
    for (const auto &[table, kind] : {std::pair{"sptht", 1}, {"spthi", 3}, {"sptibt", 8}, {"spttb", 11}}) {
        // In every table 2001 declares by S and 2002 by O, so the taxpayers printed tell which
        // method the list selected by.
        monthly(table, kind, 2001, 1, 100, {{"CARA", "S"}});
        monthly(table, kind, 2002, 1, 200, {{"CARA", "O"}});
    }
    const struct {
        const char *kind;
        const char *typed; // in the method box, before the kind is chosen
        QStringList taxpayers;
        const char *cara1;
    } cases[] = {
        {"Pajak Hotel", "O", {"2001"}, "SELF ASSESMENT"},
        {"Pajak Hiburan", "S", {"2001", "2002"}, ""},
        {"Pajak Air Tanah", "S", {"2002"}, "OFFICIAL ASSESMENT"},
        {"Bea Perolehan Hak atas Tanah dan Bangunan", "", {"2001", "2002"}, ""},
        {"Bea Perolehan Hak atas Tanah dan Bangunan", "s", {"2001"}, "SELF ASSESMENT"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " typed " + c.typed);
        open(turnoverListSettings());
        // The method goes in before the kind because choosing the kind may replace it: "O" typed
        // before the hotel kind still prints the S taxpayer, while the "s" typed before the last
        // kind is kept and selects 2001.
        typeOver("Edit16", c.typed);
        choose("DBLookupComboBox1", c.kind);
        typeOver("Edit13", "24");
        ASSERT_NE(print(), nullptr) << messages().toStdString();
        EXPECT_EQ(list->printed("NOPOK"), c.taxpayers);
        EXPECT_EQ(list->header("CARA1"), c.cara1);
    }
}

TEST_P(TurnoverListTest, AForcedMethodIsShownButNeverKeptForBphtb)
{
    monthly("spttb", 11, 2001, 1, 100, {{"CARA", "S"}});
    monthly("spttb", 11, 2002, 1, 200, {{"CARA", "O"}});
    // Held across the first print(), which is possible because a search without result leaves this
    // same window open.
    auto *method = ui.child<QLineEdit>("Edit16");
    choose("DBLookupComboBox1", "Pajak Hotel");
    EXPECT_TRUE(method->isReadOnly());
    EXPECT_EQ(method->text(), "S");
    typeOver("Edit13", "24");
    print(); // finds nothing: the window stays
    EXPECT_EQ(script.last(), "Hasil Pencarian Tidak Ditemukan");
    choose("DBLookupComboBox1", "Bea Perolehan Hak atas Tanah dan Bangunan");
    EXPECT_FALSE(method->isReadOnly());
    EXPECT_EQ(method->text(), "") << "the hotel's method is not inherited";
    // With the hotel's S still applied only 2001 would be printed; both taxpayers appear because
    // the emptied box selects no method.
    ASSERT_NE(print(), nullptr);
    EXPECT_EQ(list->printed("NOPOK"), QStringList({"2001", "2002"}));
}

TEST_P(TurnoverListTest, TheListNeedsAKindAndItsYear)
{
    monthly("sptht", 1, 2001, 1, 100);
    const struct {
        const char *kind;
        const char *year;
        const char *message;
    } cases[] = {
        {"", "24", "Jenis Pajak Harus di Tentukan   !!!"},
        {"Pajak Hotel", "", "Tahun TANGGAL PAJAK harus diisi: daftar omset disusun per tahun pajak."},
        {"Pajak Hotel", "2a", "TANGGAL PAJAK (THN): tahun harus 0 sampai 99"},
        {"Pajak Hotel", "23", "Hasil Pencarian Tidak Ditemukan"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "/" + c.year);
        open(turnoverListSettings());
        // Cleared after opening, so the comparison below sees the messages of this case alone.
        script.shown.clear();
        // An empty kind text leaves the box as it opened, with no kind chosen.
        if (*c.kind)
            choose("DBLookupComboBox1", c.kind);
        ui.child<QLineEdit>("Edit13")->setText(c.year); // as pasted: the box takes digits when typed
        print();
        EXPECT_EQ(script.texts(), QStringList({c.message}));
        EXPECT_TRUE(window);
    }
    EXPECT_LT(box("DBLookupComboBox1")->findText("Pajak Reklame"), 0) << "advertising has no turnover list";
}

TEST_P(TurnoverListTest, TheHeaderNamesTheSignatoryButForSwiftletNestsAndBphtb)
{
    // Kind 9 gets a signatory as well, so the empty "petugas" expected for swiftlet nests comes
    // from the kind and not from a missing signatory.
    for (int kind : {1, 9, 11})
        signatory(printName(ReportFamily::Turnover), kind, "Drs. Made Wirawan", "196801011990031001");
    // THESPT and BLESPT match what is typed into "thetahun" and "bletahun" below, so the record
    // passes that filter and the header can repeat both values.
    monthly("sptht", 1, 2001, 1, 100, {{"THESPT", 24}, {"BLESPT", 2}});
    monthly("sptbr", 9, 2001, 1, 100, {{"THESPT", 24}, {"BLESPT", 2}});
    for (const auto &[kind, petugas] :
         {std::pair{"Pajak Hotel", "Drs. Made Wirawan"}, {"Pajak Sarang Burung Walet", ""}}) {
        open(turnoverListSettings());
        choose("DBLookupComboBox1", kind);
        typeOver("Edit13", "24");
        typeOver("thetahun", "24");
        typeOver("bletahun", "2");
        ASSERT_NE(print(), nullptr);
        ASSERT_TRUE(script.texts().isEmpty()) << messages().toStdString();
        EXPECT_EQ(list->header("petugas"), petugas) << kind;
        EXPECT_EQ(list->header("thesptstr"), "24");
        EXPECT_EQ(list->header("blesptstr"), "2");
        EXPECT_EQ(list->header("JUDUL"), kind);
    }
    // The last job is the swiftlet nest list, so this lays out the print whose signatory is empty.
    const QStringList texts = laidOut(list->jobs.last());
    EXPECT_TRUE(texts.contains("HOTEL MAWAR")) << texts.join(" | ").toStdString();
}
