/*
 * Drives the window in which the groundwater acquisition value is typed instead of being computed
 * from volume bands. A test opens the window, looks up a taxpayer and month, types the value and
 * computes. It then compares the boxes shown with the row that btsimpan stores. The last test
 * reopens a saved record and checks that neither this window nor the one by volume bands alters
 * it.
 */
#include "groundwater_fixture.h"

#include <QLabel>

namespace {

class GroundwaterAcquisitionValueTest : public GroundwaterWindowTest {
protected:
    Tformperhitunganairtanah2017 *openValueWindow()
    {
        auto *w = openDriven<Tformperhitunganairtanah2017>();
        QCoreApplication::processEvents();
        return w;
    }

    // Needs the value window to be open already. It computes but does not save, so a test can
    // still change the received date before pressing btsimpan.
    void enterValue(const QString &npa)
    {
        processPeriod(QString::number(kNopok), kMarch);
        typeAndLeave("eNPA", npa);
        press("btnHitung");
    }

    // What a save or a reopening may not change, as text.
    static QStringList storedFigures()
    {
        // A null column gives empty text after the equals sign, so a null that a later save turned
        // into 0 would show up as a difference.
        const QSqlRecord r = record();
        QStringList figures;
        for (const char *column : {"NPNA1", "PAJAK", "BUSPT", "HRGA", "VOL", "TARIFRP", "NVOL1", "NBER1", "ENTRI_NPA"})
            figures << QStringLiteral("%1=%2").arg(QLatin1String(column), r.value(QLatin1String(column)).toString());
        return figures;
    }
};

INSTANTIATE_ON_ENGINES(GroundwaterAcquisitionValueTest);

TEST_P(GroundwaterAcquisitionValueTest, EmptyValueIsAskedForAndComputesNothing)
{
    openValueWindow();
    processPeriod(QString::number(kNopok), kMarch);
    EXPECT_FALSE(child<QWidget>("cxHarga")->isVisible()) << "no water price: the value is typed";
    EXPECT_FALSE(child<QWidget>("edbbungaspt")->isEnabled());
    EXPECT_FALSE(child<QWidget>("cxDBTextEdit1")->isEnabled());
    EXPECT_EQ(text("lblnpa"), "%    x    NPA ");
    // eNPA is still empty here; the window must ask for it and put the focus back in that box.
    press("btnHitung");
    EXPECT_EQ(script.last(), "Nilai Perolehan Air Tanah diisi dahulu");
    EXPECT_TRUE(child<QWidget>("eNPA")->hasFocus());
}

// The seeded groundwater account taxes 20 %.
TEST_P(GroundwaterAcquisitionValueTest, HitungTaxesTheTypedValueAndSaveMarksTheRecord)
{
    struct Case {
        const char *npa;
        QDate received; // invalid: in time
        int tax;
        int interest;
    };
    const QList<Case> cases{
        {"1000", {}, 200, 0},
        {"1002,5", {}, 200, 0},               // 200.5: ties go to the even rupiah
        {"1007,5", {}, 202, 0},               // 201.5
        {"1000", QDate(2025, 5, 16), 200, 8}, // two months late: 4 % of the tax
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.npa);
        // Emptying both tables makes every case start as a new record, and the tbair row read
        // further down must then have been written during the same case.
        runSql(recordDb(), "DELETE FROM sptibt");
        runSql(recordDb(), "DELETE FROM tbair");
        openValueWindow();
        enterValue(c.npa);
        EXPECT_TRUE(text("lblnpa").startsWith("%    x    ")) << text("lblnpa").toStdString();
        EXPECT_FALSE(text("lblnpa").endsWith("NPA "));
        if (c.received.isValid())
            pickDay("cxDateterimaspt", c.received);
        // The date was picked after btnHitung and the button is not pressed again, so the total
        // has to follow the date by itself: 200 + 8 = 208 in the late case.
        EXPECT_EQ(text("cxedtpajak"), Decimal(c.tax + c.interest).format(Decimal::indonesian()));
        EXPECT_EQ(bandRowsShown(), 0);
        press("btsimpan");
        EXPECT_TRUE(savedShown());

        const QSqlRecord r = record();
        EXPECT_EQ(money(r, "NPNA1"), *Decimal::parse(QString(c.npa).replace(',', '.')));
        EXPECT_EQ(money(r, "PAJAK"), Decimal(c.tax));
        EXPECT_EQ(money(r, "BUSPT"), Decimal(c.interest));
        EXPECT_EQ(money(r, "HRGA"), Decimal(600)) << "the preset of a new record";
        EXPECT_EQ(r.value("ENTRI_NPA").toInt(), 1);
        // These belong to the computation by volume and must stay null; a stored 0 would fail
        // here.
        for (const char *untouched : {"VOL", "TARIFRP", "NVOL1", "NBER1", "NPNA2"})
            EXPECT_TRUE(r.value(QLatin1String(untouched)).isNull()) << untouched;
        EXPECT_EQ(count("tblairtanahdetil"), 0);
        const QSqlRecord object = row("SELECT HRGA1, NSUMBER1, HRGA2 FROM tbair WHERE NOPOK = ?", {kNopok});
        EXPECT_EQ(money(object, "HRGA1"), Decimal(2000));
        EXPECT_TRUE(object.value("NSUMBER1").isNull() && object.value("HRGA2").isNull()) << "no band columns";
        delete driven();
    }
}

TEST_P(GroundwaterAcquisitionValueTest, RecordReopensInItsOwnWindowUnchanged)
{
    main->show();
    openValueWindow();
    enterValue("1000");
    pickDay("cxDateterimaspt", QDate(2025, 5, 16));
    press("btsimpan");
    delete driven();
    const QStringList saved = storedFigures();

    ASSERT_TRUE(changeThroughTaxDataSearch("formperhitunganairtanah2017"));
    EXPECT_EQ(FindForm("formperhitunganairtanah"), nullptr) << "never split by bands";
    EXPECT_EQ(text("eNPA"), "1.000,00");
    // Tax 200 plus interest 8, rebuilt from the stored record before anything is computed again.
    EXPECT_EQ(text("cxedtpajak"), Decimal(208).format(Decimal::indonesian()));
    press("btsimpan");
    EXPECT_TRUE(savedShown());
    // Saving straight after reopening must give back the same texts, including the interest in
    // BUSPT and the mark in ENTRI_NPA.
    EXPECT_EQ(storedFigures(), saved);
    EXPECT_EQ(count("tblairtanahdetil"), 0);

    // the window by volume bands leaves it alone
    openWindow();
    processPeriod(QString::number(kNopok), kMarch);
    EXPECT_EQ(script.last(),
              "Data ini dientri dengan Nilai Perolehan Air, ubah melalui menu Pajak Air Tanah 2017...!!!");
    EXPECT_EQ(storedFigures(), saved);
}

} // namespace
