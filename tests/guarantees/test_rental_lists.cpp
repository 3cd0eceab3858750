/*
 * Checks which rentals the list window finds, what it hands to the printer and how the selection
 * window passes its choice to a print grid. Four rentals with locations 1 to 4 are seeded, and the
 * tests recognise rows by that number. A test opens a window, sets date boxes and pickers,
 * searches and then prints; a ListPrintDriver keeps the resulting jobs, from which rows, header
 * and template name are read. The search must come before the print, since the print takes what
 * was found. One test also lays the rows out through the shipped template.
 */
#include "guarantees/guarantee_windows.h"

#include "document_texts.h"
#include "list_print_driver.h"
#include "rental_fixture.h"
#include "report/report_dataset.h"
#include "report/report_engine.h"
#include "shipped_templates.h"
#include "table_rows.h"
#include "ui/list_print_window.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QTemporaryDir>

#include <memory>

namespace {

// "Cetak Daftar Sewa Aset" with rentals of owners 120 and 121 in 2023 and
// 2024, rented on several days.
class RentalListTest : public RentalWindowTest {
protected:
    RentalListTest()
        : RentalWindowTest(QStringLiteral("Petugas"))
    {
    }

    // The rows are chosen so that each filter splits them differently: location 1 alone lies in
    // 2023, location 3 alone in March 2024, and locations 2 and 4 share May 2024 but differ in the
    // rent day, 2 and 20. Location 4 alone belongs to owner 121.
    void prepareRecords() override
    {
        insertRow("wpr", {{"NOPOK", 121}, {"PR", "P"}, {"GOL", 4}, {"BNAMA", "PT PAPAN"}});
        rental({{"THP", 23}, {"KE", 1}, {"THASET", 23}, {"BLASET", 4}, {"HRASET", 2}});
        rental({{"THP", 24}, {"KE", 2}, {"THASET", 24}, {"BLASET", 5}, {"HRASET", 2}});
        rental({{"THP", 24},
                {"BLP", 3},
                {"HRP", 7},
                {"KE", 3},
                {"KDRE", "I"},
                {"THASET", 24},
                {"BLASET", 3},
                {"HRASET", 7}});
        rental({{"NOPOK", 121}, {"THP", 24}, {"KE", 4}, {"THASET", 24}, {"BLASET", 5}, {"HRASET", 20}});
    }

    // Opens the list and attaches a new driver, replacing that of an earlier call. If the window
    // does not open, no driver is made, so callers must assert the result before they use it.
    ListPrintWindow *list(const char *entry = "dxBarButton14")
    {
        auto *window = static_cast<ListPrintWindow *>(choose(entry, "FormcetakSuratSewaAset"));
        if (window) {
            driver = std::make_unique<ListPrintDriver>(window);
            driver->forward = [](const ReportJob &, QWidget *) { return true; };
        }
        return window;
    }

    // Ticks the boxes of a date row and sets its picker to `date`.
    void setDate(const char *picker, const QList<const char *> &boxes, const QList<const char *> &ticked,
                 const QDate &date)
    {
        for (const char *tick : boxes)
            child<QCheckBox>(tick)->setChecked(ticked.contains(tick));
        child<QDateEdit>(picker)->setDate(date);
    }
    // The boxes stand in the order year, month, day, and all three read the one picker. The rent
    // date below has the same order with boxes and a picker of its own.
    void period(const QList<const char *> &ticked, const QDate &date)
    {
        setDate("DateTimePicker2", {"CheckBox3", "CheckBox2", "CheckBox1"}, ticked, date);
    }
    void rentDate(const QList<const char *> &ticked, const QDate &date)
    {
        setDate("DateTimePicker5", {"CheckBox5", "CheckBox4", "CheckBox6"}, ticked, date);
    }

    // A refused print yields the word "refused", which matches no list of locations, so the
    // comparison fails with a readable text.
    QStringList printedLocations() { return driver->act("btcetak") ? driver->printed("KE") : QStringList{"refused"}; }

    // The texts of the last list laid out through the shipped template.
    QStringList shippedListTexts()
    {
        // The folder is deleted when the function returns, so the report is prepared and its texts
        // are taken out before that. A list must have been printed already, as the rows and the
        // header come from the last job.
        QTemporaryDir dataFolder;
        installShippedTemplates(dataFolder.path());
        const ListRows rows = driver->printedRows();
        QList<QVariantList> values;
        for (int r = 0; r < rows.rowCount(); ++r)
            values << rows.row(r);
        QStringList headerFields;
        QVariantList headerValues;
        // The header is a list of name and value pairs; it is split into field names and values to
        // form a data set of a single row.
        for (const auto &[field, value] : driver->jobs.last().header) {
            headerFields << field;
            headerValues << value;
        }
        ReportBindings bindings;
        // The template finds its data by these two names: the first holds the list's rows, the
        // second the header.
        bindings.bind(QStringLiteral("frxDBDataset1"), std::make_shared<MemoryDataSet>(rows.fields(), values));
        bindings.bind(QStringLiteral("frxDBvDataset"),
                      std::make_shared<MemoryDataSet>(headerFields, QList<QVariantList>{headerValues}));
        const PreparedReport report = prepareReport(dataFolder.path(), QStringLiteral("daftar sewaaset"), bindings);
        EXPECT_TRUE(report.ok()) << report.error.toStdString();
        EXPECT_FALSE(report.templateMissing);
        // The expectations above do not end the function, so a missing document has to be caught
        // before it is used. The empty list then fails the caller's search for a text.
        if (!report.document)
            return {};
        EXPECT_TRUE(report.document->log.isEmpty()) << report.document->log.join('\n').toStdString();
        return documentTexts(*report.document);
    }

    std::unique_ptr<ListPrintDriver> driver;
};

TEST_P(RentalListTest, ThePeriodBoxesFilterAsTicked)
{
    ASSERT_TRUE(list());
    // the period year counts from the start; month, day and rent date do not
    EXPECT_TRUE(child<QCheckBox>("CheckBox3")->isChecked());
    for (const char *tick : {"CheckBox2", "CheckBox1", "CheckBox5", "CheckBox4", "CheckBox6"})
        EXPECT_FALSE(child<QCheckBox>(tick)->isChecked()) << tick;

    struct Case {
        QList<const char *> ticked;
        QDate date;
        QStringList locations;
    };
    // Year 2024 leaves out location 1, and with no box ticked the date is ignored and all four
    // rentals appear. The month and day cases tick a single box, yet the larger units of the
    // picked date still apply.
    const QList<Case> cases{
        {{"CheckBox3"}, QDate(2024, 6, 14), {"2", "3", "4"}},
        {{"CheckBox3"}, QDate(2023, 6, 14), {"1"}},
        {{"CheckBox2"}, QDate(2024, 3, 14), {"3"}}, // the month takes the year picker's year
        {{"CheckBox1"}, QDate(2024, 3, 7), {"3"}},  // the day takes month and year
        {{}, QDate(2024, 3, 7), {"1", "2", "3", "4"}},
    };
    for (const Case &c : cases) {
        period(c.ticked, c.date);
        driver->search();
        EXPECT_EQ(printedLocations(), c.locations) << c.date.toString().toStdString();
    }

    period({"CheckBox3"}, QDate(2024, 1, 1));
    // The owner number narrows the period further: of locations 2, 3 and 4 in 2024 only 4 belongs
    // to owner 121.
    typeOver("edtnopok", "121");
    driver->search();
    EXPECT_EQ(printedLocations(), QStringList{"4"});
    EXPECT_EQ(driver->jobs.last().templateName, "daftar sewaaset");
    EXPECT_EQ(driver->printed("BNAMA"), QStringList{"PT PAPAN"});
}

TEST_P(RentalListTest, TheRentDateFiltersAndHeadsTheList)
{
    ASSERT_TRUE(list("dxBarButton342"));
    // Removes the year that is ticked at the start, so that only the rent date filters in this
    // test. With no rent date box ticked either, the header's date fields must be empty.
    period({}, QDate(2024, 1, 1));
    driver->search();
    ASSERT_TRUE(driver->act("btcetak"));
    for (const char *field : {"nomorsurat", "tanggal", "bulan", "tahun"})
        EXPECT_EQ(driver->header(field).toString(), "") << field;

    rentDate({"CheckBox5", "CheckBox4"}, QDate(2024, 5, 2));
    driver->search();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // The header names only the units that were ticked, so the day stays empty here.
    EXPECT_EQ(printedLocations(), (QStringList{"2", "4"}));
    EXPECT_EQ(driver->header("tahun").toString(), "2024");
    EXPECT_EQ(driver->header("bulan").toString(), "5");
    EXPECT_EQ(driver->header("tanggal").toString(), "");

    // The day box alone narrows May 2024 to the 20th, which drops location 2, rented on the 2nd.
    rentDate({"CheckBox6"}, QDate(2024, 5, 20));
    driver->search();
    EXPECT_EQ(printedLocations(), QStringList{"4"});
    EXPECT_EQ(driver->header("tanggal").toString(), "20");
    const QStringList texts = shippedListTexts();
    for (const QString &text : {QStringLiteral("PT PAPAN"), QStringLiteral("9.000.000,00")})
        EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " in " << texts.join(" | ").toStdString();

    // The second print button sends the same template to a different kind of output.
    const ReportJob *small = driver->act("cxButton1");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->output, ReportJob::Output::SmallPrint);
    EXPECT_EQ(small->templateName, "daftar sewaaset");
}

TEST_P(RentalListTest, NothingFoundIsSaid)
{
    ASSERT_TRUE(list());
    // No rental was seeded for 2022. With no rows found, the print gives no job at all, not an
    // empty list.
    period({"CheckBox3"}, QDate(2022, 1, 1));
    driver->search();
    EXPECT_EQ(script.last(), "Hasil Pencarian Tidak Ditemukan");
    EXPECT_EQ(driver->act("btcetak"), nullptr);
}

TEST_P(RentalListTest, LetterSelectionOpensThePrintGridOfRentals)
{
    QWidget *selection = choose("dxBarButton332", "FormcetakSewaAset");
    ASSERT_TRUE(selection);
    period({"CheckBox3"}, QDate(2024, 1, 1));
    press("cxButton3"); // "&Cetak Keringanan" selects as "&Cetak" does
    // Lets pending events run before the hidden selection and the new grid are checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(selection->isVisible());
    // The grid is opened by the selection and not by choose(), so it is looked up by name. The
    // cast gives null both when no such form exists and when it is of another type.
    auto *grid = qobject_cast<ListPrintWindow *>(FindForm("FormPencetakanSewaasetjabong"));
    ASSERT_NE(grid, nullptr);
    track(grid);
    EXPECT_EQ(grid->findChild<QLabel *>("lblpenanda")->text(), "sptaset");
    // The grid needs a driver of its own, as list() was not called. Its rows show that the year
    // chosen in the selection was carried over: locations 2, 3 and 4, without the rental of 2023.
    ListPrintDriver gridDriver(grid);
    gridDriver.forward = [](const ReportJob &, QWidget *) { return true; };
    ASSERT_NE(gridDriver.act("cxButton5"), nullptr);
    EXPECT_EQ(gridDriver.jobs.last().templateName, "cetaksewaaset");
    EXPECT_EQ(gridDriver.printed("KE"), (QStringList{"2", "3", "4"}));
}

} // namespace

// Supplies the parameter values for the list tests above.
INSTANTIATE_ON_ENGINES(RentalListTest);
