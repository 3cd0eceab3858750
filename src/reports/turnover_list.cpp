/*
 * Builds the yearly turnover print: a criteria window without a search grid, whose print action
 * sums one tax kind's records per taxpayer into twelve month columns. turnoverListSettings ties
 * the window to turnoverFor for the query, turnoverHeader for the template's fields and linkMethod
 * for the method box. All three get the method from turnoverMethod, whose two blank answers
 * differ: no value means the typed letter counts, an empty string means no filter on the method.
 */
#include "reports/turnover_list.h"

#include "reports/report_criteria.h"
#include "reports/report_family.h"
#include "ui/list_print_window.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using namespace report_criteria;
using namespace tax_criteria;

// Every tax kind of the chart but advertising.
const QList<QVariant> kTurnoverKinds{1, 2, 3, 5, 6, 7, 8, 9, 10, 11};
constexpr int kEntertainment = 3;
constexpr int kGroundwater = 8;
constexpr int kSwiftletNests = 9;
constexpr int kBphtb = 11;
const QString kNoYear = QStringLiteral("Tahun TANGGAL PAJAK harus diisi: daftar omset disusun per tahun pajak.");

// value_or looks only at whether a value is present, so the empty string of entertainment also
// overrides the box. Kind 8 gives "O" whatever the box holds; kind 11 alone falls through to the
// typed letter.
QString methodOf(const Criteria &search)
{
    return turnoverMethod(chosenKind(search)).value_or(search.text(kMethodBox));
}

std::optional<ListQuery> turnoverFor(const Criteria &search, QWidget *window)
{
    const std::optional<QString> table = taxTable(search, window);
    if (!table)
        return std::nullopt;
    // The month sums test t.BLP and not the year, so without a year March of every year would add
    // up in the one column maret.
    if (search.value(kPeriodYearBox).isNull()) {
        messages::warning(kNoYear, window);
        return std::nullopt;
    }
    if (!realDay(search, kPeriodYearBox, kPeriodMonthBox, kPeriodDayBox, QStringLiteral("TANGGAL PAJAK"), window)
        || !realDay(search, kEntryYearBox, kEntryMonthBox, kEntryDayBox, QStringLiteral("Tgl.Entry SPT"), window))
        return std::nullopt;
    // Only the table and the method go in; the typed dates and the district are not part of the
    // statement built here.
    return turnoverQuery(*table, methodOf(search));
}

QList<ReportJob::Field> turnoverHeader(const Criteria &search, const QWidget *)
{
    const int kind = chosenKind(search);
    // swiftlet nests and BPHTB carry no signature
    const PrintSignatory signs = kind == kSwiftletNests || kind == kBphtb
                                     ? PrintSignatory{}
                                     : familySignatory(ReportFamily::Turnover, kind);
    // The method goes through methodOf here as in the query, so the heading names the one the rows
    // were filtered by.
    return typedPeriodHeader(search, signs, methodOf(search), QString());
}

// The method box shows the method the chosen kind forces.
void linkMethod(ListPrintWindow &window)
{
    // Both boxes must already exist under these names when the link is made, as the handler uses
    // the pointers unchecked.
    auto *kinds = window.findChild<QComboBox *>(QString::fromLatin1(kHeadingBox));
    auto *method = window.findChild<QLineEdit *>(QString::fromLatin1(kMethodBox));
    QObject::connect(kinds, &QComboBox::currentIndexChanged, &window, [kinds, method] {
        // Index 0 and the empty index -1 count as no kind chosen and force nothing, the same as
        // BPHTB.
        showMethod(method,
                   kinds->currentIndex() > 0 ? turnoverMethod(kinds->currentData().toInt()) : std::optional<QString>());
    });
}

} // namespace

// A kind without its own case gets "S", so one added to kTurnoverKinds is filtered on "S" until a
// case is written for it.
std::optional<QString> turnoverMethod(int ayt)
{
    switch (ayt) {
    case kBphtb: return std::nullopt;
    case kEntertainment: return QString();
    case kGroundwater: return QStringLiteral("O");
    default: return QStringLiteral("S");
    }
}

// The position is the month number less one: maret at index 2 sums BLP 3. The names become SQL
// aliases as they stand, so respelling one, febuari included, renames a column the template reads.
QStringList turnoverMonths()
{
    return {QStringLiteral("januari"), QStringLiteral("febuari"),  QStringLiteral("maret"),
            QStringLiteral("april"),   QStringLiteral("mei"),      QStringLiteral("juni"),
            QStringLiteral("juli"),    QStringLiteral("agustus"),  QStringLiteral("september"),
            QStringLiteral("oktober"), QStringLiteral("november"), QStringLiteral("desember")};
}

// Turns records into columns: a taxpayer with 100 and 50 in BLP 3 and 70 in BLP 5 gets maret 150,
// mei 70 and 0 in the other ten. The inner join leaves out taxpayers without a record.
ListQuery turnoverQuery(const QString &table, const QString &method)
{
    // Serves as select list and GROUP BY alike, because every column that is not summed must be
    // grouped; a column added here reaches both.
    const QString taxpayer = QStringLiteral("wpr.GOL, wpr.NOPOK, wpr.BKEC, wpr.BKEL, wpr.BNAMA, wpr.BAL");
    QStringList columns{taxpayer};
    const QStringList months = turnoverMonths();
    for (int m = 1; m <= 12; ++m)
        columns << QStringLiteral("SUM(CASE WHEN t.BLP = %1 THEN COALESCE(t.RPOMZ, 0) ELSE 0 END) AS %2")
                       .arg(m)
                       .arg(months[m - 1]);
    ListQuery query{
        .columns = columns.join(QStringLiteral(", ")),
        .from = QStringLiteral("wpr INNER JOIN %1 t ON t.NOPOK = wpr.NOPOK").arg(table),
        .keys = {QStringLiteral("COALESCE(g.BKEC, 0)"), QStringLiteral("COALESCE(g.BKEL, 0)"),
                 QStringLiteral("g.NOPOK")},
        .groupBy = taxpayer,
    };
    // Condition and bound value are set together or not at all, so no placeholder is left without
    // its value.
    if (!method.isEmpty()) {
        query.where = QStringLiteral("t.CARA = :cara");
        query.params.insert(QStringLiteral("cara"), method);
    }
    return query;
}

ListPrintSettings turnoverListSettings()
{
    QList<CriteriaField> fields{taxHeading(kTurnoverKinds)};
    fields << typedDate(kPeriodYearBox, kPeriodMonthBox, kPeriodDayBox, QStringLiteral("TANGGAL PAJAK"),
                        QStringLiteral("P"))
           << typedDate(kEntryYearBox, kEntryMonthBox, kEntryDayBox, QStringLiteral("Tgl.Entry SPT"),
                        QStringLiteral("ESPT"))
           << district() << method();
    ListPrintSettings s{
        .objectName = "Formcetakomsetahunan",
        .title = QStringLiteral("Cetak Omset Tahunan"),
        .criteria = fields,
        .actions = {{.button = "cxButton1",
                     .caption = QStringLiteral("&Cetak"),
                     .output = ReportJob::Output::PrintGrid,
                     .rows = ListAction::Rows::All,
                     .templateName = QStringLiteral("omset.fr3"),
                     .emptyMessage = kNothingFound},
                    {.button = "btreset", .caption = QStringLiteral("&Print Kecil"), .enabled = false}},
    };
    s.queryFor = turnoverFor;
    s.header = turnoverHeader;
    s.searchGrid = false;
    s.panelTitle = QStringLiteral("Daftar Kartu Data Pajak Reklame");
    s.closeButton = "btkeluar";
    s.link = linkMethod;
    return s;
}
