// The assessment data cards: the cards of each kind under each of their
// choices, the office's own taxpayer, the small print to its file, and the
// kind switch that shows what advertising records have.
#include "report_list_fixture.h"
#include "shipped_templates.h"

#include "reports/assessment_cards.h"
#include "reports/report_family.h"
#include "ui/criteria_fields.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>

namespace {

// Exercises the assessment card window for advertising and groundwater: a test picks a kind, fills
// in choices, presses the card or the small print button and checks the job that was handed over.
// SetUp() writes a fixed set of records whose KE numbers act as their names, so most expectations
// are lists of KE in printed order. It also opens a first window, and tests with several cases
// open another for each so that no choice carries over. print() returns a job only when it
// printed, so header checks on a refused print read the driver's list of jobs.
const QString kAdvertising = QStringLiteral("Pajak Reklame");
const QString kGroundwater = QStringLiteral("Pajak Air Tanah");

class AssessmentCardTest : public ReportListTest {
protected:
    void SetUp() override
    {
        ReportListTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        taxpayer(1001, "USAHA SATU", 1);
        taxpayer(1002, "USAHA DUA", 2);
        // The office's own taxpayer: the card print leaves its records out, the small print
        // includes them.
        taxpayer(150000, "KANTOR PAJAK DAERAH", 1);
        taxpayer(1003, QVariant(), 1); // no business name: never listed
        // KE tells the records apart; the area gives the size class
        advertising(1, 1001,
                    {{"THP", 24},
                     {"BLP", 3},
                     {"KEC", 1},
                     {"JEN", 62},
                     {"KDJLN", 1},
                     {"KDRE", "T"},
                     {"PANJANG", 2},
                     {"LEBAR", 1.995},
                     {"THSKP", 24},
                     {"BLSKP", 3},
                     {"HRSKP", 10},
                     {"THBSKP", 24},
                     {"BLBSKP", 4},
                     {"HRBSKP", 9},
                     {"THESPT", 23},
                     {"BLESPT", 12},
                     {"HRESPT", 1}});
        // The counterpart of record 1 in its dates. Record 1 was assessed in March 2024 and
        // entered in December 2023, this one assessed in December 2023 and entered in March 2024,
        // so a print that reads the wrong date picks the wrong record. Its area of 2 x 2 = 4 is
        // the lower edge of Midi, while record 1 with 2 x 1.995 = 3.99 is still Mini.
        advertising(2, 1002,
                    {{"THP", 24},
                     {"BLP", 5},
                     {"KEC", 2},
                     {"JEN", 63},
                     {"KDJLN", 2},
                     {"KDRE", "I"},
                     {"PANJANG", 2},
                     {"LEBAR", 2},
                     {"THSKP", 23},
                     {"BLSKP", 12},
                     {"HRSKP", 5},
                     {"THESPT", 24},
                     {"BLESPT", 3},
                     {"HRESPT", 10}});
        // The area is 4 x 5.9975 = 23.99, just short of Maxi. Sub-kind 100 is the one with three
        // digits, for the choice above 99.
        advertising(3, 1001,
                    {{"THP", 23},
                     {"BLP", 9},
                     {"KEC", 1},
                     {"JEN", 100},
                     {"KDJLN", 1},
                     {"KDRE", "T"},
                     {"PANJANG", 4},
                     {"LEBAR", 5.9975},
                     {"THSKP", 23},
                     {"BLSKP", 2},
                     {"HRSKP", 1}});
        // The area of 4 x 6 = 24 is the first that counts as Maxi. HRP 5 gives the period a day,
        // so the card writes it as 05/03/2024 and not as "Maret 2024".
        advertising(4, 1002,
                    {{"THP", 24},
                     {"BLP", 3},
                     {"HRP", 5},
                     {"KEC", 2},
                     {"JEN", 62},
                     {"KDRE", "T"},
                     {"PANJANG", 4},
                     {"LEBAR", 6},
                     {"THSKP", 24},
                     {"BLSKP", 3},
                     {"HRSKP", 20}});
        advertising(5, 150000,
                    {{"THP", 24},
                     {"BLP", 3},
                     {"KEC", 1},
                     {"JEN", 62},
                     {"THSKP", 24},
                     {"THSPT", 24},
                     {"BLSPT", 1},
                     {"HRSPT", 2}});
        // Record 6 is left out of both prints for its method S, and record 7 for the missing
        // business name.
        advertising(6, 1001, {{"THP", 24}, {"BLP", 3}, {"CARA", "S"}});
        advertising(7, 1003, {{"THP", 24}, {"BLP", 3}});
        // With BLP 0 the period is the year alone, so the card writes just "2024". Of the three
        // groundwater records only this one reaches the card print: the next has method S and the
        // last belongs to the office.
        groundwater(1, 1001, {{"CARA", "O"}, {"VOL", 120}, {"BLP", 0}, {"THSPT", 24}, {"BLSPT", 3}, {"HRSPT", 15}});
        groundwater(2, 1002, {{"CARA", "S"}, {"VOL", 80}});
        groundwater(3, 150000, {{"CARA", "O"}, {"VOL", 60}});
        open(assessmentCardSettings());
    }

    static void advertising(int ke, qint64 nopok, const NamedValues &more)
    {
        // The defaults make an official record in district-independent form; `more` replaces or
        // adds columns, which is how record 6 gets its method S.
        NamedValues row{{"NOPOK", nopok}, {"KE", ke}, {"KEL", 1}, {"CARA", "O"}, {"PAJAK", 100 * ke}};
        overrideValues(row, more);
        record(QStringLiteral("sptre"), 4, row);
    }

    static void groundwater(int ke, qint64 nopok, const NamedValues &more)
    {
        // No method is set by default here, so each call has to give CARA itself. The period is
        // February 2024 unless overridden.
        NamedValues row{{"NOPOK", nopok}, {"KE", ke}, {"THP", 24}, {"BLP", 2},
                        {"KEC", 1},       {"KEL", 1}, {"JEN", 1},  {"PAJAK", 1000 * ke}};
        overrideValues(row, more);
        record(QStringLiteral("sptibt"), 8, row);
    }

public:
    // The locations printed, in the order printed.
    QStringList printedLocations() { return list->printed(QStringLiteral("KE")); }

    void chooseByKey(const char *name, int key)
    {
        QComboBox *b = box(name);
        const int index = b->findData(key);
        // findData() gives -1 for an unknown key, which would silently clear the box. The
        // assertion leaves only this helper, so the calling test goes on with the failure
        // recorded.
        ASSERT_GE(index, 0) << name << " has no " << key;
        b->setCurrentIndex(index);
    }

    QPushButton *smallPrint() { return ui.child<QPushButton>("btreset"); }
};
INSTANTIATE_ON_ENGINES(AssessmentCardTest);

} // namespace

TEST_P(AssessmentCardTest, EachChoiceNarrowsTheCardsOfItsKind)
{
    const struct {
        const char *what;
        // The steps reach the fixture through a reference to it. C++ does not let a derived test
        // class use protected members that way, so the helpers called here have to be public.
        std::function<void(AssessmentCardTest &)> choose;
        QStringList locations;
    } cases[] = {
        {"no choice: the office's own taxpayer, self-assessed records and nameless taxpayers left out",
         [](AssessmentCardTest &) {},
         {"1", "2", "3", "4"}},
        {"period year", [](AssessmentCardTest &t) { t.typeOver("Edit13", "24"); }, {"1", "2", "4"}},
        {"period year and month",
         [](AssessmentCardTest &t) {
             t.typeOver("Edit13", "24");
             t.typeOver("Edit14", "3");
         },
         {"1", "4"}},
        {"a month without its year is no choice",
         [](AssessmentCardTest &t) { t.typeOver("Edit14", "5"); },
         {"1", "2", "3", "4"}},
        {"assessment year", [](AssessmentCardTest &t) { t.typeOver("thetahun", "24"); }, {"1", "4"}},
        {"assessment date",
         [](AssessmentCardTest &t) {
             t.typeOver("thetahun", "23");
             t.typeOver("bletahun", "12");
             t.typeOver("hretahun", "5");
         },
         {"2"}},
        {"district", [](AssessmentCardTest &t) { t.chooseByKey("DBLookupComboBox3", 2); }, {"2", "4"}},
        {"street", [](AssessmentCardTest &t) { t.chooseByKey("DBLookupComboBox4", 1); }, {"1", "3"}},
        {"sub-kind above 99", [](AssessmentCardTest &t) { t.chooseByKey("DBLookupComboBox2", 100); }, {"3"}},
        {"kind letter", [](AssessmentCardTest &t) { t.typeOver("Edit17", "i"); }, {"2"}},
        {"size Mini: below 4", [](AssessmentCardTest &t) { t.choose("ComboBox1", "Mini"); }, {"1"}},
        {"size Midi: 4 to below 24", [](AssessmentCardTest &t) { t.choose("ComboBox1", "Midi"); }, {"2", "3"}},
        {"size Maxi: 24 and above", [](AssessmentCardTest &t) { t.choose("ComboBox1", "Maxi"); }, {"4"}},
    };
    // The results follow from the records of SetUp(): the sizes split at 3.99, 4, 23.99 and 24,
    // and the lower-case "i" still finds the record with KDRE "I". The month 5 typed without a
    // year would fit record 2 alone, yet all four cards print.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        open(assessmentCardSettings());
        // The kind comes before the other choices because the list of sub-kinds depends on it.
        choose("DBLookupComboBox1", kAdvertising);
        c.choose(*this);
        const ReportJob *job = print();
        ASSERT_NE(job, nullptr) << messages().toStdString();
        EXPECT_EQ(printedLocations(), c.locations);
        EXPECT_EQ(job->templateName, "DAFTAR KARTU DATA PENETAPAN PAJAK REKLAME.fr3");
        EXPECT_EQ(job->keepWindow, "Formcetakkartupenetapan") << "the window stays behind the preview grid";
    }
    EXPECT_TRUE(script.texts().isEmpty()) << messages().toStdString();
    // The rows are still those of the last case, Maxi, so this is record 4 and the name belongs to
    // its sub-kind 62.
    EXPECT_EQ(list->printed("NMREKening").first(), "Reklame Papan, Billboard dan Videotron");
}

TEST_P(AssessmentCardTest, GroundwaterIgnoresWhatOnlyAdvertisingHas)
{
    // the rows of advertising keep their place: no button moves under the pointer
    const auto buttonsAt = [this] {
        // Showing or hiding rows changes the layout through posted events, so these must run
        // before the positions are read. Measuring against the window keeps its place on the
        // screen out of the comparison.
        QCoreApplication::processEvents();
        QList<QPoint> at;
        for (const char *name : {"cxButton1", "btreset", "btkeluar"})
            at << ui.child<QPushButton>(name)->mapTo(window, QPoint());
        return at;
    };
    const QList<QPoint> opened = buttonsAt();
    choose("DBLookupComboBox1", kAdvertising);
    EXPECT_EQ(buttonsAt(), opened);
    EXPECT_TRUE(smallPrint()->isEnabled());
    // These choices are left in place on purpose. Had they still applied after the switch to
    // groundwater, the print could have been narrowed by boxes the user no longer sees.
    typeOver("Edit17", "I");
    choose("ComboBox1", "Maxi");
    chooseByKey("DBLookupComboBox4", 2);
    choose("DBLookupComboBox1", kGroundwater);
    EXPECT_EQ(buttonsAt(), opened);
    EXPECT_FALSE(smallPrint()->isEnabled());
    for (const char *name : {"Edit17", "ComboBox1", "DBLookupComboBox4"})
        EXPECT_FALSE(ui.child<QWidget>(name)->isVisible()) << name;
    const ReportJob *job = print();
    ASSERT_NE(job, nullptr) << messages().toStdString();
    EXPECT_EQ(list->printed("VOL"), QStringList({"120"}));
    EXPECT_EQ(job->templateName, "daftar kartu data penetapan pajak aittanah.fr3");
    EXPECT_EQ(list->header("CARA2"), "");

    // advertising again shows them with what was typed
    choose("DBLookupComboBox1", kAdvertising);
    EXPECT_TRUE(ui.child<QWidget>("Edit17")->isVisible());
    EXPECT_EQ(ui.child<QLineEdit>("Edit17")->text(), "I");
    EXPECT_TRUE(smallPrint()->isEnabled());
}

TEST_P(AssessmentCardTest, AdvertisingSubKindsShowTheirWholeNumber)
{
    choose("DBLookupComboBox1", kAdvertising);
    QComboBox *subKinds = box("DBLookupComboBox2");
    EXPECT_EQ(subKinds->itemText(1), "62|Reklame Papan, Billboard dan Videotron");
    EXPECT_GE(subKinds->findText("100|Reklame Videotron Semi Permanen"), 0);
    // findData() below 0 means not found: account number 0 is the heading of the kind and is not
    // offered as a sub-kind.
    EXPECT_LT(subKinds->findData(0), 0) << "the heading is no sub-kind of advertising";
    choose("DBLookupComboBox1", kGroundwater);
    EXPECT_GE(subKinds->findText(kGroundwater), 0) << "groundwater lists every account of its kind by name";
    // Numbers are padded to two digits, so 7 becomes "07", while 100 keeps all three.
    EXPECT_EQ(advertisingSubKindText(7, "X"), "07|X");
}

TEST_P(AssessmentCardTest, TheMethodIsAlwaysOfficialAndTheHeaderFollowsThePeriod)
{
    auto *method = ui.child<QLineEdit>("Edit16");
    EXPECT_TRUE(method->isReadOnly());
    EXPECT_EQ(method->text(), "O");
    signatory(printName(ReportFamily::DataCards), 4, "Drs. Made Wirawan", "196801011990031001");
    const struct {
        const char *year, *month, *day, *letter;
        const char *tahun, *bulan, *cara2;
    } cases[] = {
        {"15", "3", "", "", "2015", "03", ""},
        {"15", "11", "", "I", "2015", "November", "INSIDENTAL"},
        {"15", "3", "5", "T", "2015", "Maret", "TETAP"},
        {"15", "", "", "B", "2015", "", "TETAP"},
        {"", "", "", "", "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.year) + "/" + c.month + "/" + c.day);
        open(assessmentCardSettings());
        choose("DBLookupComboBox1", kAdvertising);
        typeOver("Edit13", c.year);
        typeOver("Edit14", c.month);
        typeOver("Edit15", c.day);
        typeOver("Edit17", c.letter);
        // The year of the assessment date goes to the header field thesptstr as typed, in two
        // digits, unlike the period year, which is widened to four.
        typeOver("thetahun", "24");
        print(); // found or not, the job carries its header
        ASSERT_FALSE(list->jobs.isEmpty());
        EXPECT_EQ(list->header("tahun"), c.tahun);
        EXPECT_EQ(list->header("bulan"), c.bulan);
        EXPECT_EQ(list->header("CARA1"), "OFFICIAL ASSESMENT");
        EXPECT_EQ(list->header("CARA2"), c.cara2);
        EXPECT_EQ(list->header("JUDUL"), kAdvertising);
        EXPECT_EQ(list->header("TGLSPT"), "15/06/24");
        EXPECT_EQ(list->header("thesptstr"), "24");
        EXPECT_EQ(list->header("petugas"), "Drs. Made Wirawan");
    }
}

TEST_P(AssessmentCardTest, WrongChoicesAreRefusedWithAMessage)
{
    const struct {
        const char *what;
        std::function<void(AssessmentCardTest &)> choose;
        const char *message;
    } cases[] = {
        {"no kind", [](AssessmentCardTest &) {}, "Jenis Pajak Harus di Tentukan   !!!"},
        {"a month outside 1 to 12",
         [](AssessmentCardTest &t) {
             t.choose("DBLookupComboBox1", kAdvertising);
             t.typeOver("Edit13", "24");
             t.typeOver("Edit14", "13");
         },
         "MASA PAJAK (BLN): bulan harus 1 sampai 12"},
        {"a day the month has not",
         [](AssessmentCardTest &t) {
             t.choose("DBLookupComboBox1", kAdvertising);
             t.typeOver("thetahun", "15");
             t.typeOver("bletahun", "2");
             // 2015 is no leap year, so each part is in range by itself and only the whole date is
             // wrong.
             t.typeOver("hretahun", "29");
         },
         "TANGGAL TETAP: tanggal 29/2/15 tidak ada."},
        {"nothing found",
         [](AssessmentCardTest &t) {
             // The records are of 2023 and 2024, so this choice is valid and merely finds nothing.
             t.choose("DBLookupComboBox1", kAdvertising);
             t.typeOver("Edit13", "20");
         },
         "Hasil Pencarian Tidak Ditemukan"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        open(assessmentCardSettings());
        // Cleared after the window has opened, so the comparison below sees only what the choices
        // and the print say, and exactly one message.
        script.shown.clear();
        c.choose(*this);
        print();
        EXPECT_EQ(script.texts(), QStringList({c.message}));
        // The pointer is a QPointer, which turns null once the window is deleted, so it can be
        // asked here without touching a dead object.
        EXPECT_TRUE(window) << "the window stays open";
        EXPECT_EQ(findOpenWindow(QStringLiteral("freportprintgrid")), nullptr);
    }
}

TEST_P(AssessmentCardTest, SmallPrintWritesItsFileWithTheOfficeTaxpayerAndCloses)
{
    // The folder is deleted at the end of the test body, and the host only holds a reference to
    // it, so the data folder must not be asked for during TearDown().
    QTemporaryDir data;
    installShippedTemplates(data.path());
    host.dataFolder = [&data] { return data.path(); };
    choose("DBLookupComboBox1", kAdvertising);
    typeOver("Edit16", "S"); // read-only: the method stays official
    const ReportJob *job = print("btreset");
    ASSERT_NE(job, nullptr) << messages().toStdString();
    EXPECT_EQ(job->templateName, "DAFTAR KARTU DATA PAJAK REKLAME.fr3");
    // Record 5 of the office joins the four of the card print. Records 6 and 7 stay out here as
    // well, for their method and missing name; the S typed above had no effect.
    EXPECT_EQ(printedLocations(), QStringList({"1", "2", "3", "4", "5"})) << "the office's own taxpayer is printed";
    EXPECT_EQ(list->header("CARA1"), "OFFICIAL ASSESMENT");
    const QString path = QDir(files.filePath("Outfile")).filePath("nota.prn");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QRegularExpression("150000 +KANTOR PAJAK"))) << text.toStdString();
    EXPECT_TRUE(statusText.contains(QDir::toNativeSeparators(path))) << statusText.toStdString();
    // Deferred deletion normally waits for an event loop to take over, which a test body does not
    // run, so the events are delivered by hand before the window is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window) << "the small print closes the window";
}

// One typed year, two meanings. Records 1, 4 and 5 were assessed in 24, but 5 is the office's and
// so not on the cards; only record 2 was entered in 24. The card print leaves the window open, so
// the second button works on the same typed year.
TEST_P(AssessmentCardTest, SmallPrintReadsTheDateBoxesAsTheEntryDate)
{
    choose("DBLookupComboBox1", kAdvertising);
    typeOver("thetahun", "24");
    ASSERT_NE(print(), nullptr);
    EXPECT_EQ(printedLocations(), QStringList({"1", "4"})) << "the card print: assessed in 24";
    ASSERT_NE(print("btreset"), nullptr) << messages().toStdString();
    EXPECT_EQ(printedLocations(), QStringList({"2"})) << "the small print: entered in 24";
}

TEST_P(AssessmentCardTest, ThePrintsLayOutWithTheShippedTemplates)
{
    // The signatory is kept by kind, so advertising (4) and groundwater (8) each need one.
    signatory(printName(ReportFamily::DataCards), 4, "Drs. Made Wirawan", "196801011990031001");
    signatory(printName(ReportFamily::DataCards), 8, "Ir. Ketut Sudana", "197002021995031002");
    // each card writes the period as far as the record has one and its dates
    // (return; advertising's assessment and due date) as dd/mm/yyyy; the
    // title the date typed in the "TANGGAL TETAP" boxes as far as it goes,
    // nothing for none
    const struct {
        // The dates come from different records. In the first case "05/03/2024" is the period of
        // record 4 with its day, "September 2023" the period of record 3, "05/12/2023" the
        // assessment date of record 2 and "09/04/2024" the due date of record 1.
        QString kind;
        const char *button;
        QStringList typed; // year, month, day of "TANGGAL TETAP"
        const char *title;
        const char *name;
        QStringList dates; // each whole in its column
    } cases[] = {
        {kAdvertising,
         "cxButton1",
         {},
         "Tanggal tetap:",
         "USAHA DUA",
         {"Maret 2024", "September 2023", "05/03/2024", "10/03/2024", "05/12/2023", "09/04/2024"}},
        {kAdvertising,
         "cxButton1",
         {"24", "3", "10"},
         "Tanggal tetap: 10/03/2024",
         "USAHA SATU",
         {"Maret 2024", "10/03/2024", "09/04/2024"}},
        {kGroundwater, "cxButton1", {}, "Tanggal tetap:", "USAHA SATU", {"2024", "15/03/2024"}},
        {kAdvertising,
         "btreset",
         {},
         "Tgl.Entry SPT:",
         "KANTOR PAJAK DAERAH",
         {"Maret 2024", "Mei 2024", "September 2023", "02/01/2024"}},
        {kAdvertising, "btreset", {"24", "3"}, "Tgl.Entry SPT: Maret 2024", "USAHA DUA", {"Mei 2024"}},
    };
    const char *typedBoxes[] = {"thetahun", "bletahun", "hretahun"};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind.toStdString() + c.button + c.title);
        open(assessmentCardSettings());
        choose("DBLookupComboBox1", c.kind);
        // The boxes are filled from the year onward, so a shorter list leaves the day, or the
        // month and day, empty and the title stops there.
        for (int i = 0; i < c.typed.size(); ++i)
            typeOver(typedBoxes[i], c.typed[i]);
        ASSERT_NE(print(c.button), nullptr) << messages().toStdString();
        const QStringList texts = laidOut(list->jobs.last());
        EXPECT_TRUE(texts.contains(c.name)) << texts.join(" | ").toStdString();
        for (const QString &date : c.dates) {
            // The whole text of a field has to match, not a part of it, so a date printed together
            // with something else would not count.
            EXPECT_TRUE(texts.contains(date)) << date.toStdString() << " in " << texts.join(" | ").toStdString();
            EXPECT_FALSE(cutShort.contains(date)) << date.toStdString() << " is cut short";
        }
        const QStringList titles = texts.filter(QStringLiteral("Tanggal cetak: 15/06/24   "));
        ASSERT_EQ(titles.size(), 1) << texts.join(" | ").toStdString();
        // Without a typed date the title ends after its colon; trimming removes blanks left there,
        // so the same comparison serves both forms.
        EXPECT_EQ(titles.first().trimmed(), QStringLiteral("Tanggal cetak: 15/06/24   ") + c.title);
    }
}
