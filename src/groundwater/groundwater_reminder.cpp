// Reminder placeholders of groundwater tax: a record made for a taxpayer who
// has not declared the month yet, with no volume and no tax, marked so that
// the reminder letters find it.
#include "groundwater/groundwater_window.h"

#include "common/date_triple.h"
#include "db/dataset.h"
#include "ui/date_box.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QLineEdit>

void GroundwaterEntryWindow::markPlaceholder()
{
    const QList<QPair<const char *, int>> marks{{"HRESPT", 0}, {"RPOMZ", 0}, {"PAJAK", 0}, {"BUSTP", 0}, {"HRSPT", 1}};
    for (const auto &[column, value] : marks)
        record_.query()->setField(QString::fromLatin1(column), value);
}

void GroundwaterEntryWindow::saveReminder()
{
    if (!messages::ask(office_texts::askSave(), this))
        return;
    Dataset *record = record_.query();
    // a record entered before keeps the figures of its volume; one without a
    // volume is not saved again here
    if (record->state() == Dataset::State::Edit && !compute())
        return;
    writeDates(record_,
               {{turnoverFrom_, "MUJ"}, {turnoverTo_, "AKJ"}, {dates_.received, "TSPT"}, {dates_.due, "BSPT"}});
    // the return's day stays the placeholder mark HRSPT
    if (const std::optional<DateTriple> spt = PecahTanggal(cxDateSPT_->value())) {
        record->setField(QStringLiteral("THSPT"), spt->year2);
        record->setField(QStringLiteral("BLSPT"), spt->month);
    }
    if (const std::optional<DateTriple> entered = PecahTanggal(dates_.entered->value()))
        record->setField(QStringLiteral("THESPT"), entered->year2);
    // the marks the reminder letters find it by, whatever the entry date shows
    record->setField(QStringLiteral("BLESPT"), armed_->blp);
    record->setField(QStringLiteral("HRESPT"), 0);
    record_.setKey(*armed_, armed_->hrp > 0);
    writeTaxpayerColumns(record, *zqdataview_);
    saveRecord(); // neither the object nor band rows
}
