// The underpayment (SKPDKB) members of the warning letters: one row per
// record whose underpayment assessment is still owed.
#include "collection/warning_letter_frame.h"
#include "collection/warning_letters.h"
#include "db/npwpd_text.h"
#include "taxrecord/record_money.h"
#include "ui/office_texts.h"

using namespace warning_frame;

namespace {

// The boxes of the criteria, by the names a search is read with.
constexpr char kKindBox[] = "lookpajak";

// An underpayment assessment still owed: issued, not paid by a slip or a
// ledger row of its own, not under an instalment plan.
QString owed(const Criteria &search)
{
    // The conditions are written for the alias t, so a query using them must name the tax table t.
    // The table itself comes from the criteria, as it does in underpayments(), so both follow the
    // same tax kind.
    return record_money::underpaymentOwed(QStringLiteral("t"), chosenTable(search));
}

// One select list serves both windows and the printed list, so a column dropped here goes missing
// from all three. The three markers are filled in one call by number: the assessment date, the
// taxpayer number and the tax period, with the aliases t and wpr that underpayments() gives its
// tables. Missing period parts come out as 0. RPSET is the constant 0, as the rows selected have
// no booked payment to show. The text is built during static initialisation, so the helpers it
// calls must not lean on globals of other source files.
const QString kColumns = QStringLiteral(
                             "t.id, t.id AS unik_id, COALESCE(t.THP, 0) AS THP, COALESCE(t.BLP, 0) AS BLP,"
                             " COALESCE(t.HRP, 0) AS HRP, COALESCE(t.KE, 0) AS KE, t.PR, t.GOL, t.NOPOK, t.KEC, t.KEL,"
                             " t.PEND, t.PAD, t.PJK, t.AYT, t.JEN, t.THESPT, t.BLESPT, t.HRESPT, t.PAJAK, t.PAJAKP,"
                             " t.THKB, t.BLKB, t.HRKB, t.AYKB, t.NOKB, t.NOUKB, t.KEKB, t.OMKB, t.PAKB, t.NAKB, t.BAKB,"
                             " t.BUKB, t.ADKB, t.RPKB, t.THBKB, t.BLBKB, t.HRBKB, t.NOANG, t.NOSSP, t.RPSSP,"
                             " %1 AS TGLKB, 0 AS RPSET, wpr.BNAMA, wpr.BAL, wpr.PNAMA, wpr.PAL, %2 AS NPWPD,"
                             " %3 AS MASAPAJAK")
                             .arg(dateText(QStringLiteral("t"), QStringLiteral("KB")),
                                  npwpd_text::sql(QStringLiteral("wpr")), periodText(QStringLiteral("t")));

// Rows and conditions are the same for each caller and only the sort keys differ. The inner join
// drops a record whose NOPOK has no row in wpr, so each row has a taxpayer to address. Callers end
// their keys with t.id, which settles the order of records that tie on all the others.
ListQuery underpayments(const Criteria &search, const QStringList &keys)
{
    return ListQuery{.columns = kColumns,
                     .from = QStringLiteral("%1 t INNER JOIN wpr ON wpr.NOPOK = t.NOPOK").arg(chosenTable(search)),
                     .where = owed(search),
                     .keys = keys,
                     .rowId = QStringLiteral("t.id")};
}

// Each first name must be an alias or a column that kColumns selects; TGLKB and RPSET exist only
// there, not in the tax tables.
QList<GridColumn> underpaymentColumns()
{
    return {{QStringLiteral("THP"), QStringLiteral("Tahun")},
            {QStringLiteral("BLP"), QStringLiteral("Bulan")},
            {QStringLiteral("NOPOK"), QStringLiteral("Nopok")},
            {QStringLiteral("TGLKB"), QStringLiteral("Tgl Entri KB")},
            {QStringLiteral("NOKB"), QStringLiteral("NOKB")},
            {QStringLiteral("BNAMA"), QStringLiteral("Nama BU")},
            {QStringLiteral("BAL"), QStringLiteral("Alamat")},
            {QStringLiteral("RPKB"), QStringLiteral("RPKB")},
            {QStringLiteral("BUKB"), QStringLiteral("Bunga")},
            {QStringLiteral("NOSSP"), QStringLiteral("NOSSP")},
            {QStringLiteral("RPSET"), QStringLiteral("RP SSPD"), false, true}};
}

QList<LetterField> letterFields()
{
    return {letterNumber(), invitedFrom(), invitedTo(), invitationTime(), summonsPlace()};
}

// Reads the boxes of the letter fields when it is called, so the letter carries what is typed at
// that moment. Both windows use it, so a field removed here disappears from the letters of both.
QList<ReportJob::Field> letterHeader(const Criteria &search, const QWidget *window)
{
    // Read once and passed on under two names, nomorsurat and nomorteguran, so the two can't
    // differ within one letter.
    const QString number = letterBox(window, "cxTextEdit1").toString();
    return {{QStringLiteral("pajak"), search.text(kKindBox)},
            {QStringLiteral("tahun"), searchedYear(search)},
            {QStringLiteral("bulan"), currentMonthName()},
            {QStringLiteral("tanggal"), invitationDays(window)},
            {QStringLiteral("tempat"), letterBox(window, "cxMemo1").toString()},
            {QStringLiteral("nomorsurat"), number},
            {QStringLiteral("waktu"), letterBox(window, "cxTextEdit2").toString()},
            {QStringLiteral("nomorteguran"), number}};
}

// The two windows search by the same four criteria. Only the message about the taxpayer number
// differs: the letters for one taxpayer bring a text, the arrears window an empty one.
QList<CriteriaField> underpaymentCriteria(const QString &taxpayerMessage)
{
    return {taxpayers(QStringLiteral("t.NOPOK"), taxpayerMessage), taxKind(),
            periodYear(QStringLiteral("t.THP"), "CheckBox1"), letterKind(QStringLiteral("SKPDKB"))};
}

} // namespace

// The fixed query stays empty and queryFor builds one for each search, because the table depends
// on the tax kind chosen. The single action names the letter number, the invitation time and both
// dates as required; the place, read from cxMemo1, is not among them.
ListPrintSettings skpdkbWarningLetters()
{
    return ListPrintSettings{
        .objectName = "FormCetakSTPDSKPDKB",
        .title = QStringLiteral("Form Cetak SKPDKB"),
        .criteria = underpaymentCriteria(QStringLiteral("Nomor Pokok Harus Diisi...!!!")),
        .letterFields = letterFields(),
        .query = {},
        .queryFor =
            [](const Criteria &search, QWidget *) {
                // Sorted by the date in THSPT, BLSPT and HRSPT, then by tax period. A missing part
                // counts as 0 and so comes before any real year, month or day instead of wherever
                // the database puts NULL.
                return underpayments(search,
                                     {QStringLiteral("COALESCE(t.THSPT, 0)"), QStringLiteral("COALESCE(t.BLSPT, 0)"),
                                      QStringLiteral("COALESCE(t.HRSPT, 0)"), QStringLiteral("COALESCE(t.THP, 0)"),
                                      QStringLiteral("COALESCE(t.BLP, 0)"), QStringLiteral("COALESCE(t.HRP, 0)"),
                                      QStringLiteral("t.id")});
            },
        .table = QStringLiteral("sptht"), // the tax tables share their common columns
        .columns = underpaymentColumns(),
        .actions = {{.button = "cxButton1",
                     .caption = QStringLiteral("Cetak Surat Teguran"),
                     .templateName = QStringLiteral("surat teguran pajak"),
                     .done = kLettersDone,
                     .required = {QStringLiteral("cxTextEdit1"), QStringLiteral("cxTextEdit2"),
                                  QStringLiteral("cxDateEdit1"), QStringLiteral("cxDateEdit2")}}},
        .header = letterHeader,
    };
}

// Two actions work on the same search. The letters use the grid's order and the shared
// letterHeader, with a template picked by table; the list fetches its rows anew through rowsFor in
// another order and brings a shorter header of its own. Both the grid and the list are built by
// underpayments(), so they select by the same conditions.
ListPrintSettings skpdkbArrearsLetters()
{
    return ListPrintSettings{
        .objectName = "FormCetakDaftarSKPDKB",
        .title = QStringLiteral("Form Cetak Daftar SKPDKB"),
        .criteria = underpaymentCriteria({}),
        .letterFields = letterFields(),
        .query = {},
        .queryFor =
            [](const Criteria &search, QWidget *) {
                // by taxpayer, the latest year first
                return underpayments(search,
                                     {QStringLiteral("COALESCE(t.NOPOK, 0)"), QStringLiteral("0 - COALESCE(t.THP, 0)"),
                                      QStringLiteral("COALESCE(t.BLP, 0)"), QStringLiteral("t.id")});
            },
        .table = QStringLiteral("sptht"),
        .columns = underpaymentColumns(), // rows are told apart by their ids, never shown
        .actions = {{.button = "cxButton3",
                     .caption = QStringLiteral("Cetak Surat Teguran"),
                     .templateFor =
                         [](const Criteria &search) {
                             // Decided by the table and not by the caption of the tax kind, so the
                             // template follows the rows that were read: sptht has a letter of its
                             // own, the other tables share the general one.
                             return chosenTable(search) == QLatin1String("sptht")
                                        ? QStringLiteral("surat teguran pajak hotel new")
                                        : QStringLiteral("surat teguran pajak");
                         },
                     .emptyMessage = office_texts::noDataFound()},
                    {.button = "cxButton1",
                     .caption = QStringLiteral("Cetak Daftar Teguran"),
                     .templateName = QStringLiteral("daftar surat teguran skpdkb"),
                     .done = kLettersDone,
                     .required = {QStringLiteral("cxTextEdit1")},
                     // the list: by year first, the latest first
                     .rowsFor =
                         [](const Criteria &search) {
                             // Negating the year puts the latest first in an ascending sort: 15
                             // becomes -15 and comes before -14, and a missing year gives 0 and
                             // goes last. With taxpayer 7 owing for 15 and 14 and taxpayer 9 for
                             // 15, the grid runs 7/15, 7/14, 9/15 and this list 7/15, 9/15, 7/14.
                             return underpayments(search,
                                                  {QStringLiteral("0 - COALESCE(t.THP, 0)"),
                                                   QStringLiteral("COALESCE(t.NOPOK, 0)"),
                                                   QStringLiteral("COALESCE(t.BLP, 0)"), QStringLiteral("t.id")});
                         },
                     .idColumn = QStringLiteral("t.id"),
                     .header = [](const Criteria &search, const QWidget *window) -> QList<ReportJob::Field> {
                         // The list invites nobody, so it takes neither place, days nor time,
                         // which is why its action requires only the number in cxTextEdit1.
                         return {{QStringLiteral("pajak"), search.text(kKindBox)},
                                 {QStringLiteral("tahun"), searchedYear(search)},
                                 {QStringLiteral("bulan"), currentMonthName()},
                                 {QStringLiteral("nomorteguran"), letterBox(window, "cxTextEdit1").toString()}};
                     }}},
        .header = letterHeader,
    };
}
