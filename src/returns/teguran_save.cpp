// Saving a placeholder, and the new-record button.
#include "returns/teguran.h"

#include "db/data_module.h"
#include "db/db_error.h"
#include "returns/teguran_record.h"
#include "returns/teguran_rules.h"
#include "shell/login_state.h"
#include "shell/routines.h"
#include "ui/date_box.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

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
    // a copy: the post leaves edit state, which disarms the window
    TaxRecord record = armed_->record;
    writeColumns(record);
    // no audit row for the placeholder itself; the one it replaces is
    // removed, with its audit row, in the same transaction
    finishSave(record.save(QString(), loginState().NamaPengguna));
}

void TFormPendataanTeguranSPTPD::writeColumns(TaxRecord &record)
{
    Dataset *query = record.query();
    const auto set = [&](const char *field, const QVariant &value) {
        query->setField(QString::fromLatin1(field), value);
    };
    writeDates(record, {{computation_.turnoverFrom, "MUJ"},
                        {computation_.turnoverTo, "AKJ"},
                        {cxDateSPT_, "SPT"},
                        {dates_.received, "TSPT"},
                        {dates_.due, "BSPT"},
                        {dates_.due, "BSKP"}});
    // a placeholder's return day is 1, whatever day was picked
    if (!cxDateSPT_->isEmpty())
        set("HRSPT", 1);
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
    writeTaxpayerIdentity(query, *zqdataview_);
}

bool TFormPendataanTeguranSPTPD::openEmptyRecord()
{
    // an empty row set of the table; no record has taxpayer number 0
    const auto settings = teguranSettings(lblnamatabel_->text());
    if (!settings)
        return false;
    TaxRecord record(dm()->ZQpendataan, settings->table);
    findPeriodRecords(record, TaxRecordKey{});
    return true;
}

void TFormPendataanTeguranSPTPD::clearFigures()
{
    computation_.total->setValue(Decimal());
}
