// The returns and advertising members of the warning letters: one row per
// record.
#include "collection/warning_letter_frame.h"
#include "collection/warning_letters.h"
#include "common/header_dates.h"
#include "db/npwpd_text.h"
#include "report/report_dataset.h"
#include "taxrecord/record_money.h"

using namespace warning_frame;
using Kind = CriteriaField::Kind;

namespace {

// The boxes of the criteria, by the names a search is read with.
constexpr char kAssessmentYearBox[] = "DateTimePicker5";
// Used twice: as the check box of the month criterion and by the query, which tests it to add the
// year. Both must keep the same name or the months would be searched without their year.
constexpr char kMonthsTick[] = "cxCheckBulan";
constexpr char kMonthFromBox[] = "DateTimePicker3";
constexpr char kMonthToBox[] = "DateTimePicker4";

// The taxpayer's name, addresses and number beside each record.
const QString kTaxpayer = QStringLiteral("wpr.BNAMA, wpr.BAL, wpr.PNAMA, wpr.PAL, wpr.BKEC, wpr.BKEL, %1 AS NPWPD")
                              .arg(npwpd_text::sql(QStringLiteral("wpr")));

// The left join keeps a record whose NOPOK has no row in wpr; its name and address columns are
// then NULL. The aliases t and wpr are fixed here, and kTaxpayer and the conditions of both
// queries rely on them.
QString withTaxpayer(const QString &table)
{
    return QStringLiteral("%1 t LEFT JOIN wpr ON wpr.NOPOK = t.NOPOK").arg(table);
}

} // namespace

// Lists returns of the chosen tax table that have turnover and tax but no payment. Both buttons
// print the same template: cxButton3 for the ticked rows, cxButton1 for all rows, and only the
// latter carries the closing message kLettersDone. The row id is selected and named as rowId,
// though the grid has no column for it.
ListPrintSettings sptpdWarningLetters()
{
    ListPrintSettings s{
        .objectName = "FormCetakSTPD",
        .title = QStringLiteral("Form Cetak STPD"),
        .criteria = {taxpayers(QStringLiteral("t.NOPOK")), taxKind(), periodYear(QStringLiteral("t.THP")),
                     letterKind(QStringLiteral("SPTPD"))},
        .letterFields = {{"cxMaskEdit1", QStringLiteral("Nomor Surat"), LetterField::Kind::Digits}},
        .query = {},
        .queryFor =
            [](const Criteria &search, QWidget *) {
                // The markers are filled by number in one pass: %1 the date of the return, %2 the
                // taxpayer columns, %3 the period. COALESCE in the conditions turns a NULL
                // turnover or tax into 0, so such a record is left out like one with a zero
                // amount. In the keys it gives missing date parts a fixed place, and t.id at the
                // end settles ties.
                return ListQuery{
                    .columns = QStringLiteral("t.id, t.THP, t.BLP, t.HRP, t.KE, t.PR, t.GOL, t.NOPOK, t.KEC, t.KEL,"
                                              " t.PEND, t.PAD, t.PJK, t.AYT, t.JEN, t.THESPT, t.BLESPT, t.HRESPT,"
                                              " %1 AS TGLENTRI, t.RPOMZ, t.PAJAK, t.RPRING, t.PCRING, t.NOSSP,"
                                              " t.THSSP, t.BLSSP, t.HRSSP, t.RPSSP, %2, %3 AS MASAPAJAK")
                                   .arg(dateText(QStringLiteral("t"), QStringLiteral("ESPT")), kTaxpayer,
                                        periodText(QStringLiteral("t"))),
                    .from = withTaxpayer(chosenTable(search)),
                    .where = QStringLiteral("COALESCE(t.RPOMZ, 0) > 0 AND COALESCE(t.PAJAK, 0) > 0 AND ")
                             + record_money::ownTaxUnpaid(QStringLiteral("t")),
                    .keys = {QStringLiteral("COALESCE(t.THSPT, 0)"), QStringLiteral("COALESCE(t.BLSPT, 0)"),
                             QStringLiteral("COALESCE(t.HRSPT, 0)"), QStringLiteral("COALESCE(t.THP, 0)"),
                             QStringLiteral("COALESCE(t.BLP, 0)"), QStringLiteral("COALESCE(t.HRP, 0)"),
                             QStringLiteral("t.id")},
                    .rowId = QStringLiteral("t.id")};
            },
        .table = QStringLiteral("sptht"), // the tax tables share their common columns
        .columns = {{QStringLiteral("THP"), QStringLiteral("Tahun")},
                    {QStringLiteral("BLP"), QStringLiteral("Bulan")},
                    {QStringLiteral("TGLENTRI"), QStringLiteral("Tgl Entri")},
                    {QStringLiteral("NOPOK"), QStringLiteral("Nopok")},
                    {QStringLiteral("KE"), QStringLiteral("Ke")},
                    {QStringLiteral("BNAMA"), QStringLiteral("Nama BU")},
                    {QStringLiteral("BAL"), QStringLiteral("Pemilik")},
                    {QStringLiteral("RPOMZ"), QStringLiteral("Omset"), true},
                    {QStringLiteral("PAJAK"), QStringLiteral("Pajak")},
                    {QStringLiteral("NOSSP"), QStringLiteral("Nossp")},
                    {QStringLiteral("RPSSP"), QStringLiteral("RP SSPD")}},
        .actions = {{"cxButton3", QStringLiteral("Cetak Surat Teguran"), ReportJob::Output::Preview,
                     ListAction::Rows::Ticked, QStringLiteral("surat teguran pajak hotel")},
                    {"cxButton1", QStringLiteral("Cetak Surat Teguran Semua"), ReportJob::Output::Preview,
                     ListAction::Rows::All, QStringLiteral("surat teguran pajak hotel"), kLettersDone}},
        .header = [](const Criteria &search, const QWidget *window) -> QList<ReportJob::Field> {
            // cxMaskEdit1 is the digits box declared in letterFields above; the two names must
            // stay equal for the number to reach the letter.
            return {{QStringLiteral("tahun"), searchedYear(search)},
                    {QStringLiteral("bulan"), currentMonthName()},
                    {QStringLiteral("nomorteguran"), letterBox(window, "cxMaskEdit1").toString()}};
        },
    };
    return s;
}

// Works on the one table sptre, so no tax kind is asked. The window has two ways out: the letters,
// whose button sits in the letter panel and which need a number and both invitation dates, and the
// list, which is printed without those entries and adds two counts, one of them by NOPOK. Only the
// letter action is given letterHeader. In the jenis reklame criterion the captions and the stored
// values pair up by position, the first pair being the empty choice.
ListPrintSettings advertisingWarningLetters()
{
    const auto letterHeader = [](const Criteria &search, const QWidget *window) -> QList<ReportJob::Field> {
        // One reading feeds both nomorsurat and nomorteguran, so the letter shows the same number
        // in both places.
        const QString number = letterBox(window, "cxTextEdit1").toString();
        return {{QStringLiteral("tahun"), searchedYear(search)},
                {QStringLiteral("tempat"), letterBox(window, "cxMemo1").toString()},
                {QStringLiteral("tanggal"), invitationDays(window)},
                {QStringLiteral("nomorsurat"), number},
                {QStringLiteral("nomorteguran"), number}};
    };
    // Filters on the year of assessment, which may differ from the tax year in THP that
    // periodYear() filters on. The box is read again by the query below when months are searched.
    CriteriaField assessmentYear{Kind::Year, kAssessmentYearBox, QStringLiteral("Tahun SKPD "),
                                 QStringLiteral("t.THSKP")};
    assessmentYear.checkBox = "cxCheckTahun";
    // This criterion compares only the month number, so months 1 to 3 alone would match those
    // months of every year; the query adds the year for that reason. A missing month counts as 0
    // and lies outside any range that starts at 1.
    CriteriaField assessmentMonths{Kind::MonthRange, "bulanskp", QStringLiteral("Bulan SKPD "),
                                   QStringLiteral("COALESCE(t.BLSKP, 0)")};
    assessmentMonths.checkBox = kMonthsTick;
    // A range needs two boxes, so the criterion names both ends besides its own name "bulanskp".
    assessmentMonths.firstName = kMonthFromBox;
    assessmentMonths.secondName = kMonthToBox;
    // The cut-off criterion turns the three date columns into one number that sorts like the date:
    // year 15, month 3, day 7 gives 2015 * 10000 + 3 * 100 + 7 = 20150307. A record with no
    // assessment date gives 20000000, which is less than any real date from 2000 on.
    ListPrintSettings s{
        .objectName = "FormCetakSTPDSKPD",
        .title = QStringLiteral("Form Cetak SKPD Reklame"),
        .criteria = {taxpayers(QStringLiteral("t.NOPOK")),
                     periodYear(QStringLiteral("t.THP")),
                     {Kind::Method,
                      "cxComboBox2",
                      QStringLiteral("Jenis Reklame"),
                      QStringLiteral("t.KDRE"),
                      QString(),
                      {QString(), QStringLiteral("T"), QStringLiteral("I")},
                      {QVariant(), QStringLiteral("T"), QStringLiteral("I")}},
                     letterKind(QStringLiteral("SKPD")),
                     assessmentYear,
                     assessmentMonths,
                     // assessed before that day
                     {Kind::Before, "cxDateEdit3", QStringLiteral("Tanggal Cut Off"),
                      QStringLiteral("(COALESCE(t.THSKP, 0) + 2000) * 10000 + COALESCE(t.BLSKP, 0) * 100"
                                     " + COALESCE(t.HRSKP, 0)")}},
        .letterFields = {letterNumber(LetterField::Kind::Digits), summonsPlace(),
                         invitedFrom(QStringLiteral("Tanggal  Undangan")), invitedTo()},
        .query = {},
        .queryFor =
            [](const Criteria &search, QWidget *) {
                // The markers go by number, not by place: %3, the unpaid condition, stands before
                // %2, the taxpayer columns, in the text, so the arguments keep the order date,
                // taxpayer, condition. That condition is used both in the CASE and in the filter,
                // and must hold together when joined to others with AND. The filter keeps only
                // records with tax and an issued assessment amount above 0. Sorting by NOPOK first
                // brings the records of one taxpayer together.
                ListQuery q{
                    .columns = QStringLiteral(
                                   "t.id, t.id AS unik_id, t.THP, t.BLP, t.HRP, t.KE, t.GOL, t.NOPOK, t.KEC, t.KEL,"
                                   " t.THESPT, t.BLESPT, t.HRESPT, t.PAJAK, t.KTRE1, t.KTRE2, t.KDRE, t.THBSKP,"
                                   " t.BLBSKP, t.HRBSKP, t.NOSKP, t.NOUSKP, t.RPSKP, t.THSKP, t.BLSKP, t.HRSKP,"
                                   " %1 AS TGLSKPD, t.THESSP, t.BLESSP, t.HRESSP, t.NOSSP, t.RPSSP,"
                                   " CASE WHEN COALESCE(t.RPSKP, 0) = 0 THEN 'Menunggu SKPD Dicetak'"
                                   " WHEN %3 THEN 'SKPD Belum Dibayar' END AS status, %2")
                                   .arg(dateText(QStringLiteral("t"), QStringLiteral("SKP")), kTaxpayer,
                                        record_money::ownTaxUnpaid(QStringLiteral("t"))),
                    .from = withTaxpayer(QStringLiteral("sptre")),
                    .where = QStringLiteral("COALESCE(t.PAJAK, 0) > 0 AND COALESCE(t.RPSKP, 0) > 0 AND ")
                             + record_money::ownTaxUnpaid(QStringLiteral("t")),
                    .keys = {QStringLiteral("COALESCE(t.NOPOK, 0)"), QStringLiteral("COALESCE(t.THSPT, 0)"),
                             QStringLiteral("COALESCE(t.BLSPT, 0)"), QStringLiteral("COALESCE(t.HRSPT, 0)"),
                             QStringLiteral("COALESCE(t.THP, 0)"), QStringLiteral("COALESCE(t.BLP, 0)"),
                             QStringLiteral("COALESCE(t.HRP, 0)"), QStringLiteral("t.id")},
                    .rowId = QStringLiteral("t.id")};
                // a month range is one of the assessment year's
                if (search.ticked(kMonthsTick)) {
                    // Appending works because the filter is one chain of AND conditions. The year
                    // goes in as a bound value, so the name here and the key in params must match.
                    q.where += QStringLiteral(" AND t.THSKP = :thskp");
                    // THSKP holds the year less 2000, so a searched 2015 is cut to 15. Only the
                    // months tick is tested: the year is taken from its box here whether or not
                    // cxCheckTahun is ticked.
                    q.params.insert(QStringLiteral("thskp"), searchedYear(search, kAssessmentYearBox) % 100);
                }
                return q;
            },
        .table = QStringLiteral("sptre"),
        .columns = {{QStringLiteral("THP"), QStringLiteral("Tahun")},
                    {QStringLiteral("BLP"), QStringLiteral("Bulan")},
                    {QStringLiteral("HRP"), QStringLiteral("Hari/Tanggal")},
                    {QStringLiteral("KE"), QStringLiteral("Ke")},
                    {QStringLiteral("NOPOK"), QStringLiteral("Nopok")},
                    {QStringLiteral("TGLSKPD"), QStringLiteral("Tgl SKPD")},
                    {QStringLiteral("BNAMA"), QStringLiteral("Nama BU")},
                    {QStringLiteral("NOSKP"), QStringLiteral("No SKPD")},
                    {QStringLiteral("PAJAK"), QStringLiteral("Omset"), true},
                    {QStringLiteral("RPSKP"), QStringLiteral("SKPD (RP)")},
                    {QStringLiteral("NOSSP"), QStringLiteral("Nossp")},
                    {QStringLiteral("RPSSP"), QStringLiteral("RP SSPD")},
                    {QStringLiteral("status"), QStringLiteral("STATUS")}}, // the row id is never shown
        .actions = {{.button = "cxButton5",
                     .caption = QStringLiteral("&Proses Surat Teguran>>"),
                     .templateName = QStringLiteral("surat teguran pajak reklame"),
                     .done = kLettersDone,
                     .required = {QStringLiteral("cxTextEdit1"), QStringLiteral("cxDateEdit1"),
                                  QStringLiteral("cxDateEdit2")},
                     .header = letterHeader,
                     .inLetterPanel = true},
                    {.button = "cxButton3",
                     .caption = QStringLiteral("Cetak Daftar Teguran"),
                     .templateName = QStringLiteral("surat daftar teguran pajak reklame skpd"),
                     .counts = {{reportnames::kRows3, QStringLiteral("JUMLAH_WP"), QStringLiteral("NOPOK")},
                                {reportnames::kRows2, QStringLiteral("JUMLAH_TEGURAN")}}}},
        .letterPanel = {.name = "Panel3",
                        .title = QStringLiteral("Entry Keterangan Surat"),
                        .showButton = "cxButton1",
                        .showCaption = QStringLiteral("Cetak Surat Teguran "),
                        .hideButton = "cxButton6",
                        .hideCaption = QStringLiteral("&Tutup Form>>")},
    };
    return s;
}
