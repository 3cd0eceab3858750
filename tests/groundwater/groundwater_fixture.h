#pragma once
#include "returns_fixture.h"

#include "groundwater/formperhitunganairtanah.h"
#include "groundwater/groundwater_windows.h"
#include "returns/fpendataancari_search.h"
#include "returns/fpendataangrid.h"
#include "shell/routines.h"
#include "ui/dataset_grid_view.h"

#include <QPushButton>
#include <QTableWidget>

// The groundwater window on a fresh database: a groundwater taxpayer whose
// business type points to account 4.1.1.8.1 (rate 20 %), today 5 April 2025,
// so that the window proposes March 2025.
class GroundwaterWindowTest : public ReturnsTest {
protected:
    static constexpr int kNopok = 801;
    static inline const QDate kMarch{2025, 3, 1};

    void SetUp() override
    {
        ReturnsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        registerGroundwaterWindows();
        addTaxpayer(kNopok, 1);
        runSql(recordDb(), "UPDATE wpr SET PBU = 'AIR', BBU = NULL WHERE NOPOK = ?", {kNopok});
    }

    Tformperhitunganairtanah *openWindow()
    {
        auto *w = openDriven<Tformperhitunganairtanah>();
        QCoreApplication::processEvents();
        return w;
    }

    // Processing of the March record, then the volume typed and computed.
    void enterVolume(const QString &volume)
    {
        processPeriod(QString::number(kNopok), kMarch);
        typeAndLeave("evolume", volume);
        press("btnHitung");
    }

    // "Ubah Data" on the taxpayer's first groundwater record in the tax-data
    // search; the window that opens (when it is `windowName`) is driven.
    bool changeThroughTaxDataSearch(const char *windowName)
    {
        TaxDataFilter f;
        f.ayt = QStringLiteral("8");
        f.numbers = QString::number(kNopok);
        const SearchBuild build = buildTaxDataSearch(f, engineOf(recordDb()));
        if (!build.ok())
            return false;
        runTaxDataSearch(build.statement, QStringLiteral("sptibt"));
        auto *grid = new Tfpendataangrid;
        track(grid);
        grid->showResult();
        grid->show();
        grid->grid()->setCurrentIndex(grid->grid()->model()->index(0, 0));
        grid->findChild<QPushButton *>("btnedit")->click();
        QCoreApplication::processEvents();
        QWidget *w = FindForm(QString::fromLatin1(windowName));
        if (!w)
            return false;
        track(w);
        drive(w);
        return true;
    }

    bool savedShown() const { return main->statusText(Tformutama::PanelPesan) == "Data berhasil disimpan"; }

    int bandRowsShown() const { return child<QTableWidget>("cxGrid1")->rowCount(); }

    static QSqlRecord record() { return row("SELECT * FROM sptibt WHERE NOPOK = ? ORDER BY id", {kNopok}); }

    // The stored band rows of the record as "urut:volume:amount", lowest first.
    static QStringList storedBands(const QVariant &recordId)
    {
        QStringList bands;
        QSqlQuery q = runSql(recordDb(),
                             "SELECT tblairtanahdetil_urut, tblairtanahdetil_volume, tblairtanahdetil_rupiah "
                             "FROM tblairtanahdetil WHERE sptibt_id = ? ORDER BY tblairtanahdetil_urut",
                             {recordId});
        while (q.next())
            bands << QStringLiteral("%1:%2:%3")
                         .arg(q.value(0).toInt())
                         .arg(Decimal::fromVariant(q.value(1))->toString(),
                              Decimal::fromVariant(q.value(2))->toString());
        return bands;
    }
};
