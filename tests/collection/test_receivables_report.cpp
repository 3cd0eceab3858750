// The receivables report of underpayment assessments: the assessment, its
// direct and per-term instalment payments from the ledger; the grid and the
// print read one statement.
#include "receivables_fixture.h"

namespace {

class ReceivablesReportTest : public ReceivablesTest {
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addTaxpayer(7001, "HOTEL ANGSUR");
        addTaxpayer(7002, "HOTEL TUNAI");
        addTaxpayer(7003, "HOTEL LUNAS");
        addTaxpayer(7004, "HOTEL TAHUNAN");
        instalments = assessment("sptht", 7001, 24, 5, {{"RPKB", 500000}, {"THKB", 24}});
        booked(7001, 24, 5, 1, 100000, {{"BUSKP", 2000}});
        booked(7001, 24, 5, 2, 100000, {});
        booked(7001, 24, 5, 13, 50000, {});          // past the twelve columns, still in the sum
        booked(7001, 24, 5, 3, 70000, {{"PJK", 4}}); // an interest account
        // the SKPDKB's interest and penalty paid on their own: no direct payment
        booked(7001, 24, 5, 0, 3000, {{"AYSU", "K"}, {"JENSET", "B"}, {"PJK", 4}, {"AYT", 6}});
        assessment("sptht", 7002, 24, 5, {{"THKB", 24}});
        booked(7002, 24, 5, 0, 100, {{"AYSU", "K"}}); // paid directly
        assessment("sptht", 7003, 24, 5, {{"RPKB", 200000}, {"THKB", 24}});
        booked(7003, 24, 5, 1, 200000, {}); // the instalments reached the total
        yearly = assessment("sptht", 7004, 24, 0, {{"BLP", QVariant()}, {"RPKB", 200000}, {"THKB", 25}});
        booked(7004, 24, 0, 1, 100000, {{"BLP", QVariant()}});
        assessment("sptht", 7004, 23, 1, {{"RPKB", QVariant()}, {"THKB", 24}}); // no total: never listed
        openWindow("FormLaporanPiutangPajakperTHKB", "dxBarButton397");
    }

    // A ledger row of a record's period: instalment term `kep` (AYSU 'A').
    static void booked(int nopok, int thp, int blp, int kep, int amount, const NamedValues &more)
    {
        NamedValues row{{"NOPOK", nopok}, {"THP", thp}, {"BLP", blp},  {"HRP", QVariant()},
                        {"KEP", kep},     {"PEND", 4},  {"PAD", 1},    {"PJK", 1},
                        {"AYT", 1},       {"JEN", 1},   {"AYSU", "A"}, {"RPSET", amount}};
        overrideValues(row, more);
        insertRow("seto", row);
    }

    qint64 instalments = 0, yearly = 0;
};
INSTANTIATE_ON_ENGINES(ReceivablesReportTest);

} // namespace

TEST_P(ReceivablesReportTest, ListsAssessmentsNotYetPaidWithTheirTermPayments)
{
    chooseKind(QString());
    list->search();
    EXPECT_EQ(script.last(), "Pajak harus ditentukan...!!!");
    chooseKind("Pajak Hotel");
    list->search();
    EXPECT_EQ(shownIds(), (QList<qint64>{instalments, yearly}));
    EXPECT_EQ(shown("ang1"), (QStringList{"100000", "100000"})) << "the interest taken with a term is no principal";
    EXPECT_EQ(shown("ang2"), (QStringList{"100000", "0"}));
    EXPECT_EQ(shown("ang3"), (QStringList{"0", "0"})) << "interest accounts left out";
    EXPECT_EQ(shown("totalangsur"), (QStringList{"250000", "100000"}));
    EXPECT_EQ(shown("tunai"), (QStringList{"0", "0"}));
    EXPECT_FALSE(child<QWidget>("cek1")->isVisible());
    EXPECT_TRUE(window()->grid()->isColumnHidden(0)) << "no tick column";

    // the assessment year when its box is ticked, and one taxpayer
    child<QCheckBox>("cxCheckBox1")->setChecked(true);
    setYear("date1", 2025);
    list->search();
    EXPECT_EQ(shownIds(), QList<qint64>{yearly});
    child<QCheckBox>("cxCheckBox1")->setChecked(false);
    setNumbers("7001");
    list->search();
    EXPECT_EQ(shownIds(), QList<qint64>{instalments});
}

TEST_P(ReceivablesReportTest, GridAndPrintAgreeAndASecondSearchKeepsOneSetOfColumns)
{
    EXPECT_EQ(list->act("cxButton3"), nullptr);
    EXPECT_EQ(script.last(), "Tidak Ada Data Yang Ditampilkan...!!!");
    chooseKind("Pajak Hotel");
    list->search();
    const int columns = window()->grid()->model()->columnCount();
    list->search();
    EXPECT_EQ(window()->grid()->model()->columnCount(), columns);

    const ReportJob *printed = list->act("cxButton3");
    ASSERT_NE(printed, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(printed->templateName, "laporan piutang berdasar skpdkb");
    EXPECT_EQ(printedValues("id"), (QStringList{QString::number(instalments), QString::number(yearly)}));
    EXPECT_EQ(printedValues("ang1"), shown("ang1")) << "the record without a month counts its payments in both";
    EXPECT_EQ(list->header("pajak").toString(), "Pajak Hotel");
    EXPECT_EQ(list->header("judul").toString(), "HOTEL");
    EXPECT_EQ(list->header("berdasar").toString(), "JIN");
    const QString text = printedText();
    EXPECT_TRUE(text.contains("Berdasar: JIN") && text.contains("250.000")) << text.toStdString();
}

// A plan over two locations counts once, on its plan's record: its payments
// count against the plan's total whichever location they were taken for,
// its principal alone (a term's interest rides on it and is none), so what
// the report leaves owed is the plan's unpaid terms, as the card leaves it
// and as the book counts them (there with their interest).
TEST_P(ReceivablesReportTest, APlanOverTwoLocationsOwesItsUnpaidTermsOnce)
{
    addTaxpayer(7005, "HOTEL DUA LOKASI");
    const qint64 first = assessment("sptht", 7005, 24, 6, {{"KE", 1}, {"RPKB", 300000}, {"THKB", 24}});
    assessment("sptht", 7005, 24, 6, {{"KE", 2}, {"RPKB", 100000}, {"THKB", 24}});
    const struct {
        int ke, principal, interest;
        bool paid;
    } terms[] = {{1, 133333, 0, true}, {2, 133333, 5333, true}, {3, 133334, 2666, false}};
    for (const auto &t : terms) {
        term("sptht", 7005, 24, 6, t.ke, t.principal,
             {{"RPBUNGA", t.interest}, {"RPSET", t.paid ? t.principal : 0}, {"RPSKP", 400000}});
        if (t.paid)
            booked(7005, 24, 6, t.ke, t.principal, {{"BUSKP", t.interest}});
    }
    chooseKind("Pajak Hotel");
    setNumbers("7005");
    list->search();
    ASSERT_EQ(shownIds(), QList<qint64>{first}) << "the second location is under the same plan";
    EXPECT_EQ(shown("total"), QStringList{"400000"}) << "the plan's total";
    EXPECT_EQ(shown("ang1"), QStringList{"133333"});
    EXPECT_EQ(shown("ang2"), QStringList{"133333"});
    EXPECT_EQ(shown("ang3"), QStringList{"0"});
    EXPECT_EQ(shown("totalangsur"), QStringList{"266666"});

    const ReportJob *printed = list->act("cxButton3");
    ASSERT_NE(printed, nullptr) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(printedValues("total"), QStringList{"400000"});
    EXPECT_EQ(printedValues("totalangsur"), QStringList{"266666"});
    const QString text = printedText();
    EXPECT_TRUE(text.contains("400.000") && text.contains("266.666")) << text.toStdString();

    // owed: 400.000 - 266.666, the third term's principal
    openWindow("FormCetakKartuPiutang", "dxBarButton398");
    chooseKind("Pajak Hotel");
    setNumbers("7005");
    list->search();
    EXPECT_EQ(shown("sisangasur"), QStringList{"133334"}) << "the card";
    openWindow(QStringLiteral("FormCetakBukuPiutangSKPDAdanSKPDKB"));
    chooseText("lookpajak2", QStringLiteral("Pajak Hotel"));
    setYear("date1", 2024);
    setNumbers("7005");
    list->search();
    EXPECT_EQ(shown("Total"), QStringList{"136000"}) << "the book: the third term with its interest";
}
