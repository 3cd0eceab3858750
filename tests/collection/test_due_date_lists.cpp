// The advertising due-date list (on paper and on the small print) and the
// data-card list: the inclusive due range, the exclusion, the forced method,
// the typed period and what a malformed field does.
#include "collection_list_fixture.h"

#include "collection/collection_signatory.h"
#include "collection/collection_windows.h"

#include <QFile>

namespace {

// Seeds six billboards whose display ends lie in and around 10 to 20 June 2024, then drives the
// due-date and data-card windows through their named widgets. Each print that goes through adds a
// report job to the list, and the checks read its rows, header values and template from there,
// while messages to the user collect in the script. The billboards are told apart by KE, so an
// expected list such as 1, 2 names exactly which seeded records were printed.
const QString kAdvertising = QStringLiteral("Pajak Reklame");
const QString kNeonBox = QStringLiteral("Reklame Neon Box dan Neon Sign"); // JEN 63

class DueDateListTest : public CollectionListTest {
protected:
    // A permanent billboard of 2024 whose display ends on the day given as
    // year, month and day (an impossible day stays as typed).
    static void billboard(qint64 nopok, int ke, int endYear, int endMonth, int endDay, int jen = 63,
                          const QString &method = QStringLiteral("O"), const QVariant &kind = QStringLiteral("T"))
    {
        // The number ke also sets the period day and the tax, so location 2 has HRP 2, HRMRE 2 and
        // PAJAK 2000. Filtering on a day therefore picks out a single location.
        record(QStringLiteral("sptre"), 4,
               {{"NOPOK", nopok},
                {"THP", 24},
                {"BLP", 1},
                {"HRP", ke},
                {"KE", ke},
                {"JEN", jen},
                {"KDRE", kind},
                {"CARA", method},
                {"PAJAK", 1000 * ke},
                {"THMRE", 24},
                {"BLMRE", 1},
                {"HRMRE", ke},
                {"THARE", endYear},
                {"BLARE", endMonth},
                {"HRARE", endDay},
                {"THESPT", 24},
                {"BLESPT", 1},
                {"HRESPT", 5}});
    }

    void SetUp() override
    {
        CollectionListTest::SetUp();
        // A skip or fatal failure in the base set-up returns from that function alone, so without
        // this check the seeding would go on without what the base prepares.
        if (IsSkipped() || HasFatalFailure())
            return;
        taxpayer(3001, "REKLAME SATU");
        taxpayer(150000, "KANTOR SENDIRI");
        billboard(3001, 1, 24, 6, 10);     // the first day of the range
        billboard(3001, 2, 24, 6, 20, 64); // the last day, another account
        billboard(3001, 3, 24, 6, 21);     // a day after
        billboard(3001, 4, 24, 2, 31);     // no date
        // Due inside the range on a paying taxpayer, so its method S is the one thing that can
        // keep it off the list.
        billboard(3001, 5, 24, 6, 15, 63, QStringLiteral("S"));
        billboard(150000, 6, 24, 6, 15); // the office itself
    }

    void printRange(const QDate &from, const QDate &to, const char *button = "cxButton1")
    {
        // Both ends are set before every print, so no range is carried over from an earlier one.
        date("DateTimePicker1", from);
        date("DateTimePicker2", to);
        print(button);
    }
};
INSTANTIATE_ON_ENGINES(DueDateListTest);

} // namespace

TEST_P(DueDateListTest, TheDueRangeIncludesBothEndsAndLeavesTheOfficeOut)
{
    open(dueDateListSettings());
    choose("DBLookupComboBox1", kAdvertising);
    EXPECT_EQ(ui.child<QComboBox>("DBLookupComboBox2")->findText(QStringLiteral("Pajak Reklame")), -1)
        << "only the accounts above 62";
    // The print has to override this S: location 5, the one S record in range, stays out, and the
    // box reads O afterwards.
    typeOver("Edit16", "S");
    printRange(QDate(2024, 6, 10), QDate(2024, 6, 20));
    // The checks below take the last job, which an empty list does not have, so the test must stop
    // here.
    ASSERT_FALSE(list->jobs.isEmpty()) << messages().toStdString();
    EXPECT_TRUE(script.texts().isEmpty()) << messages().toStdString();
    EXPECT_EQ(list->jobs.last().templateName, "DaftarJatuhTempo");
    EXPECT_TRUE(list->jobs.last().showPrintCepat);
    // Location 3 falls out on 21 June, 4 on its impossible date, 5 on its method and 6 as the
    // office.
    EXPECT_EQ(list->printed("KE"), (QStringList{"1", "2"})) << "official assessments only, never 150000";
    EXPECT_EQ(ui.text("Edit16"), "O");
    EXPECT_EQ(list->header("CARA1").toString(), "OFFICIAL ASSESMENT");
    const ListRows rows = list->printedRows();
    // The stored parts 24, 6 and 10 come back as one full date, the two-digit year read as 2024.
    EXPECT_EQ(rows.value(0, "tanggalakhir").toDate(), QDate(2024, 6, 10));
    EXPECT_EQ(rows.value(1, "NMREKening").toString(), "Reklame Papan Nama Usaha");

    // the impossible 31 February matches no range and breaks nothing
    printRange(QDate(2024, 2, 1), QDate(2024, 3, 31));
    // The range runs to the end of March so that 31 February would also be caught if it were
    // rolled over to 2 March or cut back to 29 February.
    EXPECT_EQ(script.last(), "Hasil Pencarian Tidak Ditemukan");
    EXPECT_TRUE(window->isVisible());
}

TEST_P(DueDateListTest, AHalfTypedOrImpossibleDueDateStopsThePrint)
{
    open(dueDateListSettings());
    choose("DBLookupComboBox1", kAdvertising);
    const struct {
        const char *box;
        const char *typed; // over the whole date shown
        // The first entry stops after day and month; the second is complete, but June has 30 days.
        const char *message;
    } cases[] = {
        {"DateTimePicker1", "1006", "Tgl. Jatuh Tempo: tanggal belum lengkap, ketik tanggal sebagai hh/bb/tttt...!!!"},
        {"DateTimePicker2", "31062024", "Tgl. Jatuh Tempo: tanggal 31/06/2024 tidak ada...!!!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Both boxes return to valid dates on each pass, so the box typed over next is the only
        // one at fault.
        date("DateTimePicker1", QDate(2024, 6, 10));
        date("DateTimePicker2", QDate(2024, 6, 20));
        auto *box = ui.child<DateBox>(c.box);
        box->setFocus(Qt::TabFocusReason);
        box->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        // Messages of the previous pass are dropped, since the check below expects exactly one.
        script.shown.clear();
        // a click on "Cetak" takes the focus from the box, as a person's does
        QTest::mouseClick(ui.child<QPushButton>("cxButton1"), Qt::LeftButton);
        // Events still queued by the click run before the count, so a message repeated late would
        // show up too.
        QCoreApplication::processEvents();
        EXPECT_EQ(script.texts(), QStringList{QString::fromLatin1(c.message)}) << "said once, naming the box";
        EXPECT_TRUE(box->hasFocus());
    }
    EXPECT_TRUE(list->jobs.isEmpty()) << "printed without the date or with the one shown before";
}

TEST_P(DueDateListTest, TheSmallPrintCoversEveryAccountAndIsWrittenToTheOutfileFolder)
{
    open(dueDateListSettings());
    EXPECT_TRUE(ui.child<QPushButton>("btreset")->isEnabled());
    choose("DBLookupComboBox1", kAdvertising);
    choose("DBLookupComboBox2", kNeonBox);
    printRange(QDate(2024, 6, 10), QDate(2024, 6, 20));
    // Location 2 is also due in the range but lies on account 64, so the chosen account 63 leaves
    // it out.
    EXPECT_EQ(list->printed("KE"), (QStringList{"1"})) << "the preview keeps to the account";

    // Range and chosen account are unchanged, yet location 2 is back: this button disregards the
    // account box.
    printRange(QDate(2024, 6, 10), QDate(2024, 6, 20), "btreset");
    ASSERT_FALSE(list->jobs.isEmpty());
    EXPECT_EQ(list->jobs.last().output, ReportJob::Output::SmallPrint);
    EXPECT_EQ(list->printed("KE"), (QStringList{"1", "2"}));
    const QString file = QDir(files.filePath("Outfile")).filePath("nota.prn");
    EXPECT_TRUE(QFile::exists(file)) << messages().toStdString();
    EXPECT_TRUE(statusText.contains("nota.prn")) << statusText.toStdString();

    // an empty small print is still written
    QFile::remove(file);
    // No seeded display ends in 2025, and the earlier file is gone, so a file found now can only
    // come from this empty print.
    printRange(QDate(2025, 1, 1), QDate(2025, 1, 2), "btreset");
    EXPECT_TRUE(QFile::exists(file)) << messages().toStdString();
}

TEST_P(DueDateListTest, TypedPeriodPartsAreCheckedAndCountOnlyWithTheirYear)
{
    open(dueDateListSettings());
    choose("DBLookupComboBox1", kAdvertising);
    // Locations, tahun and bulan are compared only where refusal is null. The month heading
    // depends on the typing: 1 without a day gives 01, while 01, or 1 with day 2, gives Januari.
    const struct {
        const char *year, *month, *day;
        const char *refusal; // the start of the message; null: printed
        QStringList locations;
        const char *tahun, *bulan;
    } cases[] = {
        {"24", "13", "", "MASA PAJAK (BLN): bulan harus 1 sampai 12", {}, "", ""},
        {"24", "0", "", "MASA PAJAK (BLN)", {}, "", ""},
        {"24", "1", "32", "MASA PAJAK (TGL): tanggal harus 1 sampai 31", {}, "", ""},
        {"", "5", "1", nullptr, {"1", "2"}, "", ""}, // a month and day without a year add nothing
        {"24", "1", "", nullptr, {"1", "2"}, "2024", "01"},
        {"24", "01", "", nullptr, {"1", "2"}, "2024", "Januari"},
        {"24", "1", "2", nullptr, {"2"}, "2024", "Januari"},
        {"23", "", "", nullptr, {}, "2023", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.year) + "/" + c.month + "/" + c.day);
        typeOver("Edit13", QString::fromLatin1(c.year));
        typeOver("Edit14", QString::fromLatin1(c.month));
        typeOver("Edit15", QString::fromLatin1(c.day));
        // Counted before each print, because jobs pile up over the cases: a refusal must add none
        // and a print exactly one.
        const qsizetype jobs = list->jobs.size();
        printRange(QDate(2024, 6, 10), QDate(2024, 6, 20));
        if (c.refusal) {
            EXPECT_EQ(list->jobs.size(), jobs) << "refused before any statement";
            EXPECT_TRUE(script.last().startsWith(c.refusal)) << script.last().toStdString();
            continue;
        }
        // An empty result counts as well: year 23 matches no location but still yields a job,
        // headed 2023.
        ASSERT_EQ(list->jobs.size(), jobs + 1);
        EXPECT_EQ(list->printed("KE"), c.locations);
        EXPECT_EQ(list->header("tahun").toString(), c.tahun);
        EXPECT_EQ(list->header("bulan").toString(), c.bulan);
    }
    // With the period year cleared, the month 13 typed next is the only faulty field, and the
    // message must name the entry date instead of the tax period.
    typeOver("Edit13", "");
    typeOver("bletahun", "13");
    const qsizetype jobs = list->jobs.size();
    printRange(QDate(2024, 6, 10), QDate(2024, 6, 20));
    EXPECT_EQ(list->jobs.size(), jobs);
    EXPECT_TRUE(script.last().startsWith("Tgl.Entry SPT (BLN)")) << script.last().toStdString();
}

TEST_P(DueDateListTest, TheHeaderCarriesTheDueDateSignatory)
{
    open(dueDateListSettings());
    choose("DBLookupComboBox1", kAdvertising);
    typeOver("thetahun", "24");
    typeOver("Edit17", "i");
    printRange(QDate(2024, 6, 10), QDate(2024, 6, 20));
    // Without an assigned official the list still prints, with an empty name.
    EXPECT_EQ(list->header("petugas").toString(), "");
    EXPECT_EQ(list->header("thesptstr").toString(), "24");
    EXPECT_EQ(list->header("CARA2").toString(), "INSIDENTAL");
    EXPECT_EQ(list->header("TGLSPT").toString(), "15/06/24");

    signatory(collection_prints::kDueDates, 4, "I Wayan Putra", "198001012005011001");
    // Same tax kind but another print, so a lookup by kind alone could return this name.
    signatory(collection_prints::kArrears, 4, "Lain Orang", "1");
    typeOver("Edit17", "");
    printRange(QDate(2024, 6, 10), QDate(2024, 6, 20));
    // The official was added while the window stood open, so the lookup has to happen at print
    // time and not when the window opens.
    EXPECT_EQ(list->header("petugas").toString(), "I Wayan Putra");
    EXPECT_EQ(list->header("nip").toString(), "198001012005011001");
    EXPECT_EQ(list->header("CARA2").toString(), "");
}

TEST_P(DueDateListTest, DataCardsOfAPeriodIncludeTheOffice)
{
    // the cards sign as the other advertising data cards do, not as the due-date list
    signatory(QStringLiteral("kartudata"), 4, "I Wayan Putra", "198001012005011001");
    // Serves as the wrong answer: this name would appear if the cards used the due-date signatory.
    signatory(collection_prints::kDueDates, 4, "Lain Orang", "1");
    open(dueDateDataCardSettings());
    EXPECT_FALSE(ui.child<QPushButton>("btreset")->isEnabled());
    EXPECT_FALSE(ui.child<QPushButton>("cxButton2")->isEnabled());
    choose("DBLookupComboBox1", kAdvertising);
    typeOver("Edit13", "24");
    typeOver("Edit14", "1");
    ASSERT_NE(print(), nullptr) << messages().toStdString();
    EXPECT_FALSE(list->jobs.last().showPrintCepat);
    EXPECT_EQ(list->jobs.last().templateName, "DAFTAR KARTU DATA PAJAK REKLAME");
    EXPECT_EQ(list->printed("NOPOK").count("150000"), 1);
    // All six locations print, including the impossible date and the S record, as this list
    // applies neither a due range nor a forced method.
    EXPECT_EQ(list->printed("NOPOK").size(), 6);
    // The same typing, 24 and 1 without a day, heads the due-date list with 01.
    EXPECT_EQ(list->header("bulan").toString(), "Januari");
    // Year, month and day are joined as typed, so the empty day leaves a trailing slash.
    EXPECT_EQ(list->header("TGLSPT").toString(), "24/1/");
    EXPECT_EQ(list->header("thesptstr").toString(), "24");
    EXPECT_EQ(list->header("blesptstr").toString(), "1");
    EXPECT_EQ(list->header("hrespt").toString(), "");
    EXPECT_EQ(list->header("petugas").toString(), "I Wayan Putra");
    EXPECT_EQ(list->header("nip").toString(), "198001012005011001");

    // Day 5 and method S both point to location 5, and the typed S is kept here, where the
    // due-date list would turn it into O.
    typeOver("Edit15", "5");
    typeOver("Edit16", "S");
    ASSERT_NE(print(), nullptr);
    EXPECT_EQ(list->printed("KE"), (QStringList{"5"}));
    EXPECT_EQ(list->header("CARA1").toString(), "SELF ASSESMENT");
    EXPECT_EQ(list->header("hrespt").toString(), "5");
}
