/*
 * Opens a stored advertising record for change with its object fields read-only, and refuses a
 * paid one. A refusal is held in refused_: process clears it, refuse sets it and disarms the
 * window, and readyToSave and the Save button keep to it until the next processing. Derived
 * windows supply the history row, which disarming and closing both drop.
 */
#include "advertising/advertising_change_window.h"

#include "db/dataset.h"
#include "db/db_error.h"
#include "taxrecord/record_money.h"
#include "taxrecord/return_lookups.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/window_build.h"

#include <QCloseEvent>
#include <QPushButton>

AdvertisingChangeWindow::AdvertisingChangeWindow(const AdvertisingWindowSettings &settings, QWidget *parent)
    : AdvertisingEntryWindow(settings, parent)
{
}

void AdvertisingChangeWindow::process()
{
    // Cleared before the base class runs, so that a refusal raised during its processing still
    // counts in the checks below.
    refused_ = false;
    AdvertisingEntryWindow::process();
    const QString refusal = newRecordRefusal();
    // Only a record just started in Insert is cancelled here; one opened in Edit passes.
    if (!refusal.isEmpty() && isArmed() && record_.query()->state() == Dataset::State::Insert) {
        record_.query()->cancel();
        emptyDateBoxes();
        refuse(refusal);
    }
    // Close the object fields first: an input of changeInputs that is also an object field would
    // otherwise end up shut.
    if (objectsLocked_ || refused_) {
        setObjectFieldsEnabled(false);
        for (QWidget *input : changeInputs())
            input->setEnabled(!refused_ && isArmed() && editing());
    }
    stateChanged();
}

void AdvertisingChangeWindow::askToChange()
{
    messages::info(office_texts::alreadyEntered(), this);
    if (!messages::ask(office_texts::askChange(), this)) {
        disarm();
        return;
    }
    // Set before the payment check, so a paid record that is only shown is locked too. Declining
    // the question leaves it as it was.
    objectsLocked_ = true;
    Dataset *record = record_.query();
    if (record_money::paymentLocks(record->field(QStringLiteral("NOSSP")), record->field(QStringLiteral("RPSSP")))) {
        // shown, never saved
        refuse(office_texts::lockedFurtherProcess());
        checkViewAngle();
        loadRecord();
        paidRefused();
        return;
    }
    record->edit();
    openForChange();
}

void AdvertisingChangeWindow::refuse(const QString &message)
{
    messages::info(message, this);
    refused_ = true;
    disarm();
}

void AdvertisingChangeWindow::refuseMeanwhile(const QString &message)
{
    record_.query()->cancel();
    record_.query()->refresh();
    refuse(message);
}

bool AdvertisingChangeWindow::readyToSave()
{
    // Insert fails this test as well, so a record started new does not pass as a change.
    if (!refused_ && isArmed() && record_.query()->state() == Dataset::State::Edit)
        return true;
    messages::warning(office_texts::notProcessedYet(), this);
    return false;
}

bool AdvertisingChangeWindow::writes(const std::function<void()> &transaction)
{
    try {
        // Only DbError is handled here; other exceptions reach the caller.
        transaction();
    } catch (const DbError &e) {
        refreshBoxes();
        showHistory();
        messages::error(e.message(), this);
        return false;
    }
    return true;
}

bool AdvertisingChangeWindow::inputsAccepted()
{
    return reductionPercentAccepted(*pcringan_, this);
}

void AdvertisingChangeWindow::disarm()
{
    AdvertisingEntryWindow::disarm();
    dropHistory();
}

void AdvertisingChangeWindow::stateChanged()
{
    AdvertisingEntryWindow::stateChanged();
    // Follows the base class so that refused_ decides last. Without a refusal Save is enabled even
    // when disarmed, and readyToSave then shows the message.
    frame_.save->setEnabled(!refused_);
}

void AdvertisingChangeWindow::closeEvent(QCloseEvent *event)
{
    guarded::run(this, [this] { dropHistory(); });
    AdvertisingEntryWindow::closeEvent(event);
}
