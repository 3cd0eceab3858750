/*
 * Runs a counter where an operator looks up a record, takes its payment and prints the validation.
 * process() finds the record and either shows the slip written before or prepares a new one;
 * save() checks the input and hands the writing to the settings' take function. record_ links
 * these steps: it is set only once a record can be shown or paid, and disarm() empties it, after
 * which save() and reprint() do nothing.
 */
#include "guarantees/counter_window.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/row_version.h"
#include "db/server_clock.h"
#include "payments/bank_receipt.h"
#include "payments/payment_texts.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "ui/date_box.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/input_limits.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

Decimal amountOf(const QSqlRecord &row, const char *column)
{
    // A null or unreadable amount becomes zero, so process() treats it as nothing to pay.
    return Decimal::fromVariant(row.value(QString::fromLatin1(column))).value_or(Decimal());
}

} // namespace

CounterWindow::CounterWindow(const CounterSettings &settings, QWidget *parent)
    : TaxEntryWindow(settings.windowName, settings.caption, parent)
    , settings_(settings)
    , slip_(new Dataset(QStringLiteral("ZQJABBPD"), kConnRecord, this))
{
    build();
    wireSkeleton(slip_);
    // the reprint is for operators with the right, checked again when pressed
    onFirstShow(this, [this] { print_->setVisible(operatorMayReprint()); });
}

bool CounterWindow::byDay() const
{
    // isHidden() tells whether the box itself was hidden, not whether it is on screen, so the
    // answer is also right before the window is shown.
    return !search_.month->isHidden();
}

void CounterWindow::process()
{
    const std::optional<AdvertisingObjectKey> key = typedAdvertisingKey(search_, location_, byDay(), this);
    if (!key)
        return;
    // The former record is dropped before the search, so a lookup that fails cannot leave it ready
    // to be saved.
    disarm();
    clearFigures();
    // clearFigures() has just emptied this box, so the location is put back from the key.
    location_->setText(QString::number(key->ke));
    const std::optional<QSqlRecord> record = settings_.findRecord(slip_->database(), *key);
    if (!record) {
        messages::info(office_texts::returnReferenceNotRegistered(), this);
        return;
    }
    showOwnerAndAccount(zqdataview_, record->value(QStringLiteral("id")).toLongLong(), taxpayer_, search_,
                        settings_.table);
    enteredOn_->setValue(WaktuServer().date());
    if (const std::optional<QSqlRecord> slip = settings_.slipOf(slip_->database(), *record)) {
        // The record is kept although its slip exists, because reprint() needs it.
        record_ = record;
        messages::info(settings_.alreadyTaken, this);
        showSlip(*slip);
        return;
    }
    // This leaves with record_ still empty: owner and account stay on view, but there is nothing
    // to save.
    if (amountOf(*record, settings_.totalColumn) <= Decimal(0)) {
        messages::info(settings_.nothingToPay, this);
        return;
    }
    record_ = record;
    prepareSlip();
}

// A slip the counter wrote before: shown, not changed.
void CounterWindow::showSlip(const QSqlRecord &slip)
{
    const int yy = slip.value(QStringLiteral("THSET")).toInt();
    const int m = slip.value(QStringLiteral("BLSET")).toInt();
    const int d = slip.value(QStringLiteral("HRSET")).toInt();
    // The stored year counts from 2000, so 24, 3, 5 is 5 March 2024. If a part is missing it reads
    // as 0 and the date stays empty.
    if (yy > 0 && m > 0 && d > 0)
        paidOn_->setValue(QDate(2000 + yy, m, d));
    // The boxes and the settings' amounts are matched by index and must have the same order and
    // length.
    for (int i = 0; i < amounts_.size(); ++i)
        amounts_[i]->setValue(amountOf(slip, settings_.amounts[i].slipColumn));
    number_->setText(slip.value(QStringLiteral("NOSSP")).toString());
    validated_->setCurrentText(slip.value(QStringLiteral("BPD")).toString());
    number_->setEnabled(false);
    validated_->setEnabled(false);
}

// A new slip of what the record owes, paid today.
void CounterWindow::prepareSlip()
{
    // The date comes from the server's clock, so a wrong clock at the workstation does not matter.
    paidOn_->setValue(WaktuServer().date());
    for (int i = 0; i < amounts_.size(); ++i)
        amounts_[i]->setValue(amountOf(*record_, settings_.amounts[i].recordColumn));
    number_->setText(settings_.proposedNumber(*record_));
    validated_->setCurrentIndex(0);
    number_->setEnabled(true);
    validated_->setEnabled(true);
    slip_->close();
    slip_->setSql(settings_.table == RecordTable::Rental ? QStringLiteral("SELECT * FROM setbpd WHERE id = :id")
                                                         : QStringLiteral("SELECT * FROM jabpd WHERE id = :id"));
    // The id -1 is meant to match no row: the dataset only needs to be open to take the insert
    // that follows.
    slip_->setParam(QStringLiteral("id"), -1);
    slip_->open();
    // This row is never posted here. It puts the dataset into its insert state, while take() does
    // the writing and save() cancels the row afterwards.
    slip_->insert();
    number_->setFocus();
}

void CounterWindow::save()
{
    if (!record_)
        return;
    if (validated_->currentText() != QLatin1String("Y")) {
        messages::info(payment_texts::validationEmpty(), this);
        validated_->setFocus();
        return;
    }
    const QString number = number_->text().trimmed();
    // The number was trimmed before, so one made of spaces counts as missing.
    if (settings_.numberRequired && number.isEmpty()) {
        messages::warning(QStringLiteral("%1 Harus Diisi...!!!").arg(settings_.numberCaption), this);
        number_->setFocus();
        return;
    }
    if (!textsFitTheirBoxes({number_}, this))
        return;
    // Settings without numberUsed skip the question, as an empty function tests false. Answering
    // no returns to the number box with the record still loaded.
    if (settings_.numberUsed && settings_.numberUsed(slip_->database(), *record_, number)
        && !messages::ask(
            QStringLiteral("%1 %2 sudah dipakai pada tahun ini. Tetap disimpan?").arg(settings_.numberCaption, number),
            this)) {
        number_->setFocus();
        return;
    }
    // The row version is the one read by process(), which lets take() compare it and answer
    // Changed if the record was altered since.
    const CounterResult result = settings_.take(slip_->database(),
                                                {.recordId = record_->value(QStringLiteral("id")).toLongLong(),
                                                 .paidOn = paidOn_->value(),
                                                 .number = number,
                                                 .operatorName = loginState().NamaPengguna,
                                                 .shownVersion = record_->value(kRowVersion)});
    switch (result) {
    case CounterResult::Saved:
        // Printing reads record_, so it must come before finishSave() moves the window on.
        printValidation();
        slip_->cancel();
        finishSave(RecordSaveResult::Saved);
        break;
    case CounterResult::AlreadyTaken:
        messages::info(settings_.alreadyTaken, this);
        // After a refusal the record is released, so pressing save again does nothing until the
        // record is looked up anew.
        disarm();
        break;
    case CounterResult::NothingToPay:
        messages::info(settings_.nothingToPay, this);
        disarm();
        break;
    case CounterResult::Gone:
        messages::info(office_texts::returnReferenceNotRegistered(), this);
        disarm();
        break;
    case CounterResult::Changed:
        messages::info(office_texts::changedElsewhere(), this);
        disarm();
        break;
    }
}

void CounterWindow::printValidation()
{
    // The caller must make sure that record_ is set. The rows are loaded first, then the header,
    // and the report is printed from both.
    settings_.prepareValidation(*record_);
    mainReports().setHeader({{QStringLiteral("nmrek"), search_.accountName->text()}});
    CetakLaporan(settings_.validationTemplate, this);
}

void CounterWindow::reprint()
{
    // The database is asked again for the slip, so a new slip that is prepared but not yet saved
    // cannot be printed.
    if (!operatorMayReprint() || !record_ || !settings_.slipOf(slip_->database(), *record_))
        return;
    printValidation();
}

// ---- the skeleton's steps --------------------------------------------------------

void CounterWindow::newRecord()
{
    resetWindow();
    search_.number->setFocus();
}

void CounterWindow::clearFigures()
{
    location_->clear();
    for (DateBox *box : {paidOn_, enteredOn_})
        box->setEmpty();
    // No value leaves a box blank, where 0 would look like a real amount. as_const keeps the loop
    // from copying the shared list.
    for (NumberBox *box : std::as_const(amounts_))
        box->setValue(std::nullopt);
    number_->clear();
    validated_->setCurrentIndex(0);
}

void CounterWindow::showGroups(bool shown)
{
    Q_UNUSED(shown); // the slip's fields stay in view, empty until a record is loaded
}

void CounterWindow::disarm()
{
    // A pending edit or insert is given up before closing, so none of it can reach the database.
    if (slip_->state() == Dataset::State::Edit || slip_->state() == Dataset::State::Insert)
        slip_->cancel();
    slip_->close();
    record_.reset();
}

QWidget *newCounterWindow(const CounterSettings &settings)
{
    // No parent is passed, so the caller has to take care of the window's lifetime.
    return new CounterWindow(settings);
}
