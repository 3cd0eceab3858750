/*
 * Drives the status window from its menu entry to the stored row: loading, saving, refusing to
 * save and closing. Each test first puts rows into wpr with registerTaxpayer, because btproses
 * looks the typed number up there. It then works the widgets by their object names, either through
 * load() or step by step, and compares the window with the table, the audit rows and the message
 * boxes the script has recorded.
 */
#include "test_pendaftaran_fixture.h"

#include "register/formubahstatuswp.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

class StatusChange : public RegistrationTest {
protected:
    // The status window as the menu entry opens it, with the number loaded.
    QWidget *load(const QString &nopok, const char *entry = "dxBarButton321")
    {
        main->chooseEntry(QString::fromLatin1(entry));
        QWidget *w = FindForm(QStringLiteral("formubahstatuswp"));
        // A gtest ASSERT cannot be used in a function that returns a value, so the failure is
        // noted here and null is returned; callers stop on it with their own ASSERT_NE.
        EXPECT_NE(w, nullptr);
        if (!w)
            return nullptr;
        type(w, "enopok", nopok);
        click(w, "btproses");
        return w;
    }
    static Dataset *row(QWidget *w) { return qobject_cast<Tformubahstatuswp *>(w)->ZQpendaftaran(); }
};
INSTANTIATE_ON_ENGINES(StatusChange);

const QString kMasihAktif = "<<  Status User saat ini : Masih Aktif  >>";
const QString kTidakAktif = "<<  Status User saat ini : Tidak Aktif  >>";

} // namespace

TEST_P(StatusChange, LoadingShowsTheTaxpayerAndItsStatus)
{
    // A null STA counts as active just as Y does, and N with a trailing blank counts as inactive
    // just as N does. The cases use two menu entries, and both have to open the same window.
    const struct {
        const char *entry;
        int nopok;
        QVariant sta;
        QString line;
    } cases[] = {
        {"dxBarButton321", 1, QVariant(), kMasihAktif},
        {"dxBarButton321", 2, "Y", kMasihAktif},
        {"dxBarButton322", 3, "N", kTidakAktif},
        {"dxBarButton322", 4, "N ", kTidakAktif},
    };
    for (const auto &c : cases)
        registerTaxpayer(c.nopok, 3, {c.sta, "IBU SARI"}, "STA, PNAMA");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nopok);
        QWidget *w = load(QString::number(c.nopok), c.entry);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "UBAH STATUS PENDAFTARAN");
        EXPECT_EQ(child<QLabel>(w, "lblstatus")->text(), c.line);
        EXPECT_EQ(child<QCheckBox>(w, "STA")->isChecked(), c.line == kMasihAktif);
        // The number is padded with zeros to seven digits: 1 gives P.3.0000001.2.3.
        EXPECT_EQ(child<QLineEdit>(w, "NPWPD")->text(), QStringLiteral("P.3.%1.2.3").arg(c.nopok, 7, 10, QChar('0')));
        EXPECT_EQ(child<QLineEdit>(w, "PNAMA")->text(), "IBU SARI");
        EXPECT_EQ(child<QLineEdit>(w, "BNAMA")->text(), QStringLiteral("USAHA %1").arg(c.nopok));
        EXPECT_EQ(child<QLineEdit>(w, "BKEC")->text(), "TELUK PERMAI");
        // BKEL is stored as a number, as the next test's UPDATE shows, but the window has to show
        // the name.
        EXPECT_EQ(child<QLineEdit>(w, "BKEL")->text(), "TANJUNG HARAPAN");
        EXPECT_TRUE(child<QLineEdit>(w, "BNAMA")->isReadOnly());
        EXPECT_EQ(child<QPushButton>(w, "btsimpan")->text(), "&Simpan");
        EXPECT_TRUE(child<QPushButton>(w, "btsimpan")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(w, "btcetak")->isEnabled());
    }
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
}

TEST_P(StatusChange, SavingWritesOnlyTheStatusAndReasonWithTheAuditRow)
{
    registerTaxpayer(1234, 3);
    // Gives BKEL a value that differs from the other parts of the number, so the 7 at the end of
    // the audit text below is seen to come from it.
    runSql(recordDb(), "UPDATE wpr SET BKEL = 7 WHERE NOPOK = 1234");
    QWidget *w = load("1234");
    ASSERT_NE(w, nullptr);
    child<QCheckBox>(w, "STA")->click(); // untick
    type(w, "ALSNON", "tutup usaha");
    // meanwhile another workstation renames the business
    runSql(recordDb(), "UPDATE wpr SET BNAMA = 'NAMA BARU' WHERE NOPOK = 1234");
    // The window still holds the row as it was before the rename. A save that wrote back all its
    // fields would restore the old BNAMA.
    click(w, "btsimpan");

    ASSERT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
    EXPECT_EQ(wpr(1234, "STA").toString(), "N");
    // The reason was typed in small letters and is stored in capitals.
    EXPECT_EQ(wpr(1234, "ALSNON").toString(), "TUTUP USAHA");
    EXPECT_EQ(wpr(1234, "BNAMA").toString(), "NAMA BARU") << "only the status and its reason are written";
    // The audit text carries the number without padding, 1234 and not 0001234 as in the NPWPD
    // field.
    EXPECT_EQ(auditRows(),
              QStringList{"Update Status data Pendaftaran Berhasil, Nopok :3.1234.2.7|Administrator|Input Data"});
    EXPECT_EQ(child<QPushButton>(w, "btsimpan")->text(), "&Simpan");
    EXPECT_FALSE(child<QPushButton>(w, "btsimpan")->isEnabled()) << "saved: nothing left to write";

    child<QCheckBox>(w, "STA")->click(); // tick again
    // A save does not end the editing: the next change enables the button again without another
    // btproses, and the second save adds an audit row of its own.
    EXPECT_TRUE(child<QPushButton>(w, "btsimpan")->isEnabled());
    click(w, "btsimpan");
    EXPECT_EQ(wpr(1234, "STA").toString(), "Y");
    EXPECT_EQ(auditRows().size(), 2);
}

TEST_P(StatusChange, NothingCanBeSavedBeforeATaxpayerIsLoaded)
{
    registerTaxpayer(5, 2);
    // Opened without load(), because the state before btproses is part of what is checked.
    main->chooseEntry("dxBarButton321");
    QWidget *w = FindForm("formubahstatuswp");
    ASSERT_NE(w, nullptr);
    auto *simpan = child<QPushButton>(w, "btsimpan");
    // The caption is &Baru until a taxpayer is loaded and &Simpan from then on.
    EXPECT_EQ(simpan->text(), "&Baru");
    EXPECT_FALSE(simpan->isEnabled());

    type(w, "enopok", "999");
    click(w, "btproses");
    EXPECT_EQ(script.texts(), QStringList{"Nopok tidak terdaftar...!!!"});
    EXPECT_FALSE(simpan->isEnabled());
    EXPECT_EQ(child<QLabel>(w, "lblstatus")->text(), "");
    // Ticking the box counts as a change only when a row is loaded, so the button has to stay
    // disabled here.
    child<QCheckBox>(w, "STA")->click();
    EXPECT_FALSE(simpan->isEnabled());
    EXPECT_EQ(wprCount(999), 0) << "no register row is made from the number";

    // A number that was not found must leave the window usable for the next one.
    type(w, "enopok", "5");
    click(w, "btproses");
    EXPECT_TRUE(simpan->isEnabled());
    EXPECT_EQ(child<QLineEdit>(w, "BNAMA")->text(), "USAHA 5");
}

TEST_P(StatusChange, KeluarAsksBeforeClosingAndDropsAChangeNotSaved)
{
    registerTaxpayer(5, 2, {"Y"}, "STA");
    QWidget *w = load("5");
    ASSERT_NE(w, nullptr);
    child<QCheckBox>(w, "STA")->click();
    // Just the first question is given an answer here. The second click takes the script's own
    // reply, which lets the window close.
    script.answer(QMessageBox::No);
    click(w, "btkeluar");
    EXPECT_TRUE(IsFormOpen("formubahstatuswp"));
    click(w, "btkeluar");
    // Qt holds deferred deletes back until an event loop runs, and the test runs none, so they are
    // delivered by hand. After this w must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IsFormOpen("formubahstatuswp"));
    EXPECT_EQ(script.texts(), (QStringList{"Tutup form entry pendaftaran ?", "Tutup form entry pendaftaran ?"}));
    EXPECT_EQ(wpr(5, "STA").toString(), "Y");
    EXPECT_TRUE(auditRows().isEmpty());
}
