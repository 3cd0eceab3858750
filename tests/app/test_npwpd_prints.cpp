// Every print a taxpayer receives writes the taxpayer's NPWPD as the office
// writes it ("P.1.0001234.5.7") under its label "NPWPD", never the bare
// number or a number that is not filled with zeros: the letters, the notes,
// the lists of assessments, letters and arrears, and the register's prints.
#include "list_window_test.h"
#include "text_printing.h"

#include "assessment/formdaftarblmcetak.h"
#include "assessment/issuing_prints.h"
#include "assessment/reprint_prints.h"
#include "collection/collection_windows.h"
#include "collection/warning_letters.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "letters/instalment_prints.h"
#include "letters/nil_letter.h"
#include "letters/overpayment_letter.h"
#include "letters/underpayment_letter.h"
#include "register/registration_card.h"
#include "register/taxpayer_search.h"
#include "reports/letter_lists.h"
#include "shell/main_reports.h"
#include "ui/date_box.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QRegularExpression>
#include <QSqlQuery>

#include <functional>

namespace {

// The expected number, built from the register row that SetUp inserts: PR "P", GOL 1, NOPOK 1234
// filled with zeros to seven digits, BKEC 5 and BKEL 7. Change that row and this text together.
const QString kNpwpd = QStringLiteral("P.1.0001234.5.7");

// What a print laid out: its template and its texts.
struct Printed {
    // Compared with the name the table of prints expects, so a print that picks another template
    // fails even when its number is right.
    QString templateName;
    // Kept in the order the layout gives them; the checks compare positions in this list to tell
    // that the number comes after its label.
    QStringList texts;
};

// The taxpayer P.1.1234 of district 5, sub-district 7, with the records and
// letters each print reads: an entertainment record issued, with an
// underpayment and a nil letter and an instalment plan; groundwater records
// issued and not yet issued; an issued permanent billboard due this month;
// a hotel record with an unpaid return, an unbooked underpayment letter and
// an overpayment letter; an old unpaid restaurant assessment.
class NpwpdPrints : public ListWindowTest {
protected:
    // Lays down one set of records that serves all the prints, and keeps the ids of those that a
    // print is asked for by id.
    void SetUp() override
    {
        PrintWindowTest::SetUp();
        // A skip or a fatal failure in the base class only returns from its own SetUp, so it has
        // to be looked for here; otherwise the inserts below would run without a database to take
        // them.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The only register row the fixture adds. Its parts are chosen so that each can be told
        // apart in "P.1.0001234.5.7", and 1234 is short enough to need zeros.
        insertRow(QStringLiteral("wpr"), {{"NOPOK", 1234},
                                          {"PR", "P"},
                                          {"GOL", 1},
                                          {"BNAMA", "USAHA NPWPD"},
                                          {"PNAMA", "PEMILIK NPWPD"},
                                          {"BAL", "JL. MERDEKA 1"},
                                          {"PAL", "JL. MERDEKA 2"},
                                          {"BKEC", 5},
                                          {"BKEL", 7}});
        // The common ground of the tax records: period March 2024, number 1, 100000 to pay, issued
        // on 5 April 2024. Each add() below names only what differs; a value it names replaces the
        // one here, and the rest stay.
        const NamedValues issued{{"NOPOK", 1234}, {"THP", 24},   {"BLP", 3},        {"NOSKP", 1},
                                 {"NOUSKP", 1},   {"CARA", "O"}, {"PAJAK", 100000}, {"RPSKP", 100000},
                                 {"THSKP", 24},   {"BLSKP", 4},  {"HRSKP", 5}};
        // One record carries three papers beside its assessment: underpayment letter 2 of 5 April
        // 2024, nil letter 3 of 14 June 2024 and instalment plan 1 of 1 June 2024.
        entertainment = add(QStringLiteral("spthi"), 3,
                            {{"NOKB", 2},
                             {"RPKB", 50000},
                             {"THKB", 24},
                             {"BLKB", 4},
                             {"HRKB", 5},
                             {"NONI", 3},
                             {"THNI", 24},
                             {"BLNI", 6},
                             {"HRNI", 14},
                             {"NOANG", 1},
                             {"THANG", 24},
                             {"BLANG", 6},
                             {"HRANG", 1}},
                            issued);
        groundwater = add(QStringLiteral("sptibt"), 8, {}, issued);
        // An empty QVariant over NOSKP and NOUSKP takes the issue numbers away again, which makes
        // this the record not yet issued. It sits in period 4, apart from the issued one in period
        // 3. No print asks for it by id, so the id is dropped.
        add(QStringLiteral("sptibt"), 8,
            {{"NOSKP", QVariant()}, {"NOUSKP", QVariant()}, {"HRESPT", 2}, {"BLESPT", 4}, {"THESPT", 24}, {"BLP", 4}},
            issued);
        // BLP and BLSKP replace the common values, so this record is of January 2024 and issued on
        // 5 January: the day 5 and the year 24 still come from `issued`. KDRE "T" is also the kind
        // text that the prints of the permanent billboard pass.
        billboard = add(
            QStringLiteral("sptre"), 4,
            {{"KDRE", "T"}, {"JEN", 63}, {"BLP", 1}, {"THARE", 24}, {"BLARE", 6}, {"HRARE", 15}, {"BLSKP", 1}}, issued);
        // Serves several prints at once: without issue numbers, but with underpayment letter 5 and
        // nil letter 6, both of 5 March 2024. Its id is also what the overpayment row below refers
        // to, so it must be added before that row.
        hotel = add(QStringLiteral("sptht"), 1,
                    {{"NOSKP", QVariant()},
                     {"NOUSKP", QVariant()},
                     {"RPOMZ", 1000000},
                     {"NOKB", 5},
                     {"RPKB", 50000},
                     {"BUKB", 1000},
                     {"THKB", 24},
                     {"BLKB", 3},
                     {"HRKB", 5},
                     {"NONI", 6},
                     {"THNI", 24},
                     {"BLNI", 3},
                     {"HRNI", 5}},
                    issued);
        // Period January 2010, issued on 15 January 2010: old enough for the arrears print that is
        // run with 1 January 2012 as its date.
        add(QStringLiteral("sptrm"), 2, {{"THP", 10}, {"BLP", 1}, {"THSKP", 10}, {"BLSKP", 1}, {"HRSKP", 15}}, issued);
        // Overpayment letter 7 of 5 March 2024, tied to the hotel record by REFLEBIHBAYAR_SPT_ID
        // and to the taxpayer by the same 1234 as the register row.
        insertRow(QStringLiteral("reflebihbayar"), {{"REFLEBIHBAYAR_SPT_ID", hotel},
                                                    {"REFLEBIHBAYAR_NOPOK", 1234},
                                                    {"REFLEBIHBAYAR_THP", 24},
                                                    {"REFLEBIHBAYAR_PEND", 4},
                                                    {"REFLEBIHBAYAR_PAD", 1},
                                                    {"REFLEBIHBAYAR_PJK", 1},
                                                    {"REFLEBIHBAYAR_AYT", 1},
                                                    {"REFLEBIHBAYAR_JEN", 0},
                                                    {"REFLEBIHBAYAR_NOLB", 7},
                                                    {"REFLEBIHBAYAR_THLB", 24},
                                                    {"REFLEBIHBAYAR_BLLB", 3},
                                                    {"REFLEBIHBAYAR_HRLB", 5}});
        // Read straight after the insert, since another row in this table would change the answer.
        overpayment = lastId(QStringLiteral("reflebihbayar"));
    }

    void TearDown() override
    {
        // The list and its window go first, then the report rows that registerPrint opens on the
        // shared main reports are closed, and only then does the base class take down what it set
        // up.
        list.reset();
        window.reset();
        mainReports().ZQreport->close();
        ListWindowTest::TearDown();
    }

    // A record of the table on the kind's account: `issued` with `values` over it; its id.
    static qint64 add(const QString &table, int kind, const NamedValues &values, NamedValues issued)
    {
        // `issued` came in by value, so the changes stay in this call's copy and the next add()
        // starts again from the common values.
        overrideValues(issued, values);
        record(table, kind, issued);
        return lastId(table);
    }

public:
    // The rows a print function left on the main report row sets, laid out
    // with the shipped template it named.
    Printed mainPrint(const QString &templateName)
    {
        // Reads the row sets as they stand at this moment, so the function that fills them must
        // have run before. Callers that pass its result as the argument get that order for free:
        // the argument is worked out before this body starts.
        return {templateName, laidOut(templateName, mainReports().bindings())};
    }

    // The statement of a register print over the report rows, laid out.
    Printed registerPrint(const SearchStatement &rows, const QString &templateName)
    {
        // The statement goes onto ZQreport before it is opened, and the rows are open before
        // mainPrint lays them out. The header is set to an empty one, so nothing from an earlier
        // print can stand in it.
        rows.applyTo(*mainReports().ZQreport);
        mainReports().ZQreport->open();
        mainReports().setHeader({});
        return mainPrint(templateName);
    }

    // Opens a list window, lets `fill` type its criteria (and search and
    // tick), presses the print button and lays out the job it handed over.
    Printed listPrint(ListPrintWindow *made, const std::function<void()> &fill, const char *button)
    {
        // The job is null when the button handed nothing over. The empty result then fails the
        // template and label checks of the table test, with the print named in the trace, instead
        // of ending the run on a null pointer.
        const ReportJob *job = printList(made, fill, button);
        if (!job)
            return {};
        // The rows come from the list window itself, so the layout shows what the search and the
        // ticks left to print. The window must therefore still be there when this line runs.
        return {job->templateName, laidOut(*job, list->printedRows())};
    }

    // Searches the list window of one taxpayer's records and ticks them all.
    void searchAndTick()
    {
        list->search();
        // A fatal assertion leaves only this function: the step that called it goes on to its next
        // line and the button is still pressed. The messages shown by the window are added because
        // they may say why the search found nothing.
        ASSERT_GT(list->gridRows(), 0) << messages().toStdString();
        for (int r = 0; r < list->gridRows(); ++r)
            list->tick(r);
    }

    void letterDays()
    {
        // Two different days, 20 and 21 June 2024, for the two date boxes of the letter.
        ui.child<DateBox>("cxDateEdit1")->setValue(QDate(2024, 6, 20));
        ui.child<DateBox>("cxDateEdit2")->setValue(QDate(2024, 6, 21));
    }

    // The letter lists: the letters dated in 2024, of the period year 2024.
    void lettersOf2024()
    {
        // The single date is emptied and the year is given twice, each box in its own form: "24"
        // as text in one, and a full date, 1 January 2024, in the other.
        ui.child<DateBox>("datecetak")->setEmpty();
        typeOver("ethn", "24");
        ui.child<QDateEdit>("datetahun")->setDate(QDate(2024, 1, 1));
    }

    // Runs an issuing print for one record without opening a window: the hand-over is filled with
    // the table and the kind text, and the template name that prepareIssuingPrint returns goes
    // straight to mainPrint. The helpers from here on are public because the tables of prints
    // reach them through a NpwpdPrints reference, which protected access would refuse.
    Printed issuing(IssuingPrint print, const QString &table, const QString &kind, qint64 id)
    {
        IssuingHandOver handOver;
        handOver.filter.table = table;
        handOver.kindText = kind;
        return mainPrint(prepareIssuingPrint(issuingPrintRequest(print, handOver, {id}, 3), table));
    }

    // The reprint of everything the filter selects: the id list is left empty and the year 2024 is
    // put in the filter instead. `batch` chooses between two sets of templates.
    Printed reprintAll(ReprintPrint print, const QString &table, bool batch)
    {
        ReprintHandOver handOver;
        handOver.filter.table = table;
        handOver.filter.periodYear = 2024;
        handOver.batchPrint = batch;
        // The opposite of batchPrint, so exactly one of the two is on: true leads to the
        // "mailmerge" templates in the table below, false to the "bydate" ones.
        handOver.byDateTemplates = !batch;
        handOver.monthText = QStringLiteral("03");
        return mainPrint(prepareIssuingPrint(reprintPrintRequest(print, handOver, {}, 3), table));
    }

    // Ids of the records made by SetUp, zero until then. They differ per run and must be read when
    // a print runs, not when the table is built from constants.
    qint64 entertainment = 0, groundwater = 0, billboard = 0, hotel = 0, overpayment = 0;
};
// Both tests below run once for each engine this gives them, each time with records made afresh by
// SetUp.
INSTANTIATE_ON_ENGINES(NpwpdPrints);

// The number written the old way: joined without the zeros, or bare where
// no label "No. Pokok" or "Nomor Pokok" asks for the bare number.
QStringList writtenTheOldWay(const QStringList &texts)
{
    // Finds "P.1.1234" anywhere in a text, but not "P.1.0001234.5.7", where a zero follows "P.1.".
    static const QRegularExpression joined(QStringLiteral(R"(P\.1\.1234)"));
    // Matches only when the whole text is "1234" or ": 1234", so an amount or a longer number that
    // contains those digits is not taken for it.
    static const QRegularExpression bare(QStringLiteral(R"(^(: )?1234$)"));
    static const QRegularExpression pokok(QStringLiteral("^(No\\.|Nomor) Pokok"));
    QStringList found = texts.filter(joined);
    // One such label anywhere in the print turns off the search for the bare number for the whole
    // print, since the texts do not tell which label a number belongs to. The joined form is
    // looked for either way.
    if (texts.indexOf(pokok) < 0)
        found += texts.filter(bare);
    return found;
}

} // namespace

TEST_P(NpwpdPrints, EveryPrintWritesTheNpwpdFilledWithZeros)
{
    using P = NpwpdPrints;
    // The register searches are built for one engine's SQL, so the engine is found once here and
    // copied into the entries that need it.
    const Engine engine = engineOf(recordDb());
    // Makes a step that chooses a kind of tax in a named box; nothing happens until it is called
    // with the fixture, as in tax("lookpajak", "Pajak Hotel")(t).
    const auto tax = [](const char *name, const char *kind) {
        return [name, kind](P &t) { t.choose(name, QString::fromLatin1(kind)); };
    };
    // One entry for each print: the name shown when it fails, the template it must choose and the
    // steps that produce it. A new print is covered by adding an entry here, with a record in
    // SetUp if none fits it.
    const struct {
        const char *print;
        const char *templateName;
        std::function<Printed(P &)> run;
    } prints[] = {
        // the issuing run and the reprints
        {"Cetak Daftar hiburan", "daftar skpd pjk Hiburan.fr3",
         [](P &t) { return t.issuing(IssuingPrint::Daftar, "spthi", "O", t.entertainment); }},
        {"Cetak Nota hiburan", "nota perhitungan pjk Hiburan.fr3",
         [](P &t) { return t.issuing(IssuingPrint::Nota, "spthi", "O", t.entertainment); }},
        {"Cetak SKPD hiburan", "skpd_hiburan.fr3",
         [](P &t) { return t.issuing(IssuingPrint::Skpd, "spthi", "O", t.entertainment); }},
        {"Cetak Daftar air tanah", "daftar skpd pjk ABT.fr3",
         [](P &t) { return t.issuing(IssuingPrint::Daftar, "sptibt", "O", t.groundwater); }},
        {"Cetak Nota air tanah", "nota perhitungan pjk ABT.fr3",
         [](P &t) { return t.issuing(IssuingPrint::Nota, "sptibt", "O", t.groundwater); }},
        {"Cetak SKPD air tanah", "skpd_air.fr3",
         [](P &t) { return t.issuing(IssuingPrint::Skpd, "sptibt", "O", t.groundwater); }},
        {"Cetak Daftar reklame", "daftar skpd pjk Reklame.fr3",
         [](P &t) { return t.issuing(IssuingPrint::Daftar, "sptre", "T", t.billboard); }},
        {"Cetak Nota reklame", "nota perhitungan pjk reklame tetap.fr3",
         [](P &t) { return t.issuing(IssuingPrint::Nota, "sptre", "T", t.billboard); }},
        {"Cetak SKPD reklame tetap", "skpd_reklame.fr3",
         [](P &t) { return t.issuing(IssuingPrint::Skpd, "sptre", "T", t.billboard); }},
        {"Cetak SKPD reklame insidentil", "skpd_reklame_insidental.fr3",
         [](P &t) { return t.issuing(IssuingPrint::Skpd, "sptre", "I", t.billboard); }},
        {"nota semua, cetak massal", "nota mailmerge pjk ABT.fr3",
         [](P &t) { return t.reprintAll(ReprintPrint::NotaAll, "sptibt", true); }},
        {"daftar semua, cetak massal", "daftar mailmerge pjk ABT.fr3",
         [](P &t) { return t.reprintAll(ReprintPrint::DaftarAll, "sptibt", true); }},
        {"nota semua, reklame per tanggal", "nota perhitungan pjk reklame tetap bydate.fr3",
         [](P &t) { return t.reprintAll(ReprintPrint::NotaAll, "sptre", false); }},
        {"daftar semua, reklame per tanggal", "daftar skpd pjk Reklame bydate.fr3",
         [](P &t) { return t.reprintAll(ReprintPrint::DaftarAll, "sptre", false); }},
        {"SKPD belum cetak", "daftar_skpdblmcetak.fr3",
         [](P &t) {
             // Needs the groundwater record without issue numbers; only the year is set before the
             // button is pressed.
             return t.listPrint(
                 new TFormdaftarblmcetak, [&t] { t.ui.child<QDateEdit>("Datetahun")->setDate(QDate(2024, 1, 1)); },
                 "btcetak");
         }},
        // the letters
        {"SKPDKB", "skdpkb_new",
         [](P &t) { return t.mainPrint(prepareUnderpaymentPrint("sptht", t.hotel, 1, 3, true)); }},
        {"SKPD Nihil", "skpdN_new", [](P &t) { return t.mainPrint(prepareNilPrint("sptht", t.hotel, 1, 3)); }},
        {"SKPDLB", "skpdlb_new", [](P &t) { return t.mainPrint(prepareOverpaymentPrint(t.overpayment, 1, 3)); }},
        {"daftar SKPDKB", "daftar skpdkb.fr3",
         [](P &t) {
             // SetUp has two underpayment letters of 2024 for this list to draw on: number 2 of
             // the entertainment record and number 5 of the hotel record.
             return t.listPrint(
                 new ListPrintWindow(underpaymentListSettings()), [&t] { t.lettersOf2024(); }, "btcetak");
         }},
        {"daftar SKPD Nihil", "daftar skpdnihil.fr3",
         [](P &t) {
             return t.listPrint(
                 new ListPrintWindow(nilListSettings()), [&t] { t.lettersOf2024(); }, "btcetak");
         }},
        {"daftar SKPDLB", "daftar skpdlb.fr3",
         [](P &t) {
             return t.listPrint(
                 new ListPrintWindow(overpaymentListSettings()), [&t] { t.lettersOf2024(); }, "btcetak");
         }},
        {"daftar angsuran", "daftar angsuran",
         [](P &t) {
             // This list is made without a window. The 3 is the account kind of the entertainment
             // record, whose instalment plan is dated 1 June 2024, the same day as printedOn.
             InstalmentListRequest request;
             request.ayt = 3;
             request.periodYear = 2024;
             request.printedOn = QDate(2024, 6, 1);
             const InstalmentListJob made = instalmentListJob(request);
             // Not an ASSERT: that would need a function returning nothing, and this one returns
             // the print.
             EXPECT_EQ(made.error, "");
             return Printed{made.job.templateName, t.laidOut(made.job, readListRows(made.job.rows, made.job.filter))};
         }},
        // the register
        {"Kartu Data", "KARTUDATA.fr3",
         [](P &t) {
             // Called for the rows it leaves on the main reports; the template is the fixed one,
             // so it is named separately on the next line.
             prepareKartuData(1234);
             return t.mainPrint(kKartuDataTemplate);
         }},
        {"Pengukuhan", "pengukuhan pjk daerah.fr3",
         [](P &t) { return t.registerPrint(cardStatement({1234}), kPengukuhanTemplate); }},
        {"Cetak Daftar", "daftar induk wajib pajak.fr3",
         [engine](P &t) {
             // The empty criteria leave the search open. The four register lists differ in the
             // columns they ask for and in the template: this one and "daftar status" use the same
             // columns with two templates.
             return t.registerPrint(buildTaxpayerSearch(ResultColumns::Register, {}, engine).statement,
                                    kDaftarIndukTemplate);
         }},
        {"Cetak Daftar, pilih data", "daftar induk wajib pajak.fr3",
         [engine](P &t) {
             // The same template as the entry before but with the Short columns, so the template
             // has to find the number in both sets of columns.
             return t.registerPrint(buildTaxpayerSearch(ResultColumns::Short, {}, engine).statement,
                                    kDaftarIndukTemplate);
         }},
        {"Cetak Kartu data v2", "daftar induk wajib pajakv2.fr3",
         [engine](P &t) {
             return t.registerPrint(buildTaxpayerSearch(ResultColumns::RegisterWithOwner, {}, engine).statement,
                                    kDaftarIndukV2Template);
         }},
        {"daftar status", "daftar induk wajib pajak status.fr3",
         [engine](P &t) {
             return t.registerPrint(buildTaxpayerSearch(ResultColumns::Register, {}, engine).statement,
                                    kDaftarIndukStatusTemplate);
         }},
        // arrears and due dates
        {"Laporan Tunggakan", "LaporanTunggakan",
         [tax](P &t) {
             // The choice is made inside the fill step, because the box exists only once listPrint
             // has been given the window. `t` may be held by reference, as listPrint runs the step
             // before it returns.
             return t.listPrint(
                 new ListPrintWindow(arrearsListSettings()),
                 [&t, tax] { tax("DBLookupComboBox1", "Pajak Hiburan")(t); }, "cxButton1");
         }},
        {"Laporan Tunggakan Reklame", "LaporanTunggakanReklame",
         [tax](P &t) {
             return t.listPrint(
                 new ListPrintWindow(advertisingArrearsSettings()),
                 [&t, tax] { tax("DBLookupComboBox1", "Pajak Reklame")(t); }, "cxButton1");
         }},
        {"Jatuh Tempo", "DaftarJatuhTempo",
         [tax](P &t) {
             return t.listPrint(
                 new ListPrintWindow(dueDateListSettings()),
                 [&t, tax] { tax("DBLookupComboBox1", "Pajak Reklame")(t); }, "cxButton1");
         }},
        // the warning letters and their lists
        {"teguran SKPDKB", "surat teguran pajak",
         [tax](P &t) {
             // The order of the steps matters: the criteria narrow the search, the search fills
             // the grid, the rows are ticked, and then the letter's own number and days are typed.
             return t.listPrint(
                 new ListPrintWindow(skpdkbWarningLetters()),
                 [&t, tax] {
                     t.typeOver("enomor", "1234");
                     tax("lookpajak", "Pajak Hotel")(t);
                     t.searchAndTick();
                     t.typeOver("cxTextEdit1", "971");
                     t.typeOver("cxTextEdit2", "10.00");
                     t.letterDays();
                 },
                 "cxButton1");
         }},
        {"teguran SKPDKB hotel", "surat teguran pajak hotel new",
         [tax](P &t) {
             // These settings serve two entries: "cxButton3" gives the letter here, "cxButton1"
             // the list of letters in the next one, which also needs a number typed.
             return t.listPrint(
                 new ListPrintWindow(skpdkbArrearsLetters()),
                 [&t, tax] {
                     tax("lookpajak", "Pajak Hotel")(t);
                     t.searchAndTick();
                 },
                 "cxButton3");
         }},
        {"daftar teguran SKPDKB", "daftar surat teguran skpdkb",
         [tax](P &t) {
             return t.listPrint(
                 new ListPrintWindow(skpdkbArrearsLetters()),
                 [&t, tax] {
                     tax("lookpajak", "Pajak Hotel")(t);
                     t.searchAndTick();
                     t.typeOver("cxTextEdit1", "972");
                 },
                 "cxButton1");
         }},
        {"teguran STPD", "surat teguran pajak hotel",
         [tax](P &t) {
             return t.listPrint(
                 new ListPrintWindow(sptpdWarningLetters()),
                 [&t, tax] {
                     t.typeOver("enomor", "1234");
                     tax("lookpajak", "Pajak Hotel")(t);
                     t.searchAndTick();
                 },
                 "cxButton3");
         }},
        {"teguran reklame", "surat teguran pajak reklame",
         [](P &t) {
             // "cxButton5" prints the letter and "cxButton3", in the next entry, the list. Only
             // the letter has a number and days to fill in, so only this entry opens the panel,
             // and it does so before typing into it.
             return t.listPrint(
                 new ListPrintWindow(advertisingWarningLetters()),
                 [&t] {
                     t.typeOver("enomor", "1234");
                     t.searchAndTick();
                     WindowDriver::click(t.window.get(), "cxButton1"); // the letter's panel
                     t.typeOver("cxTextEdit1", "973");
                     t.letterDays();
                 },
                 "cxButton5");
         }},
        {"daftar teguran reklame", "surat daftar teguran pajak reklame skpd",
         [](P &t) {
             return t.listPrint(
                 new ListPrintWindow(advertisingWarningLetters()),
                 [&t] {
                     t.typeOver("enomor", "1234");
                     t.searchAndTick();
                 },
                 "cxButton3");
         }},
        {"daftar teguran sebelum 2013", "daftar surat teguran",
         [tax](P &t) {
             // The restaurant record of January 2010 is the one meant here: it lies before the 1
             // January 2012 set in "date2", while the other records are of 2024.
             return t.listPrint(
                 new ListPrintWindow(olderArrearsLetters()),
                 [&t, tax] {
                     tax("cxLookupComboBox1", "Pajak Restoran")(t);
                     t.ui.child<QDateEdit>("date2")->setDate(QDate(2012, 1, 1));
                     t.searchAndTick();
                 },
                 "cxButton5");
         }},
    };
    // All prints run in one test on the same records, one after the other, so a print that changed
    // a record would be felt by those after it.
    for (const auto &p : prints) {
        SCOPED_TRACE(p.print);
        // Both lists gather over the whole test; emptied here, they hold only what belongs to the
        // print named in the trace.
        script.shown.clear();
        cutShort.clear();
        const Printed printed = p.run(*this);
        EXPECT_EQ(printed.templateName, QLatin1String(p.templateName));
        // Takes a text that starts with "NPWPD", whatever follows, so "NPWPD" and "NPWPD :" both
        // count. The answer is -1 if there is none.
        const qsizetype label = printed.texts.indexOf(QRegularExpression(QStringLiteral("^NPWPD *:? *")));
        EXPECT_GE(label, 0) << printed.texts.join(" | ").toStdString();
        // Looks for the number inside a text, so ": P.1.0001234.5.7" counts as well.
        const QStringList written = printed.texts.filter(kNpwpd);
        EXPECT_FALSE(written.isEmpty()) << printed.texts.join(" | ").toStdString();
        // first() may not be called on an empty list; the failure has been noted above already.
        if (!written.isEmpty()) {
            // Strictly greater: the number must stand in a later text than the first label, not in
            // the same one.
            EXPECT_GT(printed.texts.indexOf(written.first()), label) << "the number follows its label";
        }
        EXPECT_EQ(writtenTheOldWay(printed.texts), QStringList{});
        // A number can be among the texts and still not fit its place on the paper, so the texts
        // noted as cut short are searched for it too.
        EXPECT_TRUE(cutShort.filter(kNpwpd).isEmpty()) << cutShort.join(" | ").toStdString();
    }
}

// The prints that list records beside their taxpayer's register row (an
// outer join) print a record whose taxpayer is not in the register with an
// empty NPWPD, never a number made of zeros, and the rest of the row as it is.
TEST_P(NpwpdPrints, ARecordWithoutItsTaxpayerPrintsAnEmptyNpwpd)
{
    using P = NpwpdPrints;
    // No register row has this number; SetUp inserts only 1234.
    const qint64 missing = 999;
    // A billboard record for the advertising arrears: period February 2024, issued as number 2 on
    // 5 February.
    record(QStringLiteral("sptre"), 4,
           {{"NOPOK", missing},
            {"THP", 24},
            {"BLP", 2},
            {"KDRE", "T"},
            {"JEN", 63},
            {"NOSKP", 2},
            {"NOUSKP", 2},
            {"CARA", "O"},
            {"PAJAK", 70000},
            {"RPSKP", 70000},
            {"THSKP", 24},
            {"BLSKP", 2},
            {"HRSKP", 5}});
    // Two hotel records for the same unknown taxpayer, in periods 5 and 6: the first without an
    // issue number or a letter, the second with underpayment letter 9 of 90000.
    record(QStringLiteral("sptht"), 1,
           {{"NOPOK", missing}, {"THP", 24}, {"BLP", 5}, {"RPOMZ", 800000}, {"PAJAK", 80000}, {"CARA", "S"}});
    record(QStringLiteral("sptht"), 1,
           {{"NOPOK", missing},
            {"THP", 24},
            {"BLP", 6},
            {"NOKB", 9},
            {"RPKB", 90000},
            {"THBKB", 24},
            {"BLBKB", 7},
            {"HRBKB", 1},
            {"PAJAKP", 90000},
            {"NOANG", 0}});
    const auto tax = [](const char *box, const char *kind) {
        return [box, kind](P &t) { t.choose(box, QString::fromLatin1(kind)); };
    };
    const struct {
        const char *print;
        // Each entry has to go through listPrint, because the loop below reads the rows from the
        // list window it leaves behind.
        std::function<Printed(P &)> run;
    } prints[] = {
        {"Laporan Tunggakan Reklame",
         [tax](P &t) {
             return t.listPrint(
                 new ListPrintWindow(advertisingArrearsSettings()),
                 [&t, tax] { tax("DBLookupComboBox1", "Pajak Reklame")(t); }, "cxButton1");
         }},
        {"teguran STPD",
         [tax](P &t) {
             return t.listPrint(
                 new ListPrintWindow(sptpdWarningLetters()),
                 [&t, tax] {
                     // Narrows the search to the unknown taxpayer, so the ticked rows are those
                     // under test.
                     t.typeOver("enomor", "999");
                     tax("lookpajak", "Pajak Hotel")(t);
                     t.searchAndTick();
                 },
                 "cxButton3");
         }},
        {"daftar piutang",
         [tax](P &t) {
             return t.listPrint(
                 new ListPrintWindow(receivablesBook()),
                 [&t, tax] {
                     tax("lookpajak2", "Pajak Hotel")(t);
                     t.ui.child<QDateEdit>("date1")->setDate(QDate(2024, 5, 5));
                     // Searched but not ticked, unlike the warning letters; the number and the day
                     // are typed after the search.
                     t.list->search();
                     t.typeOver("cxTextEdit1", "974");
                     t.ui.child<DateBox>("cxDateEdit1")->setValue(QDate(2024, 6, 20));
                 },
                 "cxButton1");
         }},
    };
    for (const auto &p : prints) {
        SCOPED_TRACE(p.print);
        script.shown.clear();
        const Printed printed = p.run(*this);
        const ListRows rows = list->printedRows();
        // Finds a column by its full name in either case, since PostgreSQL turns unquoted names
        // into small letters. The pattern is anchored so that a longer name containing NOPOK or
        // NPWPD is not taken.
        const auto column = [&rows](const char *name) {
            return rows.fields().indexOf(
                QRegularExpression(QLatin1String(name), QRegularExpression::CaseInsensitiveOption));
        };
        const qsizetype nopok = column("^NOPOK$");
        const qsizetype npwpd = column("^NPWPD$");
        ASSERT_GE(npwpd, 0) << rows.fields().join(' ').toStdString();
        // Counts the rows of the unknown taxpayer; without the count, a print that dropped them
        // would pass with nothing compared.
        int found = 0;
        for (int r = 0; r < rows.rowCount(); ++r) {
            if (rows.value(r, int(nopok)).toLongLong() != missing)
                continue;
            ++found;
            // As text, a null and an empty string compare equal, so either one counts as an empty
            // number.
            EXPECT_EQ(rows.value(r, int(npwpd)).toString(), QString());
        }
        EXPECT_GT(found, 0) << "the record without its taxpayer is printed";
        const QString all = printed.texts.join(QStringLiteral(" | "));
        // Seven zeros are what an absent number would become if filled to its full width. A real
        // one does not trip this: 1234 gives "0001234", with only three zeros in a row.
        EXPECT_FALSE(all.contains(QStringLiteral("0000000"))) << all.toStdString();
    }
}
