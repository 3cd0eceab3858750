/*
 * Drives the reminder window for one taxpayer and March, and checks the placeholder record it
 * stores. Each test processes the period, saves, and reads the row and the audit trail back from
 * the record database; the query behind the reminder letters then shows whether the row carries
 * the marks that get a taxpayer listed. The second test meets a placeholder that is already stored
 * and goes through both answers to the removal question.
 */
#include "groundwater_fixture.h"

#include "db/dataset.h"
#include "returns/salinspt_letters.h"
#include "ui/date_box.h"

namespace {

class GroundwaterReminderTest : public GroundwaterWindowTest {
protected:
    void openReminder()
    {
        openDriven<Tformpendataanteguranairtanah>();
        QCoreApplication::processEvents();
    }

    // The taxpayers the reminder letters of March list.
    static int lettersOfMarch()
    {
        // Counts through the letters' own query rather than a copy of its conditions, so a
        // placeholder whose marks that query does not accept shows as 0 here.
        Dataset rows(QStringLiteral("rows"), kConnRecord);
        openSuratTeguranRows(&rows, QStringLiteral("sptibt"), kMarch, std::nullopt);
        return rows.rowCount();
    }
};

// A parameterized suite needs its own instantiation; the one of the base fixture does not cover
// this derived class.
INSTANTIATE_ON_ENGINES(GroundwaterReminderTest);

TEST_P(GroundwaterReminderTest, NewPlaceholderCarriesTheMarksAndIsFoundByTheLetters)
{
    for (const bool entryDateEmptied : {false, true}) {
        SCOPED_TRACE(entryDateEmptied ? "entry date emptied" : "entry date kept");
        // The second pass must not meet the placeholder of the first, which would bring up the
        // removal question and spoil the counts below.
        for (const char *table : {"sptibt", "tbair", "tblhistoriproses"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(table));
        openReminder();
        processPeriod(QString::number(kNopok), kMarch);
        EXPECT_EQ(text("btsimpan"), "&Simpan") << "ready to save at once";
        EXPECT_FALSE(child<QWidget>("btnHitung")->isEnabled());
        EXPECT_TRUE(child<QLineEdit>("evolume")->isReadOnly());
        if (entryDateEmptied)
            child<DateBox>("cxDateentryspt")->setEmpty();
        press("btsimpan");
        EXPECT_TRUE(savedShown());

        const QSqlRecord r = record();
        // The period is March 2025 (THP 25, BLP 3), while THSPT and BLSPT name the month after it,
        // April. The amounts stay 0 because nothing was computed.
        for (const auto &[column, value] : QList<QPair<const char *, int>>{{"HRSPT", 1},
                                                                           {"HRESPT", 0},
                                                                           {"BLESPT", 3},
                                                                           {"RPOMZ", 0},
                                                                           {"PAJAK", 0},
                                                                           {"BUSTP", 0},
                                                                           {"THSPT", 25},
                                                                           {"BLSPT", 4},
                                                                           {"THP", 25},
                                                                           {"BLP", 3}})
            EXPECT_EQ(r.value(QLatin1String(column)).toInt(), value) << column;
        // An emptied date box has to arrive as NULL, not as some default date; the marks above are
        // the same in both passes.
        EXPECT_EQ(r.value("THESPT").isNull(), entryDateEmptied);
        EXPECT_TRUE(r.value("VOLUM").isNull());
        EXPECT_EQ(count("tbair"), 0) << "the object is never saved here";
        EXPECT_EQ(count("tblairtanahdetil"), 0);
        EXPECT_TRUE(auditRows().last().startsWith("Entri Teguran SPTPD data Pendataan "));
        EXPECT_TRUE(auditRows().last().contains(" TH:25 BL:3 Berhasil, Nopok :1.801."));
        EXPECT_TRUE(auditRows().last().endsWith("| Input Data"));
        EXPECT_EQ(lettersOfMarch(), 1);
        delete driven();
    }
}

TEST_P(GroundwaterReminderTest, ExistingPlaceholderIsOfferedForRemovalOrLoadedWithoutSaving)
{
    openReminder();
    processPeriod(QString::number(kNopok), kMarch);
    press("btsimpan");
    const QVariant first = record().value("id");
    // With the audit trail emptied, a count of 0 after the next save proves that this save wrote
    // nothing.
    runSql(recordDb(), "DELETE FROM tblhistoriproses");

    // kept: loaded, nothing to compute, not saved again
    script.answer(QMessageBox::No); // "APAKAH DATA SPTPD TEGURAN AKAN DIHAPUS?"
    processPeriod(QString::number(kNopok), kMarch);
    EXPECT_TRUE(script.texts().contains("Volume diisi dahulu"));
    press("btsimpan");
    EXPECT_EQ(record().value("id"), first);
    EXPECT_EQ(count("tblhistoriproses"), 0);
    delete driven();

    // removed: a fresh placeholder takes its place
    openReminder();
    // No answer is scripted this time, so the removal question gets the default one, and the new
    // id below shows that it means yes.
    processPeriod(QString::number(kNopok), kMarch);
    press("btsimpan");
    EXPECT_TRUE(savedShown());
    EXPECT_EQ(count("sptibt"), 1);
    EXPECT_NE(record().value("id"), first);
    EXPECT_EQ(lettersOfMarch(), 1);
}

} // namespace
