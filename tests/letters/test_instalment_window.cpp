/*
 * Drives the instalment decision windows from typed input to database rows and printed pages. The
 * fixture stores a taxpayer and an assessment, loads the period, fills in the plan's inputs, and
 * then reads results from three places: the window's boxes, the stored plan and assessment rows,
 * and the text of the prints. The order of presses matters throughout: a period is loaded before
 * the plan is typed, and "&Simpan" is enabled only after `btcari` has computed it. Dialog texts
 * collect in `script`, so a test that checks one press alone clears them first. The list window is
 * tested through the report jobs it hands on, which a temporary handler collects.
 */
#include "decimal_printing.h"
#include "document_texts.h"
#include "letter_window_fixture.h"
#include "letters/instalment_store.h"
#include "letters/instalment_window.h"
#include "print_checks.h"
#include "report/report_engine.h"
#include "report/report_job_output.h"
#include "ui/report_job.h"

#include <QCheckBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

// The instalment decision windows driven as the operator does, the server
// clock at 5 April 2025: a taxpayer registered with the hotel business type
// and an underpayment assessment of 1.000.005 for March 2025, due 15 March.
class InstalmentWindow : public LetterWindowTest {
protected:
    // Taxpayer 1001, whose columns PR, GOL, NOPOK, BKEC and BKEL make up the number the tests
    // expect: P, 1, 1001 padded to seven digits, 5 and 3 give "P.1.0001001.5.3".
    static void addHotel()
    {
        insertRow("wpr", {{"NOPOK", 1001},
                          {"PR", "P"},
                          {"GOL", 1},
                          {"BKEC", 5},
                          {"BKEL", 3},
                          {"BBU", "0101"},
                          {"BNAMA", "Hotel Melati"},
                          {"BAL", "Jl. Merdeka 1"},
                          {"PNAMA", "Budi"},
                          {"PAL", "Jl. Mawar 2"}});
    }

    // Stores one location `ke` of taxpayer 1001 for March 2025 and returns its record id. The
    // letter number follows the location, so `ke` 1 carries NOKB 11 and `ke` 2 carries 12. Years
    // are stored with two digits, and months 1 to 3 are the audited span that is printed as
    // "Januari s/d Maret".
    static qint64 addAssessment(const QString &table, int ke, const NamedValues &more = {})
    {
        NamedValues row{{"NOKB", 10 + ke},      {"THKB", 25},           {"BLKB", 3},   {"HRKB", 1},
                        {"THBKB", 25},          {"BLBKB", 3},           {"HRBKB", 15}, {"RPKB", 1000005},
                        {"SPT_BULANKBAWAL", 1}, {"SPT_BULANKBAKHIR", 3}};
        // The caller's values replace the defaults before the insert, so a test can change one
        // column without restating the row.
        overrideValues(row, more);
        return addRecord(table, 1001, 25, 3, ke, row);
    }

    // Loads March 2025 of the taxpayer.
    void enter() { processPeriod("1001", QDate(2025, 3, 1)); }

    // Types the plan's inputs: the application of 20 March, first term due
    // 10 May 2025, `terms` terms.
    void typePlan(const QString &terms)
    {
        // The application date lies after the assessment's due date of 15 March, which is what
        // makes the first term bear interest. Computing is left to the caller, so a test can look
        // at the window between typing and `btcari`.
        child<DateBox>("cxDatepengajuanPermohonan")->setValue(QDate(2025, 3, 20));
        child<DateBox>("cxDatetglbtsskpd")->setValue(QDate(2025, 5, 10));
        typeAndLeave("cxCurrencyEdit1", terms);
    }

    // Looks the model up at each call, so a caller sees the rows as they stand after the latest
    // press. The cast gives null for any other kind of model, and the callers use the result
    // unchecked.
    QStandardItemModel *grid() const { return qobject_cast<QStandardItemModel *>(child<QTableView>("grid2")->model()); }
    QVariant gridValue(int row, int column) const { return grid()->index(row, column).data(); }
    // Empties a box and types into it.
    void retype(const char *name, const QString &keys)
    {
        // Clearing first means that empty `keys` leave the box blank, which the list's cases rely
        // on to drop a part typed by the case before.
        child<QLineEdit>(name)->clear();
        type(name, keys);
    }
    bool canSave() const { return child<QPushButton>("btsimpan")->isEnabled(); }

    // Reads the database, not the window, so it tells what was saved apart from what is shown. The
    // key is fixed to taxpayer 1001 and March 2025; a period without a plan gives no terms.
    static StoredPlan planOf(const QString &table) { return readPlan(recordDb(), {table, 1001, 25, 3}); }
};
INSTANTIATE_ON_ENGINES(InstalmentWindow);

// Through the window: the extra interest of one month (due 15 March, today
// 5 April), 12 terms of 1.010.005, saved with the
// decision columns on both locations, reloaded, and both prints.
TEST_P(InstalmentWindow, ADecisionIsComputedSavedReloadedAndPrinted)
{
    addHotel();
    // Two locations of one period: the window shows the letter number of the first, 11, while the
    // decision has to reach both rows.
    const qint64 first = addAssessment("sptht", 1);
    const qint64 second = addAssessment("sptht", 2);
    openEntry("dxBarButton36", "FormPenetapanAngsuranv2");
    EXPECT_EQ(text("lblnamaform"), "Entry Penetapan Angsuran Pajak Hotel");
    enter();
    EXPECT_EQ(text("lblnpwpd"), "P.1.0001001.5.3");
    EXPECT_EQ(text("LblSptnama"), "Hotel Melati");
    EXPECT_EQ(text("esurat"), "11");
    EXPECT_EQ(child<DateBox>("datebatasskpdkb")->value(), QDate(2025, 3, 15));
    EXPECT_EQ(child<QDateEdit>("datekbawal")->date().month(), 1);
    EXPECT_EQ(child<QDateEdit>("datekbakhir")->date().month(), 3);
    EXPECT_EQ(child<DateBox>("cxDateEdit1")->value(), QDate(2025, 4, 5)) << "no plan yet: decided today";
    EXPECT_EQ(amount("edtnoang"), Decimal(1));
    EXPECT_EQ(text("btsimpan"), "&Simpan");
    EXPECT_FALSE(canSave());

    press("cxButton4"); // "&Hitung"
    // The 21 days from 15 March to 5 April count as one month, and one percent of 1000005 is
    // 10000.05.
    EXPECT_EQ(amount("cxCurrencyEdit3"), dec("10000.05")) << "due 15 March, today 5 April: one month";
    EXPECT_EQ(amount("cxCurrencyEdit2"), dec("1010005.05"));
    typePlan("12");
    EXPECT_FALSE(canSave()) << "not computed yet";
    press("btcari");
    // The plan divides whole rupiah: 1010005.05 becomes 1010005, and a twelfth of it rounded down
    // is 84167. Eleven such terms make 925837, so the last term takes the remaining 84168 and the
    // sum stays exact.
    ASSERT_EQ(grid()->rowCount(), 12);
    EXPECT_EQ(gridValue(0, 6).toString(), "84167");
    // Two percent of the whole 1010005 is 20200.1, kept as 20200.
    EXPECT_EQ(gridValue(0, 5).toString(), "20200") << "applied after the due date: the first term bears interest";
    EXPECT_EQ(gridValue(11, 6).toString(), "84168");
    EXPECT_EQ(text("lbltotalangsuran"), "1.010.005");
    EXPECT_TRUE(canSave());
    typeAndLeave("cxCurrencyEdit1", "6");
    EXPECT_FALSE(canSave()) << "a changed input asks for the plan again";
    // The count returns to 12 with the earlier rows still in the grid. Computing again must give
    // 12 rows; 24 would mean the new plan was appended to the old one.
    typeAndLeave("cxCurrencyEdit1", "12");
    press("btcari");
    EXPECT_EQ(grid()->rowCount(), 12) << "replaced, never added beside";
    press("btsimpan");
    EXPECT_FALSE(canSave());

    const StoredPlan stored = planOf("sptht");
    ASSERT_EQ(stored.terms.size(), 12);
    // The principal of the plan includes the extra interest: 1000005 plus 10000.
    EXPECT_EQ(stored.principalSum, dec("1010005"));
    // Terms fall due monthly on the day of the first, so the twelfth is eleven months after 10 May
    // 2025.
    EXPECT_EQ(stored.terms[11].due, QDate(2026, 4, 10));
    for (qint64 id : {first, second}) {
        const QSqlRecord row = rowOf("sptht", id);
        EXPECT_EQ(row.value("NOANG").toInt(), 1);
        EXPECT_EQ(row.value("SPT_JMLANGSUR").toInt(), 12);
        EXPECT_EQ(Decimal::fromVariant(row.value("SPTANG_BNGTMBHN")), dec("10000"));
        EXPECT_EQ(Decimal::fromVariant(row.value("SPTANG_TOTTMBHN")), dec("1010005"));
        // Day and month are folded into one number so that a swap shows: 5 April is 504, where
        // swapped columns would give 405. The application of 20 March is 2003 in the same way.
        EXPECT_EQ(row.value("HRANG").toInt() * 100 + row.value("BLANG").toInt(), 504);
        EXPECT_EQ(row.value("HRSANG1").toInt() * 100 + row.value("BLSANG1").toInt(), 2003);
    }

    // "Angsuran Ke": each term its own number, not the record's location
    QList<int> termNumbers;
    for (int term = 1; term <= 12; ++term)
        termNumbers << term;
    // Reads the shared report dataset when called, so the same lambda serves both prints, each
    // time after its own button has filled the rows.
    const auto printedTerms = [] {
        QList<int> terms;
        Dataset &rows = *mainReports().ZQreport;
        for (int r = 0; r < rows.rowCount(); ++r)
            terms << rows.value(r, "KE").toInt();
        return terms;
    };
    press("btcetak");
    EXPECT_EQ(printedTerms(), termNumbers);
    QString printed = printedText();
    EXPECT_TRUE(printed.contains("PAJAK HOTEL")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Januari s/d Maret")) << printed.toStdString();
    // the decision: amounts as money, due dates as dates, the register's NPWPD
    expectAmountsWritten(printed, {1000005, 84167});
    for (const char *shown : {"10/05/2025", "10/04/2026", "P.1.0001001.5.3"})
        EXPECT_TRUE(printed.contains(shown)) << shown << " in " << printed.toStdString();
    // Both locations carry the same decision, so a print that joined the terms to each record
    // would show 24 rows.
    EXPECT_EQ(mainReports().ZQreport->rowCount(), 12) << "the terms once, whatever the locations";
    EXPECT_EQ(header("judul").toString(), "HOTEL");
    press("cxButton2");
    EXPECT_EQ(printedTerms(), termNumbers);
    printed = printedText();
    EXPECT_TRUE(printed.contains("Budi")) << printed.toStdString();
    // the agreement: its extra interest and total as money too
    expectAmountsWritten(printed, {1000005, 10000, 1010005});
    for (const char *shown : {"10/05/2025", "P.1.0001001.5.3"})
        EXPECT_TRUE(printed.contains(shown)) << shown << " in " << printed.toStdString();
    EXPECT_EQ(header("SPT_BULANKBAWAL").toString(), "01");
    EXPECT_EQ(mainReports().ZQreport->rowCount(), 12);

    // loaded again: the stored plan, kept when the operator answers No
    script.answer(QMessageBox::No);
    // The answer is set before loading because the question is asked while the period loads.
    enter();
    EXPECT_TRUE(script.texts().contains("APAKAH DATA AKAN DIUBAH(Hapus Perhitungan sebelumnya..)   ???"));
    EXPECT_EQ(grid()->rowCount(), 12);
    // Proposing afresh would give 2, since number 1 is already taken by this very decision.
    EXPECT_EQ(amount("edtnoang"), Decimal(1)) << "a decided period keeps its number";
    EXPECT_EQ(amount("cxCurrencyEdit1"), Decimal(12));
    EXPECT_EQ(child<DateBox>("cxDateEdit1")->value(), QDate(2025, 4, 5));
}

// Yes to "delete the stored plan" only marks it: leaving without a save keeps
// it; a paid plan is refused with the paid sum.
TEST_P(InstalmentWindow, AStoredPlanIsReplacedOnlyBySaveAndAPaidOneNever)
{
    addHotel();
    addAssessment("sptht", 0);
    openEntry("dxBarButton36", "FormPenetapanAngsuranv2");
    enter();
    press("cxButton4");
    typePlan("4");
    press("btcari");
    press("btsimpan");
    ASSERT_EQ(planOf("sptht").terms.size(), 4);

    script.answer(QMessageBox::Yes);
    // Yes empties the grid only. The four stored terms are still in the database, as the check
    // after closing shows, and go when a new plan is saved.
    enter();
    EXPECT_EQ(grid()->rowCount(), 0);
    closeWindow(driven());
    EXPECT_EQ(planOf("sptht").terms.size(), 4) << "leaving without a save changes nothing";

    openEntry("dxBarButton36", "FormPenetapanAngsuranv2");
    enter();
    // `cxButton4` is not pressed this time. The paid sum of 505002 further down is half of 1010005
    // rounded down, so the total still includes the extra interest of the saved decision; without
    // it the half would be 500002.
    typePlan("2");
    press("btcari");
    press("btsimpan");
    EXPECT_EQ(planOf("sptht").terms.size(), 2);

    // Marks the first of the two terms as paid in full. KE alone is enough to pick it because only
    // one plan is stored here.
    runSql(recordDb(), "UPDATE angsur SET RPSET = RPANG WHERE KE = 1");
    enter();
    const QString paid = "Angsuran SKP Sudah pernah Diinputkan.... Dan Sudah ada Pembayaran Sebesar 505002";
    EXPECT_TRUE(script.texts().contains(paid));
    typeAndLeave("cxCurrencyEdit1", "3");
    press("btcari");
    // The texts are not cleared in between, so two means once on loading the period and once more
    // on computing. The refusal is repeated at `btcari`, and the two stored terms stay.
    EXPECT_EQ(script.texts().count(paid), 2);
    EXPECT_FALSE(canSave());
    EXPECT_EQ(planOf("sptht").terms.size(), 2);
}

// The refusals of the plan's inputs, each leaving "&Simpan" disabled.
TEST_P(InstalmentWindow, TermCountAndTotalAreRefused)
{
    addHotel();
    addAssessment("sptrm", 0);
    openEntry("dxBarButton38", "FormPenetapanAngsuranv2");
    enter();
    // Each case spoils one input and leaves the others good. Without `extraInterest` the total is
    // never filled in and stays at zero; without `firstDue` the first term's due date is emptied.
    struct Case {
        const char *terms;
        bool extraInterest;
        bool firstDue;
        const char *message;
    } cases[] = {
        {"", true, true, "harus Diisi..."},
        {"12", false, true, "Total pokok angsuran harus lebih dari 0."},
        {"0", true, true, "Jumlah angsuran harus 1 sampai 99."},
        {"100", true, true, "Jumlah angsuran harus 1 sampai 99."},
        {"12", true, false, "Tanggal Batas Belum Ditetapkan..."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // Loading the period again for each case keeps the inputs of the case before from deciding
        // its outcome.
        enter();
        if (c.extraInterest)
            press("cxButton4");
        // Has to come before the due date is emptied, since it fills that date in.
        typePlan(c.terms);
        if (!c.firstDue)
            child<DateBox>("cxDatetglbtsskpd")->setEmpty();
        // Drops what loading and typing may have shown, so the message found below comes from
        // `btcari`.
        script.shown.clear();
        press("btcari");
        EXPECT_TRUE(script.texts().contains(c.message)) << script.texts().join('|').toStdString();
        EXPECT_FALSE(canSave());
    }
    EXPECT_EQ(planOf("sptrm").terms.size(), 0);

    // a decision number longer than the column takes is refused whole, never its first nine digits
    enter();
    press("cxButton4");
    typePlan("12");
    press("btcari");
    ASSERT_TRUE(canSave()) << script.texts().join('|').toStdString();
    // Ten digits, one more than allowed. Cutting it to 123456789 would store a valid but wrong
    // number, so the save must write neither terms nor number.
    typeOver("edtnoang", "1234567890");
    script.shown.clear();
    press("btsimpan");
    EXPECT_EQ(script.last(), "Nomor Angsuran hanya dapat diisi 9 angka...!!!");
    EXPECT_EQ(planOf("sptrm").terms.size(), 0);
    // The number is written on the assessment row, apart from the terms, so an empty plan alone
    // would not prove that nothing was saved.
    QSqlQuery numbered = runSql(recordDb(), "SELECT COUNT(*) FROM sptrm WHERE NOANG IS NOT NULL");
    ASSERT_TRUE(numbered.next());
    EXPECT_EQ(numbered.value(0).toInt(), 0);
}

// The first version divides the advertising assessment into equal terms
// without interest, numbered in the hotel numbering of the year (which holds
// the advertising decisions too).
TEST_P(InstalmentWindow, TheFirstVersionDividesIntoEqualTermsWithoutInterest)
{
    addHotel();
    addAssessment("sptre", 0);
    // one numbering of the year: the hotel's and the advertising's decisions
    addRecord("sptht", 2002, 25, 1, 0, {{"NOANG", 7}});
    // The 30 belongs to period year 24 and must not count. For year 25 the hotel's largest is 7
    // and the advertising's is 12, so the window proposes 13.
    addRecord("sptht", 2002, 24, 1, 0, {{"NOANG", 30}});
    addRecord("sptre", 2002, 25, 1, 0, {{"NOANG", 12}});
    // Opened directly, not through a menu entry as the other window is, and only then handed to
    // the driving helpers.
    auto *window = open<TFormPenetapanAngsuran>();
    showActive(window);
    installShippedTemplates(loginState().FolderDataAplikasi);
    drive(window);
    EXPECT_EQ(text("lblnamaform"), "Entry Penetapan Angsuran Pajak Reklame");
    EXPECT_FALSE(child<QWidget>("cxButton4")->isVisible());
    enter();
    EXPECT_EQ(amount("edtnoang"), Decimal(13));
    typePlan("12");
    press("btcari");
    press("btcari"); // twice: still one plan
    ASSERT_EQ(grid()->rowCount(), 12);
    press("btsimpan");
    const StoredPlan stored = planOf("sptre");
    ASSERT_EQ(stored.terms.size(), 12);
    // 1000005 divided by 12 is 83333.75, rounded down to 83333. Eleven of these make 916663 and
    // the last term takes the remaining 83342.
    EXPECT_EQ(stored.terms[0].principal, dec("83333"));
    EXPECT_EQ(stored.terms[11].principal, dec("83342"));
    EXPECT_EQ(stored.interestSum, Decimal());
    // Counts the column itself, so a stored zero would fail here just as an amount would.
    QSqlQuery q = runSql(recordDb(), "SELECT COUNT(*) FROM angsur WHERE RPBUNGA IS NOT NULL");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0) << "the first version leaves the interest empty";
    QSqlQuery r = runSql(recordDb(), "SELECT NOANG, SPTANG_TOTTMBHN FROM sptre WHERE NOPOK = 1001");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toInt(), 13);
    EXPECT_TRUE(r.value(1).isNull());
    press("cxButton2");
    const QString printed = printedText();
    EXPECT_TRUE(printed.contains("83.342")) << printed.toStdString();
}

// The list: the tax kind, the period year and the decision date picked or
// typed, in decision-number order; typed parts out of range are refused.
TEST_P(InstalmentWindow, TheListFiltersAndOrdersByDecisionNumber)
{
    addHotel();
    // Stores a hotel record that carries a decision number and date. The last argument is the
    // period year, separate from `thang`, the year of the decision.
    const auto decided = [](int nopok, int noang, int thang, int blang, int hrang, int thp = 25) {
        addRecord("sptht", nopok, thp, 3, 0,
                  {{"NOANG", noang}, {"THANG", thang}, {"BLANG", blang}, {"HRANG", hrang}, {"RPKB", 1000}});
    };
    insertRow("wpr", {{"NOPOK", 2002}, {"BNAMA", "Hotel Anggrek"}});
    insertRow("wpr", {{"NOPOK", 3003}, {"BNAMA", "Hotel Dahlia"}});
    // Number 10 is stored before 9, so neither the order of insertion nor a comparison as text,
    // which puts "10" before "9", gives the expected 9, 10.
    decided(1001, 10, 25, 4, 5);
    decided(2002, 9, 25, 4, 5);
    decided(3003, 2, 25, 3, 1);
    decided(1001, 4, 25, 4, 5, 24); // another period year
    // Same taxpayer, period and decision date but another tax table: number 1 would head the list
    // if the tax kind were not filtered.
    addRecord("sptrm", 1001, 25, 3, 0, {{"NOANG", 1}, {"THANG", 25}, {"BLANG", 4}, {"HRANG", 5}});

    main->chooseEntry("dxBarButton208");
    QWidget *window = FindForm("FormcetakdaftarAngsuran");
    ASSERT_TRUE(window);
    showActive(main.get());
    installShippedTemplates(loginState().FolderDataAplikasi);
    drive(window);
    chooseText("DBLookupComboBox1", "Pajak Hotel");
    // Sets the period year, which keeps decision 4 of period year 24 out although its decision
    // date matches.
    child<QDateEdit>("DateTimePicker2")->setDate(QDate(2025, 1, 1));

    QList<ReportJob> jobs;
    const report_jobs::Handler previous = report_jobs::handler();
    // Collects each job in place of printing it, and returns true as a handler that has dealt with
    // the job.
    report_jobs::setHandler([&](const ReportJob &job, QWidget *) {
        jobs << job;
        return true;
    });
    // Runs the query of the latest job with its filter, so the numbers come from the database and
    // not from the window. It needs at least one job, hence the check for an empty list before
    // each call.
    const auto listed = [&] {
        QList<int> numbers;
        const ListRows rows = readListRows(jobs.last().rows, jobs.last().filter);
        for (int i = 0; i < rows.rowCount(); ++i)
            numbers << rows.value(i, "NOANG").toInt();
        return numbers;
    };
    // the heading: the decisions' month with its year, or their year alone
    struct Case {
        // An invalid `QDate` stands for no picked date; only then do the typed parts count. Year
        // 25 alone lists 2, 9 and 10, and adding month 3 leaves number 2, decided on 1 March.
        QDate picked;
        const char *year, *month, *day;
        QList<int> numbers;
        const char *heading;
    } cases[] = {
        {QDate(2025, 4, 5), "", "", "", {9, 10}, "April 2025"},
        {QDate(2025, 4, 5), "24", "1", "1", {9, 10}, "April 2025"}, // a picked date wins over the typed parts
        {QDate(), "25", "", "", {2, 9, 10}, "2025"},
        {QDate(), "25", "3", "", {2}, "Maret 2025"},
    };
    for (const Case &c : cases) {
        child<DateBox>("DateTimePicker1")->setValue(c.picked);
        retype("thetahun", c.year);
        retype("bletahun", c.month);
        retype("hretahun", c.day);
        press("cxButton2");
        ASSERT_FALSE(jobs.isEmpty());
        EXPECT_EQ(jobs.last().templateName, "daftar angsuran");
        EXPECT_EQ(listed(), c.numbers) << c.year << "/" << c.month;
        EXPECT_TRUE(jobs.last().header.contains({"bulanstr", c.heading})) << c.heading;
    }
    // the shipped list prints the period and the decision date as the office
    // writes them, its heads and dates whole in their columns
    {
        // Declared before the bindings and the report, so it is destroyed after them and the
        // models given to it outlive their use.
        QObject owner;
        ReportBindings bindings;
        // The last job is that of the case for March 2025, whose only row is decision 2 for period
        // March, dated 1 March; both texts expected below come from it.
        bindings.bindModel(reportnames::kRows, rowsModel(readListRows(jobs.last().rows, jobs.last().filter), &owner));
        bindings.bindModel(reportnames::kHeader, headerModel(jobs.last().header, &owner));
        const PreparedReport report = prepareReport(loginState().FolderDataAplikasi, "daftar angsuran", bindings);
        ASSERT_TRUE(report.ok()) << report.error.toStdString();
        const QStringList texts = documentTexts(*report.document);
        for (const char *text : {"Maret 2025", "01/03/2025", "Tgl Angsuran", "Masa"})
            EXPECT_TRUE(texts.contains(text)) << text << " in " << texts.join(" | ").toStdString();
        EXPECT_EQ(textsCutShort(*report.document), QStringList{});
    }
    EXPECT_TRUE(jobs.last().header.contains({"judul", "HOTEL"}));
    const qsizetype printed = jobs.size();

    child<DateBox>("DateTimePicker1")->setEmpty();
    // The parts are checked twice: each against its own range, where month 13 fails, and then
    // together as a date. February 2024 has 29 days, so day 31 passes the first check and fails
    // the second, as does a day without a month.
    const struct {
        const char *year, *month, *day, *message;
    } refused[] = {
        {"", "", "", "Tanggal Cetak Harus Diisi...!!!"},
        {"25", "13", "", "Tahun diisi angka 0 sampai 99, bulan 1 sampai 12 dan tanggal 1 sampai 31."},
        {"24", "2", "31", "Tanggal Cetak: tanggal 31/2/24 tidak ada...!!!"}, // each part in range, no such day
        {"25", "", "5", "Tanggal Cetak: tanggal 5//25 tidak ada...!!!"},
    };
    for (const auto &r : refused) {
        retype("thetahun", r.year);
        retype("bletahun", r.month);
        retype("hretahun", r.day);
        script.shown.clear();
        press("cxButton2");
        // Compares the whole list, so a refusal that showed a second message would fail as well.
        EXPECT_EQ(script.texts(), QStringList{r.message});
    }
    EXPECT_EQ(jobs.size(), printed) << "a refused request prints nothing";
    // The collecting handler refers to this test's local `jobs`, so it must not stay installed
    // once the test ends.
    report_jobs::setHandler(previous);
}
