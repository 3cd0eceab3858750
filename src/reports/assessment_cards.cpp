/*
 * Sets up the window that prints the assessment data cards for advertising and groundwater.
 * assessmentCardSettings gathers the criteria, the two print actions and the callbacks. linkKinds
 * prepares the fields and then adapts them whenever another kind is chosen; for the card print,
 * cardsFor checks the criteria and supplies the query, while cardHeader and cardTemplate supply
 * the header and the report file. The small print has a query of its own, fixed to the advertising
 * table.
 */
#include "reports/assessment_cards.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "reports/assessment_card_query.h"
#include "reports/report_criteria.h"
#include "reports/report_family.h"
#include "reports/small_print_rule.h"
#include "shell/office_settings.h"
#include "ui/filter_fields.h"
#include "ui/guarded.h"
#include "ui/list_print_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQuery>

namespace {

using namespace report_criteria;
using namespace tax_criteria;

constexpr int kAdvertising = 4;
constexpr int kGroundwater = 8;
// Advertising offers its accounts above this number.
constexpr int kAdvertisingSubKindsAbove = 61;
const QString kOfficial = QStringLiteral("O");

// The boxes that only advertising records have.
constexpr const char *kAdvertisingOnly[] = {kStreetBox, kKindLetterBox, kSizeClassBox};

QString cardTemplate(const Criteria &search)
{
    return chosenKind(search) == kAdvertising ? QStringLiteral("DAFTAR KARTU DATA PENETAPAN PAJAK REKLAME.fr3")
                                              : QStringLiteral("daftar kartu data penetapan pajak aittanah.fr3");
}

// The signatory and the method text depend on the kind. The kind letter is passed on for
// advertising alone, as its field is hidden for groundwater and has no meaning there.
QList<ReportJob::Field> cardHeader(const Criteria &search, const QWidget *)
{
    const int kind = chosenKind(search);
    const PrintSignatory signs = familySignatory(ReportFamily::DataCards, kind);
    return typedPeriodHeader(search, signs, smallPrintMethod(kind, kOfficial),
                             kind == kAdvertising ? kindWords(search.text(kKindLetterBox)) : QString());
}

// The checks run in order and stop at the first that fails: the tax table, then the period date,
// then the assessment date. An empty result means that there is no query to run.
std::optional<ListQuery> cardsFor(const Criteria &search, QWidget *window)
{
    const std::optional<QString> table = taxTable(search, window);
    if (!table || !realDay(search, kPeriodYearBox, kPeriodMonthBox, kPeriodDayBox, QStringLiteral("MASA PAJAK"), window)
        || !realDay(search, kEntryYearBox, kEntryMonthBox, kEntryDayBox, QStringLiteral("TANGGAL TETAP"), window))
        return std::nullopt;
    return assessmentCards(*table, office_settings::excludedTaxpayer());
}

// Advertising lists its accounts above 61 by number and name.
void listAdvertisingSubKinds(QComboBox *kinds, QComboBox *subKinds)
{
    // The values are bound by position. Index 0 of the chosen kind is its AYT and indexes 1 to 3
    // are PEND, PAD and PJK, so the order here must follow the placeholders. Numbers of 61 and
    // below are not listed.
    QSqlQuery q = runSql(
        recordDb(),
        QStringLiteral("SELECT JEN, NMREK FROM tblrek WHERE PEND = ? AND PAD = ? AND PJK = ? AND AYT = ?"
                       " AND JEN > ? ORDER BY JEN, SUB"),
        {chosen(kinds, 1), chosen(kinds, 2), chosen(kinds, 3), chosen(kinds, 0), kAdvertisingSubKindsAbove});
    // Keeps the box silent until the function returns; otherwise clearing and refilling it would
    // report changes of choice that the user did not make.
    const QSignalBlocker quiet(subKinds);
    subKinds->clear();
    // The first item added to an empty box becomes the current one, so after a refill no sub-kind
    // is chosen.
    subKinds->addItem(QString());
    // The item shows number and name but carries the bare JEN as its data.
    while (q.next())
        subKinds->addItem(advertisingSubKindText(q.value(0).toInt(), q.value(1).toString()), q.value(0));
}

// A chosen kind shows the fields its records have and offers the small
// print for advertising; the sub-kinds follow it.
void linkKinds(ListPrintWindow &window)
{
    // The widgets are found by object name and used without a null check, so they must exist
    // before this runs, and "btreset" must stay equal to the action's button name in
    // assessmentCardSettings.
    auto *kinds = window.findChild<QComboBox *>(QString::fromLatin1(kHeadingBox));
    auto *subKinds = window.findChild<QComboBox *>(QString::fromLatin1(kSubAccountBox));
    auto *small = window.findChild<QPushButton *>(QStringLiteral("btreset"));
    showMethod(window.findChild<QLineEdit *>(QString::fromLatin1(kMethodBox)), kOfficial);
    // Off until advertising is chosen, because the small print reads the advertising table
    // whatever the kind box says.
    small->setEnabled(false);
    window.criteria()->setFieldShown(kSizeClassBox, false);
    // Captures the widget pointers by value, since the local variables are gone when the signal
    // arrives.
    const auto follow = [&window, kinds, subKinds, small] {
        // A blank kind leaves fields, button and sub-kinds as they were.
        if (kinds->currentText().isEmpty())
            return;
        const bool advertising = chosen(kinds).toInt() == kAdvertising;
        for (const char *name : kAdvertisingOnly)
            window.criteria()->setFieldShown(name, advertising);
        small->setEnabled(advertising);
        if (advertising)
            listAdvertisingSubKinds(kinds, subKinds);
    };
    // The window is the connection's context object, so the slot is dropped with it and cannot run
    // on a destroyed window.
    QObject::connect(kinds, &QComboBox::currentIndexChanged, &window, guarded::slot(&window, follow));
}

} // namespace

// Pads the number to two digits: 7 gives "07|name", while 105 stays "105|name". The name is
// inserted last, so a percent marker inside it is left alone.
QString advertisingSubKindText(int jen, const QString &name)
{
    return QStringLiteral("%1|%2").arg(jen, 2, 10, QLatin1Char('0')).arg(name);
}

// The criteria name their columns with the alias t, which both statements of
// assessment_card_query.cpp give the record table; a changed alias would break the conditions.
ListPrintSettings assessmentCardSettings()
{
    QList<CriteriaField> fields{taxHeading({kAdvertising, kGroundwater}), subAccount(QStringLiteral("t.JEN"))};
    fields << typedDate(kPeriodYearBox, kPeriodMonthBox, kPeriodDayBox, QStringLiteral("MASA PAJAK"),
                        QStringLiteral("P"))
           << typedDate(kEntryYearBox, kEntryMonthBox, kEntryDayBox, QStringLiteral("TANGGAL TETAP"),
                        QStringLiteral("SKP"))
           << district() << street() << method() << kindLetter() << sizeClass();
    // the small print reads the "TANGGAL TETAP" boxes as the return's entry date
    const QList<QPair<QString, QString>> entryDate{{QStringLiteral("t.THSKP"), QStringLiteral("t.THESPT")},
                                                   {QStringLiteral("t.BLSKP"), QStringLiteral("t.BLESPT")},
                                                   {QStringLiteral("t.HRSKP"), QStringLiteral("t.HRESPT")}};
    // The card print has no rows of its own here and depends on queryFor, set below. The small
    // print brings a ready statement in printRows, so the checks in cardsFor are not part of that
    // statement.
    ListPrintSettings s{
        .objectName = "Formcetakkartupenetapan",
        .title = QStringLiteral("Cetak Kartu Data Penetapan"),
        .criteria = fields,
        .actions = {{.button = "cxButton1",
                     .caption = QStringLiteral("&Cetak"),
                     .output = ReportJob::Output::PrintGrid,
                     .rows = ListAction::Rows::All,
                     .templateFor = cardTemplate,
                     .emptyMessage = kNothingFound,
                     .keepsWindow = true},
                    // offered while advertising is chosen (linkKinds)
                    {.button = "btreset",
                     .caption = QStringLiteral("&Print Kecil"),
                     .output = ReportJob::Output::SmallPrint,
                     .rows = ListAction::Rows::All,
                     .printRows = assessmentSmallPrint(QStringLiteral("sptre")),
                     .templateFor =
                         [](const Criteria &search) { return smallPrintRule(chosenKind(search)).templateName; },
                     .closesWindow = true,
                     .comparesInstead = entryDate}},
    };
    s.queryFor = cardsFor;
    s.header = cardHeader;
    s.searchGrid = false;
    s.panelTitle = QStringLiteral("Daftar Kartu Data Pajak Reklame");
    s.closeButton = "btkeluar";
    s.link = linkKinds;
    return s;
}
