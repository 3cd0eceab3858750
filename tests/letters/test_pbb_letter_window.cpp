/*
 * Drives the SKPDLB window for PBB, where the clerk types the whole letter, number included, and
 * no tax record is loaded first. typeLetter() fills the boxes; the tests then save and compare the
 * tblskpdlb row, the audit row and the print, or check that a refused letter left neither row
 * behind. Choosing the menu entry again is what empties the window between letters.
 */
#include "letter_window_fixture.h"
#include "print_checks.h"

#include <QDateEdit>
#include <QPushButton>

class PbbLetterWindow : public LetterWindowTest {
protected:
    void typeLetter(const QString &number, const QString &nop)
    {
        // 750.000 paid against 500.000 due, an overpayment of 250.000. The refusal test later
        // lowers the first amount to reverse this.
        typeAndLeave("cxDBCurrencyEdit1", "750000");
        typeAndLeave("cxDBCurrencyEdit2", "500000");
        typeOver("cxDBMaskEdit4", number);
        typeOver("cxDBTextEdit1", "Budi Santoso");
        typeOver("cxDBTextEdit2", "Jl. Sawah 2");
        auto *box = child<QLineEdit>("cxMaskEdit2");
        // The box already holds the prefix "00.00.", so the digits are keyed in from the left end
        // and not set as a text. The thirteen digits 1234567890123 fill the groups after it,
        // giving 00.00.123.456.789.0123.
        box->setFocus();
        box->home(false);
        QTest::keyClicks(box, nop);
        // Gives both the tax year stored, 2024, and the month printed, Juni.
        child<QDateEdit>("datekbawal")->setDate(QDate(2024, 6, 1));
    }
};
INSTANTIATE_ON_ENGINES(PbbLetterWindow);

// Each choice of the menu entry starts a fresh letter; the save stores the
// row with the whole NOP, the Indonesian date text and the overpayment, with
// its audit row, and prints that row.
TEST_P(PbbLetterWindow, SavesAndPrintsTheLetterTypedAndStartsAFreshOne)
{
    openEntry("dxBarButton400", "FormEntrySKPDLBPBB");
    EXPECT_TRUE(child<QPushButton>("btsimpan")->isEnabled());
    EXPECT_EQ(text("cxMaskEdit2").left(6), "00.00.");
    typeLetter("12", "1234567890123");
    EXPECT_EQ(amount("cxDBCurrencyEdit6"), Decimal(250000));
    press("btsimpan");

    QSqlQuery q = runSql(recordDb(), "SELECT * FROM tblskpdlb");
    ASSERT_TRUE(q.next());
    const QSqlRecord row = q.record();
    EXPECT_EQ(row.value("TBLSKPDLB_NOMORLB").toInt(), 12);
    EXPECT_EQ(row.value("TBLSKPDLB_NOPPBB").toString(), "00.00.123.456.789.0123");
    EXPECT_EQ(row.value("TBLSKPDLB_TGLSKPDLB").toString(), "05 April 2025");
    EXPECT_EQ(row.value("TBLSKPDLB_MASAPAJAKPBB").toInt(), 2024);
    EXPECT_EQ(Decimal::fromVariant(row.value("TBLSKPDLB_RPKELEBIHAN")), Decimal(250000));
    EXPECT_EQ(
        count(
            "SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_keterangan LIKE 'Simpan SKPDLB PBB No:12%'"),
        1);
    EXPECT_FALSE(child<QPushButton>("btsimpan")->isEnabled());
    const QString printed = printedText();
    EXPECT_TRUE(printed.contains("00.00.123.456.789.0123")) << printed.toStdString();
    expectAmountsWritten(printed, {250000});
    EXPECT_TRUE(printed.contains("05 April 2025")) << printed.toStdString();
    EXPECT_EQ(mainReports().ZQreport->field("TBLSKPDLB_NAMAWP").toString(), "Budi Santoso");
    EXPECT_EQ(header("Bulan_awal").toString(), "Juni");

    // The window is not closed first: choosing the entry again must by itself clear the name and
    // the number of the saved letter.
    openEntry("dxBarButton400", "FormEntrySKPDLBPBB");
    EXPECT_TRUE(child<QPushButton>("btsimpan")->isEnabled());
    EXPECT_EQ(text("cxDBTextEdit1"), "");
    EXPECT_EQ(text("cxDBMaskEdit4"), "");
}

// A number already taken, an incomplete NOP and a payment that does not
// exceed the tax are refused and store nothing.
TEST_P(PbbLetterWindow, RefusalsStoreNothing)
{
    // Takes number 12 beforehand, so the first letter typed below collides with it.
    insertRow("tblskpdlb", {{"TBLSKPDLB_NOMORLB", 12}, {"TBLSKPDLB_NAMAWP", "Lama"}});
    openEntry("dxBarButton400", "FormEntrySKPDLBPBB");
    typeLetter("12", "1234567890123");
    press("btsimpan");
    EXPECT_TRUE(script.last().contains("12")) << script.last().toStdString();

    openEntry("dxBarButton400", "FormEntrySKPDLBPBB");
    // Number 13 is free, so the NOP with five of its thirteen digits is the only thing left to
    // refuse.
    typeLetter("13", "12345");
    press("btsimpan");
    EXPECT_EQ(script.last(), "NOP PBB harus diisi lengkap...!!!");

    openEntry("dxBarButton400", "FormEntrySKPDLBPBB");
    typeLetter("13", "1234567890123");
    // 400.000 paid is less than the 500.000 due, so nothing is overpaid.
    typeAndLeave("cxDBCurrencyEdit1", "400000");
    press("btsimpan");
    EXPECT_EQ(script.last(), "Jumlah kelebihan bayar harus lebih dari 0...!!!");

    // The one row left is the seeded one with number 12.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblskpdlb"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), 0);
}
