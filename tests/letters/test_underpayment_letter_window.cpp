#include "db/db_error.h"
#include "db/transaction.h"
#include "letter_window_fixture.h"
#include "letters/letter_numbers.h"
#include "letters/underpayment_letter.h"
#include "pdf_text.h"
#include "print_checks.h"
#include "save_race.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

class UnderpaymentLetterWindow : public LetterWindowTest {
protected:
    // Opens the entry, loads the taxpayer's March 2025 record and types an
    // audit of 400.000 tax, 7.000 interest, 250.000 increase, 1.000 fine, due
    // 30 April 2025, the audited span January to March.
    void typeLetter()
    {
        typeAndLeave("cxDBMaskEdit3", "PER-01");
        typeAndLeave("cxDBCurrencyEdit1", "400000");
        typeAndLeave("cxDBCurrencyEdit4", "7000");
        typeAndLeave("cxDBCurrencyEdit5", "250000");
        typeAndLeave("cxDBCurrencyEdit7", "1000");
        child<DateBox>("datebataskb")->setValue(QDate(2025, 4, 30));
        child<QDateEdit>("datekbawal")->setDate(QDate(2025, 1, 1));
        child<QDateEdit>("datekbakhir")->setDate(QDate(2025, 3, 1));
    }
};
INSTANTIATE_ON_ENGINES(UnderpaymentLetterWindow);

namespace {

struct Entry {
    const char *entry;
    const char *table;
    const char *heading;
};

const Entry kEntries[] = {
    {"P", "sptht", "Entry SKPDKB Pajak Hotel"},
    {"dxBarButton222", "sptrm", "Entry SKPDKB Pajak Rumah Makan"},
    {"dxBarButton226", "spthi", "Entry SKPDKB Pajak Hiburan"},
    {"dxBarButton273", "sptpk", "Entry SKPDKB Pajak Parkir"},
    {"dxBarButton228", "sptibt", "Entry SKPDKB Pajak Air Tanah"},
    {"dxBarButton399", "spttb", "Entry SKPDKB BPHTB"},
};

const QDate kMarch(2025, 3, 1);

} // namespace

// Each SKPDKB entry of the menu saves the letter on its table's record, with
// the collection interest inside the total, the proposed number, the dates
// and the span, one audit row, and shows the letter with the span's months;
// a second Enter finds the letter and, answered No, leaves it unedited.
TEST_P(UnderpaymentLetterWindow, EveryEntrySavesReloadsAndPrintsItsLetter)
{
    addTaxpayer(1001, "Hotel Melati");
    for (const Entry &e : kEntries) {
        SCOPED_TRACE(e.table);
        addRecord(e.table, 1001, 25, 2, 0, {{"NOKB", 4}, {"RPKB", 1}});
        const qint64 id = addRecord(e.table, 1001, 25, 3, 0, {{"BUSTP", 5000}});
        openEntry(e.entry, "FormEntrySKPDKBPajak");
        EXPECT_EQ(text("lblnamaform"), e.heading);
        enter(1001, kMarch);
        EXPECT_EQ(text("LblSptnama"), "Hotel Melati");
        EXPECT_TRUE(child<QPushButton>("btsimpan")->isEnabled());
        EXPECT_EQ(amount("cxDBMaskEdit4"), Decimal(5)) << "the largest number of the table and year plus one";
        typeLetter();
        EXPECT_EQ(amount("cxDBCurrencyEdit6"), Decimal(662000)) << "tax, collection interest, interest, increase";
        press("btsimpan");

        const QSqlRecord row = rowOf(e.table, id);
        EXPECT_EQ(row.value("NOKB").toInt(), 5);
        EXPECT_EQ(row.value("NOPER").toString(), "PER-01");
        EXPECT_EQ(Decimal::fromVariant(row.value("RPKB")), Decimal(662000));
        EXPECT_EQ(Decimal::fromVariant(row.value("ADKB")), Decimal(1000));
        EXPECT_EQ(row.value("THBKB").toInt() * 10000 + row.value("BLBKB").toInt() * 100 + row.value("HRBKB").toInt(),
                  250430);
        EXPECT_EQ(row.value("HRKB").toInt(), 5) << "the letter dated today";
        EXPECT_EQ(row.value("SPT_BULANKBAWAL").toInt(), 1);
        EXPECT_EQ(row.value("SPT_BULANKBAKHIR").toInt(), 3);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_keterangan LIKE ?",
                        {QStringLiteral("%SKPDKB ") + e.table + "%No:5"}),
                  1);
        EXPECT_FALSE(child<QPushButton>("btsimpan")->isEnabled());
        // read from the PDF: every amount as money, the letter's dates as dates
        expectReadable(previewedPdfText(),
                       {"Nomor : 5", "Masa Pajak : Januari s/d Maret Tahun 2025", "Tanggal SKPDKB : 05/04/2025",
                        "Tanggal Batas Pembayaran : 30/04/2025", "Bunga STPD : 5.000", "Kenaikan : 250.000",
                        "Denda : 1.000"},
                       {400000, 5000, 7000, 250000, 662000});
        EXPECT_EQ(mainReports().ZQreport->field("NOKB").toInt(), 5);
        EXPECT_EQ(mainReports().ZQreport->field("BNAMA").toString(), "Hotel Melati");
        EXPECT_EQ(header("Bulan_awal").toString(), "Januari");
        EXPECT_EQ(header("Bulan_akhir").toString(), "Maret");

        script.answer(QMessageBox::No);
        enter(1001, kMarch);
        EXPECT_TRUE(script.texts().contains("Data STPD sudah pernah di inputkan...!!!"));
        EXPECT_FALSE(child<QPushButton>("btsimpan")->isEnabled());
        EXPECT_EQ(amount("cxDBMaskEdit4"), Decimal(5));
        EXPECT_EQ(child<DateBox>("datebataskb")->value(), QDate(2025, 4, 30));
        press("cxButton3");
        EXPECT_EQ(previewsShown(), 1);
        EXPECT_EQ(mainReports().ZQreport->field("RPKB").toInt(), 662000);
        closeWindow(driven());
    }
}

// A letter being changed keeps its number, one of ten digits brought over
// from older data too: the clerk typed nothing into its box, so its width
// refuses nothing. The cancel button shows for it.
TEST_P(UnderpaymentLetterWindow, AnExistingLetterKeepsItsNumber)
{
    addTaxpayer(1001, "Hotel Melati");
    addRecord("sptht", 1002, 25, 3, 0, {{"NOKB", 9}, {"RPKB", 1}});
    const struct {
        int month;
        qint64 stored;
    } letters[] = {{3, 7}, {4, 1234567890}};
    for (const auto &l : letters) {
        SCOPED_TRACE(l.stored);
        const qint64 id = addRecord("sptht", 1001, 25, l.month, 0,
                                    {{"NOKB", l.stored}, {"RPKB", 100}, {"THBKB", 25}, {"BLBKB", 4}, {"HRBKB", 20}});
        openEntry("P", "FormEntrySKPDKBPajak");
        enter(1001, QDate(2025, l.month, 1));
        EXPECT_TRUE(child<QPushButton>("cxButton4")->isVisible());
        EXPECT_EQ(text("cxDBMaskEdit4"), QString::number(l.stored));
        typeAndLeave("cxDBMaskEdit3", "PER-02");
        typeAndLeave("cxDBCurrencyEdit1", "300000");
        script.shown.clear();
        QTest::mouseClick(child<QPushButton>("btsimpan"), Qt::LeftButton);
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
        EXPECT_EQ(rowOf("sptht", id).value("NOKB").toLongLong(), l.stored);
        EXPECT_EQ(Decimal::fromVariant(rowOf("sptht", id).value("RPKB")), Decimal(300000));
        // the parts left empty print as none
        expectReadable(previewedPdfText(), {"Bunga STPD : 0", "Bunga : 0", "Kenaikan : 0", "Denda : 0"}, {300000});
        closeWindow(driven());
    }
}

// Another workstation takes the proposed number meanwhile: the letter goes
// under the next free one and the clerk is told so. A typed number already
// taken is refused and writes nothing.
TEST_P(UnderpaymentLetterWindow, ANumberTakenMeanwhileGivesWayUnlessTyped)
{
    addTaxpayer(1001, "Hotel Melati");
    addTaxpayer(1003, "Hotel Kenanga");
    const qint64 other = addRecord("sptht", 1002, 25, 3, 0);
    const qint64 id = addRecord("sptht", 1001, 25, 3, 0);
    const qint64 typed = addRecord("sptht", 1003, 25, 3, 0);
    openEntry("P", "FormEntrySKPDKBPajak");
    enter(1001, kMarch);
    EXPECT_EQ(amount("cxDBMaskEdit4"), Decimal(1));
    typeLetter();

    SecondWorkstation second(*database);
    ASSERT_TRUE(second.error().isEmpty()) << second.error().toStdString();
    {
        Transaction tx(second.db());
        takeLetterNumber(second.db(), {LetterNumberKind::Underpayment, "sptht", 25, 0}, 1, other);
        runSql(second.db(), "UPDATE sptht SET NOKB = 1, RPKB = 5 WHERE id = ?", {other});
        tx.commit();
    }
    press("btsimpan");
    EXPECT_TRUE(script.texts().contains(letterRenumbered(1, 2))) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(rowOf("sptht", id).value("NOKB").toInt(), 2);
    EXPECT_EQ(amount("cxDBMaskEdit4"), Decimal(2));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_keterangan LIKE '%No:2'"), 1);

    enter(1003, kMarch);
    typeLetter();
    typeOver("cxDBMaskEdit4", "1");
    press("btsimpan");
    EXPECT_TRUE(script.last().startsWith("Nomor 1 sudah dipakai")) << script.last().toStdString();
    EXPECT_TRUE(rowOf("sptht", typed).value("NOKB").isNull());
    EXPECT_TRUE(rowOf("sptht", typed).value("RPKB").isNull());
    EXPECT_TRUE(child<QPushButton>("btsimpan")->isEnabled()) << "the letter stays to be changed";
}

// The missing due date's refusal brings its box into view and focus, from
// below the fold of a window made small.
TEST_P(UnderpaymentLetterWindow, TheMissingDueDateIsBroughtIntoViewAndFocus)
{
    addTaxpayer(1001, "Hotel Melati");
    addRecord("sptht", 1001, 25, 3, 0);
    openEntry("P", "FormEntrySKPDKBPajak");
    enter(1001, kMarch);
    typeLetter();
    auto *due = child<DateBox>("datebataskb");
    due->setEmpty();
    QWidget *window = driven();
    window->window()->resize(1366, 768);
    if (QWidget *frame = window->parentWidget())
        frame->resize(900, 300); // its subwindow, made small: the due date lies below the fold
    QCoreApplication::processEvents();
    auto *scroll = child<QScrollArea>("ScrollBox1");
    scroll->verticalScrollBar()->setValue(0);
    const auto shown = [&] {
        return scroll->viewport()->rect().contains(QRect(due->mapTo(scroll->viewport(), QPoint()), due->size()));
    };
    ASSERT_FALSE(shown());

    press("btsimpan");
    EXPECT_EQ(script.last(), "Tanggal batas harus Diisi...!");
    EXPECT_TRUE(due->hasFocus());
    EXPECT_TRUE(shown());
}

// What is refused changes nothing: no record, no due date, an amount below
// 0, a number of 0 or of more digits than it takes.
TEST_P(UnderpaymentLetterWindow, RefusalsWriteNothing)
{
    addTaxpayer(1001, "Hotel Melati");
    const qint64 id = addRecord("sptht", 1001, 25, 3, 0);
    openEntry("P", "FormEntrySKPDKBPajak");

    enter(1001, QDate(2025, 5, 1));
    EXPECT_EQ(script.last(), "Referensi belum terdaftar...!!!");
    EXPECT_FALSE(child<QPushButton>("btsimpan")->isEnabled());

    enter(1001, kMarch);
    typeLetter();
    child<DateBox>("datebataskb")->setEmpty();
    press("btsimpan");
    EXPECT_EQ(script.last(), "Tanggal batas harus Diisi...!");

    child<DateBox>("datebataskb")->setValue(QDate(2025, 4, 30));
    typeOver("cxDBCurrencyEdit5", "-5");
    press("btsimpan");
    EXPECT_EQ(script.last(), "Jumlah Kenaikan tidak boleh kurang dari 0...!!!");

    // nothing to assess: every part 0 (the record has no collection-letter interest)
    for (const char *part : {"cxDBCurrencyEdit1", "cxDBCurrencyEdit4", "cxDBCurrencyEdit5"})
        typeAndLeave(part, "0");
    press("btsimpan");
    EXPECT_EQ(script.last(), "Jumlah kekurangan harus lebih besar dari 0...!!!");
    EXPECT_EQ(text("cxDBCurrencyEdit6"), "0,00");

    typeAndLeave("cxDBCurrencyEdit1", "400000");
    typeOver("cxDBCurrencyEdit5", "250000");
    const struct {
        const char *typed, *message;
    } numbers[] = {
        {"0", "NomorSKPDKB harus diisi angka lebih dari 0...!!!"},
        {"1234567890", "NomorSKPDKB hanya dapat diisi 9 angka...!!!"}, // refused whole, never its first nine
    };
    for (const auto &n : numbers) {
        typeOver("cxDBMaskEdit4", n.typed);
        press("btsimpan");
        EXPECT_EQ(script.last(), n.message);
    }

    // the audited tax emptied: the service's refusal
    typeOver("cxDBMaskEdit4", "5");
    typeOver("cxDBCurrencyEdit1", "");
    QTest::keyClick(child<QLineEdit>("cxDBCurrencyEdit1"), Qt::Key_Delete);
    QTest::keyClick(child<QLineEdit>("cxDBCurrencyEdit1"), Qt::Key_Tab);
    press("btsimpan");
    EXPECT_EQ(script.last(), "Jumlah Pajak Masih Kosong...!!!");

    EXPECT_TRUE(rowOf("sptht", id).value("RPKB").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), 0);
}

// The service refuses what the window refuses, whoever calls it: no audited
// tax, an amount below 0 or too large, a total of nothing; nothing is written.
TEST_P(UnderpaymentLetterWindow, TheServiceRefusesALetterTheWindowWouldRefuse)
{
    const qint64 id = addRecord("sptht", 1001, 25, 3, 0);
    const Decimal tooLarge = *Decimal::parse("1000000000000000");
    const struct {
        const char *what;
        std::optional<Decimal> pajakp, bukb, rpkb;
        QString message;
    } cases[] = {
        {"no audited tax", std::nullopt, Decimal(100), Decimal(100), "Jumlah Pajak Masih Kosong...!!!"},
        {"a total of 0", Decimal(0), Decimal(0), Decimal(0), "Jumlah kekurangan harus lebih besar dari 0...!!!"},
        {"no total", Decimal(0), Decimal(0), std::nullopt, "Jumlah kekurangan harus lebih besar dari 0...!!!"},
        {"interest below 0", Decimal(500), Decimal(-100), Decimal(400), "Jumlah Bunga tidak boleh kurang dari 0...!!!"},
        {"a total too large", Decimal(500), Decimal(0), tooLarge,
         "Jumlah kekurangan hasil hitungan melebihi 15 angka di depan koma, data tidak dapat disimpan...!!!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        UnderpaymentLetter letter;
        letter.pajakp = c.pajakp;
        letter.bukb = c.bukb;
        letter.rpkb = c.rpkb;
        letter.nokb = 3;
        letter.loadedVersion = rowOf("sptht", id).value("row_version");
        try {
            saveUnderpaymentLetter(recordDb(), "sptht", id, letter, "Operator");
            ADD_FAILURE() << "saved";
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_TRUE(rowOf("sptht", id).value("NOKB").isNull());
        EXPECT_TRUE(rowOf("sptht", id).value("PAJAKP").isNull());
        EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), 0);
    }
}

// Every Enter empties the boxes: the due date of one record is not carried
// to the next one.
TEST_P(UnderpaymentLetterWindow, ADueDateNeverPassesToTheNextRecord)
{
    addTaxpayer(1001, "Hotel Melati");
    addRecord("sptht", 1001, 25, 2, 0,
              {{"NOKB", 3}, {"RPKB", 10}, {"THBKB", 25}, {"BLBKB", 3}, {"HRBKB", 15}, {"NOPER", "OLD"}});
    addRecord("sptht", 1001, 25, 3, 0);
    openEntry("P", "FormEntrySKPDKBPajak");
    enter(1001, QDate(2025, 2, 1));
    EXPECT_EQ(child<DateBox>("datebataskb")->value(), QDate(2025, 3, 15));
    enter(1001, kMarch);
    EXPECT_TRUE(child<DateBox>("datebataskb")->isEmpty());
    EXPECT_EQ(text("cxDBMaskEdit3"), "");
}

// The cancel clears the letter of the record loaded (location 2) only,
// keeps the increase and the span, writes its audit row, and a paid letter
// cannot be cancelled.
TEST_P(UnderpaymentLetterWindow, CancelClearsOnlyTheLoadedRecordAndRefusesAPaidOne)
{
    addTaxpayer(1001, "Hotel Melati");
    const NamedValues letter{{"NOKB", 3},   {"RPKB", 500}, {"NAKB", 100}, {"PAJAKP", 400}, {"SPT_BULANKBAWAL", 1},
                             {"THBKB", 25}, {"BLBKB", 4},  {"HRBKB", 30}};
    NamedValues second = letter;
    overrideValues(second, {{"NOKB", 4}});
    const qint64 first = addRecord("sptht", 1001, 25, 3, 1, letter);
    const qint64 two = addRecord("sptht", 1001, 25, 3, 2, second);
    openEntry("P", "FormEntrySKPDKBPajak");
    enter(1001, kMarch, 2);
    press("cxButton4");
    EXPECT_TRUE(script.texts().contains("Pembatalan SKPDKB Berhasil !!!"));
    const QSqlRecord cleared = rowOf("sptht", two);
    EXPECT_TRUE(cleared.value("NOKB").isNull());
    EXPECT_TRUE(cleared.value("RPKB").isNull());
    EXPECT_TRUE(cleared.value("PAJAKP").isNull());
    EXPECT_EQ(cleared.value("NAKB").toInt(), 100);
    EXPECT_EQ(cleared.value("SPT_BULANKBAWAL").toInt(), 1);
    EXPECT_EQ(rowOf("sptht", first).value("NOKB").toInt(), 3);
    EXPECT_EQ(rowOf("sptht", first).value("RPKB").toInt(), 500);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_jenisproses = 'Hapus Ketetapan'"), 1);

    insertRow("seto", {{"NOPOK", 1001},
                       {"THP", 25},
                       {"BLP", 3},
                       {"HRP", 0},
                       {"KEP", 1},
                       {"PEND", 4},
                       {"PAD", 1},
                       {"PJK", 1},
                       {"AYT", 1},
                       {"JEN", 1},
                       {"AYSU", "k"},
                       {"RPSET", 500}});
    enter(1001, kMarch, 1);
    press("cxButton4");
    EXPECT_EQ(script.last(), "SKPD sudah pernah dibayar, tidak bisa dibatalkan...!!!");
    EXPECT_EQ(rowOf("sptht", first).value("NOKB").toInt(), 3);
    // the check is made again inside the cancel's transaction
    EXPECT_EQ(cancelUnderpaymentLetter(recordDb(), "sptht", first, rowOf("sptht", first).value("row_version"), "x"),
              LetterCancel::Paid);
    EXPECT_EQ(rowOf("sptht", first).value("RPKB").toInt(), 500);
}

// The cancel asks for the window's right when pressed: taken away while the
// window is open, the cancel is refused and the letter stays as it was.
TEST_P(UnderpaymentLetterWindow, CancelIsRefusedOnceTheWindowsRightIsTakenAway)
{
    addTaxpayer(1001, "Hotel Melati");
    const qint64 id = addRecord("sptht", 1001, 25, 3, 0,
                                {{"NOKB", 3}, {"RPKB", 500}, {"THBKB", 25}, {"BLBKB", 4}, {"HRBKB", 30}});
    openEntry("P", "FormEntrySKPDKBPajak");
    enter(1001, kMarch);
    runSql(userDb(), "DELETE FROM tblmenu WHERE tblpengguna_id = ?", {kTestOperator});
    press("cxButton4");
    EXPECT_TRUE(script.last().startsWith("Operator tidak memiliki hak akses \"")) << script.last().toStdString();
    EXPECT_EQ(rowOf("sptht", id).value("NOKB").toInt(), 3);
    EXPECT_EQ(rowOf("sptht", id).value("RPKB").toInt(), 500);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), 0);
}

namespace {

// A hotel (kind 1) and a restaurant (kind 2) record of one taxpayer, period
// and location.
struct TaxOfPeriod {
    const char *entry;
    const char *table;
    int ayt;
};
const TaxOfPeriod kTaxesOfPeriod[] = {{"P", "sptht", 1}, {"dxBarButton222", "sptrm", 2}};

const NamedValues kLetter{{"NOKB", 3}, {"RPKB", 500}, {"PAJAKP", 400}, {"THBKB", 25}, {"BLBKB", 4}, {"HRBKB", 30}};

// A payment of the SKPDKB of the record of kind `ayt`: a slip at the counter,
// a booked tax row or a booked interest row (account 4.6, the kind in JEN).
enum class SkpdkbPayment { Slip, TaxRow, InterestRow };

void addSkpdkbPayment(SkpdkbPayment payment, int ayt)
{
    NamedValues row{{"NOPOK", 1001}, {"THP", 25}, {"BLP", 3},   {"HRP", 0}, {"KEP", 1},    {"PEND", 4},
                    {"PAD", 1},      {"PJK", 1},  {"AYT", ayt}, {"JEN", 1}, {"AYSU", "K"}, {"RPSET", 500}};
    if (payment == SkpdkbPayment::InterestRow)
        overrideValues(row, {{"PJK", 4}, {"AYT", 6}, {"JEN", ayt}, {"RPSET", 20}});
    insertRow(payment == SkpdkbPayment::Slip ? "setbpd" : "seto", row);
}

} // namespace

// Each tax's SKPDKB is kept only by a payment of its own: the other tax's
// payment of the same taxpayer, period and location neither refuses the
// cancel nor is the cancel's business.
TEST_P(UnderpaymentLetterWindow, EachTaxOfAPeriodIsKeptByItsOwnSkpdkbPaymentOnly)
{
    addTaxpayer(1001, "Hotel Melati");
    const struct {
        const char *what;
        SkpdkbPayment payment;
    } payments[] = {{"a slip at the counter", SkpdkbPayment::Slip},
                    {"a booked tax row", SkpdkbPayment::TaxRow},
                    {"a booked interest row alone", SkpdkbPayment::InterestRow}};
    for (const auto &p : payments) {
        for (const TaxOfPeriod &payer : kTaxesOfPeriod) {
            for (const TaxOfPeriod &cancelled : kTaxesOfPeriod) {
                SCOPED_TRACE(
                    QStringLiteral("%1 of %2, %3 cancelled").arg(p.what, payer.table, cancelled.table).toStdString());
                for (const char *table : {"sptht", "sptrm", "setbpd", "seto", "tblhistoriproses"})
                    runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
                QMap<QString, qint64> ids;
                for (const TaxOfPeriod &tax : kTaxesOfPeriod) {
                    NamedValues letter = kLetter;
                    overrideValues(letter, {{"AYT", tax.ayt}});
                    ids[tax.table] = addRecord(tax.table, 1001, 25, 3, 1, letter);
                }
                addSkpdkbPayment(p.payment, payer.ayt);
                const bool refused = payer.table == cancelled.table;

                EXPECT_EQ(underpaymentPaid(recordDb(), cancelled.table, ids[cancelled.table]), refused);
                openEntry(cancelled.entry, "FormEntrySKPDKBPajak");
                enter(1001, kMarch, 1);
                press("cxButton4");
                closeWindow(driven());

                EXPECT_EQ(script.last(), refused ? "SKPD sudah pernah dibayar, tidak bisa dibatalkan...!!!"
                                                 : "Pembatalan SKPDKB Berhasil !!!");
                for (const TaxOfPeriod &tax : kTaxesOfPeriod) {
                    const bool cleared = !refused && tax.table == cancelled.table;
                    EXPECT_EQ(rowOf(tax.table, ids[tax.table]).value("NOKB").isNull(), cleared) << tax.table;
                }
                EXPECT_EQ(count("SELECT COUNT(*) FROM setbpd") + count("SELECT COUNT(*) FROM seto"), 1);
                EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), refused ? 0 : 1);
            }
        }
    }
}

// Another workstation saves or cancels the letter after this window loaded
// it: the cancel is refused with the office's message and writes nothing.
TEST_P(UnderpaymentLetterWindow, ACancelAfterAnotherWorkstationsWriteIsRefused)
{
    addTaxpayer(1001, "Hotel Melati");
    const struct {
        const char *what;
        std::function<void(const SecondWorkstation &, qint64)> write;
        const char *after; // the record after the other workstation's write
    } writes[] = {
        {"a save of the letter",
         [](const SecondWorkstation &other, qint64 id) {
             other.saveRow("sptht", id, {{"NOPER", "PER-02"}});
         },
         "NOKB = 3 AND NOPER = 'PER-02'"},
        {"a cancel of the letter",
         [](const SecondWorkstation &other, qint64 id) {
             QSqlQuery loaded = runSql(other.db(), "SELECT row_version FROM sptht WHERE id = ?", {id});
             ASSERT_TRUE(loaded.next());
             const QVariant version = loaded.value(0);
             loaded.finish();
             ASSERT_EQ(cancelUnderpaymentLetter(other.db(), "sptht", id, version, "Operator Dua"),
                       LetterCancel::Cancelled);
         },
         "NOKB IS NULL"},
    };
    SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (const auto &w : writes) {
        SCOPED_TRACE(w.what);
        runSql(recordDb(), "DELETE FROM sptht");
        runSql(recordDb(), "DELETE FROM tblhistoriproses");
        const qint64 id = addRecord("sptht", 1001, 25, 3, 0, kLetter);
        openEntry("P", "FormEntrySKPDKBPajak");
        enter(1001, kMarch);
        w.write(other, id);
        const int auditRows = count("SELECT COUNT(*) FROM tblhistoriproses");
        const QVariant version = rowOf("sptht", id).value("row_version");

        press("cxButton4");

        EXPECT_EQ(script.last(), QString::fromUtf8(SaveConflict::kMessage));
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM sptht WHERE id = ? AND row_version = ? AND %1").arg(w.after),
                  {id, version}),
            1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), auditRows);
        closeWindow(driven());
    }
}
