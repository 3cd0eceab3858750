/*
 * Compares a year's receipts with the budget targets in four reports that share one query builder.
 * kMembers holds most of what differs between them: grouping, conditions, column names and
 * template. targetReportRows sums the ledger per group in a subquery g and only then joins names,
 * codes and targets to it, so the sums are finished before any join. As the rows start from
 * receipts, a target without a ledger row in the year gives no line. targetReportSettings ties the
 * boxes, the query and the print header together.
 */
#include "reports/target_reports.h"

#include "common/header_dates.h"
#include "db/dialect.h"
#include "db/server_clock.h"
#include "reports/account_names.h"
#include "reports/book_print_action.h"
#include "reports/month_sums.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QStringList>

namespace {

using Kind = CriteriaField::Kind;

// The boxes of the criteria, by the names a search is read with.
constexpr char kDateBox[] = "DateTimePicker1";  // the monthly attachment's
// The same control name as kDateBox, but the value is a month number here and a date there, so a
// reader has to know the report before choosing the constant.
constexpr char kMonthBox[] = "DateTimePicker1"; // the others'
constexpr char kYearBox[] = "DateTimePicker2";
constexpr char kAccountBox[] = "DBLookupComboBox1";

const QString kNothingFound = office_texts::searchFoundNothing();

// What sets the members apart.
struct Member {
    TargetReport report;
    const char *objectName;
    QString caption;
    QString templateName;
    QString emptyMessage; // none: the grid opens even without rows
    // The columns the receipts are summed by. targetsJoin totals and matches the targets by the
    // same ones, so that each group meets at most one target row.
    QStringList groupedBy;
    QString where;  // beside the year and the deposits left out
    QString having; // the groups kept
    // Read by position: the month, the months before it, then the year up to and including it.
    QStringList sums;
    // the name and code of the account come from the heading (JEN 0)
    bool headingName;
};

const QStringList kAccount{QStringLiteral("PEND"), QStringLiteral("PAD"), QStringLiteral("PJK"), QStringLiteral("AYT"),
                           QStringLiteral("JEN")};
// PEND, PAD, PJK and AYT; this relies on JEN being the last entry of kAccount.
const QStringList kTaxKind = kAccount.mid(0, 4);
const QStringList kUpperSums{QStringLiteral("BULAN_INI"), QStringLiteral("SD_BULANLALU"),
                             QStringLiteral("SD_BULANINI")};
const QStringList kLowerSums{QStringLiteral("bulanini"), QStringLiteral("sd_bulanlalu"), QStringLiteral("sd_bulanini")};
const QString kRegional = QStringLiteral("s.PEND <> 0 AND s.PJK = 1 AND s.AYT <> 23");
// Tested after grouping: for month 3, a group whose receipts all fall in May sums to 0 and is
// dropped. The regional reports do without this test and keep such a group beside its target.
const QString kUpToMonth = QStringLiteral("SUM(CASE WHEN s.BLSET <= :month THEN s.RPSET ELSE 0 END) > 0");

// Filled at start-up from the constants above, which are initialised in the order they are
// defined. Moving one of them below this table would have it read before it is constructed.
const Member kMembers[] = {
    {TargetReport::MonthlyAttachment, "FcetakLampiranLaporanBulanan",
     QStringLiteral("Form Cetak Lampiran Laporan Bulanan"), QStringLiteral("LAMPIRAN LAPORAN BULANAN.fr3"), QString(),
     kAccount, QString(), kUpToMonth, kUpperSums, false},
    {TargetReport::Percentage, "Formcetakpersentaserealisasi",
     QStringLiteral("Form Cetak Buku pembantu Per Rinci Obyek Pajak"),
     QStringLiteral("persentase_realisasi_penerimaan_pajak_hotel(OK).fr3"), kNothingFound, kAccount,
     QStringLiteral("s.PEND = :pend AND s.PAD = :pad AND s.PJK = :pjk AND s.AYT = :ayt"), kUpToMonth, kUpperSums,
     false},
    {TargetReport::Regional, "FormcetakRealisasipajakD", QStringLiteral("Realisasi pajak Daerah"),
     QStringLiteral("Laporan realisasi penerimaan Pembukuan.fr3"), kNothingFound, kTaxKind, kRegional, QString(),
     kLowerSums, true},
    {TargetReport::RegionalDetail, "FormcetakRealisasipajakDetail", QStringLiteral("Realisasi pajak Daerah Detail"),
     QStringLiteral("Laporan realisasi penerimaan Pembukuan.fr3"), kNothingFound, kAccount, kRegional, QString(),
     kLowerSums, false},
};

const Member &member(TargetReport report)
{
    for (const Member &m : kMembers) {
        if (m.report == report)
            return m;
    }
    // Only a value outside the enumeration gets here, since each of the four reports has its row.
    return kMembers[0];
}

QString qualified(const QString &alias, const QStringList &columns)
{
    QStringList list;
    for (const QString &c : columns)
        list << alias + QLatin1Char('.') + c;
    return list.join(QStringLiteral(", "));
}

// With a = t and b = g the first condition reads t.PEND = g.PEND. All three values go into one arg
// call, which replaces in a single pass, so a may itself be the text %1 and survive as a
// placeholder. targetReportRows relies on this; chained arg calls would fill it in too early.
QString sameParts(const QString &a, const QString &b, const QStringList &parts)
{
    QStringList on;
    for (const QString &p : parts)
        on << QStringLiteral("%1.%3 = %2.%3").arg(a, b, p);
    return on.join(QStringLiteral(" AND "));
}

// The targets of the report year per group; several rows of one group add up.
QString targetsJoin(const QStringList &parts)
{
    // For the regional report, which groups without JEN, this folds the targets of all sub-kinds
    // into their tax kind. The :year here is the same parameter that selects the receipts.
    return QStringLiteral(" LEFT JOIN (SELECT %1, SUM(COALESCE(TARGETANGGARAN, 0)) AS TARGETANGGARAN"
                          " FROM tblrektarget WHERE THPD = :year GROUP BY %1) t ON %2")
        .arg(parts.join(QStringLiteral(", ")), sameParts(QStringLiteral("t"), QStringLiteral("g"), parts));
}

// The regional reports' account name and code ("1.20.5.0.0.1.0.4.1.1.1"),
// read from one row per account, so sub-accounts neither fail nor repeat a row.
QString regionalAccountColumns(const Member &m)
{
    QStringList code{QStringLiteral("URS"), QStringLiteral("PEM"), QStringLiteral("ORG"), QStringLiteral("PRG"),
                     QStringLiteral("KGT"), QStringLiteral("DIN"), QStringLiteral("BID")};
    code << kTaxKind;
    if (!m.headingName)
        code << QStringLiteral("JEN");
    QString joined;
    for (const QString &part : code) {
        const QString text = QStringLiteral("CAST(c.%1 AS VARCHAR(10))").arg(part);
        // The first part stands alone and each later one is preceded by a dot, so the code neither
        // begins nor ends with one.
        joined = joined.isEmpty() ? text : dialect::concat(dialect::concat(joined, QStringLiteral("'.'")), text);
    }
    return QStringLiteral("n.NMREK AS nmrekening, %1 AS rekening").arg(joined);
}

// One row per account key: MIN and the grouping reduce repeated tblrek rows to a single one.
// Joining tblrek directly would repeat a report line for each of them.
QString codesTable()
{
    QStringList parts;
    for (const char *p : {"URS", "PEM", "ORG", "PRG", "KGT", "DIN", "BID"})
        parts << QStringLiteral("MIN(%1) AS %1").arg(QLatin1String(p));
    return QStringLiteral("(SELECT PEND, PAD, PJK, AYT, JEN, %1 FROM tblrek GROUP BY PEND, PAD, PJK, AYT, JEN)")
        .arg(parts.join(QStringLiteral(", ")));
}

// The header fields of each member.
QList<ReportJob::Field> headerFor(TargetReport report, const Criteria &search)
{
    switch (report) {
    case TargetReport::MonthlyAttachment: {
        const QDate day = search.value(kDateBox).toDate();
        return {{QStringLiteral("TGLset"), day.toString(QStringLiteral("dd-MM-yy"))},
                {QStringLiteral("TGLsetSTR"), header_dates::longDate(day)}};
    }
    case TargetReport::Percentage:
        // The fields are handed over as empty text; this report's figures travel in its rows.
        return {{QStringLiteral("bulanini"), QString()},
                {QStringLiteral("bulanstr"), QString()},
                {QStringLiteral("sd_bulanlalu"), QString()},
                {QStringLiteral("sd_bulanini"), QString()}};
    case TargetReport::Regional:
    case TargetReport::RegionalDetail: break;
    }
    // Both regional reports arrive here. The year is taken from the box as it stands, without the
    // % 100 used for the query, and the print date comes from WaktuServer().
    return {{QStringLiteral("bulan"), header_dates::monthName(search.value(kMonthBox).toInt())},
            {QStringLiteral("tahun"), header_dates::plainYear(search.value(kYearBox).toInt())},
            {QStringLiteral("tanggal"), header_dates::longDate(WaktuServer().date())},
            {QStringLiteral("sd_bulanini"), QString()}};
}

QList<CriteriaField> fieldsFor(TargetReport report)
{
    // The box shows only month and year, and the query uses only those, but the day of its date
    // still appears in the header field TGLset.
    if (report == TargetReport::MonthlyAttachment)
        return {{.kind = Kind::Date,
                 .name = kDateBox,
                 .caption = QStringLiteral("Tanggal Setor"),
                 .column = {},
                 .format = QStringLiteral("MMMM yyyy")},
                // offered as it always was; no report reads it
                {.kind = Kind::Method,
                 .name = "ComboBox1",
                 .caption = QStringLiteral("Kode  BANK/POS/BKP"),
                 .column = {},
                 .choices = {QStringLiteral("BANK"), QStringLiteral("POS"), QStringLiteral("BKP")},
                 .values = {QStringLiteral("BANK"), QStringLiteral("POS"), QStringLiteral("BKP")}}};
    QList<CriteriaField> fields{
        {.kind = Kind::Month, .name = kMonthBox, .caption = QStringLiteral("Bulan"), .column = {}},
        {.kind = Kind::Year, .name = kYearBox, .caption = QStringLiteral("Tahun"), .column = {}}};
    if (report == TargetReport::Percentage)
        fields << CriteriaField{.kind = Kind::Lookup,
                                .name = kAccountBox,
                                .caption = QStringLiteral("Rekening"),
                                .column = {},
                                .sql = ledgerAccountsSql()};
    return fields;
}

} // namespace

ListQuery targetReportRows(TargetReport report, int year, int month, const std::optional<LedgerAccount> &kind)
{
    const Member &m = member(report);
    const QString parts = m.groupedBy.join(QStringLiteral(", "));
    QString where = QStringLiteral("s.THSET = :year AND s.KDBANK <> 20");
    if (!m.where.isEmpty())
        where += QStringLiteral(" AND ") + m.where;
    // %1 serves both the selected columns and GROUP BY, which keeps the two lists equal. HAVING is
    // appended to this text, so GROUP BY has to remain its last clause.
    QString groups = QStringLiteral("SELECT %1, %2 FROM seto s WHERE %3 GROUP BY %1")
                         .arg(qualified(QStringLiteral("s"), m.groupedBy),
                              monthSumColumns(QStringLiteral("s"), m.sums[0], m.sums[1], m.sums[2]), where);
    if (!m.having.isEmpty())
        groups += QStringLiteral(" HAVING ") + m.having;

    QHash<QString, QVariant> params{{QStringLiteral("year"), year}, {QStringLiteral("month"), month}};
    // The percentage report needs a kind: its condition names :pend, :pad, :pjk and :ayt, and they
    // get their values only here. The conditions of the other reports do not use them.
    if (kind) {
        params.insert(QStringLiteral("pend"), kind->pend);
        params.insert(QStringLiteral("pad"), kind->pad);
        params.insert(QStringLiteral("pjk"), kind->pjk);
        params.insert(QStringLiteral("ayt"), kind->ayt);
    }

    QString columns = QStringLiteral("%1, %2").arg(qualified(QStringLiteral("g"), m.groupedBy),
                                                   qualified(QStringLiteral("g"), m.sums));
    QString from = QStringLiteral("(%1) g").arg(groups);
    const QString target = QStringLiteral("COALESCE(t.TARGETANGGARAN, 0) AS TARGETANGGARAN");
    QStringList keys;
    // These two are grouped by the full account with JEN, so the common name join fits them; they
    // carry no composed account code.
    if (report == TargetReport::MonthlyAttachment || report == TargetReport::Percentage) {
        columns += QStringLiteral(", n.NMREK, ") + target;
        from += accountNameJoin(QStringLiteral("g"), QStringLiteral("n"));
        keys = QStringList{QStringLiteral("g.PEND"), QStringLiteral("g.PAD"), QStringLiteral("g.PJK"),
                           QStringLiteral("g.AYT"), QStringLiteral("g.JEN")};
    } else {
        columns += QStringLiteral(", ") + target + QStringLiteral(", ") + regionalAccountColumns(m);
        // the name and code of the heading, or of the sub-kind's own account
        const QString jen = m.headingName ? QStringLiteral("0") : QStringLiteral("g.JEN");
        // The alias is left open as %1, because the same condition is needed twice: it is filled
        // with n for the names and with c for the codes. For the regional report it ends in n.JEN
        // = 0 and c.JEN = 0, the heading's rows.
        const QString sameAccount = sameParts(QStringLiteral("%1"), QStringLiteral("g"), kTaxKind)
                                    + QStringLiteral(" AND %1.JEN = ") + jen;
        from += QStringLiteral(" LEFT JOIN %1 n ON %2").arg(accountNamesTable(), sameAccount.arg(QStringLiteral("n")));
        from += QStringLiteral(" LEFT JOIN %1 c ON %2").arg(codesTable(), sameAccount.arg(QStringLiteral("c")));
        // AYT leads the order. Together the keys cover every grouping column, so no two groups
        // tie.
        keys = QStringList{QStringLiteral("g.AYT")};
        if (!m.headingName)
            keys << QStringLiteral("g.JEN");
        keys << QStringLiteral("g.PEND") << QStringLiteral("g.PAD") << QStringLiteral("g.PJK");
    }
    from += targetsJoin(m.groupedBy);
    return ListQuery{.columns = columns, .from = from, .params = params, .keys = keys};
}

ListPrintSettings targetReportSettings(TargetReport report)
{
    const Member &m = member(report);
    // The callbacks run after this function has returned, so they capture report by value.
    ListPrintSettings s{
        .objectName = m.objectName,
        .title = m.caption,
        .criteria = fieldsFor(report),
        .actions = {bookPrintAction(
            "cxButton1", m.templateName, m.emptyMessage,
            [report](const ReportJob &, const Criteria &search) { return headerFor(report, search); })},
    };
    s.queryFor = [report](const Criteria &search, QWidget *window) -> std::optional<ListQuery> {
        if (report == TargetReport::MonthlyAttachment) {
            const QDate day = search.value(kDateBox).toDate();
            // A date in March 2024 asks for year 24 and month 3.
            return targetReportRows(report, day.year() % 100, day.month());
        }
        // Stays empty for the two regional reports, whose conditions are fixed in kMembers.
        std::optional<LedgerAccount> kind;
        if (report == TargetReport::Percentage) {
            // without a choice the report is the first kind's of the list
            kind = ledgerAccount(search.value(kAccountBox));
            if (!kind) {
                messages::info(kNothingFound, window);
                return std::nullopt;
            }
        }
        return targetReportRows(report, search.value(kYearBox).toInt() % 100, search.value(kMonthBox).toInt(), kind);
    };
    s.searchGrid = false;
    s.panelTitle = QString();
    return s;
}
