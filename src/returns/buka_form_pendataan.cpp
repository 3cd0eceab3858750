#include "returns/buka_form_pendataan.h"

#include "db/data_module.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "returns/formpendataanbphtb.h"
#include "returns/fpendataancari_search.h"
#include "returns/return_window.h"
#include "shell/dispatch_table.h"
#include "shell/dispatch_window.h"
#include "shell/routines.h"
#include "taxrecord/tax_record.h"
#include "ui/access_guard.h"
#include "ui/messages.h"
#include "ui/office_texts.h"
#include "ui/window_factory.h"

#include <QHash>
#include <QLabel>
#include <QMetaObject>

const QString kDataSudahTidakAda = QStringLiteral(
    "Data sudah tidak ada, mungkin sudah dihapus dari komputer lain. Silakan cari ulang...!!!");

namespace {

QString notBuiltYet(const QString &windowName)
{
    return QStringLiteral("Form %1 belum tersedia, data ini belum dapat diubah...!!!").arg(windowName);
}

// The fill of each entry window that exists; the windows of the subsystems
// built on the returns join through addEntryWindowFill().
QHash<QString, std::function<void(QWidget *)>> &fills()
{
    static QHash<QString, std::function<void(QWidget *)>> table{
        {QStringLiteral("FormPendataanHotel"), opensRecord<ReturnEntryWindow>()},
        {QStringLiteral("FormPendataanRumahmakan"), opensRecord<ReturnEntryWindow>()},
        {QStringLiteral("FormPendataanhiburan"), opensRecord<ReturnEntryWindow>()},
        {QStringLiteral("FormPendataanparkir"), opensRecord<ReturnEntryWindow>()},
        {QStringLiteral("FormPendataanBurungWalet"), opensRecord<ReturnEntryWindow>()},
        {QStringLiteral("Formpendataanbphtb"), opensRecord<TFormpendataanbphtb>()},
    };
    return table;
}

// Every kind but advertising has one window.
QString windowOfTable(const QString &table)
{
    static const QHash<QString, QString> windows{
        {QStringLiteral("sptht"), QStringLiteral("FormPendataanHotel")},
        {QStringLiteral("sptrm"), QStringLiteral("FormPendataanRumahmakan")},
        {QStringLiteral("spthi"), QStringLiteral("FormPendataanhiburan")},
        {QStringLiteral("sptpk"), QStringLiteral("FormPendataanparkir")},
        {QStringLiteral("sptbr"), QStringLiteral("FormPendataanBurungWalet")},
        {QStringLiteral("spttb"), QStringLiteral("Formpendataanbphtb")},
        {QStringLiteral("sptibt"), QStringLiteral("formperhitunganairtanah")},
    };
    return windows.value(table);
}

// Advertising: the 2016 rules have their own permanent, incidental and
// other-advertising windows; semi-permanent records, marked when saved, go
// back to their own window.
QString advertisingWindow(const QString &tahunPerda, const QString &kdre, bool semiPermanent)
{
    // the letters the other-advertising windows accept, "A" (account type 90) included
    static const QStringList others{"M", "S", "B", "U", "R", "P", "A"};
    const bool rule2016 = tahunPerda == QLatin1String("2016");
    if (kdre == QLatin1String("T"))
        return rule2016 ? QStringLiteral("Formpendataanreklame2016") : QStringLiteral("Formpendataanreklame");
    if (kdre == QLatin1String("I")) {
        if (rule2016 && semiPermanent)
            return QStringLiteral("Formpendataanreklamesemipermanen2016");
        return rule2016 ? QStringLiteral("FormpendataanreklameInsidentil2016")
                        : QStringLiteral("FormpendataanreklameInsidentil");
    }
    if (others.contains(kdre))
        return rule2016 ? QStringLiteral("FormpendataanreklameLainlain2016")
                        : QStringLiteral("FormpendataanreklameLainlain");
    return QString();
}

QWidget *openTarget(const EntryWindowTarget &target, const RightsNeeded &granted)
{
    CloseOtherForms(target.windowName);
    QWidget *window = FindForm(target.windowName);
    if (window && !window->isVisible())
        window = nullptr; // closed, waiting to be freed
    if (!window) {
        window = window_factory::make(target.windowName);
        if (!window)
            return nullptr;
        showWorkingWindow(window);
    }
    access_guard::markWindow(window, granted);
    // after the other windows closed: their close gives up a pending edit
    Dataset *record = dm()->ZQpendataan;
    if (record->state() == Dataset::State::Browse)
        record->edit();
    target.fill(window);
    // the heading its menu entry shows, which the menu alone sets
    if (auto *heading = window->findChild<QLabel *>(QStringLiteral("lblnamaform")))
        heading->setText(menuHeadingOf(target.windowName));
    bringToFront(window);
    return window;
}

} // namespace

void addEntryWindowFill(const QString &windowName, std::function<void(QWidget *)> fill)
{
    fills().insert(windowName, std::move(fill));
}

EntryWindowTarget entryWindowFor(const QString &table, const QString &tahunPerda, const QString &kdre,
                                 bool semiPermanent)
{
    EntryWindowTarget target;
    target.windowName = table == QLatin1String("sptre") ? advertisingWindow(tahunPerda, kdre, semiPermanent)
                                                        : windowOfTable(table);
    target.fill = fills().value(target.windowName);
    return target;
}

QWidget *BukaFormPendataan(QWidget *opener)
{
    Dataset *view = dm()->ZQpendataanview;
    const QString table = lastTaxDataTable();
    if (!view->isOpen() || view->recNo() < 0 || table.isEmpty())
        return nullptr;
    Dataset *record = dm()->ZQpendataan;
    try {
        if (record->state() == Dataset::State::Edit || record->state() == Dataset::State::Insert)
            record->cancel();
        // the chosen row itself, by its row id: rows of one month that differ
        // in the day or the location are never mixed up
        record->close();
        record->setSql(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(table));
        record->setParam(QStringLiteral("id"), view->field(QStringLiteral("id")));
        record->setUpdateTable(table);
        record->open();
        if (record->isEmpty()) {
            messages::info(kDataSudahTidakAda);
            return nullptr;
        }
        if (TaxRecord(record, table).isLocked()) {
            messages::info(office_texts::locked());
            return nullptr;
        }
        const auto text = [record](const char *field) {
            const QString name = QLatin1String(field);
            return record->hasField(name) ? record->fieldText(name) : QString(); // not every table has it
        };
        EntryWindowTarget target = entryWindowFor(table, text("TAHUN_PERDA"), text("KDRE"),
                                                  text("REKLAME_SEMIPERMANEN") == QLatin1String("1"));
        // groundwater taxed on a typed acquisition value reopens where it was entered
        if (text("ENTRI_NPA") == QLatin1String("1"))
            target = {QStringLiteral("formperhitunganairtanah2017"), fills().value("formperhitunganairtanah2017")};
        if (target.windowName.isEmpty())
            return nullptr; // a kind without an entry window here
        if (!target.fill || !window_factory::has(target.windowName)) {
            messages::info(notBuiltYet(target.windowName));
            return nullptr;
        }
        RightsNeeded granted;
        if (!mayOpenFrom(target.windowName, opener, &granted))
            return nullptr;
        return openTarget(target, granted);
    } catch (const DbError &e) {
        if (record->state() == Dataset::State::Edit || record->state() == Dataset::State::Insert)
            record->cancel();
        messages::error(e.message());
        return nullptr;
    }
}
