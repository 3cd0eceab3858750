/*
 * Drives the SKPDN window through its menu entries and controls, then compares what it stored,
 * logged and printed. One test runs the same course for six tax tables: seed records, press Enter
 * on taxpayer and month, type, save, read everything back and load the letter again. The other
 * covers the two cases in which nothing loads. The steps build on each other, since the reload at
 * the end relies on the row saved before it.
 */
#include "letter_window_fixture.h"
#include "print_checks.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

class NilLetterWindow : public LetterWindowTest {};
INSTANTIATE_ON_ENGINES(NilLetterWindow);

namespace {

struct Entry {
    const char *entry;
    // Names the table to seed and read back, and is also the text expected in the window's
    // namatabel label.
    const char *table;
};

const Entry kEntries[] = {
    {"dxBarButton201", "sptht"}, {"dxBarButton202", "sptrm"}, {"dxBarButton203", "spthi"},
    {"dxBarButton204", "sptpk"}, {"dxBarButton205", "sptbr"}, {"dxBarButton206", "sptibt"},
};

const QDate kMarch(2025, 3, 1);

} // namespace

// Each entry finds the monthly record only (never a daily one), proposes the
// next number of the table and year, writes the letter with its audit row,
// prints it with "Bulan_awal" from "Sampai Bulan" and "Bulan_akhir" from
// "Bulan", and shows "&Cetak Kartu".
TEST_P(NilLetterWindow, EveryEntrySavesAndPrintsTheMonthlyRecordsLetter)
{
    addTaxpayer(1001, "Hotel Melati");
    for (const Entry &e : kEntries) {
        SCOPED_TRACE(e.table);
        // Another taxpayer's letter with number 6 in the same table and year; it makes 7 the
        // number to be proposed.
        addRecord(e.table, 1002, 25, 1, 0, {{"NONI", 6}});
        // A daily record of the same taxpayer and month. It has no RPSPER, so the 1500 shown after
        // Enter can only come from the monthly record below, whose HRP is null.
        addRecord(e.table, 1001, 25, 3, 0, {{"HRP", 14}});
        const qint64 id = addRecord(e.table, 1001, 25, 3, 0, {{"HRP", QVariant()}, {"RPSPER", 1500}});
        openEntry(e.entry, "FormEntrySKPDN");
        EXPECT_EQ(child<QLabel>("namatabel")->text(), e.table);
        child<QDateEdit>("datetanggal")->setDate(QDate(2025, 1, 1));
        enter(1001, kMarch);
        EXPECT_TRUE(child<QPushButton>("btsimpan")->isEnabled());
        EXPECT_FALSE(child("btcetak")->isVisible());
        EXPECT_EQ(amount("edtpajakterhutang"), Decimal(1500));
        EXPECT_EQ(amount("cxDBMaskEdit4"), Decimal(7));
        typeAndLeave("cxDBCurrencyEdit3", "800000");
        typeAndLeave("cxDBMaskEdit1", "PER-9");
        child<DateBox>("datetglperiksa")->setValue(QDate(2025, 3, 20));
        // Replaces the loaded 1500, so the 0 read from RPSPER later shows that the box was written
        // back.
        typeAndLeave("edtpajakterhutang", "0");
        press("btsimpan");

        const QSqlRecord row = rowOf(e.table, id);
        EXPECT_EQ(row.value("NONI").toInt(), 7);
        EXPECT_EQ(Decimal::fromVariant(row.value("PAJAKP")), Decimal(800000));
        EXPECT_EQ(Decimal::fromVariant(row.value("RPSPER")), Decimal(0));
        EXPECT_EQ(row.value("NOPER").toString(), "PER-9");
        EXPECT_EQ(row.value("HRPER").toInt(), 20);
        // The year is stored with two digits: 25 * 10000 + 4 * 100 + 5 = 250405, the same day as
        // the printed 05/04/2025.
        EXPECT_EQ(row.value("THNI").toInt() * 10000 + row.value("BLNI").toInt() * 100 + row.value("HRNI").toInt(),
                  250405);
        // The table name is part of the pattern because audit rows of the earlier entries are
        // still there, each ending in number 7 too.
        EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_keterangan LIKE ?",
                        {QStringLiteral("%SKPDN ") + e.table + "%No:7"}),
                  1);
        EXPECT_FALSE(child<QPushButton>("btsimpan")->isEnabled());
        EXPECT_TRUE(child("btcetak")->isVisible());
        const QString printed = printedText();
        EXPECT_TRUE(printed.contains("Januari s/d Maret")) << printed.toStdString();
        expectAmountsWritten(printed, {800000});
        EXPECT_TRUE(printed.contains("05/04/2025")) << "the letter's date as a date: " << printed.toStdString();
        EXPECT_EQ(mainReports().ZQreport->field("NONI").toInt(), 7);
        EXPECT_EQ(header("Bulan_awal").toString(), "Maret");
        EXPECT_EQ(header("Bulan_akhir").toString(), "Januari");
        EXPECT_EQ(header("BulanAngka_awal").toString(), "03");
        EXPECT_EQ(header("BulanAngka_akhir").toString(), "01");

        // the letter is found again with its number; the audit date locks the amount paid
        script.answer(QMessageBox::Yes);
        // The answer has to be queued before this Enter, which is what raises the question.
        enter(1001, kMarch);
        EXPECT_EQ(script.texts().count("Ketetapan Sudah Pernah Dibuat...!!!"), 1);
        EXPECT_EQ(amount("cxDBMaskEdit4"), Decimal(7));
        EXPECT_FALSE(child("cxDBCurrencyEdit3")->isEnabled());
        // Emptied for the next entry, whose own check expects the message exactly once.
        script.shown.clear();
        closeWindow(driven());
    }
}

// Without a taxpayer number, or without a monthly record, nothing loads.
TEST_P(NilLetterWindow, OnlyAMonthlyRecordOfATypedTaxpayerLoads)
{
    addTaxpayer(1001, "Hotel Melati");
    // The only record is a daily one (HRP 14), so even the right taxpayer and month must end in
    // the "not registered" message.
    addRecord("sptht", 1001, 25, 3, 0, {{"HRP", 14}});
    openEntry("dxBarButton201", "FormEntrySKPDN");
    processPeriod("", kMarch);
    EXPECT_EQ(script.last(), "Nopok Belum diisi...!!!");
    enter(1001, kMarch);
    EXPECT_EQ(script.last(), "Referensi belum terdaftar...!!!");
    EXPECT_FALSE(child<QPushButton>("btsimpan")->isEnabled());
}
