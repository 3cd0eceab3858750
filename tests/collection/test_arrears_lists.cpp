// The monthly arrears lists and the advertising arrears list: the sums, the
// checks of the typed fields, the size classes and the header fields.
#include "collection_list_fixture.h"

#include "collection/collection_signatory.h"
#include "collection/collection_windows.h"

#include <QSqlQuery>

namespace {

// The text picked in the tax kind box; the first of the two is also expected back in the printed
// JUDUL header.
const QString kEntertainment = QStringLiteral("Pajak Hiburan");
const QString kAdvertising = QStringLiteral("Pajak Reklame");

// Gives each test the same entertainment records, chosen so that one taxpayer has several months,
// two years and some records the sums must leave out. A record added in SetUp changes the expected
// figures of the tests below.
class ArrearsListTest : public CollectionListTest {
protected:
    // Entertainment assessments: taxpayer, year, month, number, amount, paid.
    static void assessment(qint64 nopok, int year, int month, int ke, int noskp, int amount, int paid = 0)
    {
        // KEC agrees with the district given to taxpayer() for 1001 and 1002, the two whose rows
        // get printed. Another listed taxpayer outside district 2 needs its own case here.
        record(QStringLiteral("spthi"), 3,
               {{"NOPOK", nopok},
                {"THP", year},
                {"BLP", month},
                {"KE", ke},
                {"NOSKP", noskp},
                {"RPSKP", amount},
                {"RPSSP", paid},
                {"KEC", nopok == 1002 ? 1 : 2}});
    }

    void SetUp() override
    {
        CollectionListTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked again before any record is written.
        if (IsSkipped() || HasFatalFailure())
            return;
        taxpayer(1001, "HIBURAN SATU", 2);
        taxpayer(1002, "HIBURAN DUA", 1);
        taxpayer(1003, QVariant(), 1); // no business name: never on the monthly lists
        taxpayer(1004, "HIBURAN EMPAT", 3);
        // Two records of one month, told apart by KE, so that the January column has to add them
        // up: 100 + 50 = 150.
        assessment(1001, 24, 1, 0, 5, 100);
        assessment(1001, 24, 1, 1, 6, 50);
        assessment(1001, 24, 3, 0, 7, 200);
        assessment(1001, 24, 0, 0, 8, 30);      // a yearly record: the totals only
        assessment(1001, 24, 4, 0, 9, 400, 10); // paid in part: no arrears
        assessment(1001, 24, 5, 0, 0, 500);     // never assessed
        // A second year of the same taxpayer, which must come out as a row of its own.
        assessment(1001, 23, 2, 0, 3, 70);
        assessment(1002, 24, 12, 0, 4, 60);
        assessment(1003, 24, 1, 0, 11, 80);
        assessment(1004, 24, 1, 0, 12, 0); // owes nothing: dropped
    }
};
INSTANTIATE_ON_ENGINES(ArrearsListTest);

} // namespace

// Prints three times from one window. The choices add up: the year typed for the second print
// still holds when the district is chosen for the third.
TEST_P(ArrearsListTest, MonthSumsTotalsAndCountsPerTaxpayerAndYear)
{
    open(arrearsListSettings());
    choose("DBLookupComboBox1", kEntertainment);
    const ReportJob *job = print();
    ASSERT_NE(job, nullptr) << messages().toStdString();
    EXPECT_EQ(job->output, ReportJob::Output::PrintGrid);
    EXPECT_EQ(job->templateName, "LaporanTunggakan");
    EXPECT_TRUE(job->showPrintCepat);
    // by district, then taxpayer: 1002 lives in district 1
    EXPECT_EQ(list->printed("NOPOK"), (QStringList{"1002", "1001", "1001"}));
    // Within a taxpayer the years ascend, one row each. 1003 and 1004 are missing although both
    // have a January record.
    EXPECT_EQ(list->printed("THP"), (QStringList{"24", "23", "24"}));
    const ListRows rows = list->printedRows();
    // Compared as doubles, so the checks don't depend on the type in which a database engine
    // returns its sums.
    const auto number = [&](int row, const char *field) { return rows.value(row, field).toDouble(); };
    EXPECT_EQ(number(0, "tungakan_desember"), 60);
    EXPECT_EQ(number(1, "tungakan_februari"), 70);
    EXPECT_EQ(number(2, "tungakan_januari"), 150);
    EXPECT_EQ(number(2, "tungakan_maret"), 200);
    EXPECT_EQ(number(2, "tungakan_april"), 0) << "a part payment takes the record off";
    // 150 for January, 200 for March and 30 of the yearly record make 380; the yearly amount shows
    // in no month column checked here.
    EXPECT_EQ(number(2, "jumlah_tunggakan"), 380) << "the yearly record counts in the total";
    // Numbers 5, 6, 7 and 8. Number 9 is paid in part and the May record has number 0, so neither
    // is counted.
    EXPECT_EQ(number(2, "jumlah_skpd"), 4);
    EXPECT_EQ(list->header("tahun").toString(), "") << "without a year every year is listed";
    EXPECT_EQ(list->header("JUDUL").toString(), kEntertainment);
    // The fixture's forward really runs the job, so the preview window must be open as well as the
    // job handed over.
    EXPECT_NE(findOpenWindow("freportprintgrid"), nullptr);

    // The year is typed with two digits, as THP stores it, and printed with four. The 2023 row of
    // 1001 drops out.
    typeOver("Edit13", "24");
    ASSERT_NE(print(), nullptr);
    EXPECT_EQ(list->printed("NOPOK"), (QStringList{"1002", "1001"}));
    EXPECT_EQ(list->header("tahun").toString(), "2024");

    // The box is chosen by name, so the name of district 1 is read from the table instead of being
    // written into the test.
    QSqlQuery district = runSql(recordDb(), "SELECT NMKEC FROM tabkec WHERE KEC = 1");
    ASSERT_TRUE(district.next());
    choose("DBLookupComboBox3", district.value(0).toString());
    ASSERT_NE(print(), nullptr);
    EXPECT_EQ(list->printed("NOPOK"), (QStringList{"1002"}));
}

TEST_P(ArrearsListTest, NothingFoundIsSaidAndTheWindowStaysOpen)
{
    open(arrearsListSettings());
    choose("DBLookupComboBox1", kEntertainment);
    // The tax kind has records, but none with this CARA, so the search runs and comes back empty
    // instead of being refused beforehand.
    typeOver("Edit16", "s");
    print();
    EXPECT_EQ(script.last(), "Hasil Pencarian Tidak Ditemukan");
    EXPECT_EQ(list->header("CARA1").toString(), "SELF ASSESMENT") << "typed in lower case, taken as S";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(findOpenWindow("freportprintgrid"), nullptr);
}

TEST_P(ArrearsListTest, TheWindowsOfferTheirKindsAndRefuseWithoutOne)
{
    // Holds functions, not settings, because each window takes over the settings it is opened
    // with.
    const struct {
        ListPrintSettings (*settings)();
        QList<int> kinds;
    } cases[] = {
        {arrearsListSettings, {3, 4, 8}},
        {advertisingArrearsSettings, {4}},
    };
    for (const auto &c : cases) {
        open(c.settings());
        auto *kinds = ui.child<QComboBox>("DBLookupComboBox1");
        QList<int> offered;
        // Entry 0 is passed over; the kinds are compared from the next entry on, in the order
        // offered.
        for (int i = 1; i < kinds->count(); ++i)
            offered << kinds->itemData(i).toInt();
        EXPECT_EQ(offered, c.kinds);
        // No kind has been chosen in the newly opened window, so the print must be refused.
        EXPECT_EQ(print(), nullptr);
        EXPECT_EQ(script.last(), "Jenis Pajak Harus di Tentukan   !!!");
        EXPECT_FALSE(ui.child<QPushButton>("btreset")->isEnabled()) << "no small print here";
        ui.press("btkeluar");
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_P(ArrearsListTest, TheListBefore2012TakesYearsUpTo12Only)
{
    // THP is a number, so 2009 is stored as 9; "09" and "9" must both find it. The records from
    // SetUp are of 23 and 24 and can't match.
    assessment(1001, 12, 6, 0, 21, 90);
    assessment(1001, 9, 6, 0, 22, 80);
    // A kind is chosen for all cases, yet an empty year is answered with the message about the
    // kind.
    const struct {
        const char *year;
        const char *refusal; // null: printed
        const char *tahun;
    } cases[] = {
        {"", "Jenis Pajak Harus di Tentukan   !!!", nullptr},
        {"13", "Tahun pajak Hanya khusus sebelum 2012   !!!", nullptr},
        {"12", nullptr, "2012"},
        {"09", nullptr, "2009"},
        {"9", nullptr, "2009"},
    };
    open(arrearsBefore2012Settings());
    choose("DBLookupComboBox1", kEntertainment);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.year);
        typeOver("Edit13", QString::fromLatin1(c.year));
        // The script keeps earlier messages, so last() would still show the previous refusal. An
        // unchanged count proves that an accepted year says nothing.
        const qsizetype before = script.texts().size();
        const ReportJob *job = print();
        if (c.refusal) {
            EXPECT_EQ(job, nullptr);
            EXPECT_EQ(script.last(), c.refusal);
            continue;
        }
        ASSERT_NE(job, nullptr) << messages().toStdString();
        EXPECT_EQ(script.texts().size(), before);
        EXPECT_EQ(list->header("tahun").toString(), c.tahun);
        EXPECT_EQ(list->printed("NOPOK"), (QStringList{"1001"}));
    }
}

TEST_P(ArrearsListTest, TheSignatoryOfTheKindSignsWhenTheOfficeNamedOne)
{
    open(arrearsListSettings());
    choose("DBLookupComboBox1", kEntertainment);
    ASSERT_NE(print(), nullptr) << messages().toStdString();
    EXPECT_EQ(list->header("petugas").toString(), "");
    EXPECT_EQ(list->header("nip").toString(), "");
    EXPECT_EQ(list->header("TGLSPT").toString(), "15/06/24");
    EXPECT_EQ(list->header("tglcetak").toString(), "15/06/2024");
    EXPECT_EQ(list->header("tglcetak_pnjng").toString(), "15 Juni 2024");

    // Added while the window is open, so the second print shows that signatories are looked up at
    // printing. The one of kind 4 must not be taken for a list of kind 3.
    signatory(collection_prints::kArrears, 3, "Drs. Made Wirawan", "196801011990031001");
    signatory(collection_prints::kArrears, 4, "Ni Luh Sari", "197001011995032001");
    ASSERT_NE(print(), nullptr);
    EXPECT_EQ(list->header("petugas").toString(), "Drs. Made Wirawan");
    EXPECT_EQ(list->header("nip").toString(), "196801011990031001");
}

namespace {

// Has no shared records: each test writes its own billboards and recognises them in the print by
// their location number, KE.
class AdvertisingArrearsTest : public CollectionListTest {
protected:
    // An advertising record of 2024 assessed on the date, with its size;
    // paid as the counter pays it (amount and year).
    static void billboard(qint64 nopok, int ke, const QDate &assessed, double length, double width, bool paid = false)
    {
        // The assessment date is stored in three columns with a two-digit year, 2024 as 24. NOSKP
        // is ke + 1, which keeps it above zero for the locations used here.
        record(QStringLiteral("sptre"), 4,
               {{"NOPOK", nopok},
                {"THP", 24},
                {"BLP", 0},
                {"KE", ke},
                {"KDRE", "T"},
                {"CARA", "O"},
                {"NOSKP", ke + 1},
                {"RPSKP", 1000},
                {"THSKP", assessed.year() % 100},
                {"BLSKP", assessed.month()},
                {"HRSKP", assessed.day()},
                {"PANJANG", length},
                {"LEBAR", width},
                {"RPSSP", paid ? QVariant(1000) : QVariant()},
                {"THSSP", paid ? QVariant(24) : QVariant()}});
    }
    QStringList printedLocations() const { return list->printed("KE"); }
};
INSTANTIATE_ON_ENGINES(AdvertisingArrearsTest);

} // namespace

TEST_P(AdvertisingArrearsTest, SizeClassesTakeTheAreaAtTheirEdges)
{
    taxpayer(2001, "BILLBOARD");
    // The areas are 3.98, 4, 23.96 and 24: Mini ends below 4, Midi runs from 4 to below 24, and
    // Maxi starts at 24.
    billboard(2001, 1, QDate(2024, 3, 1), 2, 1.99);
    billboard(2001, 2, QDate(2024, 3, 1), 2, 2);
    billboard(2001, 3, QDate(2024, 3, 1), 4, 5.99);
    billboard(2001, 4, QDate(2024, 3, 1), 4, 6);
    // With an area of 100 it would appear under Maxi and under the empty choice if the payment
    // were ignored.
    billboard(2001, 5, QDate(2024, 3, 1), 10, 10, true); // paid: not in arrears
    const struct {
        const char *size;
        QStringList locations;
    } cases[] = {
        {"", {"1", "2", "3", "4"}},
        {"Mini", {"1"}},
        {"Midi", {"2", "3"}},
        {"Maxi", {"4"}},
    };
    open(advertisingArrearsSettings());
    choose("DBLookupComboBox1", kAdvertising);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        choose("ComboBox1", QString::fromLatin1(c.size));
        ASSERT_NE(print(), nullptr) << messages().toStdString();
        EXPECT_EQ(printedLocations(), c.locations);
        EXPECT_EQ(list->header("CARA2").toString(), "");
    }
}

TEST_P(AdvertisingArrearsTest, YearMonthsAndCutOffNarrowTheAssessments)
{
    taxpayer(2001, QVariant()); // listed all the same: the list does not ask for a name
    billboard(2001, 1, QDate(2024, 2, 10), 1, 1);
    billboard(2001, 2, QDate(2024, 5, 31), 1, 1);
    billboard(2001, 3, QDate(2023, 5, 1), 1, 1);
    billboard(2009, 4, QDate(2024, 6, 1), 1, 1); // no registered taxpayer: listed without a name
    // Written without billboard(), because an invalid QDate would give zeros for its parts and not
    // 31 February.
    record(QStringLiteral("sptre"), 4,
           {{"NOPOK", 2001}, {"THP", 24}, {"KE", 5}, {"THSKP", 24}, {"BLSKP", 2}, {"HRSKP", 31}}); // no date
    open(advertisingArrearsSettings());
    choose("DBLookupComboBox1", kAdvertising);

    ASSERT_NE(print(), nullptr) << messages().toStdString();
    // Sorted by taxpayer before location, so location 4 of 2009 comes after location 5 of 2001.
    EXPECT_EQ(printedLocations(), (QStringList{"1", "2", "3", "5", "4"}));
    EXPECT_EQ(list->header("tahun").toString(), "2015") << "the office's header date";
    EXPECT_EQ(list->header("bulan").toString(), "Desember");
    const ListRows rows = list->printedRows();
    EXPECT_TRUE(rows.value(3, "Tanggal_Ketetapan").isNull()) << "31 February is no date";
    EXPECT_EQ(rows.value(0, "Tanggal_Ketetapan").toDate(), QDate(2024, 2, 10));

    // the cut-off keeps assessments before it; the record without a date never matches
    date("cxDateEdit1", QDate(2024, 5, 31));
    ASSERT_NE(print(), nullptr);
    // Location 2 was assessed on the cut-off day itself and is left out; location 3 stays because
    // no year is ticked yet.
    EXPECT_EQ(printedLocations(), (QStringList{"1", "3"}));
    EXPECT_EQ(list->header("masaskpdawal").toString(), "31 Mei 2024");
    // Cleared again, since the cut-off would remove both records the month filter is expected to
    // find.
    date("cxDateEdit1", QDate());

    // ticking the months ticks the year too
    ui.child<QDateEdit>("DateTimePicker5")->setDate(QDate(2024, 1, 1));
    // Both ends are set to the first of a month but count as whole months: 31 May is still found.
    // Location 3, of May 2023, falls out by the year.
    ui.child<QDateEdit>("DateTimePicker1")->setDate(QDate(2024, 5, 1));
    ui.child<QDateEdit>("DateTimePicker2")->setDate(QDate(2024, 6, 1));
    tick("cxCheckBulan");
    EXPECT_TRUE(ui.child<QCheckBox>("cxCheckTahun")->isChecked());
    ASSERT_NE(print(), nullptr);
    EXPECT_EQ(printedLocations(), (QStringList{"2", "4"}));
    EXPECT_EQ(list->header("tahun").toString(), "2024");

    typeOver("edtnopok", "2009");
    ASSERT_NE(print(), nullptr);
    EXPECT_EQ(printedLocations(), (QStringList{"4"}));
    // The months are still ticked, and 2009 has no taxpayer row: its name prints empty and the
    // record is kept.
    EXPECT_EQ(list->printed("BNAMA"), (QStringList{""}));
}
