#pragma once
#include "returns_fixture.h"
#include "shipped_templates.h"

#include "advertising/advertising_variants.h"
#include "report/report_output.h"
#include "report/report_preview.h"
#include "shell/main_reports.h"
#include "shell/routines.h"
#include "taxrecord/formpilihrekening.h"
#include "ui/date_box.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The advertising windows against a fresh database: an advertising
// taxpayer, the worked example's reference rows (weights 50/30/20, road
// class 3, view angle 2, height 2, base price 100.000 at 25 %) and the
// operator's steps.
class AdvertisingWindowTest : public ReturnsTest {
protected:
    static inline const QString kBillboard = QStringLiteral("Reklame Papan, Billboard dan Videotron");
    static inline const QString kBanner = QStringLiteral("Reklame Banner");

    void SetUp() override
    {
        ReturnsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addTaxpayer(3001, 2);
        runSql(recordDb(), "UPDATE refkawasan SET refkawasan_skor = 3 WHERE refkawasan_id = 3");
        runSql(recordDb(), "INSERT INTO refsudutpandang (refsudutpandang_nama, refsudutpandang_skor, "
                           "refjenis_reklame) VALUES ('SATU SISI KECIL', 2, 1)");
        runSql(recordDb(), "INSERT INTO refketinggian (refketinggian_nama, refketinggian_skor, refjenis_reklame) "
                           "VALUES ('RENDAH', 2, 1)");
        for (const char *table : {"tblrnd", "tblrnd_baru"})
            runSql(recordDb(), QStringLiteral("UPDATE %1 SET TARIF = 100000 WHERE JEN = 62").arg(table));
    }

    void TearDown() override
    {
        if (QWidget *picker = FindForm("formpilihrekening"))
            delete picker;
        mainReports().ZQreport->close();
        ReturnsTest::TearDown();
    }

    template <class Window>
    Window *openWindow()
    {
        return openDriven<Window>();
    }

    // Types taxpayer, year and location and presses Processing.
    void process(const QString &nopok, const QString &location, int year = 2025)
    {
        child<QLineEdit>("enopok")->clear();
        type("enopok", nopok);
        child<QLineEdit>("elokasi")->clear();
        type("elokasi", location);
        child<QDateEdit>("datetahun")->setDate(QDate(year, 1, 1));
        press("cxButton4");
    }

    // The daily windows: types taxpayer, location and the period day and
    // presses the search button.
    void processDay(const QString &nopok, const QString &location, const QDate &day)
    {
        child<QDateEdit>("datebulan")->setDate(QDate(day.year(), day.month(), 1));
        child<QDateEdit>("datehari")->setDate(QDate(day.year(), 1, day.day()));
        process(nopok, location, day.year());
    }

    void pickAccount(const QString &name)
    {
        child<QLineEdit>("cxButtonEdit1")->findChild<QAction *>("cxButtonEdit1Ellipsis")->trigger();
        auto *picker = qobject_cast<Tformpilihrekening *>(FindForm("formpilihrekening"));
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->refrekening()->locate("NMREK", name)) << name.toStdString();
        picker->findChild<QPushButton *>("btnPilih")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The incidental windows' banner (seeded account 79, 1.500 per square
    // metre and day at 25 %): 4 m × 2,5 m in the city centre (road class 3, one side,
    // up to 3 m: NS 2,5) at the first venue, shown from `first` to `last`.
    void enterBanner(const QDate &first, const QDate &last, const QString &reduction = QString())
    {
        pickAccount(kBanner);
        chooseText("cxDBLookupComboBox1", "KAWASAN PUSAT KOTA (INSIDENTIL)");
        chooseText("cxDBLookupComboBox2", "SATU SISI");
        chooseText("cxDBLookupComboBox3", "SAMPAI 3 M");
        chooseText("cxDBLookupComboBox4", "LAPANGAN MERDEKA");
        typeAndLeave("cxDBMaskEdit7", "4");
        typeAndLeave("cxDBMaskEdit8", "2,5");
        if (!reduction.isEmpty())
            typeAndLeave("cxDBMaskEdit9", reduction);
        pickDay("datepasangawal", first);
        pickDay("datepasangakhir", last);
    }

    // The worked example's object: road class 3, view angle 2, height 2,
    // 4 m × 2,5 m, one unit, 10 % reduction.
    void enterWorkedExample()
    {
        pickAccount(kBillboard);
        chooseText("cxDBLookupComboBox1", "JALAN LINGKUNGAN");
        chooseText("cxDBLookupComboBox2", "SATU SISI KECIL");
        chooseText("cxDBLookupComboBox3", "RENDAH");
        chooseText("cxDBLookupComboBox4", "JL. AHMAD YANI");
        typeAndLeave("cxDBTextEdit13", "JL. AHMAD YANI DEPAN PASAR");
        typeAndLeave("cxDBMaskEdit7", "4");
        typeAndLeave("cxDBMaskEdit8", "2,5");
        typeAndLeave("cxDBMaskEdit9", "10");
    }

    static QSqlRecord advertisingRow() { return row("SELECT * FROM sptre ORDER BY id"); }
    static QSqlRecord recordOfDay(int day) { return row("SELECT * FROM sptre WHERE HRP = ? ORDER BY id", {day}); }

    // A saved permanent record of taxpayer 3001, 2025, location 1.
    static QVariant addRecord(const QString &tahunPerda = QString(), const QVariant &noskp = {},
                              const QVariant &idx = 2)
    {
        runSql(recordDb(),
               "INSERT INTO sptre (NOPOK, THP, BLP, HRP, KE, KDRE, PR, GOL, KEC, KEL, URS, PEM, ORG, PRG, KGT, DIN, "
               "BID, PEND, PAD, PJK, AYT, JEN, SUB, TARIFPC, KAW, IDX, SP, PANJANG, LEBAR, JUMREK, PCRINGAN, PAJAK, "
               "NITI, TARIFRP, TAHUN_PERDA, NOSKP, KDJLN, THSPT, BLSPT, HRSPT) VALUES (3001, 25, 0, 0, 1, 'T', 'P', "
               "2, 2, 4, 1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 62, 0, 25, 3, ?, 2, 4, 2.5, 1, 0, 625000, 2.5, 100000, ?, "
               "?, 2, 25, 3, 1)",
               {idx, tahunPerda.isEmpty() ? QVariant() : tahunPerda, noskp});
        return scalar("SELECT MAX(id) FROM sptre");
    }

    bool enabled(const char *name) const { return child(name)->isEnabled(); }

    // The text of the one preview the window shows, which is closed.
    static QString printed(QWidget *window)
    {
        const QList<ReportPreview *> previews = window->findChildren<ReportPreview *>();
        EXPECT_EQ(previews.size(), 1);
        if (previews.isEmpty())
            return QString();
        const QString text = QString::fromUtf8(reportPlainText(previews.first()->document()));
        delete previews.first();
        return text;
    }
};
