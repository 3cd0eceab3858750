// Saving a placeholder, and the new-record button.
#include "returns/teguran.h"

#include "db/data_module.h"
#include "db/db_error.h"
#include "returns/teguran_record.h"
#include "returns/teguran_rules.h"
#include "shell/routines.h"
#include "ui/date_box.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

void TFormPendataanTeguranSPTPD::saveOrNew()
{
    if (editing())
        save();
    else
        newRecord();
}

void TFormPendataanTeguranSPTPD::save()
{
    if (!armed_) {
        messages::warning(office_texts::notProcessedYet(), this);
        return;
    }
    if (!computation_.days->isValid()) {
        messages::warning(QStringLiteral("Jumlah hari harus diisi angka...!!!"), this);
        computation_.days->setFocus();
        return;
    }
    if (!messages::ask(office_texts::askSave(), this))
        return;
    Dataset *query = dm()->ZQpendataan;
    try {
        TaxRecord record(query, armed_->settings.table);
        writeColumns(record);
        switch (savePlaceholderRecord(record)) {
        case TaxRecord::SaveResult::Saved:
            resetWindow();
            ShowSaved();
            break;
        case TaxRecord::SaveResult::Locked:
            // another workstation assessed or paid it meanwhile
            messages::info(office_texts::lockedFurtherProcess(), this);
            query->cancel();
            query->refresh();
            disarm();
            showGroups(false);
            break;
        case TaxRecord::SaveResult::Duplicate: messages::info(office_texts::alreadyEntered(), this); break;
        }
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

void TFormPendataanTeguranSPTPD::writeColumns(TaxRecord &record)
{
    Dataset *query = record.query();
    const auto set = [&](const char *field, const QVariant &value) {
        query->setField(QString::fromLatin1(field), value);
    };
    const auto write = [&](DateBox *box, const char *suffix) {
        if (!box->isEmpty())
            record.setDate(QString::fromLatin1(suffix), box->value());
    };
    write(computation_.turnoverFrom, "MUJ");
    write(computation_.turnoverTo, "AKJ");
    if (!cxDateSPT_->isEmpty()) {
        // a placeholder's return day is 1, whatever day was picked
        write(cxDateSPT_, "SPT");
        set("HRSPT", 1);
    }
    write(dates_.received, "TSPT");
    write(dates_.due, "BSPT");
    write(dates_.due, "BSKP");
    if (!dates_.entered->isEmpty()) {
        // entry day 0 and the period month mark the placeholder
        set("THESPT", dates_.entered->value().year() - 2000);
        set("BLESPT", armed_->key.blp);
        set("HRESPT", 0);
        set("THSKP", 0);
        set("BLSKP", dates_.entered->value().month());
        set("HRSKP", 0);
    }
    set("NOPOK", armed_->key.nopok);
    set("THP", armed_->key.thp);
    set("BLP", armed_->key.blp);
    set("PR", zqdataview_->field(QStringLiteral("PR")));
    set("GOL", zqdataview_->field(QStringLiteral("GOL")));
    set("KEC", zqdataview_->field(QStringLiteral("BKEC")));
    set("KEL", zqdataview_->field(QStringLiteral("BKEL")));
    set("RPSKP", query->field(QStringLiteral("PAJAK")));
    set("RPSSKP", query->field(QStringLiteral("PAJAK")));
}

void TFormPendataanTeguranSPTPD::newRecord()
{
    resetWindow();
    try {
        Dataset *query = dm()->ZQpendataan;
        if (!query->isOpen()) {
            // an empty row set of the table; no record has taxpayer number 0
            const auto settings = teguranSettings(lblnamatabel_->text());
            if (!settings)
                return;
            TaxRecord record(query, settings->table);
            findPeriodRecords(record, TaxRecordKey{});
        }
        query->cancel();
        query->insert();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

void TFormPendataanTeguranSPTPD::resetWindow()
{
    search_.clear();
    taxpayer_.clear();
    computation_.total->setValue(Decimal());
    for (DateBox *box : findChildren<DateBox *>())
        box->setEmpty();
    disarm();
    showGroups(false);
    frame_.scrollToTop();
    ShowStatus(QString(), false);
}
