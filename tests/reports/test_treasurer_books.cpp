// The receiving treasurer's books, reached from the menu over a small
// receipts ledger: the day per account, the cash book in its two modes, the
// list of receipts and the daily recap; their sums, headers, templates and
// what each does with an empty result.
#include "control_book_fixture.h"

#include "report/freportprintgrid.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QTableView>

namespace {

// Shown by the books that refuse an empty period; the others open an empty preview instead.
const QString kNothingFound = QStringLiteral("Hasil Pencarian Tidak Ditemukan");

// Prints each book from the same ledger, so one row can be followed through reports that count it
// differently. SetUp() fills register and ledger; a test then opens a window with openEntry(),
// sets its boxes, calls print() and reads the rows, the header and the grid. The expected sums all
// come from ledgerFixture(), so a row added or changed there alters figures in several tests.
class TreasurerBooks : public ControlBookTest {
protected:
    void SetUp() override
    {
        ControlBookTest::SetUp();
        // The base SetUp() can skip or fail fatally and still return here, and without this check
        // the inserts would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only 101 and 102 are in the register. The ledger also uses 999, a number without a
        // register row, and 0 for rows without a taxpayer; the books treat these two differently.
        taxpayer(101, 1, QStringLiteral("HOTEL SATU"));
        taxpayer(102, 1, QStringLiteral("RESTO DUA"));
        ledgerFixture();
    }

    // One ledger row of March 2025 (or of `month`): a receipt unless `more`
    // says otherwise.
    static void ledger(int day, int nopok, int pjk, int ayt, int jen, int rpset, const NamedValues &more = {},
                       int month = 3)
    {
        // The defaults describe a tax receipt of March 2025 with KDBANK 10. The deposits in
        // ledgerFixture() differ by KDBANK 20, KDSET 2 and the name SETOR.
        NamedValues columns{{"NOPOK", nopok}, {"PR", "P"},    {"GOL", 2},   {"PEND", 4},      {"PAD", 1},
                            {"PJK", pjk},     {"AYT", ayt},   {"JEN", jen}, {"SUB", 0},       {"THSET", 25},
                            {"BLSET", month}, {"HRSET", day}, {"THP", 25},  {"BLP", 2},       {"HRP", 0},
                            {"RPSET", rpset}, {"KDBANK", 10}, {"KDSET", 1}, {"NMSU", "SPTPD"}};
        // Has to run before the insert, so that a value in `more` takes the place of the default
        // of the same column.
        overrideValues(columns, more);
        insertRow("seto", columns);
    }

    // Receipts and deposits of two days of March 2025, one of the 20th and
    // one of April.
    static void ledgerFixture()
    {
        // the 3rd: a hotel assessment with its interest and penalty on the tax
        // row and on rows of their own
        ledger(3, 101, 1, 1, 1, 1000, {{"NMSU", "SKPD"}, {"BUSKP", 20}, {"DDSKP", 30}, {"NOSSP", "A1"}});
        // The 20 is in the ledger twice, as BUSKP of the tax row and as this row's amount. The
        // books per account sum this row, while the recap takes the figure from the tax row and
        // must not add both.
        ledger(3, 101, 4, 6, 1, 20, {{"NMSU", "BNG SKP"}, {"BUSKP", 20}});
        ledger(3, 101, 4, 7, 1, 30, {{"NMSU", "DND SKP"}, {"DDSKP", 30}});
        // Brings the hotel's total of the 3rd to 1000 + 600 = 1600.
        ledger(3, 101, 1, 1, 1, 600, {{"LUNAS", "L"}, {"NOSSP", "T1"}});       // by transfer
        ledger(3, 102, 1, 3, 1, 300, {{"NMSU", "SKPD"}});                      // entertainment keeps "SKPD"
        ledger(3, 101, 4, 23, 0, 250, {{"NMSU", "SEWA"}});                     // asset rental
        ledger(3, 0, 1, 5, 1, 44, {{"NMSU", "LAIN-2"}, {"KET", "LAIN LAIN"}}); // no taxpayer: not in the recap
        // A deposit on the heading, JEN 0, so the deposit report counts it and the books of
        // receipts do not.
        ledger(3, 0, 1, 1, 0, 5000, {{"KDBANK", 20}, {"KDSET", 2}, {"NMSU", "SETOR"}});
        // the 5th
        ledger(5, 102, 1, 2, 1, 2000, {{"NMSU", "SKPD"}}); // restaurant "SKPD" reads "SPTPD"
        ledger(5, 101, 4, 6, 1, 15, {{"NMSU", "BNG SKP"}, {"BUSKP", 15}, {"JENSET", "B"}}); // without tax part
        // With the 15 above this gives the recap 15 + 25 = 40 for the hotel on the 5th. No tax row
        // of that day carries these amounts, so here the recap does read the separate rows, marked
        // JENSET B.
        ledger(5, 101, 4, 7, 1, 25, {{"NMSU", "DND SKP"}, {"DDSKP", 25}, {"JENSET", "B"}});
        ledger(5, 101, 4, 6, 9, 7, {{"NMSU", "BNG SKP"}, {"BUSKP", 7}, {"JENSET", "B"}}); // swiftlet nests
        ledger(5, 101, 1, 3, 1, 500, {{"NMSU", "SKPD-A"}, {"BUSKP", 50}});                // an instalment
        // The same 50 is the BUSKP of the instalment above. The list of receipts adds it there and
        // leaves this row out; the cash book and the day per account show it as a row of its own.
        ledger(5, 101, 4, 6, 3, 50, {{"NMSU", "BNG SK-A"}, {"BUSKP", 50}});
        // Counts in the attachment, the cash book and the recap, but not in the report of
        // registered taxpayers.
        ledger(5, 999, 1, 1, 1, 400, {{"KET", "PBB NO 12"}}); // not in the register
        ledger(5, 0, 1, 1, 0, 700, {{"KDBANK", 20}, {"KDSET", 2}, {"NMSU", "SETOR"}});
        ledger(5, 0, 1, 1, 1, 99, {{"KDBANK", 20}, {"KDSET", 2}, {"NMSU", "SETOR"}}); // below the heading
        // later
        ledger(20, 101, 1, 7, 1, 123); // parking, after the 5th only
        // The empty braces keep all defaults, as the month can be given only after `more`.
        ledger(1, 101, 1, 1, 1, 8888, {}, 4);
    }

    // Chooses a menu entry and returns the window it leads to, which is the same one if it was
    // already open. The check does not stop the test, because GoogleTest's ASSERT macros need a
    // function returning void; a caller has to assert the pointer itself before using it.
    QWidget *openEntry(const char *entry, const char *window)
    {
        main->chooseEntry(QString::fromLatin1(entry));
        settle();
        QWidget *w = FindForm(QString::fromLatin1(window));
        EXPECT_TRUE(w) << window;
        return w;
    }

    static void setDate(QWidget *window, const char *picker, const QDate &date)
    {
        child<QDateEdit>(window, picker)->setDate(date);
    }

    // Prints; the window is gone and the grid shows the rows unless a
    // message kept it.
    void print(QWidget *window, const char *button)
    {
        // Without this a message of an earlier print would still be in script.texts(), which the
        // tests compare as a whole.
        script.shown.clear();
        click(window, button);
        settle();
    }

    // Each printed row as "PEND.PAD.PJK.AYT.JEN day/before/upto".
    static QStringList accountRows()
    {
        // The call with five texts fills %1 to %5 in one pass; the three later calls then fill %6
        // to %8 in turn, as arg() replaces the lowest number left. An amount that is not a whole
        // number, such as an empty text, would show as 0.
        QStringList list;
        for (const auto &r : printedRows())
            list << QStringLiteral("%1.%2.%3.%4.%5 %6/%7/%8")
                        .arg(r.at("pend"), r.at("pad"), r.at("pjk"), r.at("ayt"), r.at("jen"))
                        .arg(r.at("hari_ini").toLongLong())
                        .arg(r.at("sd_harilalu").toLongLong())
                        .arg(r.at("sd_hariini").toLongLong());
        return list;
    }

    // Keeps the printed order, so comparing the list checks the sorting as well as the values.
    static QStringList printedColumn(const char *field)
    {
        QStringList list;
        for (const auto &r : printedRows())
            list << r.at(QString::fromLatin1(field));
        return list;
    }

    // Reads the names of all header columns, so a comparison also notices a field left over from
    // another report.
    static QStringList headerFields()
    {
        QStringList names;
        const QAbstractItemModel *h = mainReports().ZQvreport();
        for (int c = 0; c < h->columnCount(); ++c)
            names << h->headerData(c, Qt::Horizontal).toString();
        return names;
    }

    // Gives -1 if the preview is missing or of another type, which keeps "no grid" apart from a
    // grid with 0 rows.
    static int gridRows()
    {
        auto *grid = qobject_cast<Tfreportprintgrid *>(previewGrid());
        return grid ? grid->gridView()->model()->rowCount() : -1;
    }
};
INSTANTIATE_ON_ENGINES(TreasurerBooks);

} // namespace

TEST_P(TreasurerBooks, TheDayPerAccountSumsItsOwnLedgerRows)
{
    // the attachment: receipts of every account with something up to the day
    QWidget *w = openEntry("dxBarButton68", "FcetakLampiranLaporanHarian");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Form Cetak Lampiran Laporan Harian");
    EXPECT_FALSE(w->findChild<QWidget *>("ComboBox1")) << "the unread list is not offered";
    EXPECT_EQ(child<QDateEdit>(w, "DateTimePicker1")->date(), QDate(2025, 3, 5)) << "the server's day";
    print(w, "cxButton1");
    EXPECT_TRUE(script.texts().isEmpty()) << script.last().toStdString();
    // Each entry is the day, the days before it and their sum. For 4.1.1.1.1 the 400 is taxpayer
    // 999 on the 5th and the 1600 the two hotel receipts of the 3rd. Account 4.1.1.5.1 had nothing
    // on the 5th but stays because of its earlier 44.
    EXPECT_EQ(accountRows(), QStringList({"4.1.1.1.1 400/1600/2000", "4.1.1.2.1 2000/0/2000", "4.1.1.3.1 500/300/800",
                                          "4.1.1.5.1 0/44/44", "4.1.4.6.1 15/20/35", "4.1.4.6.3 50/0/50",
                                          "4.1.4.6.9 7/0/7", "4.1.4.7.1 25/30/55", "4.1.4.23.0 0/250/250"}))
        << "the parking booked on the 20th only is left out";
    EXPECT_EQ(printedRows().first().at("nmrek"), "Hotel Bintang Lima");
    // Index 3 is account 4.1.1.5.1 in the list above.
    EXPECT_EQ(printedRows()[3].at("nmrek"), "") << "an account without a name";
    EXPECT_EQ(header("TGLset"), "05-03-25");
    EXPECT_EQ(header("TGLsetSTR"), "05 Maret 2025");
    EXPECT_EQ(loginState().NamaTemplate, "LAMPIRAN LAPORAN HARIAN.fr3");
    expectTemplateDraws("LAMPIRAN LAPORAN HARIAN.fr3");
    EXPECT_FALSE(FindForm("FcetakLampiranLaporanHarian")) << "the preview grid closed the window";

    // the deposits: only those booked on a heading
    w = openEntry("dxBarButton54", "Fcetaklaporansetoranbkp");
    ASSERT_TRUE(w);
    print(w, "cxButton1");
    // 700 on the 5th and 5000 on the 3rd, both with JEN 0. The deposit of 99 has JEN 1 and must
    // not appear.
    EXPECT_EQ(accountRows(), QStringList({"4.1.1.1.0 700/5000/5700"}));
    EXPECT_EQ(printedRows().first().at("nmrek"), "Pajak Hotel");
    EXPECT_EQ(headerFields(), QStringList({"TGLset"}));
    EXPECT_EQ(header("TGLset"), "05-03-25");
    expectTemplateDraws("laporan setoran ke bank bendahara penerimaan.fr3");

    // the receipts of registered taxpayers, with the account after its name
    w = openEntry("dxBarButton90", "FormcetakPenerimaanBKP");
    ASSERT_TRUE(w);
    print(w, "cxButton2");
    // The hotel shows 0 for the day, where the attachment had 400, because 999 is not in the
    // register.
    EXPECT_EQ(accountRows(), QStringList({"4.1.1.1.1 0/1600/1600", "4.1.1.2.1 2000/0/2000", "4.1.1.3.1 500/300/800",
                                          "4.1.1.7.1 0/0/0", "4.1.4.6.1 15/20/35", "4.1.4.6.3 50/0/50",
                                          "4.1.4.6.9 7/0/7", "4.1.4.7.1 25/30/55", "4.1.4.23.0 0/250/250"}))
        << "nothing of taxpayers 0 and 999; the parking of the 20th with three zeros";
    ASSERT_TRUE(printedRowSet());
    // The first five columns are the parts of the account. Lower case makes the comparison
    // independent of how the column names are spelled in the result.
    EXPECT_EQ(printedRowSet()->fieldNames().mid(5, 2).join(',').toLower(), "nmrek,hari_ini");
    EXPECT_EQ(headerFields(), QStringList({"bulan", "tahun", "tanggal", "nmrek"}));
    EXPECT_EQ(header("bulan"), "Maret");
    EXPECT_EQ(header("tahun"), "2025");
    EXPECT_EQ(header("tanggal"), "05");
    expectTemplateDraws("laporan realisasi penerimaan.fr3");
}

TEST_P(TreasurerBooks, ADayWithoutBookingsKeepsTheMonthBeforeIt)
{
    QWidget *w = openEntry("dxBarButton343", "FcetakLampiranLaporanHarian");
    ASSERT_TRUE(w);
    // Nothing is booked on the 4th, so the day column is 0 while the receipts of the 3rd remain in
    // the other two.
    setDate(w, "DateTimePicker1", QDate(2025, 3, 4));
    print(w, "cxButton1");
    const QStringList rows = accountRows();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first(), "4.1.1.1.1 0/1600/1600");
    EXPECT_FALSE(rows.join(' ').contains("4.1.1.2.1")) << "the restaurant's first booking is on the 5th";
}

TEST_P(TreasurerBooks, TheCashBookListsADayOrItsMonthAndSwitchesWithTheMenu)
{
    QWidget *w = openEntry("dxBarButton65", "Formcetakbku");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Form Cetak BKU");
    EXPECT_FALSE(child<QDateEdit>(w, "DateTimePicker3")->isHidden());
    EXPECT_FALSE(child<QLabel>(w, "Label2")->isHidden());
    // The other windows open on the server's day, the 5th. This picker stands on 15, so the daily
    // book needs its day set before printing.
    EXPECT_EQ(child<QDateEdit>(w, "DateTimePicker3")->date().day(), 15) << "the day is not preset";
    setDate(w, "DateTimePicker3", QDate(2025, 3, 5));

    // the monthly entry turns the open window monthly
    ASSERT_EQ(openEntry("dxBarButton64", "Formcetakbku"), w);
    // The day picker and its label belong to the daily mode only, and their visibility shows which
    // mode the open window is in.
    EXPECT_TRUE(child<QDateEdit>(w, "DateTimePicker3")->isHidden());
    EXPECT_TRUE(child<QLabel>(w, "Label2")->isHidden());
    // Back to daily before printing; otherwise the whole month would be listed.
    ASSERT_EQ(openEntry("dxBarButton65", "Formcetakbku"), w);
    print(w, "cxButton2");
    EXPECT_TRUE(script.texts().isEmpty()) << script.last().toStdString();
    EXPECT_EQ(printedColumn("bnama"),
              QStringList({"PBB", "RESTO DUA", "HOTEL SATU", "HOTEL SATU", "HOTEL SATU", "HOTEL SATU", "HOTEL SATU"}))
        << "the 5th in account order; the receipt without a register row as PBB";
    // The instalment's 500 and its interest of 50 are separate rows here, unlike in the list of
    // receipts, which prints 550.
    EXPECT_EQ(printedColumn("rpset"), QStringList({"400", "2000", "500", "15", "50", "7", "25"}));
    EXPECT_EQ(headerFields(), QStringList({"tahun", "bulan", "tanggal"}));
    EXPECT_EQ(header("tanggal"), "05");
    EXPECT_EQ(header("bulan"), "Maret");
    EXPECT_EQ(header("tahun"), "2025");
    EXPECT_EQ(loginState().NamaTemplate, "BUKU KAS UMUM HARIAN.fr3");
    expectTemplateDraws("BUKU KAS UMUM HARIAN.fr3");

    w = openEntry("dxBarButton64", "Formcetakbku");
    ASSERT_TRUE(w);
    print(w, "cxButton2");
    const QStringList days = printedColumn("hrset");
    // Seven receipts on the 3rd, seven on the 5th and the parking on the 20th make 15 rows.
    EXPECT_EQ(days, QStringList({"3", "3", "3", "3", "3", "3", "3", "5", "5", "5", "5", "5", "5", "5", "20"}))
        << "the month's receipts by day, never a deposit nor April";
    EXPECT_EQ(printedColumn("bnama").first(), "HOTEL SATU");
    EXPECT_EQ(header("tanggal"), "") << "the monthly book has no day";
    expectTemplateDraws("BUKU KAS UMUM HARIAN.fr3");
}

TEST_P(TreasurerBooks, TheListOfReceiptsNamesDocumentsAndFoldsTheInstalmentInterest)
{
    QWidget *w = openEntry("dxBarButton80", "Fcetakdaftarsetoran");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Form Cetak Daftar Setoran");
    type(w, "Edit1", "25");
    type(w, "Edit2", "3");
    type(w, "Edit3", "05");
    print(w, "cxButton1");
    EXPECT_TRUE(script.texts().isEmpty()) << script.last().toStdString();
    // The restaurant's SKPD is printed as SPTPD, while the instalment keeps SKPD-A. BNG SK-A is
    // missing because its interest is already in the row of the tax.
    EXPECT_EQ(printedColumn("nmsu"), QStringList({"SPTPD", "SPTPD", "SKPD-A", "BNG SKP", "BNG SKP", "DND SKP"}));
    // 550 is the instalment of 500 plus its BUSKP of 50.
    EXPECT_EQ(printedColumn("rpset"), QStringList({"400", "2000", "550", "15", "7", "25"}))
        << "the instalment with its interest, whose own row is not listed";
    EXPECT_EQ(printedColumn("bnama").first(), "PBB NO 12") << "the remark of a receipt without a register row";
    EXPECT_EQ(printedColumn("nmrek").at(1), "Restoran");
    // Year, month and day in this order, where the day per account prints the day first under the
    // same field name.
    EXPECT_EQ(header("TGLset"), "25-03-05");
    EXPECT_EQ(loginState().NamaTemplate, "daftar setoran harian.fr3");
    expectTemplateDraws("daftar setoran harian.fr3");

    struct Case {
        const char *year, *month, *day, *header;
        int rows;
    };
    // A box counts only if the larger unit before it is filled, yet the header prints all three as
    // typed, with 00 for an empty one. March has 15 receipts less the folded BNG SK-A row, so 14;
    // the year adds the one of April and gives 15. The whole ledger gives 15 too, as all its rows
    // are of 2025.
    const Case cases[] = {
        {"25", "3", "", "25-03-00", 14},                                // the month: the entertainment "SKPD" stays
        {"25", "", "5", "25-00-05", 15},                                // a day without its month: the year
        {"", "4", "1", "00-04-01", 15},                                 // nothing without the year: the whole ledger
        {"", "", "", "00-00-00", 15},    {"24", "", "", "24-00-00", 0}, // the preview opens on nothing
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.header);
        w = openEntry("dxBarButton47", "Fcetakdaftarsetoran");
        ASSERT_TRUE(w);
        type(w, "Edit1", c.year);
        type(w, "Edit2", c.month);
        type(w, "Edit3", c.day);
        print(w, "cxButton1");
        EXPECT_TRUE(script.texts().isEmpty()) << script.last().toStdString();
        EXPECT_EQ(printedRows().size(), c.rows);
        // The grid must hold as many rows as the result; for year 24 that is 0, not the -1 of a
        // missing grid.
        EXPECT_EQ(gridRows(), c.rows);
        EXPECT_EQ(header("TGLset"), c.header);
        EXPECT_FALSE(printedColumn("nmsu").contains("BNG SK-A"));
        EXPECT_FALSE(printedColumn("nmsu").contains("SETOR")) << "no deposit";
    }
    EXPECT_TRUE(printedRows().isEmpty());
}

TEST_P(TreasurerBooks, TheListOfReceiptsRefusesWhatIsNoDate)
{
    struct Case {
        const char *box, *text, *message;
    };
    // An empty month or day is allowed and widens the period, but a typed 0 or 00 is refused as
    // out of range.
    const Case cases[] = {
        {"Edit1", "1a", "Tahun Setor: tahun harus 0 sampai 99"},
        {"Edit2", "13", "Bulan Setor: bulan harus 1 sampai 12"},
        {"Edit2", "0", "Bulan Setor: bulan harus 1 sampai 12"},
        {"Edit3", "32", "Tanggal Setor: tanggal harus 1 sampai 31"},
        {"Edit3", "00", "Tanggal Setor: tanggal harus 1 sampai 31"},
        {"Edit3", "-1", "Tanggal Setor: tanggal harus 1 sampai 31"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QWidget *w = openEntry("dxBarButton80", "Fcetakdaftarsetoran");
        ASSERT_TRUE(w);
        // A refused window stays open and comes back in the next round with its bad text, so all
        // three boxes are set to a valid date before one is spoiled.
        child<QLineEdit>(w, "Edit1")->setText("25");
        child<QLineEdit>(w, "Edit2")->setText("3");
        child<QLineEdit>(w, "Edit3")->setText("5");
        child<QLineEdit>(w, c.box)->setText(c.text); // as a program or a paste past the keys would leave it
        // Rows of an earlier print would otherwise still be there and hide whether this one
        // printed anything.
        mainReports().closeRows();
        print(w, "cxButton1");
        EXPECT_EQ(script.texts(), QStringList({c.message}));
        EXPECT_EQ(FindForm("Fcetakdaftarsetoran"), w) << "the window stays as typed";
        EXPECT_EQ(child<QLineEdit>(w, c.box)->text(), c.text);
        EXPECT_FALSE(printedRowSet()) << "nothing printed";
    }

    // keys and pasted text: only digits reach the box
    QWidget *w = FindForm("Fcetakdaftarsetoran");
    auto *year = child<QLineEdit>(w, "Edit1");
    year->clear();
    // Keys are judged one at a time: the letter is dropped and both digits stay.
    QTest::keyClicks(year, "2a5");
    EXPECT_EQ(year->text(), "25");
    year->clear();
    // A paste is judged as a whole, so "1a" leaves the box empty rather than with the 1.
    QGuiApplication::clipboard()->setText("1a");
    year->paste();
    EXPECT_EQ(year->text(), "");
}

TEST_P(TreasurerBooks, TheDailyRecapSumsTaxAndInterestPerKindAndDay)
{
    QWidget *w = openEntry("dxBarButton79", "FRekapPenerimaanHarian");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Form Rekapitulasi Penerimaan Harian ");
    print(w, "cxButton2");
    EXPECT_TRUE(script.texts().isEmpty()) << script.last().toStdString();
    ASSERT_TRUE(printedRowSet());
    const QStringList fields = printedRowSet()->fieldNames();
    // Three date columns and 22 amounts. The positions checked, 4, 6 and 24, hold interest and
    // penalty.
    ASSERT_EQ(fields.size(), 25);
    EXPECT_EQ(fields.mid(0, 3).join(',').toLower(), "hrset,blset,thset");
    EXPECT_EQ(fields.at(4).toLower(), "bngdndhotel");
    EXPECT_EQ(fields.at(6).toLower(), "bngdndrestoranl");
    EXPECT_EQ(fields.at(24).toLower(), "bngdndsewa");

    const auto rows = printedRows();
    // Stops the test unless there are exactly three rows, which the loop below relies on for its
    // index.
    ASSERT_EQ(printedColumn("hrset"), QStringList({"3", "5", "20"})) << "one line per booking day";
    // Collects only amounts other than 0, so a sum in a wrong column shows up as an extra entry
    // without listing all 22 columns.
    std::map<QString, long long> nonZero[3];
    for (int r = 0; r < 3; ++r) {
        for (const auto &[field, value] : rows[r]) {
            // The date columns are never 0 and would otherwise end up among the amounts.
            if (field.startsWith("pajak") || field.startsWith("bngdnd")) {
                if (value.toLongLong() != 0)
                    nonZero[r][field] = value.toLongLong();
            }
        }
    }
    // 1600 is 1000 + 600, and 50 is BUSKP 20 plus DDSKP 30 of the tax row. Adding the separate
    // rows of 20 and 30 as well would give 100.
    const std::map<QString, long long> day3{
        {"pajakhotel", 1600}, {"bngdndhotel", 50}, {"pajakhiburan", 300}, {"pajaksewa", 250}};
    // The hotel's 400 is from taxpayer 999: a number missing from the register still counts here,
    // only taxpayer 0 does not. Its 40 is 15 + 25 from the JENSET B rows, and the 50 of
    // entertainment is taken once, from the instalment.
    const std::map<QString, long long> day5{{"pajakhotel", 400},
                                            {"bngdndhotel", 40},
                                            {"pajakrestoran", 2000},
                                            {"pajakhiburan", 500},
                                            {"bngdndhiburan", 50}};
    const std::map<QString, long long> day20{{"pajakparkir", 123}};
    EXPECT_EQ(nonZero[0], day3) << "interest and penalty on the tax row only; no PPJ of taxpayer 0";
    EXPECT_EQ(nonZero[1], day5) << "the interest and penalty of a payment without tax; nothing for swiftlet nests";
    EXPECT_EQ(nonZero[2], day20);
    EXPECT_EQ(headerFields(), QStringList({"tahun", "bulan", "berdasar"}));
    EXPECT_EQ(header("tahun"), "2025");
    EXPECT_EQ(header("bulan"), "Maret");
    EXPECT_EQ(header("berdasar"), "JIN");
    EXPECT_EQ(loginState().NamaTemplate, "BUKU REKAPITULASI PENERIMAAN HARIAN PENGELOLAAN KEUANGAN.fr3");
    expectTemplateDraws("BUKU REKAPITULASI PENERIMAAN HARIAN PENGELOLAAN KEUANGAN.fr3");
}

TEST_P(TreasurerBooks, AnEmptyPeriodShowsTheMessageOrAnEmptyGridAsEachBookDoes)
{
    // `refused` tells the two behaviours apart: a message with the window kept, or an empty grid
    // with the window closed.
    struct Case {
        const char *entry, *window, *button;
        bool refused;
    };
    const Case cases[] = {
        {"dxBarButton54", "Fcetaklaporansetoranbkp", "cxButton1", false},
        {"dxBarButton68", "FcetakLampiranLaporanHarian", "cxButton1", false},
        {"dxBarButton60", "FormcetakPenerimaanBKP", "cxButton2", true},
        {"dxBarButton64", "Formcetakbku", "cxButton2", true},
        {"dxBarButton59", "FRekapPenerimaanHarian", "cxButton2", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        QWidget *w = openEntry(c.entry, c.window);
        ASSERT_TRUE(w);
        // The windows do not all have both pickers, so each one is set only where it exists.
        for (const char *picker : {"DateTimePicker1", "DateTimePicker2"}) {
            if (auto *p = w->findChild<QDateEdit *>(picker))
                p->setDate(QDate(2025, 2, 10)); // nothing booked in February
        }
        print(w, c.button);
        if (c.refused) {
            EXPECT_EQ(script.texts(), QStringList({kNothingFound}));
            EXPECT_EQ(FindForm(c.window), w) << "the window stays";
        } else {
            EXPECT_TRUE(script.texts().isEmpty()) << script.last().toStdString();
            EXPECT_FALSE(FindForm(c.window));
            // 0 and not -1: the preview did open, with nothing in it.
            EXPECT_EQ(gridRows(), 0);
        }
    }
}

TEST_P(TreasurerBooks, TheCashBookNeverShowsTheHeaderOfAnEarlierPrint)
{
    QWidget *w = openEntry("dxBarButton47", "Fcetakdaftarsetoran");
    ASSERT_TRUE(w);
    // Leaves a header with TGLset alone, a field the cash book does not have.
    print(w, "cxButton1");
    EXPECT_EQ(headerFields(), QStringList({"TGLset"}));
    w = openEntry("dxBarButton64", "Formcetakbku");
    ASSERT_TRUE(w);
    print(w, "cxButton2");
    // The cash book's own three fields and no TGLset. The day field is there in the monthly mode
    // too, only without a value.
    EXPECT_EQ(headerFields(), QStringList({"tahun", "bulan", "tanggal"}));
}
