/*
 * Drives the district and sub-district window as an operator would, through its buttons, boxes and
 * grid, and checks the outcome in the tables tabkec and tabkel as well as on screen. The two lists
 * form a master and detail pair: the current district decides which sub-districts are listed. Each
 * pane has two buttons with changing roles, so a test clicks the same button once to begin a new
 * row and again to save it. The fixture seeds the same small set of rows before each test, and the
 * message script answers and records the boxes shown.
 */
#include "register_fixture.h"

#include "db/dataset.h"
#include "register/formkecamatankelurahan.h"
#include "ui/access_guard.h"

#include <QPushButton>

namespace {

class DistrictWindow : public RegisterTest {
protected:
    void SetUp() override
    {
        // The base set-up may skip or fail, and that ends only its own function, so the check
        // below keeps the seeding and the window from running without a database.
        RegisterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Emptying both tables first makes the exact counts below hold: two districts with one
        // sub-district each.
        runSql(recordDb(), "DELETE FROM tabkel");
        runSql(recordDb(), "DELETE FROM tabkec");
        runSql(recordDb(), "INSERT INTO tabkec (KEC, NMKEC) VALUES (1, 'UTARA'), (2, 'SELATAN')");
        runSql(recordDb(), "INSERT INTO tabkel (KEC, KEL, NMKEL) VALUES (1, 1, 'UTARA SATU'), (2, 1, 'SELATAN SATU')");
        // Opened after the seeding, so the window comes up on these rows, with UTARA current.
        window = open<Tformkecamatankelurahan>();
    }

    QPushButton *button(const QString &name) const { return window->findChild<QPushButton *>(name); }
    QLineEdit *field(const QString &name) const { return window->findChild<QLineEdit *>(name); }
    DatasetGridView *grid(const QString &name) const { return window->findChild<DatasetGridView *>(name); }

    // Goes through key events because QLineEdit reports textEdited for typing but not for setText.
    static void retype(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // The sub-district names the window lists now.
    QStringList listedSubDistricts() const
    {
        QStringList names;
        // Read from the dataset, not the grid, so the names are those of the rows it holds for the
        // current district.
        Dataset *kel = window->zqkelurahan();
        for (int row = 0; row < kel->rowCount(); ++row)
            names << kel->value(row, "NMKEL").toString();
        return names;
    }

    // Rows count from 0. Moving away from an edited district also triggers its save, which the
    // test of the withdrawn right relies on.
    void chooseDistrict(int row) const
    {
        DatasetGridView *districts = grid("gridKecamatan");
        districts->setCurrentIndex(districts->model()->index(row, 0));
    }

    // Stays null when SetUp returns early.
    Tformkecamatankelurahan *window = nullptr;
};
INSTANTIATE_ON_ENGINES(DistrictWindow);

} // namespace

TEST_P(DistrictWindow, SubDistrictsFollowTheCurrentDistrict)
{
    EXPECT_EQ(window->windowTitle(), "DATA KECAMATAN KELURAHAN");
    EXPECT_EQ(listedSubDistricts(), QStringList{"UTARA SATU"});
    chooseDistrict(1);
    EXPECT_EQ(field("edtNamaKecamatan")->text(), "SELATAN");
    EXPECT_EQ(listedSubDistricts(), QStringList{"SELATAN SATU"});

    // a new sub-district belongs to the district it is typed under
    button("btnBaruKelurahan")->click();
    EXPECT_EQ(button("btnBaruKelurahan")->text(), "Simpan");
    EXPECT_EQ(button("btnHapusKelurahan")->text(), "Batal");
    // While a sub-district is being entered the district pane is locked, so the district it
    // belongs to cannot be changed there before saving.
    EXPECT_FALSE(window->findChild<QWidget *>("paneKecamatan")->isEnabled());
    QTest::keyClicks(field("edtKodeKelurahan"), "2");
    QTest::keyClicks(field("edtNamaKelurahan"), "SELATAN DUA");
    button("btnBaruKelurahan")->click();
    EXPECT_EQ(button("btnBaruKelurahan")->text(), "Baru");
    EXPECT_TRUE(window->findChild<QWidget *>("paneKecamatan")->isEnabled());
    // No district code was typed; the 2 comes from SELATAN, the current district.
    EXPECT_EQ(scalar("SELECT KEC FROM tabkel WHERE NMKEL = 'SELATAN DUA'").toInt(), 2);
    EXPECT_EQ(listedSubDistricts(), (QStringList{"SELATAN SATU", "SELATAN DUA"}));

    chooseDistrict(0);
    EXPECT_EQ(listedSubDistricts(), QStringList{"UTARA SATU"});
}

// Takes district 7 through its whole life; it never gets a sub-district, so its deletion needs no
// more than the confirmation.
TEST_P(DistrictWindow, DistrictIsAddedChangedAndDeleted)
{
    button("btnBaruKecamatan")->click();
    EXPECT_EQ(window->zqkecamatan()->state(), Dataset::State::Insert);
    QTest::keyClicks(field("edtKodeKecamatan"), "7");
    QTest::keyClicks(field("edtNamaKecamatan"), "TIMUR");
    button("btnBaruKecamatan")->click();
    EXPECT_EQ(scalar("SELECT NMKEC FROM tabkec WHERE KEC = 7").toString(), "TIMUR");
    EXPECT_TRUE(listedSubDistricts().isEmpty()); // the new district is current

    // Typing alone puts the current row into editing and turns the button to "Simpan", so the next
    // click saves instead of beginning a new row.
    retype(field("edtNamaKecamatan"), "TIMUR RAYA");
    EXPECT_EQ(button("btnBaruKecamatan")->text(), "Simpan");
    button("btnBaruKecamatan")->click();
    EXPECT_EQ(scalar("SELECT NMKEC FROM tabkec WHERE KEC = 7").toString(), "TIMUR RAYA");

    button("btnHapusKecamatan")->click();
    EXPECT_EQ(script.last(), "Yakin menghapus data?");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tabkec WHERE KEC = 7").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tabkec").toInt(), 2);
}

// Leaving an edited district saves it under the right of its save button:
// taken away while the window is open, the save is refused and nothing is
// written.
TEST_P(DistrictWindow, LeavingAnEditedRowIsRefusedOnceTheWindowsRightIsTakenAway)
{
    access_guard::markWindow(window, access_guard::right("pdp", 4));
    retype(field("edtNamaKecamatan"), "UTARA RAYA");
    revokeTestOperatorRight("pdp", 4);
    // Cleared so that the count of one below covers only what the change of row brings up.
    script.shown.clear();
    chooseDistrict(1);
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_TRUE(script.last().startsWith("Operator tidak memiliki hak akses \"")) << script.last().toStdString();
    // The row stays in editing after the refusal, while the table still holds the old name.
    EXPECT_EQ(window->zqkecamatan()->state(), Dataset::State::Edit);
    EXPECT_EQ(scalar("SELECT NMKEC FROM tabkec WHERE KEC = 1").toString(), "UTARA");
}

// UTARA is current from the start and still has UTARA SATU, so the first attempt must leave both
// the table and the list at two districts.
TEST_P(DistrictWindow, DistrictWithSubDistrictsIsNotDeleted)
{
    button("btnHapusKecamatan")->click();
    EXPECT_EQ(script.last(), "Kecamatan ini masih mempunyai kelurahan. Hapus kelurahannya lebih dahulu.");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tabkec WHERE KEC = 1").toInt(), 1);
    EXPECT_EQ(window->zqkecamatan()->rowCount(), 2);

    // once its sub-district is gone the district can go
    button("btnHapusKelurahan")->click();
    button("btnHapusKecamatan")->click();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tabkec WHERE KEC = 1").toInt(), 0);
    // Of the two seeded sub-districts only SELATAN SATU remains.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tabkel").toInt(), 1);
}

// Changing code 1 to 9 must carry the sub-district rows along, or UTARA SATU would be left under a
// district that no longer exists.
TEST_P(DistrictWindow, NewDistrictCodeTakesItsSubDistricts)
{
    retype(field("edtKodeKecamatan"), "9");
    button("btnBaruKecamatan")->click();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tabkel WHERE KEC = 9").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tabkel WHERE KEC = 1").toInt(), 0);
    EXPECT_EQ(listedSubDistricts(), QStringList{"UTARA SATU"});

    // a code that is taken leaves both tables as they were
    retype(field("edtKodeKecamatan"), "2");
    button("btnBaruKecamatan")->click();
    ASSERT_FALSE(script.shown.isEmpty());
    EXPECT_EQ(script.shown.last().kind, messages::Kind::Error);
    EXPECT_EQ(window->zqkecamatan()->state(), Dataset::State::Edit);
    // One sub-district each under 9 and 2: had the refused change gone halfway, 9 would count none
    // and 2 would count two.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tabkel WHERE KEC = 9").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tabkel WHERE KEC = 2").toInt(), 1);
}

TEST_P(DistrictWindow, CodesMustBeNumbers)
{
    struct Case {
        const char *pane;
        const char *message;
    };
    // The widget names of both panes differ only in this ending, so one loop body serves both.
    for (const Case &c : {Case{"Kecamatan", "Kode kecamatan harus diisi angka"},
                          Case{"Kelurahan", "Kode kelurahan harus diisi angka"}}) {
        SCOPED_TRACE(c.pane);
        const QString pane = QString::fromLatin1(c.pane);
        const int districts = scalar("SELECT COUNT(*) FROM tabkec").toInt();
        const int subDistricts = scalar("SELECT COUNT(*) FROM tabkel").toInt();
        button("btnBaru" + pane)->click();
        QTest::keyClicks(field("edtKode" + pane), "1a");
        QTest::keyClicks(field("edtNama" + pane), "SALAH");
        button("btnBaru" + pane)->click();
        EXPECT_EQ(script.last(), c.message);
        EXPECT_EQ(button("btnBaru" + pane)->text(), "Simpan");
        // Cancelling ends the insert, so the next pass starts from an idle window.
        button("btnHapus" + pane)->click(); // Batal
        EXPECT_EQ(button("btnHapus" + pane)->text(), "Hapus");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM tabkec").toInt(), districts);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM tabkel").toInt(), subDistricts);
    }
}

TEST_P(DistrictWindow, ANameLongerThanItsColumnIsRefusedNamingItsBox)
{
    for (const char *pane : {"Kecamatan", "Kelurahan"}) {
        SCOPED_TRACE(pane);
        const QString p = QString::fromLatin1(pane);
        const int districts = scalar("SELECT COUNT(*) FROM tabkec").toInt();
        const int subDistricts = scalar("SELECT COUNT(*) FROM tabkel").toInt();
        button("btnBaru" + p)->click();
        // Code 8 is a number and not in use, which leaves the name as the only reason for refusal.
        QTest::keyClicks(field("edtKode" + p), "8");
        // 101 letters is one more than the 100 the message allows.
        QTest::keyClicks(field("edtNama" + p), QString(101, 'N'));
        // Both passes expect the same text, so a message left from the first could otherwise
        // satisfy the second.
        script.shown.clear();
        button("btnBaru" + p)->click();
        EXPECT_EQ(script.last(), "Isian Nama terlalu panjang: paling banyak 100 huruf. Data tidak disimpan.");
        EXPECT_EQ(button("btnBaru" + p)->text(), "Simpan") << "what was typed stays to be mended";
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM tabkec").toInt(), districts);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM tabkel").toInt(), subDistricts);
        button("btnHapus" + p)->click(); // Batal
    }
}
