// The warning letters over five years of arrears, one row per taxpayer:
// groundwater, and the assessments of one tax kind of older years. The grid
// lists each taxpayer's arrears per year; the letters break them down by
// month.
#include "collection/warning_letter_frame.h"
#include "collection/warning_letters.h"
#include "db/npwpd_text.h"
#include "taxrecord/record_money.h"

using namespace warning_frame;
using Kind = CriteriaField::Kind;

namespace {

// The boxes of the criteria, by the names a search is read with.
constexpr char kKindBox[] = "cxLookupComboBox1";

// Must equal the span that fiveYears() gives its pickers. The search window takes both its ends
// from the pickers, while yearSums(), yearColumns() and letterHeader() count this many years on
// from the first.
constexpr int kYears = 5;

// How one member reads its table.
struct ArrearsRule {
    // Spliced into the SQL as text, because a table name cannot be a bound value.
    QString table;
    // Goes inside the CASE of each sum, so it decides what a record adds, not whether its taxpayer
    // is grouped at all.
    QString open;       // an open assessment, on the table as "s"
    QString searchRows; // the rows a search groups, with :ylow and :yhigh
};

// An assessment made (its date, amount and number) whose own tax is not paid.
QString openAssessment()
{
    // COALESCE turns a null part into 0, so an assessment with a missing date part, amount or
    // number counts as not made. Callers put this text behind an AND without brackets, so it must
    // not gain a bare OR.
    return QStringLiteral("COALESCE(s.BLSKP, 0) <> 0 AND COALESCE(s.HRSKP, 0) <> 0 AND COALESCE(s.RPSKP, 0) <> 0"
                          " AND COALESCE(s.NOSKP, 0) <> 0 AND ")
           + record_money::ownTaxUnpaid(QStringLiteral("s"));
}

// Groundwater: found by the period year.
ArrearsRule groundwaterRule()
{
    // The rows are found by THP, the same column yearSums() sorts them by, so each row found falls
    // into one of the five years.
    return {QStringLiteral("sptibt"), openAssessment(),
            QStringLiteral("s.THP BETWEEN :ylow AND :yhigh AND COALESCE(s.RPSKP, 0) <> 0")};
}

// Older assessments: found by the assessment year.
ArrearsRule olderRule(const Criteria &search)
{
    // THSKP only picks the rows here; yearSums() still sorts them by THP. With a window of 2008 to
    // 2012, a record assessed in 2010 for period year 2007 is found but adds nothing to a year or
    // to TOTAL.
    return {chosenTable(search, kKindBox), openAssessment(),
            QStringLiteral("s.THSKP BETWEEN :ylow AND :yhigh AND COALESCE(s.RPSKP, 0) <> 0")};
}

// Both ends are inclusive and have four digits. The SQL compares two-digit years, so callers that
// bind them take % 100, while the header fields send them whole.
QPair<int, int> yearWindow(const Criteria &search)
{
    return yearsSearched(search);
}

// The arrears of each year of the window (tunggakan1 .. tunggakan5) and their
// total, each year bound as a value of its own.
QString yearSums(const ArrearsRule &rule, QHash<QString, QVariant> &params, const Criteria &search)
{
    const int first = yearWindow(search).first;
    QStringList sums;
    for (int i = 1; i <= kYears; ++i) {
        // The first arg() fills both places of %1, the second puts the condition in %2. For i = 3
        // this gives "s.THP = :y3 AND ..." named tunggakan3, a name that yearColumns() and
        // taxpayerColumns() repeat.
        sums << QStringLiteral("SUM(CASE WHEN s.THP = :y%1 AND %2 THEN s.RPSKP ELSE 0 END) AS tunggakan%1")
                    .arg(i)
                    .arg(rule.open);
        // For a window of 2008 to 2012, y1 is 8, y3 is 10 and y5 is 12.
        params.insert(QStringLiteral("y%1").arg(i), (first + i - 1) % 100);
    }
    // The range covers the same five years under the same condition, so TOTAL equals the sum of
    // the five columns. ELSE 0 makes it 0 when no record of the group is open, which the "TOTAL >
    // 0" filter relies on.
    sums << QStringLiteral("SUM(CASE WHEN s.THP BETWEEN :tlow AND :thigh AND %1 THEN s.RPSKP ELSE 0 END) AS TOTAL")
                .arg(rule.open);
    params.insert(QStringLiteral("tlow"), first % 100);
    params.insert(QStringLiteral("thigh"), (first + kYears - 1) % 100);
    return sums.join(QStringLiteral(", "));
}

// Binds :ylow and :yhigh for the WHERE of the inner select. yearSums() binds only its own names,
// so a query that filters on the window needs this call as well.
void bindWindow(QHash<QString, QVariant> &params, const Criteria &search)
{
    const auto [first, last] = yearWindow(search);
    params.insert(QStringLiteral("ylow"), first % 100);
    params.insert(QStringLiteral("yhigh"), last % 100);
}

// Names the outputs of yearSums() as seen from outside the derived table; `alias` must be the one
// given to that table, "g" or "l".
QString yearColumns(const QString &alias)
{
    QStringList columns;
    for (int i = 1; i <= kYears; ++i)
        columns << QStringLiteral("%1.tunggakan%2").arg(alias).arg(i);
    return columns.join(QStringLiteral(", ")) + QStringLiteral(", %1.TOTAL").arg(alias);
}

// One row per taxpayer with arrears in the window; the largest debtor first
// when `byTotal`.
ListQuery taxpayerArrears(const ArrearsRule &rule, const Criteria &search, bool byTotal)
{
    ListQuery q;
    bindWindow(q.params, search);
    q.columns = QStringLiteral("g.NOPOK, g.BNAMA, g.BAL, ") + yearColumns(QStringLiteral("g"));
    // The sums sit in a derived table so that the outer query can filter and sort on TOTAL by
    // name. yearSums() also adds its bound values to q.params while the text is being built. One
    // arg() call fills all three places at once, so the inserted SQL is not searched for markers
    // again.
    q.from = QStringLiteral("(SELECT wpr.NOPOK AS NOPOK, wpr.BNAMA AS BNAMA, wpr.BAL AS BAL, %1"
                            " FROM %2 s INNER JOIN wpr ON wpr.NOPOK = s.NOPOK WHERE %3"
                            " GROUP BY wpr.NOPOK, wpr.BNAMA, wpr.BAL) g")
                 .arg(yearSums(rule, q.params, search), rule.table, rule.searchRows);
    // Drops taxpayers who have records in the window but no open assessment there.
    q.where = QStringLiteral("g.TOTAL > 0");
    // Sorting upwards on the negated total puts the largest first: 500 and 200 become -500 and
    // -200. NOPOK settles the order of equal totals.
    q.keys = byTotal ? QStringList{QStringLiteral("0 - g.TOTAL"), QStringLiteral("g.NOPOK")}
                     : QStringList{QStringLiteral("g.NOPOK")};
    q.rowId = QStringLiteral("g.NOPOK");
    return q;
}

// The letter: per ticked taxpayer and period month of the window, the
// month's arrears of each year.
ListQuery monthlyArrears(const ArrearsRule &rule, const Criteria &search)
{
    ListQuery q;
    bindWindow(q.params, search);
    const QString npwp = npwpd_text::sql(QStringLiteral("wpr"));
    // Each name here must be an alias of the derived table "l" below.
    q.columns = QStringLiteral("l.NOPOK, l.BNAMA, l.BAL, l.BULAN_ID, l.BULAN, l.BKEC, l.BKEL, l.GOL, l.PR, l.NPWP, ")
                + yearColumns(QStringLiteral("l"));
    // The inner join on bulan leaves out records whose BLP matches no month. Both members filter
    // on THP here, whatever column their search uses. TOTAL is not filtered, so a month with
    // nothing open still gives a row of zeros.
    q.from = QStringLiteral(
                 "(SELECT wpr.NOPOK AS NOPOK, wpr.BNAMA AS BNAMA, wpr.BAL AS BAL, bulan.BULAN_ID AS BULAN_ID,"
                 " bulan.BULAN_NAMA AS BULAN, wpr.BKEC AS BKEC, wpr.BKEL AS BKEL, wpr.GOL AS GOL,"
                 " wpr.PR AS PR, %1 AS NPWP, %2"
                 " FROM %3 s INNER JOIN wpr ON wpr.NOPOK = s.NOPOK"
                 " INNER JOIN bulan ON bulan.BULAN_ID = s.BLP"
                 " WHERE s.THP BETWEEN :ylow AND :yhigh"
                 " GROUP BY wpr.NOPOK, bulan.BULAN_ID, wpr.BNAMA, wpr.BAL, bulan.BULAN_NAMA, wpr.BKEC,"
                 " wpr.BKEL, wpr.GOL, wpr.PR) l")
                 .arg(npwp, yearSums(rule, q.params, search), rule.table);
    // Keeps the months of one taxpayer together and in order.
    q.keys = {QStringLiteral("l.NOPOK"), QStringLiteral("l.BULAN_ID")};
    q.rowId = QStringLiteral("l.NOPOK");
    return q;
}

// The list: per ticked taxpayer and period year, the arrears of each month.
ListQuery yearlyArrearsByMonth(const Criteria &search)
{
    // The position gives the month: BLP 3 reads months[2], "maret". The names become column names,
    // so reordering them would put amounts under the wrong month.
    static const char *months[] = {"januari", "februari", "maret",     "april",   "mei",      "juni",
                                   "juli",    "agustus",  "september", "oktober", "november", "desember"};
    // Looser than openAssessment(): a number and an unpaid tax are enough, and the date and amount
    // are not tested.
    const QString unpaid = record_money::ownTaxUnpaid(QStringLiteral("s"))
                           + QStringLiteral(" AND COALESCE(s.NOSKP, 0) > 0");
    QStringList sums;
    // For m = 3 the column is tungakan_maret. The outer column list below builds the same
    // spelling, so the two must change together.
    for (int m = 1; m <= 12; ++m)
        sums << QStringLiteral("SUM(CASE WHEN s.BLP = %1 AND %2 THEN s.RPSKP ELSE 0 END) AS tungakan_%3")
                    .arg(m)
                    .arg(unpaid, QLatin1String(months[m - 1]));
    ListQuery q;
    bindWindow(q.params, search);
    QStringList monthColumns;
    for (const char *month : months)
        monthColumns << QStringLiteral("d.tungakan_%1").arg(QLatin1String(month));
    q.columns = QStringLiteral("d.NOPOK, d.THP, d.BNAMA, d.PNAMA, d.PR, d.GOL, d.BKEL, d.BKEC, d.BAL, d.NPWPD, %1,"
                               " d.jumlah_tunggakan, d.jumlah_skpd")
                    .arg(monthColumns.join(QStringLiteral(", ")));
    // The markers are filled by number, not by place, so %4 may stand first and %2 may occur
    // twice. jumlah_skpd counts only the unpaid records: three of 100 each give jumlah_tunggakan
    // 300 and jumlah_skpd 3.
    q.from = QStringLiteral("(SELECT s.NOPOK AS NOPOK, s.THP AS THP, wpr.BNAMA AS BNAMA, wpr.PNAMA AS PNAMA,"
                            " wpr.PR AS PR, wpr.GOL AS GOL, wpr.BKEL AS BKEL, wpr.BKEC AS BKEC, wpr.BAL AS BAL,"
                            " %4 AS NPWPD, %1,"
                            " SUM(CASE WHEN %2 THEN s.RPSKP ELSE 0 END) AS jumlah_tunggakan,"
                            " SUM(CASE WHEN %2 THEN 1 ELSE 0 END) AS jumlah_skpd"
                            " FROM %3 s INNER JOIN wpr ON wpr.NOPOK = s.NOPOK"
                            " WHERE wpr.BNAMA IS NOT NULL AND s.THP BETWEEN :ylow AND :yhigh"
                            " GROUP BY s.THP, s.NOPOK, wpr.NOPOK, wpr.BNAMA, wpr.PNAMA, wpr.PR, wpr.GOL, wpr.BKEL,"
                            " wpr.BKEC, wpr.BAL) d")
                 .arg(sums.join(QStringLiteral(", ")), unpaid, olderRule(search).table,
                      npwpd_text::sql(QStringLiteral("wpr")));
    // Leaves out the years in which a ticked taxpayer owes nothing.
    q.where = QStringLiteral("d.jumlah_tunggakan > 0");
    // COALESCE sorts a null BKEC or BKEL as 0, so its place does not depend on how the database
    // orders nulls.
    q.keys = {QStringLiteral("d.THP"), QStringLiteral("COALESCE(d.BKEC, 0)"), QStringLiteral("COALESCE(d.BKEL, 0)"),
              QStringLiteral("d.NOPOK")};
    q.rowId = QStringLiteral("d.NOPOK");
    return q;
}

QList<GridColumn> taxpayerColumns()
{
    // The field names are the query's column names without the alias.
    QList<GridColumn> columns{{QStringLiteral("NOPOK"), QStringLiteral("Nopok")},
                              {QStringLiteral("BNAMA"), QStringLiteral("Nama")},
                              {QStringLiteral("BAL"), QStringLiteral("Alamat")}};
    // The columns are built once with the settings, before a search is known, so the headings
    // number the years of the window instead of naming them.
    for (int i = 1; i <= kYears; ++i)
        columns.append({QStringLiteral("tunggakan%1").arg(i), QStringLiteral("Tahun ke -%1").arg(i), false, true});
    columns.append({QStringLiteral("TOTAL"), QStringLiteral("Total Tunggakan"), false, true});
    return columns;
}

CriteriaField yearWindowField(bool lastLeads)
{
    return fiveYears(lastLeads);
}

// The years of the window as the letters head their columns, and the letter's
// number and invitation days.
QList<ReportJob::Field> letterHeader(const Criteria &search, const QWidget *window)
{
    QList<ReportJob::Field> header;
    const int first = yearWindow(search).first;
    // The first field has no digit: a window of 2008 to 2012 sends tahun = 2008, tahun2 = 2009 and
    // so on to tahun5 = 2012.
    for (int i = 1; i <= kYears; ++i)
        header.append({i == 1 ? QStringLiteral("tahun") : QStringLiteral("tahun%1").arg(i), first + i - 1});
    const QString number = letterBox(window, "cxTextEdit1").toString();
    header.append({QStringLiteral("tanggal"), invitationDays(window)});
    header.append({QStringLiteral("nomorsurat"), number});
    header.append({QStringLiteral("nomorteguran"), number});
    return header;
}

} // namespace

ListPrintSettings groundwaterWarningLetters()
{
    // The query is built anew from each search because its sums depend on the window. The letter
    // button replaces the grid's rows with monthlyArrears(), so its idColumn uses the alias "l";
    // the list button has no rows of its own and exports them all to a spreadsheet.
    return ListPrintSettings{
        .objectName = "FormCetakSTPDAirtanah",
        .title = QStringLiteral("Form Cetak SKPD Air Tanah"),
        .criteria = {taxpayers(QStringLiteral("g.NOPOK")), yearWindowField(false), letterKind(QStringLiteral("SKPD"))},
        .letterFields = {letterNumber(), invitedFrom(), invitedTo(), summonsPlace()},
        .query = {},
        .queryFor = [](const Criteria &search, QWidget *) { return taxpayerArrears(groundwaterRule(), search, true); },
        .table = QStringLiteral("sptibt"),
        .columns = taxpayerColumns(),
        .rowIdField = QStringLiteral("NOPOK"),
        .actions = {{.button = "cxButton3",
                     .caption = QStringLiteral("Cetak Surat Teguran"),
                     .templateName = QStringLiteral("surat teguran pajak airtanah2"),
                     .rowsFor = [](const Criteria &search) { return monthlyArrears(groundwaterRule(), search); },
                     .idColumn = QStringLiteral("l.NOPOK")},
                    {.button = "cxButton5",
                     .caption = QStringLiteral("Cetak Daftar Teguran"),
                     .output = ReportJob::Output::Spreadsheet,
                     .rows = ListAction::Rows::All,
                     .doneMessage = QStringLiteral("Export Success... !!!")}},
        .header = letterHeader,
        .tickAll = false,
    };
}

ListPrintSettings olderArrearsLetters()
{
    // Here the second picker leads the window, and the table queried follows the chosen tax kind.
    // Both buttons bring their own rows and header, and each idColumn must use the alias of its
    // query: "l" for the letters, "d" for the list.
    return ListPrintSettings{
        .objectName = "FormCetakSTPDsebelum2013",
        .title = QStringLiteral("Form Cetak SKPD Pajak sebelum 2012"),
        .criteria = {taxpayers(QStringLiteral("g.NOPOK")), taxKind(kKindBox), yearWindowField(true),
                     letterKind(QStringLiteral("SKPD"))},
        .letterFields = {letterNumber(), invitedFrom(), invitedTo(), invitationTime(), summonsPlace()},
        .query = {},
        .queryFor = [](const Criteria &search, QWidget *) { return taxpayerArrears(olderRule(search), search, false); },
        .table = QStringLiteral("sptht"),
        .columns = taxpayerColumns(),
        .rowIdField = QStringLiteral("NOPOK"),
        .actions = {{.button = "cxButton3",
                     .caption = QStringLiteral("Cetak Surat Teguran"),
                     .templateName = QStringLiteral("surat teguran pajak baru"),
                     .required = {QStringLiteral("cxTextEdit1"), QStringLiteral("cxTextEdit2"),
                                  QStringLiteral("cxDateEdit1"), QStringLiteral("cxDateEdit2")},
                     .rowsFor = [](const Criteria &search) { return monthlyArrears(olderRule(search), search); },
                     .idColumn = QStringLiteral("l.NOPOK"),
                     .header = [](const Criteria &search, const QWidget *window) -> QList<ReportJob::Field> {
                         // Extends the shared header with the tax kind, place and time.
                         QList<ReportJob::Field> header = letterHeader(search, window);
                         header.prepend({QStringLiteral("pajak"), search.text(kKindBox)});
                         // The place is not among the required boxes, so it can go out empty.
                         header.append({QStringLiteral("tempat"), letterBox(window, "cxMemo1").toString()});
                         header.append({QStringLiteral("waktu"), letterBox(window, "cxTextEdit2").toString()});
                         return header;
                     }},
                    {.button = "cxButton5",
                     .caption = QStringLiteral("Cetak Daftar Teguran"),
                     .templateName = QStringLiteral("daftar surat teguran"),
                     .rowsFor = yearlyArrearsByMonth,
                     .idColumn = QStringLiteral("d.NOPOK"),
                     .header = [](const Criteria &search, const QWidget *window) -> QList<ReportJob::Field> {
                         // Only the first year of the window is sent; the rows carry their own
                         // year in THP.
                         return {{QStringLiteral("pajak"), search.text(kKindBox)},
                                 {QStringLiteral("tahun"), yearWindow(search).first},
                                 {QStringLiteral("bulan"), currentMonthName()},
                                 {QStringLiteral("nomorteguran"), letterBox(window, "cxTextEdit1").toString()}};
                     }}},
        .tickAll = false,
    };
}
