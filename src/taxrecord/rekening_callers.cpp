/*
 * Carries a chosen account into the entry windows that are open and into the record passed along
 * with it. callers() lists each window with the steps it takes; updateOpenCallers() walks that
 * list, reads JEN once and runs the steps of each window it serves. Texts, dates and focus go to
 * the window's own widgets, while the advertising kinds and the letter KDRE go to the one record
 * shared by all windows. Widgets are found by name, and a missing one is passed over.
 */
#include "taxrecord/rekening_callers.h"

#include "db/dataset.h"
#include "shell/routines.h"

#include <QDateEdit>
#include <QVariant>
#include <QWidget>

#include <optional>

namespace rekening_callers {
namespace {

const QString kHotel = QStringLiteral("FormPendataanHotel");

// Incidental advertising under the 2016 rules, by account type.
struct KindsRow {
    QList<int> jen;
    AdvertisingKindPresets kinds;
};

// Each JEN stands in one row only, so the order of the rows does not matter.
const QList<KindsRow> &kindsTable()
{
    static const QList<KindsRow> table{
        {{77, 78, 79}, {1, 1}},
        {{91, 92, 93}, {1, 2}},
        {{94, 95, 96}, {std::nullopt, 2}},
        {{80, 81, 82}, {3, 2}},
    };
    return table;
}

// The advertising letter KDRE of the other advertising kinds.
QString advertisingLetter(int jen)
{
    switch (jen) {
    case 84: return QStringLiteral("M");
    case 85: return QStringLiteral("B");
    case 86: return QStringLiteral("U");
    case 90: return QStringLiteral("A");
    default: return QString();
    }
}

// Goes through the "text" property, so a label and an edit are served alike without knowing their
// class.
void setText(QWidget *window, const char *name, const QString &text)
{
    if (QWidget *w = window->findChild<QWidget *>(QString::fromLatin1(name)))
        w->setProperty("text", text);
}

QDate dateOf(QWidget *window, const char *name)
{
    auto *edit = window->findChild<QDateEdit *>(QString::fromLatin1(name));
    return edit ? edit->date() : QDate();
}

void setDate(QWidget *window, const char *name, const QDate &date)
{
    if (auto *edit = window->findChild<QDateEdit *>(QString::fromLatin1(name)))
        edit->setDate(date);
}

void setAdvertisingKinds(Dataset *record, int jen)
{
    // A JEN outside the table gives two empty kinds, and an empty kind leaves its field of the
    // record as it was.
    const AdvertisingKindPresets kinds = advertisingKindsOf(jen);
    if (kinds.tariffKind)
        record->setField(QStringLiteral("REFJENISREKLAMETARIF_ID"), *kinds.tariffKind);
    if (kinds.positionKind)
        record->setField(QStringLiteral("REFJENISPOSISI_ID"), *kinds.positionKind);
}

// JEN 85 is displayed for the whole year of datetahun, every other kind for
// the month of datebulan in that year.
void setDisplayPeriod(QWidget *window, Dataset *record, int jen)
{
    // Without datetahun the date is null and its year 0, which QDate does not accept; both dates
    // are then invalid and QDateEdit ignores them.
    const int year = dateOf(window, "datetahun").year();
    QDate from, to;
    if (jen == 85) {
        from = QDate(year, 1, 1);
        to = QDate(year, 12, 31);
    } else {
        from = QDate(year, dateOf(window, "datebulan").month(), 1);
        // The first of the next month less one day fits any month length: 1 February 2024 goes to
        // 1 March, then back to 29 February.
        to = from.addMonths(1).addDays(-1);
    }
    setDate(window, "datepasangawal", from);
    setDate(window, "datepasangakhir", to);
    // For a JEN without a letter, KDRE keeps what it held.
    const QString letter = advertisingLetter(jen);
    if (!letter.isEmpty())
        record->setField(QStringLiteral("KDRE"), letter);
}

} // namespace

AdvertisingKindPresets advertisingKindsOf(int jen)
{
    for (const KindsRow &row : kindsTable())
        if (row.jen.contains(jen))
            return row.kinds;
    return {};
}

const QList<Caller> &callers()
{
    // Windows are served in this order. The parking row is the only one held back by another
    // window.
    static const QList<Caller> table{
        {kHotel, ShowAccount, {}},
        {QStringLiteral("FormPendataanparkir"), ShowAccount, kHotel},
        {QStringLiteral("FormPendataanRumahmakan"), ShowAccount, {}},
        {QStringLiteral("Formpendataanreklame"), ShowAccount | FocusPermit, {}},
        {QStringLiteral("FormpendataanreklameInsidentil"), ShowAccount | FocusPermit, {}},
        {QStringLiteral("Formpendataanreklame2016"), ShowAccount | FocusPermit, {}},
        {QStringLiteral("Formpendataanreklamesemipermanen2016"), ShowAccount | FocusPermit, {}},
        {QStringLiteral("FormpendataanreklameInsidentil2016"), ShowAccount | AdvertisingKinds2016 | FocusPermit, {}},
        {QStringLiteral("FormpendataanreklameLainlain"), ShowAccount | DisplayPeriod, {}},
        {QStringLiteral("FormpendataanreklameLainlain2016"), ShowAccount | DisplayPeriod, {}},
        {QStringLiteral("Formpendataanbphtb"), ShowAccount, {}},
        {QStringLiteral("FormPendataanhiburan"), ShowAccount, {}},
        {QStringLiteral("formperhitunganairtanah"), ShowAccount, {}},
    };
    return table;
}

void updateOpenCallers(const ChosenAccount &account, Dataset *record)
{
    const int jen = record->field(QStringLiteral("JEN")).toInt();
    for (const Caller &caller : callers()) {
        QWidget *window = FindForm(caller.windowName);
        // With the hotel and parking windows both open, the hotel one is filled and the parking
        // one skipped. The loop then goes on, so several open windows can be served by one choice.
        if (!window || (!caller.unlessOpen.isEmpty() && IsFormOpen(caller.unlessOpen)))
            continue;
        if (caller.steps & ShowAccount) {
            setText(window, "lblrekening", account.nmrek);
            setText(window, "cxButtonEdit1", account.rekening);
        }
        if (caller.steps & AdvertisingKinds2016)
            setAdvertisingKinds(record, jen);
        if (caller.steps & DisplayPeriod)
            setDisplayPeriod(window, record, jen);
        if (caller.steps & FocusPermit) {
            if (QWidget *permit = window->findChild<QWidget *>(QStringLiteral("cxDBTextEdit13")))
                permit->setFocus();
        }
    }
}

} // namespace rekening_callers
