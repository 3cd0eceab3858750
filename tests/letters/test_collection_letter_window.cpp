#include "letter_window_fixture.h"
#include "ui/window_factory.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

class CollectionLetterWindow : public LetterWindowTest {
protected:
    // Types the letter number, 3 months of interest and the due date 30 April 2025.
    void typeLetter(const QString &number)
    {
        typeOver("cxDBMaskEdit4", number);
        child<QSpinBox>("cxSpinEdit1")->setValue(3);
        child<DateBox>("datebatasstp")->setValue(QDate(2025, 4, 30));
    }
};
INSTANTIATE_ON_ENGINES(CollectionLetterWindow);

namespace {

struct Entry {
    const char *entry;
    const char *table;
    bool monthShown;
};

const Entry kEntries[] = {
    {"dxBarButton105", "sptht", true}, {"dxBarButton106", "sptrm", true},  {"dxBarButton107", "spthi", true},
    {"dxBarButton109", "sptpk", true}, {"dxBarButton110", "sptibt", true}, {"dxBarButton224", "sptre", false},
    {"dxBarButton225", "sptre", true}, {"dxBarButton231", "spttb", true},
};

const QDate kMarch(2025, 3, 1);

} // namespace

// Each entry writes the letter on the record of the typed location only: the
// typed number as digits, 2 % of the tax for each month, the tax as the
// amount claimed, the letter dated today and the due date, and one audit
// row. The permanent advertising entry finds the yearly record without a month.
TEST_P(CollectionLetterWindow, EveryEntryWritesItsLetterOnTheChosenRecordOnly)
{
    addTaxpayer(1001, "Hotel Melati");
    int number = 0;
    for (const Entry &e : kEntries) {
        SCOPED_TRACE(e.entry);
        const int month = e.monthShown ? 3 : 0;
        const qint64 other = addRecord(e.table, 1001, 25, month, 1);
        const qint64 id = addRecord(e.table, 1001, 25, month, 2, {{"BUSTP", 999}});
        openEntry(e.entry, "FormEntrySTPDPajak");
        EXPECT_EQ(child("datebulan")->isHidden(), !e.monthShown);
        enter(1001, kMarch, 2);
        EXPECT_TRUE(child<QPushButton>("btsimpan")->isEnabled());
        EXPECT_EQ(amount("cxDBCurrencyEdit4"), Decimal(999)) << "the stored interest until the months change";
        EXPECT_EQ(amount("cxDBCurrencyEdit5"), Decimal(1000000));
        typeLetter(QString::number(++number).rightJustified(3, '0'));
        EXPECT_EQ(amount("cxDBCurrencyEdit4"), Decimal(60000));
        press("btsimpan");

        const QSqlRecord row = rowOf(e.table, id);
        EXPECT_EQ(row.value("NOSTP").toString(), QString::number(number));
        EXPECT_EQ(Decimal::fromVariant(row.value("BUSTP")), Decimal(60000));
        EXPECT_EQ(Decimal::fromVariant(row.value("RPSTP")), Decimal(1000000));
        EXPECT_EQ(row.value("THSTP").toInt() * 10000 + row.value("BLSTP").toInt() * 100 + row.value("HRSTP").toInt(),
                  250405);
        EXPECT_EQ(row.value("THBSTP").toInt() * 10000 + row.value("BLBSTP").toInt() * 100 + row.value("HRBSTP").toInt(),
                  250430);
        const QSqlRecord untouched = rowOf(e.table, other);
        EXPECT_TRUE(untouched.value("NOSTP").isNull());
        EXPECT_TRUE(untouched.value("RPSTP").isNull());
        EXPECT_FALSE(child<QPushButton>("btsimpan")->isEnabled());
        EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses WHERE tblhistoriproses_keterangan LIKE ?",
                        {QStringLiteral("Simpan STPD ") + e.table + "%KE:2%No:" + QString::number(number)}),
                  1);
        closeWindow(driven());
    }
}

// A typed number held by another record of the year (as "007" for 7), a
// number of 0 and a missing due date are refused and write nothing.
TEST_P(CollectionLetterWindow, RefusalsWriteNothing)
{
    addTaxpayer(1001, "Hotel Melati");
    addRecord("sptht", 1002, 25, 1, 0, {{"NOSTP", "007"}, {"RPSTP", 5}});
    const qint64 id = addRecord("sptht", 1001, 25, 3, 0);
    openEntry("dxBarButton105", "FormEntrySTPDPajak");
    enter(1001, kMarch);

    typeLetter("7");
    press("btsimpan");
    EXPECT_TRUE(script.last().contains("1002")) << script.last().toStdString();

    typeOver("cxDBMaskEdit4", "0");
    press("btsimpan");
    EXPECT_EQ(script.last(), "Nomor STPD harus diisi angka lebih dari 0...!!!");

    typeOver("cxDBMaskEdit4", "8");
    child<DateBox>("datebatasstp")->setEmpty();
    press("btsimpan");
    EXPECT_EQ(script.last(), "Tanggal Batas Pembayaran STPD harus diisi...!");

    EXPECT_TRUE(rowOf("sptht", id).value("NOSTP").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblhistoriproses"), 0);

    child<DateBox>("datebatasstp")->setValue(QDate(2025, 4, 30));
    press("btsimpan");
    EXPECT_EQ(rowOf("sptht", id).value("NOSTP").toString(), "8");
}

// The lookup shows the record, warns of a warning letter already issued and
// never writes: its "&Simpan" stays disabled.
TEST_P(CollectionLetterWindow, TheWarningLookupWritesNothing)
{
    addTaxpayer(1001, "Hotel Melati");
    addRecord("sptrm", 1001, 25, 3, 0, {{"NOSKP", 44}, {"RPSKP", 1000000}, {"NOSTP", "5"}, {"RPSTP", 20000}});
    addRecord("sptrm", 1001, 25, 4, 0, {{"NOSKP", 45}, {"RPSKP", 900000}});
    QWidget *window = track(window_factory::make("FormEntryTeguranPajak"));
    ASSERT_TRUE(window);
    window->findChild<QLabel *>("lblnmtabel")->setText("sptrm");
    showActive(window);
    drive(window);

    enter(1001, kMarch);
    EXPECT_EQ(script.last(), "Surat Teguran sudah pernah di inputkan...!!!");
    EXPECT_EQ(text("cxDBMaskEdit2"), "44");
    EXPECT_FALSE(child("cxDBMaskEdit4")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("btsimpan")->isEnabled());

    enter(1001, QDate(2025, 4, 1));
    EXPECT_EQ(amount("cxDBCurrencyEdit3"), Decimal(900000));
    EXPECT_TRUE(child("cxDBMaskEdit4")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("btsimpan")->isEnabled());
    EXPECT_EQ(count("SELECT COUNT(*) FROM sptrm WHERE RPSTP > 0"), 1);
}
