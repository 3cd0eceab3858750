// The reduction of a groundwater record entered before: the operator looks
// the record up, types the percent and the reduction's numbers and date; the
// window recomputes the tax without late interest and saves the record with
// its reduction history row in one transaction.
#include "groundwater/groundwater_window.h"

#include "db/dataset.h"
#include "db/db_error.h"
#include "returns/teguran_record.h"
#include "taxrecord/keringanan_pilih.h"
#include "taxrecord/month_record_start.h"
#include "taxrecord/return_lookups.h"
#include "ui/date_box.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

void GroundwaterEntryWindow::processForReduction()
{
    disarm();
    clearFigures();
    const bool daily = search_.daily->isChecked();
    const TaxRecordKey key = TaxRecordKey::of(search_.number->text().toInt(), searchedPeriod(),
                                              daily ? search_.day->date().day() : 0);
    // without the day box every record of the month is found, daily ones too
    if (daily)
        record_.find(key);
    else
        findPeriodRecords(record_, key);
    if (!taxpayerAccepted(zqdataview_, zqtabbdu_, settings_.taxpayerChecks, search_, this))
        return;
    showBusiness(taxpayer_, *zqdataview_);
    openObject(key.nopok);
    if (record_.isEmpty()) {
        messages::info(office_texts::notEnteredYet(), this);
        return;
    }
    if (!positionOnReductionRecord(*record_.query(), this))
        return;
    if (!changeConfirmed())
        return;
    Dataset *record = record_.query();
    record->edit();
    // the amounts before the reduction are those of the first reduction
    history_.open(record_.key(), record->field(QStringLiteral("KE")).toInt());
    history_.setBefore(recordMoney("BUSPT"), recordMoney("PAJAK"));
    loadRecord();
}

void GroundwaterEntryWindow::applyReduction(const Decimal &base)
{
    const GroundwaterReduction r = reducedGroundwaterTax(base, recordMoney("TARIFPC"), reduction_->value());
    Dataset *record = record_.query();
    record->setField(QStringLiteral("PAJAK"), r.tax.toVariant());
    record->setField(QStringLiteral("RPRING"), r.reduction.toVariant());
    record->setField(QStringLiteral("BUSPT"), Decimal().toVariant()); // a reduction counts no months late
    total_->setValue(r.tax);
    history_.setAfter(r.reduction, Decimal(), r.tax);
    refreshBoxes();
}

void GroundwaterEntryWindow::saveReduction()
{
    history_.setDate(reductionDate_->value());
    const Dataset &record = *record_.query();
    history_.copyRecord(record);
    // a monthly tax: the row keeps the audit tax and the percent as well
    for (const char *column : {"PAJAKP", "PCRING"})
        history_.query()->setField(QStringLiteral("REFHISTKERINGANAN_") + QLatin1String(column),
                                   record.field(QString::fromLatin1(column)));
    // an object appended by the lookup is saved with the record; an existing one stays
    const auto writeObjectAndBands = writerOfObjectAndBands(object_->isNew());
    const auto writeWithHistory = [&](const QVariant &recordId) {
        if (!history_.claim())
            throw DbError(office_texts::reductionRecordedElsewhere());
        writeObjectAndBands(recordId);
        history_.write();
    };
    try {
        saveRecord(writeWithHistory);
    } catch (...) {
        // a history row posted before the failure is read again by the next lookup
        if (!history_.isOpen())
            resetWindow();
        throw;
    }
}
