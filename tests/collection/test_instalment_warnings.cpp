// The instalment (SKPD-A) warning letters: assessments whose plan still has
// an unpaid principal, the plan of the focused one, and the letters and list
// of the ticked taxpayers.
#include "pdf_text.h"
#include "print_checks.h"
#include "receivables_fixture.h"

namespace {

class InstalmentWarningTest : public ReceivablesTest {
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addTaxpayer(5001, "HOTEL MELATI");
        addTaxpayer(5002, "HOTEL KENANGA");
        open = assessment("sptht", 5001, 25, 3);
        for (int ke = 1; ke <= 3; ++ke)
            term("sptht", 5001, 25, 3, ke, 200000, {{"RPSET", ke == 1 ? 200000 : 0}, {"RPBUNGA", 4000}});
        assessment("sptht", 5001, 25, 4); // every term paid
        term("sptht", 5001, 25, 4, 1, 300000, {{"RPSET", 300000}});
        assessment("sptht", 5001, 25, 5, {{"NOKB", 0}}); // no assessment number
        term("sptht", 5001, 25, 5, 1, 300000);
        firstPlace = assessment("sptht", 5001, 25, 6, {{"KE", 1}});
        assessment("sptht", 5001, 25, 6, {{"KE", 2}}); // a second place of that plan
        term("sptht", 5001, 25, 6, 1, 150000);
        term("sptht", 5001, 25, 6, 2, 150000, {{"RPSET", QVariant()}});
        other = assessment("sptht", 5002, 25, 3, {{"BUKB", QVariant()}}); // no interest written
        term("sptht", 5002, 25, 3, 1, 100000);
        assessment("sptrm", 5001, 25, 3); // restaurant: another table's plan
        term("sptrm", 5001, 25, 3, 1, 500000);
        assessment("sptht", 5001, 24, 3); // another year
        term("sptht", 5001, 24, 3, 1, 500000);
        openWindow("FormCetakSTPDSKPDA", "dxBarButton339");
    }

    void search()
    {
        chooseKind("Pajak Hotel");
        setYear("date1", 2025);
        list->search();
    }

    qint64 open = 0, firstPlace = 0, other = 0;
};
INSTANTIATE_ON_ENGINES(InstalmentWarningTest);

} // namespace

TEST_P(InstalmentWarningTest, ListsOpenPlansWithTheirSumsAndThePlanOfTheFocusedRow)
{
    search();
    // the plan of the two places is listed once: on the first of them
    EXPECT_EQ(shownIds(), (QList<qint64>{open, other, firstPlace}));
    EXPECT_EQ(shown("Totaltagihan"), (QStringList{"600000", "100000", "300000"}));
    EXPECT_EQ(shown("Totalangsuran"), (QStringList{"200000", "0", "0"})) << "interest left out";
    EXPECT_EQ(shown("sisangasur"), (QStringList{"400000", "100000", "300000"}));
    EXPECT_EQ(list->cell(0, 3), "10/04/2025");
    EXPECT_EQ(status(), "3 data ditampilkan ");
    // what a record does not hold shows empty on both engines, never 0
    const QAbstractItemModel *grid = window()->grid()->model();
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QString heading = grid->headerData(c, Qt::Horizontal).toString();
        if (heading == "Bunga SKPDKB") {
            EXPECT_EQ(list->cell(0, c), "20.000,00");
            EXPECT_EQ(list->cell(1, c), "");
        } else if (heading == "SPT Awal" || heading == "SPT Akhir") {
            EXPECT_EQ(list->cell(1, c), "") << heading.toStdString();
        }
    }

    // the plan of the focused record follows the focus
    EXPECT_EQ(planRows("RPANG"), (QStringList{"200.000,00", "200.000,00", "200.000,00"}));
    EXPECT_EQ(planSums(), "RPANG: 600.000,00    RPSET: 200.000,00");
    focusRow(2);
    EXPECT_EQ(planRows("RPANG"), (QStringList{"150.000,00", "150.000,00"})) << "the plan of the two places' period";

    // a plan that cannot be read leaves nothing of another record on view
    runSql(recordDb(), QStringLiteral("ALTER TABLE angsur RENAME TO angsur_lama"));
    focusRow(1);
    EXPECT_TRUE(planRows("RPANG").isEmpty());
    EXPECT_TRUE(planSums().isEmpty());
    EXPECT_FALSE(script.last().isEmpty());
    runSql(recordDb(), QStringLiteral("ALTER TABLE angsur_lama RENAME TO angsur"));
}

TEST_P(InstalmentWarningTest, LettersListEveryUnpaidTermOfTheTickedTaxpayersOnce)
{
    EXPECT_EQ(list->act("cxButton3"), nullptr);
    EXPECT_EQ(script.last(), "Tidak Ada Data Yang Ditampilkan...!!!") << "before a search";
    search();
    EXPECT_EQ(list->act("cxButton3"), nullptr);
    EXPECT_EQ(script.last(), "Belum ada data yang dicentang");

    EXPECT_EQ(list->act("cxButton1"), nullptr);
    EXPECT_EQ(script.last(), "Nomor Surat Masih Kosong...!!!");
    fillLetter("800/TGR-A/2025", QDate(2025, 5, 12), QDate(2025, 5, 16));
    typeOver("cxTextEdit2", "10.00 WITA");
    list->tick(2); // one place of 5001: the letter covers the taxpayer
    const ReportJob *letter = list->act("cxButton1");
    ASSERT_NE(letter, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(letter->templateName, "surat teguran pajak angsur");
    EXPECT_EQ(printedValues("NOPOK"), QStringList(4, "5001"));
    EXPECT_EQ(printedValues("BLP"), (QStringList{"3", "3", "6", "6"}));
    EXPECT_EQ(printedValues("ANGSURANKE"), (QStringList{"2", "3", "1", "2"})) << "a term of two places once";
    EXPECT_EQ(list->header("pajak").toString(), "Pajak Hotel");
    EXPECT_EQ(list->header("tanggal").toString(), "12 Mei 2025 s/d 16 Mei 2025");
    EXPECT_EQ(list->header("waktu").toString(), "10.00 WITA");
    EXPECT_EQ(status(), "3 Surat teguran diproses ");
    // read from the PDF: periods as months, due dates as dates, terms as money
    expectReadable(previewedPdfText(&cutShort),
                   {"HOTEL MELATI", "Waktu : 10.00 WITA", "belum Saudara bayar sampai 05 Mei 2025", "Maret 2025",
                    "Juni 2025", "15/03/2025"},
                   {200000, 150000, 4000});

    const ReportJob *listed = list->act("cxButton3");
    ASSERT_NE(listed, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(listed->templateName, "daftar surat teguran angsuran");
    QList<qint64> ids;
    for (const QString &id : printedValues("id"))
        ids << id.toLongLong();
    // the plan of the two places is listed once: on the first of them
    EXPECT_EQ(ids, (QList<qint64>{open, firstPlace}));
    EXPECT_EQ(printedValues("Totaltagihan"), (QStringList{"600000", "300000"}));
    EXPECT_EQ(printedValues("Totalangsuran"), (QStringList{"200000", "0"}));
    EXPECT_EQ(printedValues("sisangasur"), (QStringList{"400000", "300000"}));
    EXPECT_EQ(list->header("nomorteguran").toString(), "800/TGR-A/2025");
    const QString listText = previewedPdfText(&cutShort);
    expectReadable(listText,
                   {"HOTEL MELATI", "Tahun Pajak : 2025", "Dicetak : 05 Mei 2025", "Nomor Teguran : 800/TGR-A/2025",
                    "Maret 2025", "Juni 2025"},
                   {600000, 400000, 900000, 200000, 700000});
    EXPECT_FALSE(listText.contains("1.200.000")) << listText.toStdString();
    EXPECT_EQ(cutShort, QStringList{});
}

TEST_P(InstalmentWarningTest, TaxpayerListsAreNumbersEachBound)
{
    chooseKind("Pajak Hotel");
    setYear("date1", 2025);
    setNumbers("5002,5001");
    list->search();
    EXPECT_EQ(list->gridRows(), 3);
    setNumbers("5002");
    list->search();
    EXPECT_EQ(list->gridRows(), 1);
    child<QLineEdit>("enomor")->setText("5002,1 OR 1=1");
    const int before = script.texts().size();
    list->search();
    EXPECT_GT(script.texts().size(), before) << "a bad item is refused";
    EXPECT_EQ(list->gridRows(), 1) << "and the grid keeps its rows";
}
