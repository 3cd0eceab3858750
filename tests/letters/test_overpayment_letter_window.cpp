/*
 * Drives the SKPDLB windows for overpaid tax, whose letters are rows of reflebihbayar and not
 * columns of the tax record. The tests seed a tax record, load it by taxpayer and month, type the
 * amounts and save, then read the letter back by record id and kind. They cover the six ordinary
 * entries, the refusal of a letter without an overpayment, and the advertising window, which also
 * needs a location. Loading the same record again must lead to the existing letter and not to a
 * second one.
 */
#include "letter_window_fixture.h"
#include "print_checks.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

class OverpaymentLetterWindow : public LetterWindowTest {
protected:
    // 1.200.000 paid, 1.000.000 found by the audit, the span January to March.
    void typeLetter(bool paidTyped = true)
    {
        typeAndLeave("cxDBMaskEdit3", "PER-5");
        // The advertising window fills the amount paid from the record, so its test passes false
        // and leaves that box alone.
        if (paidTyped)
            typeAndLeave("cxDBCurrencyEdit2", "1200000");
        typeAndLeave("cxDBCurrencyEdit1", "1000000");
        child<QDateEdit>("datekbawal")->setDate(QDate(2025, 1, 1));
        child<QDateEdit>("datekbakhir")->setDate(QDate(2025, 3, 1));
    }

    // Gives an empty record when there is no letter, which callers test with isEmpty(). The
    // default kind 1 is that of sptht.
    static QSqlRecord letterOf(qint64 recordId, int ayt = 1)
    {
        // The record id alone is not enough: ids are counted per tax table, so records of two
        // taxes can share one, and the kind in AYT tells their letters apart.
        QSqlQuery q = runSql(recordDb(),
                             "SELECT * FROM reflebihbayar WHERE REFLEBIHBAYAR_SPT_ID = ? AND REFLEBIHBAYAR_AYT = ?",
                             {recordId, ayt});
        return q.next() ? q.record() : QSqlRecord();
    }
};
INSTANTIATE_ON_ENGINES(OverpaymentLetterWindow);

namespace {

struct Entry {
    const char *entry;
    const char *table;
    // Seeded into the record, expected in the letter, and used to find the letter again.
    int ayt;
};

const Entry kEntries[] = {
    {"dxBarButton298", "sptht", 1}, {"dxBarButton299", "sptrm", 2},  {"dxBarButton300", "spthi", 3},
    {"dxBarButton301", "sptpk", 7}, {"dxBarButton302", "sptibt", 8}, {"dxBarButton207", "spttb", 11},
};

const QDate kMarch(2025, 3, 1);

} // namespace

// Each entry writes one letter row for the record with the record's key, the
// overpayment the audit leaves and the next number of its tax kind and year,
// prints it, and a second Enter finds the same row with its number.
TEST_P(OverpaymentLetterWindow, EveryEntryWritesOneLetterPerRecordAndPrintsIt)
{
    addTaxpayer(1001, "Hotel Melati");
    for (const Entry &e : kEntries) {
        SCOPED_TRACE(e.table);
        // Another taxpayer's letter with number 3 of the same kind and year, so the window must
        // propose 4.
        insertRow("reflebihbayar", {{"REFLEBIHBAYAR_SPT_ID", 9999},
                                    {"REFLEBIHBAYAR_NOPOK", 1002},
                                    {"REFLEBIHBAYAR_THP", 25},
                                    {"REFLEBIHBAYAR_AYT", e.ayt},
                                    {"REFLEBIHBAYAR_NOLB", 3}});
        // GOL is set here only to be found again in the saved letter, which must copy it from the
        // record.
        const qint64 id = addRecord(e.table, 1001, 25, 3, 0, {{"AYT", e.ayt}, {"GOL", 2}});
        openEntry(e.entry, "FormEntrySKPDLBPajak");
        enter(1001, kMarch);
        EXPECT_EQ(amount("cxDBMaskEdit4"), Decimal(4));
        typeLetter();
        // 1.200.000 paid less 1.000.000 found by the audit leaves 200.000.
        EXPECT_EQ(amount("cxDBCurrencyEdit6"), Decimal(200000));
        press("btsimpan");

        const QSqlRecord letter = letterOf(id, e.ayt);
        // Stops here if no letter was stored, as the checks below would only compare the values of
        // an empty record.
        ASSERT_FALSE(letter.isEmpty());
        EXPECT_EQ(letter.value("REFLEBIHBAYAR_NOLB").toInt(), 4);
        EXPECT_EQ(letter.value("REFLEBIHBAYAR_AYT").toInt(), e.ayt);
        EXPECT_EQ(letter.value("REFLEBIHBAYAR_NOPOK").toInt(), 1001);
        EXPECT_EQ(letter.value("REFLEBIHBAYAR_BLP").toInt(), 3);
        EXPECT_EQ(letter.value("REFLEBIHBAYAR_GOL").toInt(), 2);
        EXPECT_EQ(Decimal::fromVariant(letter.value("REFLEBIHBAYAR_RPLB")), Decimal(200000));
        EXPECT_EQ(Decimal::fromVariant(letter.value("REFLEBIHBAYAR_TERBAYAR")), Decimal(1200000));
        // The day of the letter's date, 05/04/2025, while SPTLBAKHIR below is the month of the
        // span's end, March.
        EXPECT_EQ(letter.value("REFLEBIHBAYAR_HRTLB").toInt(), 5);
        EXPECT_EQ(letter.value("REFLEBIHBAYAR_SPTLBAKHIR").toInt(), 3);
        const QString printed = printedText();
        EXPECT_TRUE(printed.contains("Nomor : 4")) << printed.toStdString();
        expectAmountsWritten(printed, {200000, 1200000, 1000000});
        EXPECT_TRUE(printed.contains("05/04/2025")) << "the letter's date as a date: " << printed.toStdString();
        EXPECT_EQ(mainReports().ZQreport->field("REFLEBIHBAYAR_NOLB").toInt(), 4);
        EXPECT_EQ(header("Bulan_awal").toString(), "Januari");
        EXPECT_EQ(header("Bulan_akhir").toString(), "Maret");

        // found again: Yes keeps its number and changes the same row
        script.answer(QMessageBox::Yes);
        enter(1001, kMarch);
        EXPECT_EQ(amount("cxDBMaskEdit4"), Decimal(4));
        // The overpayment becomes 1.200.000 - 900.000 = 300.000, a new value that shows the second
        // save reached the row.
        typeAndLeave("cxDBCurrencyEdit1", "900000");
        press("btsimpan");
        // The two rows are the seeded one with number 3 and this letter; a save that inserted
        // instead of updating would make three.
        EXPECT_EQ(count("SELECT COUNT(*) FROM reflebihbayar WHERE REFLEBIHBAYAR_AYT = ?", {e.ayt}), 2);
        EXPECT_EQ(Decimal::fromVariant(letterOf(id, e.ayt).value("REFLEBIHBAYAR_RPLB")), Decimal(300000));
        EXPECT_EQ(letterOf(id, e.ayt).value("REFLEBIHBAYAR_NOLB").toInt(), 4);
        closeWindow(driven());
    }
}

// An overpayment that is not above 0 is refused and writes nothing.
TEST_P(OverpaymentLetterWindow, NoOverpaymentIsRefused)
{
    addTaxpayer(1001, "Hotel Melati");
    const qint64 id = addRecord("sptht", 1001, 25, 3, 0, {{"AYT", 1}});
    openEntry("dxBarButton298", "FormEntrySKPDLBPajak");
    enter(1001, kMarch);
    typeLetter();
    // Paid 900.000 against an audited 1.000.000 would be -100.000, but the box shows 0 and not a
    // negative amount.
    typeAndLeave("cxDBCurrencyEdit2", "900000");
    EXPECT_EQ(amount("cxDBCurrencyEdit6"), Decimal(0));
    press("btsimpan");
    EXPECT_EQ(script.last(), "Jumlah kelebihan bayar harus lebih dari 0...!!!");
    EXPECT_TRUE(letterOf(id).isEmpty());
    // A refused save must leave no audit row either.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), 0);
}

// The advertising window needs the location; the amount paid is the record's;
// the yearly record (month 0) is found with the month unticked, and its letter
// again at the next Enter.
TEST_P(OverpaymentLetterWindow, TheYearlyAdvertisingLetterIsFoundAgain)
{
    addTaxpayer(1001, "Reklame Jaya");
    // Two yearly records that differ in location and amount: 500.000 at location 1 and 1.200.000
    // at location 2. The amount loaded later tells which one was found.
    addRecord("sptre", 1001, 25, 0, 1, {{"AYT", 4}, {"RPSSP", 500000}});
    const qint64 id = addRecord("sptre", 1001, 25, 0, 2, {{"AYT", 4}, {"RPSSP", 1200000}});
    openEntry("dxBarButton401", "FormEntrySKPDLBPajakReklame");
    // No location has been typed yet, so the search is refused although the taxpayer number is
    // given.
    processPeriod("1001", kMarch);
    EXPECT_EQ(script.last(), "Kode lokasi dan Nopok tidak boleh kosong");

    // March is still passed to the search below; with the month unticked it must not count, since
    // the record is stored under month 0.
    child<QCheckBox>("cxCheckbulan")->setChecked(false);
    child<QLineEdit>("cxTextkdlokasi")->setText("2");
    processPeriod("1001", kMarch);
    EXPECT_EQ(amount("cxDBCurrencyEdit2"), Decimal(1200000));
    // No letter of this kind and year exists yet, so numbering starts at 1.
    EXPECT_EQ(amount("cxDBMaskEdit4"), Decimal(1));
    typeLetter(false);
    press("btsimpan");
    EXPECT_EQ(Decimal::fromVariant(letterOf(id, 4).value("REFLEBIHBAYAR_RPLB")), Decimal(200000));
    EXPECT_EQ(letterOf(id, 4).value("REFLEBIHBAYAR_BLP").toInt(), 0);

    // Answering No still shows the letter with its number but leaves saving disabled.
    script.answer(QMessageBox::No);
    processPeriod("1001", kMarch);
    EXPECT_EQ(script.last(), "SKPDLB SUDAH PERNAH DIBUAT ,APAKAH DATA AKAN DIUBAH?");
    EXPECT_EQ(amount("cxDBMaskEdit4"), Decimal(1));
    EXPECT_FALSE(child<QPushButton>("btsimpan")->isEnabled());

    // the audit reaching the amount paid leaves nothing to refund
    script.answer(QMessageBox::Yes);
    processPeriod("1001", kMarch);
    // 1.200.000 - 1.300.000 is below 0 and is again shown as 0.
    typeAndLeave("cxDBCurrencyEdit1", "1300000");
    EXPECT_EQ(amount("cxDBCurrencyEdit6"), Decimal(0));
}
