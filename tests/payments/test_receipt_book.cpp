/*
 * Checks which ledger receipts a receipt book lists for one kind over an inclusive span of days,
 * and how the book is headed. The database tests write rows with the fixture's receipt(), which
 * fills in what a test leaves out, then compare chosen columns in order. The heading test needs no
 * ledger.
 */
#include "cash_fixture.h"

#include "payments/receipt_book.h"

namespace {

class ReceiptBookTest : public CashTest {
protected:
    QList<QStringList> book(int kind, const QDate &first, const QDate &last)
    {
        return rowsOf(receiptBookRows(kind, {first, last}), {"NOSSP", "BNAMA", "RPSET", "NMREK"});
    }
};
INSTANTIATE_ON_ENGINES(ReceiptBookTest);

TEST_P(ReceiptBookTest, TheDayBookListsEveryReceiptOfTheKindAndNothingElse)
{
    receipt({{"NOSSP", "S-1"}});
    receipt({{"NOSSP", "S-1"}}); // the same receipt twice: two lines
    // An interest row with account numbers of its own still belongs to the hotel book, listed as
    // "Bunga Pajak Hotel".
    receipt({{"NOSSP", "S-2"}, {"PJK", 4}, {"AYT", 6}, {"JEN", 1}, {"NMSU", "BNG SKP"}, {"RPSET", 2000}});
    // For this payer the name column shows the row's KET instead of a taxpayer's name.
    receipt({{"NOSSP", "S-3"}, {"NOPOK", 555}, {"GOL", 0}, {"KET", "SETORAN LAIN"}, {"RPSET", 7000}});
    // Each X- row must stay out of the hotel book of 5 April for the reason its slip number gives,
    // so a failure shows which condition let it through.
    receipt({{"NOSSP", "X-deposit"}, {"NOPOK", 0}, {"KDSET", 2}, {"KDBANK", 20}});
    receipt({{"NOSSP", "X-pend0"}, {"PEND", 0}});
    receipt({{"NOSSP", "X-restaurant"}, {"AYT", 2}});
    receipt({{"NOSSP", "X-other-day"}, {"HRSET", 6}});

    const QList<QStringList> expected{{"S-1", "HOTEL MAWAR", "100000", "Hotel Bintang Lima"},
                                      {"S-1", "HOTEL MAWAR", "100000", "Hotel Bintang Lima"},
                                      {"S-2", "HOTEL MAWAR", "2000", "Bunga Pajak Hotel"},
                                      {"S-3", "SETORAN LAIN", "7000", "Hotel Bintang Lima"}};
    EXPECT_EQ(book(1, QDate(2025, 4, 5), QDate(2025, 4, 5)), expected);
}

TEST_P(ReceiptBookTest, ARangeTakesItsFirstAndLastDayAcrossAMonthEnd)
{
    const struct {
        int month, day;
        const char *nossp;
    } days[] = {{3, 30, "out-before"}, {3, 31, "first"}, {4, 1, "inside"}, {4, 2, "last"}, {4, 3, "out-after"}};
    // Month and day are separate columns, so comparing day numbers alone would fail here: no day
    // lies between 31 and 2.
    for (const auto &d : days)
        receipt({{"BLSET", d.month}, {"HRSET", d.day}, {"NOSSP", d.nossp}});

    QStringList listed;
    for (const QStringList &row : book(1, QDate(2025, 3, 31), QDate(2025, 4, 2)))
        listed << row.first();
    EXPECT_EQ(listed, QStringList({"first", "inside", "last"}));
    EXPECT_TRUE(book(1, QDate(1999, 4, 5), QDate(1999, 4, 5)).isEmpty()); // a year the ledger cannot hold
}

TEST_P(ReceiptBookTest, TheBphtbBookJoinsItsRecordAndNamesTheDocument)
{
    insertRow("spttb", {{"NOPOK", 1001},
                        {"THP", 25},
                        {"BLP", 3},
                        {"HRP", 0},
                        {"KE", 1},
                        {"LUAST", 120},
                        {"LUASB", 80},
                        {"NJOPT", 500000}});
    receipt({{"AYT", 11}, {"NOSSP", "B-1"}});
    // No spttb row has HRP 9; a receipt without its record must still be listed, with LUAST empty.
    receipt({{"AYT", 11}, {"NOSSP", "B-2"}, {"HRP", 9}});

    const QList<QStringList> rows = rowsOf(receiptBookRows(kBphtbKind, {QDate(2025, 4, 5), QDate(2025, 4, 5)}),
                                           {"NOSSP", "NMSU", "LUAST"});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].mid(0, 2), QStringList({"B-1", "SPTPD"}));
    // Compared as a number, so that 120 and 120.00 count as the same area.
    EXPECT_EQ(Decimal::fromVariant(rows[0][2]), Decimal(120));
    EXPECT_EQ(rows[1], QStringList({"B-2", "SKPDKB", ""}));
    EXPECT_EQ(receiptBookTemplate(kBphtbKind), "buku_penerimaanbphtb");
    EXPECT_EQ(receiptBookTemplate(1), "buku_penerimaan");
}

TEST(ReceiptBookHeader, HeadsTheBookByKindWithTheFirstDay)
{
    const struct {
        int kind;
        const char *heading;
    } cases[] = {{1, "HOTEL"}, {2, "RUMAH MAKAN"}, {8, "AIR TANAH"}, {11, "BPHTB"}, {23, "ASET"}, {5, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(receiptBookHeading(c.kind), QString::fromLatin1(c.heading)) << c.kind;

    // The two days differ so that their use can be told apart: bulanstr comes from the first, both
    // tglcetak values from the last. The values are read by position, so the order of the names
    // matters.
    const auto header = receiptBookHeader(2, QDate(2025, 3, 31), QDate(2025, 4, 5));
    QStringList names;
    for (const auto &[name, value] : header)
        names << name;
    EXPECT_EQ(names, QStringList({"bulanini", "bulanstr", "judul", "tglcetak", "tglcetak_pnjng", "sd_bulanini"}));
    EXPECT_EQ(header[1].second.toString(), "31 Maret 2025");
    EXPECT_EQ(header[2].second.toString(), "RUMAH MAKAN");
    EXPECT_EQ(header[3].second.toString(), "05/04/2025");
    EXPECT_EQ(header[4].second.toString(), "05 April 2025");
}

} // namespace
