// The print grid of guarantee and rental letters: filled by an opener with a
// marker, it prints exactly the ticked records (or all), each with its words.
#include "guarantees/print_grid.h"

#include "guarantees/rental_counter.h"

#include "db/db_error.h"
#include "guarantee_fixture.h"
#include "list_print_driver.h"
#include "shipped_prints.h"

#include <QLabel>

namespace {

// Fixture for the print grids, with "Petugas" as the user. A test stores its records, opens the
// grid through open, works it through a ListPrintDriver and then reads the result from two sides:
// the amounts in words from the report model, and the texts of the finished letters.
class PrintGridTest : public GuaranteeWindowTest {
protected:
    PrintGridTest()
        : GuaranteeWindowTest(QStringLiteral("Petugas"))
    {
    }

    // A guarantee of owner 120 at a location: month, assessment number, removal and cut-off.
    static void guarantee(int location, int month, int assessment, int removal, int cutOff)
    {
        // RPANG4 is stored as the sum, so guarantee(5, 5, 10, 400000, 50000) keeps 450,000, the
        // amount the letter puts into words. Year 24 and day 0 are fixed; only the month varies.
        insertRow("sptre", {{"NOPOK", 120},
                            {"PR", "P"},
                            {"GOL", 4},
                            {"THP", 24},
                            {"BLP", month},
                            {"HRP", 0},
                            {"KE", location},
                            {"KDRE", "T"},
                            {"NOUSKP", assessment},
                            {"RPANG1", removal},
                            {"RPANG2", cutOff},
                            {"RPANG4", removal + cutOff},
                            {"NOJABONG", location},
                            {"KDTAGIH", "J"}});
    }

    static ListFilter ownerFilter()
    {
        ListFilter filter;
        // The record tables have a NOPOK as well as wpr, so the column is named with its table.
        filter.equal(QStringLiteral("wpr.NOPOK"), 120);
        return filter;
    }

    ListPrintWindow *open(const QString &marker)
    {
        ListPrintWindow *grid = openPrintGrid(marker, ownerFilter());
        track(grid);
        drive(grid);
        return grid;
    }

    // Each printed record's words, in the order printed.
    static QStringList printedWords()
    {
        // Each printed record has one row here, with its words in column 0.
        const QAbstractItemModel *words = mainReports().ZQvreport2();
        QStringList list;
        for (int r = 0; r < words->rowCount(); ++r)
            list << words->index(r, 0).data().toString().simplified();
        return list;
    }

    // The texts of the letters, blanks run together as the eye reads them.
    static QStringList letterTexts()
    {
        QStringList texts;
        for (const QString &text : shippedPrintTexts())
            texts << text.simplified();
        return texts;
    }
};
INSTANTIATE_ON_ENGINES(PrintGridTest);

} // namespace

TEST_P(PrintGridTest, OptionalPrintTakesExactlyTheTickedRecordsWithTheirWords)
{
    // in the grid by location; by assessment number in the letters
    guarantee(1, 1, 50, 100000, 0);
    // Assessment numbers fall as locations rise (50, 40, 30, 20, 10), so grid order and letter
    // order are opposite and a print in the wrong order cannot pass.
    guarantee(2, 2, 40, 600000, 100000);
    guarantee(3, 3, 30, 200000, 0);
    guarantee(4, 4, 20, 300000, 0);
    guarantee(5, 5, 10, 400000, 50000);
    ListPrintWindow *grid = open(kGuaranteeMarker);
    ListPrintDriver list(grid);
    // The ticks below go by row index, so the test stops here unless exactly the five stored
    // records are listed.
    ASSERT_EQ(list.gridRows(), 5);
    EXPECT_EQ(grid->windowTitle(), "Data Cetak Sewa Aset");
    EXPECT_FALSE(child<QWidget>("cxButton2")->isEnabled()); // "Cari"
    EXPECT_EQ(child<QLabel>("lblpenanda")->text(), "sptre");
    // the record key first: NOPOK, THP, BLP, HRP, ke
    EXPECT_EQ(list.cell(1, 2), "120");
    EXPECT_EQ(list.cell(1, 6), "2");

    list.tick(1);
    // Rows count from 0: rows 1 and 4 are locations 2 and 5, with assessment numbers 40 and 10, so
    // location 5 must print first.
    list.tick(4);
    const ReportJob *job = list.act("ctkskpd");
    ASSERT_NE(job, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(job->templateName, "cetakjabong");
    EXPECT_EQ(list.printed("KE"), (QStringList{"5", "2"}));
    EXPECT_EQ(list.header("bulan").toString(), "Mei 2024"); // the last ticked row's period
    EXPECT_EQ(list.header("TGLSKP").toString(), "");
    // In letter order: 400,000 + 50,000 for location 5, then 600,000 + 100,000 for location 2.
    EXPECT_EQ(printedWords(), (QStringList{"Empat ratus Lima puluh Ribu", "Tujuh ratus Ribu"}));
    expectPrinted(letterTexts(), {"Empat ratus Lima puluh Ribu Rupiah", "Tujuh ratus Ribu Rupiah", "400.000", "50.000",
                                  "450.000", "600.000", "700.000", "P.4.0000120.5.2", "Mei 2024"});
}

TEST_P(PrintGridTest, OptionalPrintWithNothingTickedIsRefused)
{
    guarantee(1, 1, 50, 100000, 0);
    ListPrintWindow *grid = open(kGuaranteeMarker);
    ListPrintDriver list(grid);
    EXPECT_EQ(list.act("ctkskpd"), nullptr);
    EXPECT_TRUE(script.texts().contains("Belum ada data yang dicentang")) << script.texts().join(" / ").toStdString();
}

TEST_P(PrintGridTest, PrintOfAllTakesTheSelectionInItsOrder)
{
    guarantee(1, 1, 50, 100000, 0);
    guarantee(2, 2, 40, 600000, 100000);
    insertRow("wpr", {{"NOPOK", 121}, {"PR", "P"}, {"GOL", 4}, {"BNAMA", "PT LAIN"}});
    // If the owner filter were lost on the way to the print, this record would add a third letter
    // and could move the heading to September.
    insertRow("sptre", {{"NOPOK", 121}, {"THP", 24}, {"BLP", 9}, {"KE", 1}, {"RPANG1", 5000}});
    ListPrintWindow *grid = open(kGuaranteeMarker);
    ListPrintDriver list(grid);
    // The tick is there to be ignored: if this button heeded it, only location 1 would print,
    // under January.
    list.tick(0);
    ASSERT_NE(list.act("cxButton5"), nullptr);
    // Location 1 has assessment number 50 and location 2 has 40, so this is the order of the grid
    // and not that of the optional print.
    EXPECT_EQ(list.printed("KE"), (QStringList{"1", "2"}));      // owner 121 was not selected
    EXPECT_EQ(list.header("bulan").toString(), "Februari 2024"); // the last record's period, ticks aside
    EXPECT_EQ(printedWords(), (QStringList{"Seratus Ribu", "Tujuh ratus Ribu"}));
}

TEST_P(PrintGridTest, RentalLettersPrintTheRentTheSlipTakesWithItsReduction)
{
    // the advertising tax copied into the rental (PAJAK) is no rent; the rent
    // after its reduction is RPASET, which the counter's slip takes
    const struct {
        int month;
        QVariant percent;
        // The rent is stored after its reduction: 9,000,000 + 3,000,000 gives the 12,000,000
        // printed before it, and 3,000,000 is 25 % of that. Without a percentage the stored
        // 500,000 is not added back, so 750,000 stands on both lines.
        qint64 reduction, rent;
        const char *period, *words;
        QStringList printed;
    } cases[] = {
        {0,
         25,
         3000000,
         9000000,
         "Masa Pajak : 2026",
         "Sembilan Juta",
         {"Sewa Sebelum Keringanan : 12.000.000", "Keringanan : 3.000.000", "(25 %)", "Sewa : 9.000.000"}},
        // a reduction cleared later keeps its old amount, which no longer counts
        {3,
         QVariant(),
         500000,
         750000,
         "Masa Pajak : Maret 2026",
         "Tujuh ratus Lima puluh Ribu",
         {"Sewa Sebelum Keringanan : 750.000", "Keringanan : 0", "(0 %)", "Sewa : 750.000"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.period);
        // Both tables are emptied for each case, because the steps below rely on a single slip in
        // setbpd and a grid of exactly one row.
        runSql(recordDb(), QStringLiteral("DELETE FROM setbpd"));
        runSql(recordDb(), QStringLiteral("DELETE FROM sptaset"));
        insertRow("sptaset", {{"NOPOK", 120},
                              {"PR", "P"},
                              {"GOL", 4},
                              {"THP", 26},
                              {"BLP", c.month},
                              {"HRP", 0},
                              {"KE", 3},
                              {"KDRE", "T"},
                              {"PEND", 1},
                              {"PAD", 1},
                              {"PJK", 4},
                              {"AYT", 23},
                              {"JEN", 0},
                              {"PAJAK", 1200000},
                              {"HDASET", 100000},
                              {"PCRINGANASET", c.percent},
                              {"RPRINGANASET", c.reduction},
                              {"RPASET", c.rent}});
        const qint64 rental = scalar(QStringLiteral("SELECT MAX(id) FROM sptaset")).toLongLong();
        // The row version is read just before the call, so the counter finds the record unchanged
        // and saves. Any other result ends the test, since there would be no slip to compare the
        // letter with.
        ASSERT_EQ(takeRentAtCounter(recordDb(), {rental, QDate(2026, 3, 2), QStringLiteral("S-1"), "Petugas",
                                                 scalar("SELECT row_version FROM sptaset WHERE id = ?", {rental})}),
                  CounterResult::Saved);
        const qint64 slipAmount = scalar(QStringLiteral("SELECT RPSET FROM setbpd")).toLongLong();
        EXPECT_EQ(slipAmount, c.rent);

        ListPrintWindow *grid = open(kRentalMarker);
        ListPrintDriver list(grid);
        ASSERT_EQ(list.gridRows(), 1);
        const ReportJob *job = list.act("cxButton5");
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->templateName, "cetaksewaaset");
        EXPECT_EQ(printedWords(), QStringList{QString::fromUtf8(c.words)});
        const QStringList letter = letterTexts();
        const QString joined = letter.join(' ');
        QStringList expected = c.printed;
        // The amount is formatted from the stored slip and not from the case, so letter and slip
        // have to agree.
        expected << QStringLiteral("Sewa : %1").arg(Decimal(slipAmount).format(Decimal::indonesian(), 0))
                 << QString::fromUtf8(c.period) << QStringLiteral("NPWPD : P.4.0000120.5.2")
                 << QStringLiteral("%1 Rupiah").arg(QString::fromUtf8(c.words));
        // A label and its value may be separate texts of the letter, so the search runs over all
        // texts joined by blanks.
        for (const QString &text : expected)
            EXPECT_TRUE(joined.contains(text)) << text.toStdString() << " in " << joined.toStdString();
        EXPECT_FALSE(joined.contains("1.200.000")) << "the advertising tax is no rent";
        EXPECT_FALSE(joined.contains("Bulan :")) << joined.toStdString();
        // The period must not show as raw numbers; month 0 of the yearly rental would read 0 / 26.
        EXPECT_FALSE(joined.contains(" 0 / 26")) << joined.toStdString();
    }

    // the guarantee marker replaces the rental grid
    guarantee(1, 1, 50, 100000, 0);
    ListPrintWindow *guarantees = open(kGuaranteeMarker);
    // The label is looked up in the returned window itself, so that a rental grid opened above
    // cannot answer for it.
    EXPECT_EQ(guarantees->findChild<QLabel *>("lblpenanda")->text(), "sptre");
    EXPECT_EQ(ListPrintDriver(guarantees).gridRows(), 1);
}

TEST_P(PrintGridTest, OnlyTheKnownMarkersOpenIt)
{
    // This text begins with the word the guarantee grid shows in lblpenanda, so a check of the
    // beginning alone would accept it. The whole marker has to match, and anything else throws
    // before a grid is made.
    EXPECT_THROW(printGridSettings(QStringLiteral("sptre; DROP TABLE wpr")), DbError);
}
