/*
 * Builds one account's monthly deposit book from two statements: a list query for the rows and an
 * aggregate query for the header. The search resolves the chosen account and yields the row query.
 * For the print, the header takes its account key, year and month from the parameters stored with
 * that query, not from the boxes, so both describe the same selection. yearSelection and
 * selectionValues give the two statements their common condition and values.
 */
#include "reports/subsidiary_ledger.h"

#include "common/header_dates.h"
#include "db/triple_date_sql.h"
#include "reports/account_names.h"
#include "reports/book_print_action.h"
#include "reports/month_sums.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QHash>

namespace {

using Kind = CriteriaField::Kind;

// The boxes of the criteria, by the names a search is read with.
constexpr char kAccountBox[] = "DBLookupComboBox1";
constexpr char kYearBox[] = "DateTimePicker2";
constexpr char kMonthBox[] = "DateTimePicker1";

const QString kNothingFound = office_texts::searchFoundNothing();

// The account's deposits of the year; asset rental deposits are booked on
// PJK 4 whatever the heading says.
QString yearSelection()
{
    return QStringLiteral("s.PEND <> 0 AND s.THSET = :year AND s.KDBANK = 20 AND s.PEND = :pend AND s.PAD = :pad"
                          " AND s.PJK = :pjk AND s.AYT = :ayt");
}

// Replacing PJK by 4 can be repeated without harm: fromJob reads back a pjk of 4 with ayt
// unchanged, and the header query binds 4 again. The month is included for both statements,
// although yearSelection itself names only the year.
QHash<QString, QVariant> selectionValues(const LedgerAccount &account, int year, int month)
{
    const int pjk = account.ayt == kAssetRentalKind ? 4 : account.pjk;
    return {{QStringLiteral("year"), year},         {QStringLiteral("month"), month},
            {QStringLiteral("pend"), account.pend}, {QStringLiteral("pad"), account.pad},
            {QStringLiteral("pjk"), pjk},           {QStringLiteral("ayt"), account.ayt}};
}

// The chosen account, year and month, as the print's statement holds them.
struct LedgerPrint {
    LedgerAccount account;
    int year;
    int month;
};

// The statement keeps the account's key only; its name comes from the list.
LedgerPrint fromJob(const ReportJob &job, const Criteria &search)
{
    // The names read here have to match the keys written by selectionValues; a missing one would
    // become 0 through toInt, without an error.
    const QHash<QString, QVariant> &v = job.rows.params;
    const auto n = [&v](const char *name) { return v.value(QString::fromLatin1(name)).toInt(); };
    // If the account is not found, the name and so the heading stay empty, while the figures still
    // follow the job's parameters.
    const QString name = ledgerAccount(search.value(kAccountBox)).value_or(LedgerAccount()).name;
    return {LedgerAccount{name, n("ayt"), n("pend"), n("pad"), n("pjk")}, n("year"), n("month")};
}

} // namespace

ListQuery subsidiaryLedgerRows(const LedgerAccount &account, int year, int month)
{
    QString columns = QStringLiteral("s.THSET, s.BLSET, s.HRSET, s.THP, s.BLP, s.HRP, s.NOSSP, s.PEND, s.PAD, s.PJK,"
                                     " s.AYT, s.JEN, s.SUB, ");
    // the tenant's name and address on the rental rows; a tax account's rows
    // leave the name column of the shared template empty
    if (account.ayt == kAssetRentalKind)
        columns += QStringLiteral("w.BNAMA, w.BAL, ");
    else
        columns += QStringLiteral("NULL AS BNAMA, ");
    // The closing s.* brings in every ledger column, so the ones already listed with the prefix s
    // come a second time.
    columns += QStringLiteral("w.GOL, s.NOPOK, w.BKEC, w.BKEL, s.RPSET AS RPSet, s.NMSU, r.NMREK, %1 AS TGLSETOR, s.*")
                   .arg(triple_date_sql::text(QStringLiteral("s.THSET"), QStringLiteral("s.BLSET"),
                                              QStringLiteral("s.HRSET")));
    // The left join to wpr keeps a deposit that has no taxpayer. A missing day sorts as 0, and
    // s.id at the end gives deposits of the same day a fixed order.
    return ListQuery{.columns = columns,
                     .from = QStringLiteral("seto s LEFT JOIN wpr w ON w.NOPOK = s.NOPOK")
                             + accountNameJoin(QStringLiteral("s"), QStringLiteral("r")),
                     .where = yearSelection() + QStringLiteral(" AND s.BLSET = :month"),
                     .params = selectionValues(account, year, month),
                     .keys = {QStringLiteral("s.THSET"), QStringLiteral("s.BLSET"),
                              QStringLiteral("COALESCE(s.HRSET, 0)"), QStringLiteral("s.PEND"), QStringLiteral("s.id")},
                     .rowId = QStringLiteral("s.id")};
}

QList<ReportJob::Field> subsidiaryLedgerHeader(const LedgerAccount &account, int year, int month)
{
    // COUNT(*) comes first, so the three sums sit in columns 1 to 3. An aggregate without GROUP BY
    // returns one row even when nothing matches; that is why the count, not the number of rows,
    // tells whether the year has deposits.
    const QString sql = QStringLiteral("SELECT COUNT(*), %1 FROM seto s WHERE %2")
                            .arg(monthSumColumns(QStringLiteral("s"), QStringLiteral("bulanini"),
                                                 QStringLiteral("sd_bulanlalu"), QStringLiteral("sd_bulanini")),
                                 yearSelection());
    const ListRows sums = readRows(sql, selectionValues(account, year, month));
    const bool any = sums.value(0, 0).toLongLong() > 0;
    // If the year's only deposit is in May, a print for March still has a count of 1, so its sums
    // go through sumText. With a count of 0 all three become empty text.
    const auto sum = [&](int column) { return any ? sumText(sums.value(0, column)) : QString(); };
    // the shared template heads the book with judul: the account, not the guarantees
    return {{QStringLiteral("judul"), account.name.toUpper()},
            {QStringLiteral("bulanini"), sum(1)},
            {QStringLiteral("bulanstr"), header_dates::monthYear(month, 2000 + year)},
            {QStringLiteral("sd_bulanlalu"), sum(2)},
            {QStringLiteral("sd_bulanini"), sum(3)}};
}

ListPrintSettings subsidiaryLedgerSettings()
{
    ListPrintSettings s{
        .objectName = "FormcetakBukupembantu",
        .title = QStringLiteral("Form Cetak Buku pembantu Per Rinci Obyek Pajak"),
        .criteria = {{.kind = Kind::Lookup,
                      .name = kAccountBox,
                      .caption = QStringLiteral("Rekening"),
                      .column = {},
                      .sql = ledgerAccountsSql()},
                     {.kind = Kind::Year, .name = kYearBox, .caption = QStringLiteral("Tahun"), .column = {}},
                     {.kind = Kind::Month, .name = kMonthBox, .caption = QStringLiteral("Bulan"), .column = {}}},
        .actions = {bookPrintAction("cxButton2", QStringLiteral("buku pembantu per rincian obyek penerimaan.fr3"),
                                    kNothingFound,
                                    [](const ReportJob &job, const Criteria &search) {
                                        const LedgerPrint p = fromJob(job, search);
                                        return subsidiaryLedgerHeader(p.account, p.year, p.month);
                                    })},
    };
    // without a choice the book is the first account's of the list
    s.queryFor = [](const Criteria &search, QWidget *window) -> std::optional<ListQuery> {
        const std::optional<LedgerAccount> account = ledgerAccount(search.value(kAccountBox));
        // Returning no query ends the search after the message, so the account can be dereferenced
        // below.
        if (!account) {
            messages::info(kNothingFound, window);
            return std::nullopt;
        }
        // The ledger is asked with a two-digit year: 2024 % 100 is 24. The header adds 2000 again
        // for bulanstr, so a full year must not be passed on from here.
        return subsidiaryLedgerRows(*account, search.value(kYearBox).toInt() % 100, search.value(kMonthBox).toInt());
    };
    s.searchGrid = false;
    s.panelTitle = QStringLiteral("Buku kas Umum");
    return s;
}
