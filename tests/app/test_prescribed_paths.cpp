// The register search's result windows keep the rights of the menu entry
// they were reached from through every search run again: an operator who
// holds only that entry's rights finds, searches again and still uses the
// mode's buttons.
#include "all_windows_fixture.h"
#include "table_rows.h"

#include "db/connection.h"
#include "shell/routines.h"
#include "shell/window_rights.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

class PrescribedPaths : public AllWindowsTest {
protected:
    void SetUp() override
    {
        AllWindowsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insertRow("wpr", {{"NOPOK", 12},
                          {"PR", "P"},
                          {"GOL", 3},
                          {"BNAMA", "HOTEL MAWAR"},
                          {"BAL", "JL. MERDEKA"},
                          {"BKEC", 1},
                          {"BKEL", 1}});
        main->show();
    }

    // The test operator with the rights of one menu entry and nothing else.
    static void holdOnlyRightsOf(const char *entry)
    {
        runSql(userDb(), QStringLiteral("DELETE FROM tblmenu WHERE tblpengguna_id = ?"), {kTestOperator});
        for (const NeededRight &right : rightsOfEntry(QLatin1String(entry)))
            runSql(userDb(),
                   QStringLiteral("INSERT INTO tblmenu (tblpengguna_id, tblmenu_group, tblmenu_indeks) "
                                  "VALUES (?, ?, ?)"),
                   {kTestOperator, right.grants.first().group, right.grants.first().index});
    }

    void press(QWidget *window, const char *button)
    {
        auto *b = window->findChild<QAbstractButton *>(QLatin1String(button));
        ASSERT_TRUE(b) << button;
        b->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Searches for taxpayer 12 in the open search; the result window.
    QWidget *findTaxpayer(const QString &mode)
    {
        QWidget *search = FindForm(QStringLiteral("fpendaftarancari"));
        EXPECT_TRUE(search) << script.texts().join(" | ").toStdString();
        if (!search)
            return nullptr;
        EXPECT_EQ(child<QLabel>(search, "lblpenanda")->text(), mode);
        child<QLineEdit>(search, "nomor")->setText(QStringLiteral("12"));
        press(search, "btcari");
        QWidget *grid = FindForm(QStringLiteral("fpendaftarangrid"));
        EXPECT_TRUE(grid) << script.texts().join(" | ").toStdString();
        if (grid) {
            auto *rows = child<QTableView>(grid, "gridhasil");
            rows->setCurrentIndex(rows->model()->index(0, 2));
        }
        return grid;
    }
};
INSTANTIATE_ON_ENGINES(PrescribedPaths);

// A menu entry that reaches the register search, and the search's mode.
struct SearchPath {
    const char *entry;
    const char *mode;
    bool throughYearlyView; // the entry opens the yearly view, whose "Cari" opens the search
};

const SearchPath kSearchPaths[] = {
    {"dxBarButton220", "2", false}, // "Ubah Data Pendaftaran"
    {"dxBarButton361", "4", false}, // "Menu Daftar WP/WR" (Penyetoran (BKP))
    {"dxBarButton392", "3", true},  // "Check Data Per-WP Per-Tahun V2" (Pendataan)
    {"dxBarButton363", "3", true},  // "Check Data WP/WR Pertahunv2" (Penetapan)
    {"dxBarButton283", "3", true},  // "Check Data WP Per-Tahun V2" (Pembukuan)
    {"dxBarButton396", "3", true},  // "Check Data WP Per-Tahun V2" (Penagihan)
};

} // namespace

TEST_P(PrescribedPaths, EachEntrysOperatorSearchesAgainAndStillUsesTheModesButtons)
{
    for (const SearchPath &p : kSearchPaths) {
        SCOPED_TRACE(p.entry);
        holdOnlyRightsOf(p.entry);
        script.shown.clear();
        main->chooseEntry(QLatin1String(p.entry));
        if (p.throughYearlyView) {
            QWidget *view = FindForm(QStringLiteral("FormPembukuanPajakV2"));
            ASSERT_TRUE(view);
            press(view, "cxButton5"); // "Cari"
        }
        const QString mode = QLatin1String(p.mode);
        QWidget *grid = findTaxpayer(mode);
        ASSERT_TRUE(grid);
        press(grid, "cxButton3"); // "Cari": the search again, in the same mode
        grid = findTaxpayer(mode);
        ASSERT_TRUE(grid);
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" | ").toStdString();

        if (p.throughYearlyView) {
            press(grid, "btcetak"); // "Pilih Data"
            QWidget *view = FindForm(QStringLiteral("FormPembukuanPajakV2"));
            ASSERT_TRUE(view) << script.texts().join(" | ").toStdString();
            EXPECT_EQ(child<QLineEdit>(view, "enomor")->text(), "12");
            press(view, "cxButton5"); // and "Cari" once more from the view it came back to
            grid = findTaxpayer(mode);
            ASSERT_TRUE(grid);
        }
        press(grid, "btnedit"); // "Ubah Data"
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" | ").toStdString();
        QWidget *registration = FindForm(QStringLiteral("fpendaftaran"));
        ASSERT_TRUE(registration);
        EXPECT_EQ(child<QLineEdit>(registration, "eform")->text(), "12");
        CloseOtherForms(QStringLiteral("formutama"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The path keeps the rights it came with, no more: taken away while the
// result is open, its "Cari" is refused and the result stays.
TEST_P(PrescribedPaths, TheResultsSearchIsRefusedOnceTheEntrysRightIsTakenAway)
{
    holdOnlyRightsOf("dxBarButton283");
    main->chooseEntry(QStringLiteral("dxBarButton283"));
    QWidget *view = FindForm(QStringLiteral("FormPembukuanPajakV2"));
    ASSERT_TRUE(view);
    press(view, "cxButton5");
    QWidget *grid = findTaxpayer(QStringLiteral("3"));
    ASSERT_TRUE(grid);
    runSql(userDb(), QStringLiteral("DELETE FROM tblmenu WHERE tblpengguna_id = ?"), {kTestOperator});
    script.shown.clear();
    press(grid, "cxButton3");
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_TRUE(script.last().startsWith(QStringLiteral("Operator tidak memiliki hak akses \"")));
    EXPECT_FALSE(IsFormOpen(QStringLiteral("fpendaftarancari")));
    EXPECT_EQ(FindForm(QStringLiteral("fpendaftarangrid")), grid);
}
