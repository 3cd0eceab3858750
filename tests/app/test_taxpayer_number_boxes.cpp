// Every box a taxpayer number is typed into takes digits only and says so:
// a letter or a tenth digit typed, and a longer paste or a paste with a
// letter, are refused with the nine-digit message, and the window's action
// searches and saves nothing.
#include "all_windows_fixture.h"
#include "table_rows.h"
#include "typed_or_pasted.h"

#include "db/connection.h"
#include "shell/routines.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kTooLong = QStringLiteral("Nopok hanya dapat diisi 9 angka...!!!");
const QString kRegistered = QStringLiteral("HOTEL SEMBILAN BELAS");

// A window's taxpayer-number box and the button that searches or saves by
// it; the boxes typed first so that the number is what the button reads.
struct NumberBox {
    const char *entry;
    const char *window;
    const char *box;
    const char *button;
    QList<QPair<const char *, const char *>> before;
};

const NumberBox kBoxes[] = {
    {"dxBarButton31", "FormPendataanHotel", "enopok", "cxButton1", {}}, // every return and entry window
    {"dxBarButton41", "FormEntrySetoranPajakv2", "enopok", "btnenter", {{"edtahun", "25"}, {"edbulan", "03"}}},
    {"dxBarButton46", "FormEntryAngsuranv2", "enopok", "cxButton1", {{"datetahun", "25"}, {"datebulan", "03"}}},
    {"dxBarButton344", "fpenetapanABTcariv2", "enopok", "btcari", {}},
    {"dxBarButton296", "Formdaftarblmcetak", "Edit13", "btcetak", {}},
    {"bpd1", "FormEntrySetoranBankBPDlama", "enosspd", "cxButton1", {}},   // "Entry Setoran Pajak"
    {"bpd2", "FormEntrySetoranBankBPDmanual", "enosspd", "cxButton1", {}}, // "Entry Setoran Pajak v2"
    {"dxBarButton52", "FormEntrySetoranLain", "edit812", "cxButton1", {}},
    {"dxBarButton53", "FormEntrySetoranTanpaKetetapan", "ENOPOK", "cxButton1", {}},
    {"dxBarButton318", "FormEditSetoranTanpaKetetapan", "ENOPOK", "cxButton1", {}},
    {"dxBarButton7", "fpendaftaran", "eform", "btsimpan", {}},
    {"dxBarButton321", "formubahstatuswp", "enopok", "btproses", {}},
    {"dxBarButton283", "FormPembukuanPajakV2", "enomor", "cxButton2", {}},
    {"dxBarButton16", "FormcetakSuratPeringatanReklame", "enopok", "btcetak", {}},
};

// What is put into the box over what it holds, and what the box shows then.
struct Entry {
    const char *name;
    const char *held;
    const char *keys;
    bool pasted;
    const char *shown;
    int refusals; // nine-digit messages, typing and the button together
};

const Entry kEntries[] = {
    {"a letter typed", "19", "a", false, "19", 2},
    {"a tenth digit typed", "123456789", "0", false, "123456789", 2},
    {"ten digits pasted", "", "1234567890", true, "1234567890", 1},
    {"a letter pasted over 19", "19", "12a4", true, "12a4", 1},
};

class TaxpayerNumberBoxes : public AllWindowsTest {
protected:
    void SetUp() override
    {
        AllWindowsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insertRow("wpr", {{"NOPOK", 19},
                          {"PR", "P"},
                          {"GOL", 3},
                          {"BNAMA", kRegistered},
                          {"BAL", "JL. MERDEKA"},
                          {"BKEC", 1},
                          {"BKEL", 1}});
        main->show();
    }

    // Taxpayer 19 was looked up: its name shows somewhere in the window.
    static bool showsTaxpayer19(QWidget *window)
    {
        for (const QLabel *label : window->findChildren<QLabel *>())
            if (label->text() == kRegistered)
                return true;
        for (const QLineEdit *box : window->findChildren<QLineEdit *>())
            if (box->text() == kRegistered)
                return true;
        return false;
    }
};
INSTANTIATE_ON_ENGINES(TaxpayerNumberBoxes);

} // namespace

TEST_P(TaxpayerNumberBoxes, ALetterATenthDigitOrALongerPasteIsRefusedAndNothingIsSearchedOrSaved)
{
    const QStringList rowsBefore = everyRowOfEveryTable();
    for (const NumberBox &b : kBoxes) {
        SCOPED_TRACE(b.window);
        main->chooseEntry(QLatin1String(b.entry));
        QWidget *window = FindForm(QLatin1String(b.window));
        ASSERT_TRUE(window);
        drive(window);
        for (const auto &[name, text] : b.before)
            typeOver(name, QLatin1String(text));
        auto *box = child<QLineEdit>(b.box);
        ASSERT_TRUE(box);
        for (const Entry &e : kEntries) {
            SCOPED_TRACE(e.name);
            // typed, so that a box bound to a record writes it there too
            box->setFocus();
            box->selectAll();
            if (*e.held)
                QTest::keyClicks(box, QLatin1String(e.held));
            else
                QTest::keyClick(box, Qt::Key_Delete);
            if (e.pasted)
                box->selectAll();
            script.shown.clear();
            typeOrPaste(box, QLatin1String(e.keys), e.pasted);
            EXPECT_EQ(box->text(), QLatin1String(e.shown));
            press(b.button);
            EXPECT_EQ(script.texts(), QStringList(e.refusals, kTooLong));
            EXPECT_FALSE(showsTaxpayer19(window));
        }
        CloseOtherForms(QStringLiteral("formutama"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(everyRowOfEveryTable(), rowsBefore);
}
