// Copying the records of a month into reminder placeholders of a new month.
#include "salinspt_fixture.h"

#include "returns/salinspt_copy.h"
#include "returns/salinspt_search.h"

#include <QGroupBox>

namespace {

INSTANTIATE_ON_ENGINES(SalinTest);

} // namespace

TEST_P(SalinTest, CopyMakesOnePlaceholderPerTaxpayerAndLocationOnce)
{
    for (int nopok : {1001, 1002, 1003})
        addTaxpayer(nopok);
    addReturn("sptht", 1001);
    // The third argument is the location, KE. Location 1 is a filed return and location 2 below is
    // a placeholder, so the copy has to take both kinds and keep the locations apart.
    addReturn("sptht", 1002, 1); // two locations
    addPlaceholder("sptht", 1002, 2);
    addReturn("sptht", 1003);
    addRecord("sptht", 1003, 14, 4, QVariant()); // another month is not listed
    ASSERT_NE(openFromMenu("dxBarButton232"), nullptr);
    EXPECT_EQ(window->windowTitle(), "Form Salin SPTPD");
    EXPECT_FALSE(window->letterMode());
    EXPECT_TRUE(child("btteguransemua")->isHidden());

    search("Pajak Hotel", QDate(2014, 5, 1));
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    // One row each for 1001 and 1003 and two for 1002; the April record of 1003 is left out.
    EXPECT_EQ(grid()->rowCount(), 4);
    EXPECT_EQ(status(), "4 data ditampilkan ");
    // the entry date: a placeholder has an entry month but no day
    QStringList entered;
    for (int r = 0; r < grid()->rowCount(); ++r)
        entered << grid()->item(r, 3)->text();
    EXPECT_EQ(entered.count("20/6/2014"), 3) << entered.join(", ").toStdString();
    EXPECT_EQ(entered.count("5/2014"), 1) << entered.join(", ").toStdString();
    child<QCheckBox>("cbcentangsemua")->setChecked(true);
    // This button does not copy yet: it opens the group with the target month, and btok starts the
    // copy.
    child<QPushButton>("cxButton1")->click();
    EXPECT_TRUE(child<QGroupBox>("cxGroupBox2")->isVisible());
    EXPECT_EQ(child<QDateEdit>("datetargetbulan")->date().month(), 6); // the month after the one listed
    child<QPushButton>("btok")->click();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" / ").toStdString();
    EXPECT_FALSE(child<QGroupBox>("cxGroupBox2")->isVisible());
    EXPECT_EQ(status(), "4 data diproses ");

    const auto june = [](int nopok) {
        return scalar("SELECT COUNT(*) FROM sptht WHERE NOPOK = ? AND THP = 14 AND BLP = 6", {nopok}).toInt();
    };
    EXPECT_EQ(june(1001), 1);
    EXPECT_EQ(june(1002), 2);
    EXPECT_EQ(june(1003), 1);
    // Counting the rows is not enough for 1002: both locations must come over, rather than one of
    // them twice.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sptht WHERE NOPOK = 1002 AND BLP = 6 AND KE IN (1, 2)").toInt(), 2);

    const QSqlRecord r = row("SELECT * FROM sptht WHERE NOPOK = 1001 AND BLP = 6");
    // Dates are split into two-digit year, month and day columns. For June 2014 the turnover runs
    // from day 1 to day 30 and the due date is 10 July. The entry date has month 6 but day 0,
    // which is how a placeholder differs from a filed return.
    const QList<QPair<const char *, int>> numbers{
        {"THP", 14},   {"BLP", 6},     {"HRP", 0},     {"THMUJ", 14},  {"BLMUJ", 6},  {"HRMUJ", 1},  {"HRAKJ", 30},
        {"THSPT", 14}, {"BLSPT", 6},   {"HRSPT", 1},   {"THTSPT", 14}, {"BLTSPT", 6}, {"HRTSPT", 1}, {"THBSPT", 14},
        {"BLBSPT", 7}, {"HRBSPT", 10}, {"THESPT", 14}, {"BLESPT", 6},  {"HRESPT", 0}, {"GOL", 3},    {"KEC", 2},
        {"KEL", 4},    {"PEND", 4},    {"AYT", 1},     {"JEN", 1},     {"ORG", 5}};
    for (const auto &[field, value] : numbers)
        EXPECT_EQ(r.value(field).toInt(), value) << field;
    // Turnover and interest start at zero, while the rate is filled in, ready for the return to be
    // entered.
    EXPECT_EQ(money(r, "RPOMZ"), Decimal(0));
    EXPECT_EQ(money(r, "BUSPT"), Decimal(0));
    EXPECT_EQ(money(r, "TARIFPC"), Decimal(10));
    EXPECT_EQ(r.value("CARA").toString(), "S");
    EXPECT_EQ(r.value("AYSPT").toString(), "A");
    // KE is NULL here because the source of 1001 was added without a location.
    for (const char *empty : {"PAJAK", "NOSSP", "RPSSP", "KE", "NOSPT"})
        EXPECT_TRUE(r.value(empty).isNull()) << empty;
    // One audit row covers the whole copy and carries the number of placeholders made.
    EXPECT_EQ(auditRows(),
              QStringList{"Salin Data Teguran sptht TH:14 BL:6 Berhasil, Jumlah :4 | Operator Satu | Input Data"});

    // a second copy into the same month makes nothing and names the taxpayers
    search("Pajak Hotel", QDate(2014, 5, 1));
    EXPECT_FALSE(child<QCheckBox>("cbcentangsemua")->isChecked()) << "a new list starts unticked";
    child<QCheckBox>("cbcentangsemua")->setChecked(true);
    child<QPushButton>("cxButton1")->click();
    child<QPushButton>("btok")->click();
    // in the order of the list, where the placeholder of 1002 (return day 1) comes first
    EXPECT_EQ(script.texts(), QStringList{" data dengan nopok 1002 sudah ada, tidak bs diproses lagi...???\n"
                                          " data dengan nopok 1001 sudah ada, tidak bs diproses lagi...???\n"
                                          " data dengan nopok 1003 sudah ada, tidak bs diproses lagi...???"});
    // The June rows are still the four of the first copy. The audit row is written even when
    // nothing was made, with the count 0.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sptht WHERE BLP = 6").toInt(), 4);
    EXPECT_EQ(auditRows().last(),
              "Salin Data Teguran sptht TH:14 BL:6 Berhasil, Jumlah :0 | Operator Satu | Input Data");
}

TEST_P(SalinTest, UntickedRowsLeaveTheListAndAreNotCopied)
{
    for (int nopok : {1001, 1002, 1003}) {
        addTaxpayer(nopok);
        addReturn("sptht", nopok);
    }
    ASSERT_NE(openFromMenu("dxBarButton232"), nullptr);
    search("Pajak Hotel", QDate(2014, 5, 1));
    ASSERT_EQ(grid()->rowCount(), 3);
    // Rows count from 0, so 1002 and 1003 are ticked and 1001 in row 0 is left out.
    tick(1);
    tick(2);
    child<QPushButton>("cxButton1")->click();
    // Year and month come from two separate boxes. Setting July replaces the proposed June, which
    // shows that the copy follows the boxes and not the month after the list.
    child<QDateEdit>("datetargettahun")->setDate(QDate(2014, 1, 1));
    child<QDateEdit>("datetargetbulan")->setDate(QDate(2014, 7, 1));
    child<QPushButton>("btok")->click();
    // After the copy the list holds just the processed rows.
    EXPECT_EQ(listedNumbers(), (QStringList{"1002", "1003"}));
    EXPECT_EQ(status(), "2 data diproses ");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sptht WHERE BLP = 7").toInt(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sptht WHERE BLP = 7 AND NOPOK = 1001").toInt(), 0);
}

TEST_P(SalinTest, TargetMonthGivesTheTurnoverEndAndTheDueDate)
{
    struct Case {
        const char *table;
        QDate target;
        // Last day of the target month, expected as the end of the turnover period in HRAKJ.
        int lastDay;
        // The due date falls in the month after the target: on the 15th for spthi and on the 10th
        // for the other tables here.
        QDate due;
    };
    // The cases cover a leap February (2016, 29 days), a plain one (2015, 28 days) and a December
    // whose due date moves into January of the next year.
    const Case cases[] = {
        {"sptht", QDate(2016, 2, 1), 29, QDate(2016, 3, 10)},  {"sptht", QDate(2015, 2, 1), 28, QDate(2015, 3, 10)},
        {"sptrm", QDate(2014, 12, 1), 31, QDate(2015, 1, 10)}, {"spthi", QDate(2014, 6, 1), 30, QDate(2014, 7, 15)},
        {"sptibt", QDate(2014, 6, 1), 30, QDate(2014, 7, 10)},
    };
    addTaxpayer(1001);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.target.toString("MM/yyyy").toStdString());
        // The taxpayer is the same in each case and sptht comes twice. Leftover rows would make
        // the lookups of the source and of the copy ambiguous.
        runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(c.table));
        addReturn(c.table, 1001);
        const QVariant source = scalar(QStringLiteral("SELECT id FROM %1 WHERE BLP = 5").arg(c.table));
        // Calls the copy directly, without the window. It works from record ids, so the May return
        // just added is looked up first.
        const SalinResult result = salinKePeriode(recordDb(), c.table, {source}, c.target, "Operator Satu");
        EXPECT_EQ(result.created, 1);
        // The table holds the source and its copy, so the row with another id is the copy.
        const QSqlRecord r = row(QStringLiteral("SELECT * FROM %1 WHERE id <> ?").arg(c.table), {source});
        EXPECT_EQ(r.value("HRAKJ").toInt(), c.lastDay);
        // The century is added back to the two-digit year: 16, 3 and 10 become 10 March 2016.
        EXPECT_EQ(QDate(2000 + r.value("THBSPT").toInt(), r.value("BLBSPT").toInt(), r.value("HRBSPT").toInt()), c.due);
        EXPECT_EQ(r.value("THP").toInt(), c.target.year() - 2000);
        EXPECT_EQ(r.value("BLESPT").toInt(), c.target.month());
        if (QString(c.table) == "sptibt") {
            EXPECT_EQ(money(r, "VOL"), Decimal(0)) << "groundwater starts without a volume";
        }
    }
}

TEST_P(SalinTest, FailedCopyLeavesNothingBehind)
{
    addTaxpayer(1001);
    addTaxpayer(1002);
    addReturn("sptht", 1001);
    addReturn("sptht", 1002);
    const QList<QVariant> ids{scalar("SELECT id FROM sptht WHERE NOPOK = 1001"),
                              scalar("SELECT id FROM sptht WHERE NOPOK = 1002")};
    // the audit row, written last, cannot be written
    runSql(recordDb(), "ALTER TABLE tblhistoriproses RENAME TO tblhistoriproses_lama");
    EXPECT_THROW(salinKePeriode(recordDb(), "sptht", ids, QDate(2014, 6, 1), "Operator Satu"), DbError);
    // No June row may remain: the placeholders and the audit row stand or fall together.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sptht WHERE BLP = 6").toInt(), 0);
}

TEST_P(SalinTest, SearchFiltersTheListedRecords)
{
    struct Case {
        const char *what;
        // Copy lists filed returns and placeholders, Letters lists placeholders alone.
        SalinMode mode;
        const char *table;
        QList<qint64> nopoks;
        // An empty optional, like an empty number list or business type, means no restriction.
        std::optional<int> kec;
        // District and sub-district together, because the same sub-district number occurs in
        // several districts.
        std::optional<std::pair<int, int>> kel;
        QString kdbu;
        QStringList listed; // NOPOK.KE, in the list's order: placeholders (return day 1) first
    };
    addTaxpayer(12);            // district 2, sub-district 4
    addTaxpayer(15, 3, "0106"); // the same place, another business type
    // 16 shares sub-district number 4 but lies in district 1, and 17 lies in district 2 but in
    // sub-district 3. The filter {2, 4} must drop both, while the filter on district 2 keeps 17.
    runSql(recordDb(), "INSERT INTO wpr (NOPOK, GOL, BKEC, BKEL, BBU) VALUES (16, 3, 1, 4, '0101')");
    runSql(recordDb(), "INSERT INTO wpr (NOPOK, GOL, BKEC, BKEL, BBU) VALUES (17, 3, 2, 3, '0101')");
    // 20 is marked FLAT and 21 has STA 'N'. Both get a groundwater return below, yet 22 alone may
    // be listed.
    runSql(recordDb(), "INSERT INTO wpr (NOPOK, GOL, BKEC, BKEL, BBU, FLAT) VALUES (20, 1, 2, 4, 'AIR', 'T')");
    runSql(recordDb(), "INSERT INTO wpr (NOPOK, GOL, BKEC, BKEL, BBU, STA) VALUES (21, 1, 2, 4, 'AIR', 'N')");
    addTaxpayer(22, 1, "AIR");
    for (int nopok : {12, 16, 17})
        addReturn("sptht", nopok);
    addPlaceholder("sptht", 15, 1);
    // The fourth argument is the entry day. A placeholder with entry day 1 is still listed in both
    // modes.
    addPlaceholder("sptht", 15, 2, 1);
    for (int nopok : {20, 21, 22})
        addReturn("sptibt", nopok);
    addPlaceholder("sptibt", 22, 3);
    const Case cases[] = {
        {"all of the month", SalinMode::Copy, "sptht", {}, {}, {}, {}, {"15.1", "15.2", "12.0", "16.0", "17.0"}},
        {"a number list", SalinMode::Copy, "sptht", {12, 15}, {}, {}, {}, {"15.1", "15.2", "12.0"}},
        {"one number", SalinMode::Copy, "sptht", {12}, {}, {}, {}, {"12.0"}},
        {"business type", SalinMode::Copy, "sptht", {}, {}, {}, "0106", {"15.1", "15.2"}},
        {"district", SalinMode::Copy, "sptht", {}, 2, {}, {}, {"15.1", "15.2", "12.0", "17.0"}},
        {"sub-district within its district",
         SalinMode::Copy,
         "sptht",
         {},
         {},
         std::pair{2, 4},
         {},
         {"15.1", "15.2", "12.0"}},
        {"placeholders only", SalinMode::Letters, "sptht", {}, {}, {}, {}, {"15.1", "15.2"}},
        {"flat and inactive groundwater left out", SalinMode::Copy, "sptibt", {}, {}, {}, {}, {"22.3", "22.0"}},
        {"groundwater placeholders", SalinMode::Letters, "sptibt", {}, {}, {}, {}, {"22.3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SalinFilter filter;
        filter.table = c.table;
        // A day in the middle of the month shows that the search goes by month and year.
        filter.month = QDate(2014, 5, 17);
        filter.nopoks = c.nopoks;
        filter.kec = c.kec;
        filter.kel = c.kel;
        filter.kdbu = c.kdbu;
        // The cases share one dataset, so each opening must replace the rows of the case before.
        Dataset *list = module.ZQsalinspt;
        openSalinList(list, c.mode, filter);
        QStringList listed;
        // toInt turns a NULL location into 0, so "12.0" is the record of 12 without a location.
        for (int r = 0; r < list->rowCount(); ++r)
            listed << list->value(r, "NOPOK").toString() + "." + QString::number(list->value(r, "KE").toInt());
        EXPECT_EQ(listed, c.listed);
    }
}

TEST_P(SalinTest, SearchNeedsATaxKindAndReadableNumbers)
{
    addTaxpayer(12);
    addTaxpayer(15);
    addReturn("sptht", 12);
    addReturn("sptht", 15);
    ASSERT_NE(openFromMenu("dxBarButton232"), nullptr);

    // Nothing has been chosen yet, so the search stops at the missing tax kind.
    child<QPushButton>("btcari")->click();
    EXPECT_EQ(script.texts(), QStringList{"Pajak harus ditentukan...!!!"});

    script.shown.clear();
    search("Pajak Hotel", QDate(2014, 5, 1), "12,15");
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_EQ(listedNumbers().size(), 2);

    // letters and blanks cannot be typed; an empty item is refused before any statement
    search("Pajak Hotel", QDate(2014, 5, 1), "12,x ,,15");
    EXPECT_EQ(child<QLineEdit>("enomor")->text(), "12,,,15");
    // An ASSERT, because last() below needs a message to read.
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_TRUE(script.last().contains("kosong")) << script.last().toStdString();
    EXPECT_EQ(listedNumbers().size(), 2) << "the list keeps the last search";

    script.shown.clear();
    search("Pajak Hotel", QDate(2014, 7, 1));
    EXPECT_EQ(script.texts(), QStringList{"Data tidak ditemukan"});
    // A search that runs and finds nothing empties the list, unlike the refused one above, which
    // kept its two rows.
    EXPECT_EQ(grid()->rowCount(), 0);
}
