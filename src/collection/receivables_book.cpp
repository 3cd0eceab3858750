// The receivables book of instalment terms (SKPD-A) and of underpayment
// assessments without plan (SKPDKB): one row per taxpayer with what falls
// due in each of five years, a receivables letter for the ticked taxpayers
// and the list of every row found.
#include "collection/collection_signatory.h"
#include "collection/open_plans.h"
#include "collection/warning_letter_frame.h"
#include "collection/warning_letters.h"
#include "db/npwpd_text.h"
#include "taxrecord/record_money.h"

using namespace warning_frame;

namespace {

// The boxes of the criteria, by the names a search is read with.
constexpr char kKindBox[] = "lookpajak2";

constexpr int kYears = 5;

// The unpaid terms of the table's plans (principal, penalty and interest)
// by due year, each plan joined to its period once; and the assessments
// still owed without plan (their whole total). Two equal amounts stay two
// amounts.
QString receivableRows(const QString &table)
{
    return QStringLiteral("SELECT a.NOPOK AS NOPOK, a.GOL AS GOL, a.KEC AS KEC, a.KEL AS KEL, a.THBSKP AS DUE,"
                          " COALESCE(a.RPANG, 0) + COALESCE(a.RPDENDA, 0) + COALESCE(a.RPBUNGA, 0) AS AMOUNT"
                          " FROM angsur a WHERE a.TABEL = :tabel AND COALESCE(a.RPSET, 0) = 0"
                          " AND a.THBSKP BETWEEN :ylow AND :yhigh AND EXISTS (SELECT 1 FROM %1 t WHERE %2)"
                          " UNION ALL"
                          " SELECT t.NOPOK, t.GOL, t.KEC, t.KEL, t.THBKB, t.RPKB"
                          " FROM %1 t WHERE %3 AND t.THBKB BETWEEN :ylow AND :yhigh")
        .arg(table, open_plans::samePeriod(), record_money::underpaymentOwed(QStringLiteral("t"), table));
}

// One row per taxpayer; `withLetterFields`: also the taxpayer's NPWPD the
// letters of the list print.
ListQuery receivables(const Criteria &search, bool withLetterFields)
{
    const int first = yearsSearched(search).first;
    ListQuery q;
    QStringList sums, columns;
    for (int i = 1; i <= kYears; ++i) {
        sums << QStringLiteral("SUM(CASE WHEN u.DUE = :y%1 THEN u.AMOUNT ELSE 0 END) AS tunggakan%1").arg(i);
        columns << QStringLiteral("g.tunggakan%1").arg(i);
        q.params.insert(QStringLiteral("y%1").arg(i), (first + i - 1) % 100);
    }
    q.params.insert(QStringLiteral("ylow"), first % 100);
    q.params.insert(QStringLiteral("yhigh"), (first + kYears - 1) % 100);
    const QString table = chosenTable(search, kKindBox);
    q.params.insert(QStringLiteral("tabel"), table);
    q.columns = QStringLiteral("g.NOPOK, g.GOL, g.KEC, g.KEL, wpr.BNAMA, wpr.BAL, %1, g.Total")
                    .arg(columns.join(QStringLiteral(", ")));
    if (withLetterFields)
        q.columns += QStringLiteral(", %1 AS NPWPD").arg(npwpd_text::sql(QStringLiteral("wpr")));
    q.from = QStringLiteral("(SELECT u.NOPOK AS NOPOK, MAX(u.GOL) AS GOL, MAX(u.KEC) AS KEC, MAX(u.KEL) AS KEL, %1,"
                            " SUM(CASE WHEN COALESCE(u.DUE, 0) <> 0 THEN u.AMOUNT ELSE 0 END) AS Total"
                            " FROM (%2) u GROUP BY u.NOPOK) g LEFT JOIN wpr ON wpr.NOPOK = g.NOPOK")
                 .arg(sums.join(QStringLiteral(", ")), receivableRows(table));
    q.keys = {QStringLiteral("g.NOPOK")};
    q.rowId = QStringLiteral("g.NOPOK");
    return q;
}

QList<GridColumn> bookColumns()
{
    QList<GridColumn> columns{{QStringLiteral("NOPOK"), QStringLiteral("Nopok")},
                              {QStringLiteral("BNAMA"), QStringLiteral("Nama")},
                              {QStringLiteral("BAL"), QStringLiteral("Alamat")}};
    for (int i = 1; i <= kYears; ++i)
        columns.append({QStringLiteral("tunggakan%1").arg(i), QStringLiteral("Tahun ke -%1").arg(i), false, true});
    columns.append({QStringLiteral("Total"), QStringLiteral("Total Tunggakan"), false, true});
    return columns;
}

// The letter: the five years as the book sums them, the signatory of the
// tax kind, the kind's name and the letter's number and days.
QList<ReportJob::Field> receivablesHeader(const Criteria &search, const QWidget *window)
{
    QList<ReportJob::Field> header;
    const int first = yearsSearched(search).first;
    for (int i = 1; i <= kYears; ++i)
        header.append({i == 1 ? QStringLiteral("tahun") : QStringLiteral("tahun%1").arg(i), (first + i - 1) % 100});
    const PrintSignatory signatory = printSignatory(collection_prints::kReceivables, search.value(kKindBox).toInt());
    const QString number = letterBox(window, "cxTextEdit1").toString();
    header.append({QStringLiteral("petugas"), signatory.petugas});
    header.append({QStringLiteral("nip"), signatory.nip});
    header.append({QStringLiteral("jenispajak"), search.text(kKindBox)});
    header.append({QStringLiteral("tanggal"), invitationDays(window)});
    header.append({QStringLiteral("nomorsurat"), number});
    header.append({QStringLiteral("nomorteguran"), number});
    return header;
}

// The list's letters name the five years as a span, beside the header the
// list always had; they print their day from the server's clock.
QList<ReportJob::Field> listHeader(const Criteria &search, const QWidget *window)
{
    const QString number = letterBox(window, "cxTextEdit1").toString();
    const int first = yearsSearched(search).first;
    return {{QStringLiteral("tahun"), first},
            {QStringLiteral("tahunakhir"), first + kYears - 1},
            {QStringLiteral("tempat"), letterBox(window, "cxMemo1").toString()},
            {QStringLiteral("tanggal"), invitationDays(window)},
            {QStringLiteral("nomorsurat"), number},
            {QStringLiteral("nomorteguran"), number}};
}

} // namespace

ListPrintSettings receivablesBook()
{
    return ListPrintSettings{
        .objectName = "FormCetakBukuPiutangSKPDAdanSKPDKB",
        .title = QStringLiteral("Form Cetak Buku Piutang SKPDKB & SK Angsuran"),
        .criteria = {taxpayers(QStringLiteral("g.NOPOK")), fiveYears(false), taxKind(kKindBox),
                     letterKind(QStringLiteral("SKPDKB & SKPD-A"))},
        .letterFields = {letterNumber(), invitedFrom(), invitedTo(), summonsPlace()},
        .query = {},
        .queryFor = [](const Criteria &search, QWidget *) { return receivables(search, false); },
        .table = QStringLiteral("sptht"),
        .columns = bookColumns(),
        .rowIdField = QStringLiteral("NOPOK"),
        .actions = {{.button = "cxButton1",
                     .caption = QStringLiteral("Cetak Daftar"),
                     .rows = ListAction::Rows::All,
                     .templateName = QStringLiteral("surat teguran piutang"),
                     .done = kLettersDone,
                     .required = {QStringLiteral("cxTextEdit1"), QStringLiteral("cxDateEdit1")},
                     .rowsFor = [](const Criteria &search) { return receivables(search, true); },
                     .idColumn = QStringLiteral("g.NOPOK"),
                     .header = listHeader},
                    {.button = "cxButton3",
                     .caption = QStringLiteral("Cetak Piutang SKPDKB SKPDA"),
                     .templateName = QStringLiteral("surat teguran pajak airtanah"),
                     // a letter goes out with its number and date, as the list does
                     .required = {QStringLiteral("cxTextEdit1"), QStringLiteral("cxDateEdit1")},
                     .header = receivablesHeader}},
        .tickAll = false,
    };
}
