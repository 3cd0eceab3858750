/*
 * Prepares the printing of instalment decisions in two different ways. For a single record, the
 * query is run at once on the report dataset shared through mainReports(), which is left open on
 * the plan's terms next to a header row for the template. For the list of decisions, nothing is
 * opened here: the request is checked and turned into a ReportJob holding columns, joins, filters
 * and header. Both take their headings from one table of tax kinds.
 */
#include "letters/instalment_prints.h"

#include "common/header_dates.h"
#include "common/number_list.h"
#include "common/tax_kind.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/npwpd_text.h"
#include "db/triple_date_sql.h"
#include "letters/letter_record.h"
#include "shell/main_reports.h"
#include "taxrecord/tax_table_check.h"

#include <QStringList>

namespace {

// One tax kind, keyed by its AYT, with the heading printed for it.
struct KindHeading {
    int ayt;
    const char *heading;
    bool onDecisions; // also printed on the decision prints
};

// Kinds marked false have a heading on the list only: AYT 9 gives "BURUNG WALET" there and an
// empty heading on a decision print.
const KindHeading kHeadings[] = {
    {1, "HOTEL", true},     {2, "RUMAH MAKAN", true},   {3, "HIBURAN", true}, {4, "REKLAME", true}, {7, "PARKIR", true},
    {8, "AIR TANAH", true}, {9, "BURUNG WALET", false}, {11, "BPHTB", false}, {23, "ASET", false},
};

// With decisions set, kinds not marked for the decision prints are passed over as if unknown. An
// unknown AYT gives an empty string, not an error.
QString headingOf(int ayt, bool decisions)
{
    for (const KindHeading &k : kHeadings)
        if (k.ayt == ayt && (k.onDecisions || !decisions))
            return QString::fromLatin1(k.heading);
    return {};
}

// These columns rely on the query calling the register w, and the NPWPD expression is built for
// that same alias.
const QString kWprColumns = QStringLiteral("w.PR, w.NOPOK, w.GOL, w.BNAMA, w.BAL, w.BKEC, w.BKEL, w.PNAMA, w.PAL, ")
                            + npwpd_text::sql(QStringLiteral("w")) + QStringLiteral(" AS NPWPD");
// The %1 takes either nothing or further columns ending in a comma, so the list stays valid SQL in
// both cases.
const QString kRecordColumns = QStringLiteral(
    "t.SPT_BULANKBAWAL, t.SPT_BULANKBAKHIR, t.SPT_JMLANGSUR, %1t.NOANG, t.PEND, t.PAD, t.PJK, t.AYT, "
    "t.JEN, t.THP, t.BLP, t.HRP, t.KE AS KE_1, t.THSANG1, t.BLSANG1, t.HRSANG1, t.THKB, t.BLKB, t.HRKB, "
    "t.AYKB, t.NOKB, t.BUKB, t.ADKB, t.RPKB, t.THBKB, t.BLBKB, t.HRBKB");
// the plan's account columns repeat the record's names: the second of a name gets "_1";
// "KE" is the term's own number ("Angsuran Ke"), the record's location KE_1
const QString kTermColumns = QStringLiteral(
    "a.KE, a.PJ, a.CARA, a.THSKP, a.BLSKP, a.HRSKP, a.NOSKP, a.THASKP, a.BLASKP, a.HRASKP, a.THBSKP, a.BLBSKP, "
    "a.HRBSKP, a.THTSKP, a.BLTSKP, a.HRTSKP, a.THESKP, a.BLESKP, a.HRESKP, a.RPANG, a.RPSET, a.RPSISA, "
    "a.RPDENDA, a.RPBUNGA, a.BLSET, a.THSET, a.HRSET, a.THESET, a.BLESET, a.HRESET, a.NOSET, a.PEND AS PEND_1, "
    "a.PAD AS PAD_1, a.PJK AS PJK_1, a.AYT AS AYT_1, a.JEN AS JEN_1, a.OPER, a.TER, a.JAM");

// Pads to two digits, so March is "03".
QString monthNumber(int month)
{
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

} // namespace

QString instalmentKindHeading(int ayt)
{
    return headingOf(ayt, true);
}

QString prepareInstalmentPrint(const InstalmentPrint &print)
{
    // The table name is put into the SQL text, where it cannot be a bound parameter, so it must
    // pass this check before the query is built.
    requireTaxTable(print.table);
    // Without interest these two columns are absent from the rows altogether, not merely empty.
    const QString extra = print.withInterest ? QStringLiteral("t.SPTANG_BNGTMBHN, t.SPTANG_TOTTMBHN, ") : QString();
    // the term's due date as a date, printed as a date
    const QString dueDate = triple_date_sql::value(engineOf(recordDb()), QStringLiteral("a.THBSKP"),
                                                   QStringLiteral("a.BLBSKP"), QStringLiteral("a.HRBSKP"));
    // The plan is joined by table, taxpayer, year and month without a location, because all
    // locations of a period share it; t.id then picks the one record, giving a row per term. An
    // empty HRP counts as day 0, which is how a monthly record matches. The multi-argument arg()
    // fills all places in one pass, so the inserted SQL is not searched for place markers again.
    QString sql = QStringLiteral("SELECT %1, %2, %3, %5 AS TGLBSKP FROM wpr w INNER JOIN %4 t ON t.NOPOK = w.NOPOK "
                                 "INNER JOIN angsur a ON a.TABEL = :tabel AND a.NOPOK = t.NOPOK AND a.THP = t.THP "
                                 "AND a.BLP = t.BLP WHERE t.id = :id AND COALESCE(t.HRP, 0) = :hari")
                      .arg(kWprColumns, kRecordColumns.arg(extra), kTermColumns, print.table, dueDate);
    // A decision needs a decision number on the record, otherwise no rows come out. The agreement
    // can be printed before a number is stored.
    if (print.decree)
        sql += QStringLiteral(" AND COALESCE(t.NOANG, 0) <> 0 ORDER BY a.KE, a.THBSKP, a.BLBSKP, a.HRBSKP, a.id");
    else
        sql += QStringLiteral(" ORDER BY a.KE, a.id");
    // The dataset is shared, so whatever was open in it is closed first, and the next print
    // prepared here replaces these rows.
    Dataset &rows = *mainReports().ZQreport;
    rows.close();
    rows.setSql(sql);
    rows.setParam(QStringLiteral("tabel"), print.table);
    rows.setParam(QStringLiteral("id"), print.id);
    rows.setParam(QStringLiteral("hari"), print.day.value_or(0));
    rows.open();

    // The months are given as names here.
    QList<MainReports::Field> header{{QStringLiteral("judul"), instalmentKindHeading(print.ayt)},
                                     {QStringLiteral("masaawal"), monthName(print.firstMonth)},
                                     {QStringLiteral("masaakhir"), monthName(print.lastMonth)}};
    // The agreement also gets its months as two-digit numbers, under the names of columns the
    // query selects from the record. These come from the request, not from the stored record.
    if (!print.decree)
        header << MainReports::Field{QStringLiteral("SPT_BULANKBAWAL"), monthNumber(print.firstMonth)}
               << MainReports::Field{QStringLiteral("SPT_BULANKBAKHIR"), monthNumber(print.lastMonth)};
    header << MainReports::Field{QStringLiteral("rak"), print.accountNumber}
           << MainReports::Field{QStringLiteral("nmrek"), print.accountName}
           << MainReports::Field{QStringLiteral("kdjalan"), QString()};
    mainReports().setHeader(header);
    return print.templateName;
}

namespace {

// A typed part of the decision date: empty (no value), or a whole number in its range.
struct TypedPart {
    bool valid = true;
    std::optional<int> value;
};

// Blank text is valid but has no value, which callers read as "not asked for". Text that is no
// whole number, or lies outside low to high, is invalid: for a month, "" gives no value, "7" gives
// 7 and "13" is refused.
TypedPart typedPart(const QString &text, int low, int high)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const auto n = parseWholeNumber(t, high);
    if (!n || *n < low)
        return {false, std::nullopt};
    return {true, static_cast<int>(*n)};
}

} // namespace

// Checks run from the cheapest to the most detailed, and the first failure returns with only the
// error set, so the job is to be used only when error is empty.
InstalmentListJob instalmentListJob(const InstalmentListRequest &request)
{
    InstalmentListJob result;
    const bool picked = request.printedOn.isValid();
    if (!picked && request.typedYear.trimmed().isEmpty()) {
        result.error = QStringLiteral("Tanggal Cetak Harus Diisi...!!!");
        return result;
    }
    // The table comes from the tax kind; a kind without one has no records to list.
    const QString table = TabelPajak(QString::number(request.ayt));
    if (table.isEmpty()) {
        result.error = QStringLiteral("Jenis pajak ini tidak mempunyai data angsuran.");
        return result;
    }
    int year = 0;
    std::optional<int> month, day;
    if (picked) {
        // The records keep the year as two digits, so 2024 is compared as 24. A picked date always
        // sets month and day as well, which limits the list to that one day.
        year = request.printedOn.year() % 100;
        month = request.printedOn.month();
        day = request.printedOn.day();
    } else {
        const auto y = typedPart(request.typedYear, 0, 99);
        const auto m = typedPart(request.typedMonth, 1, 12);
        const auto d = typedPart(request.typedDay, 1, 31);
        if (!y.valid || !m.valid || !d.valid) {
            result.error = QStringLiteral("Tahun diisi angka 0 sampai 99, bulan 1 sampai 12 dan tanggal 1 sampai 31.");
            return result;
        }
        // The year cannot be blank here, since that was refused at the start. Month and day may
        // stay without a value and then widen the list to a whole month or year.
        year = y.value.value_or(0);
        month = m.value;
        day = d.value;
        // a day is a day of a month, and that day must exist
        if (day && (!month || !QDate(2000 + year, *month, *day).isValid())) {
            // This refuses a day typed without a month as well as a date such as 29/2/23, and
            // shows the parts as they were typed.
            result.error = QStringLiteral("Tanggal Cetak: tanggal %1/%2/%3 tidak ada...!!!")
                               .arg(request.typedDay.trimmed(), request.typedMonth.trimmed(),
                                    request.typedYear.trimmed());
            return result;
        }
    }

    ReportJob &job = result.job;
    job.templateName = QStringLiteral("daftar angsuran");
    // the period as far as it goes and the decision date as dd/mm/yyyy
    job.rows.columns = QStringLiteral("w.*, t.*, %1 AS NPWPD, %2 AS MASAPAJAK, %3 AS TGLANG")
                           .arg(npwpd_text::sql(QStringLiteral("w")),
                                triple_date_sql::period(QStringLiteral("t.THP"), QStringLiteral("t.BLP"),
                                                        QStringLiteral("t.HRP")),
                                triple_date_sql::text(QStringLiteral("t.THANG"), QStringLiteral("t.BLANG"),
                                                      QStringLiteral("t.HRANG")));
    // The table name comes from TabelPajak and not from what the operator typed.
    job.rows.from = QStringLiteral("wpr w INNER JOIN %1 t ON t.NOPOK = w.NOPOK").arg(table);
    // Records without a decision number have not been decided and are left out.
    job.rows.where = QStringLiteral("COALESCE(t.NOANG, 0) > 0");
    // Locations of one period share a decision number, so the row id is needed to tell their
    // records apart.
    job.rows.keys = QStringList{QStringLiteral("t.NOANG"), QStringLiteral("t.id")};
    job.rows.rowId = QStringLiteral("t.id");
    // The year is a condition in every case, month and day only when known: year 24 with month 3
    // lists all decisions of March 2024.
    job.filter.equal(QStringLiteral("t.THANG"), year);
    if (month)
        job.filter.equal(QStringLiteral("t.BLANG"), *month);
    if (day)
        job.filter.equal(QStringLiteral("t.HRANG"), *day);
    // A period year of 2024 is compared as 24. This is the year of the tax period, independent of
    // the year in which the decision was made.
    if (request.periodYear > 1999)
        job.filter.equal(QStringLiteral("t.THP"), request.periodYear - 2000);
    // the heading names the decisions' month with its year, or their year alone
    job.header = {{QStringLiteral("bulanini"), QString()},
                  {QStringLiteral("bulanstr"), header_dates::period(2000 + year, month)},
                  {QStringLiteral("judul"), headingOf(request.ayt, false)},
                  {QStringLiteral("sd_bulanini"), QString()}};
    return result;
}
