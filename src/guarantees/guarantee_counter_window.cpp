/*
 * Runs the counter's form for one guarantee. process() finds the record by the typed key, then
 * either shows the slip already written or prepares a new one; save() hands the input to
 * takeGuaranteeAtCounter() and prints. record_ is the shared state: save() and reprint() do
 * nothing without it, and disarm() clears it. The slip dataset only holds a prepared row for the
 * form, as the stored slip is written by the counter function's own SQL.
 */
#include "guarantees/guarantee_counter_window.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/server_clock.h"
#include "guarantees/guarantee_counter.h"
#include "guarantees/guarantee_search.h"
#include "payments/bank_receipt.h"
#include "payments/payment_texts.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

const QString kNotFound = QStringLiteral("Referensi SPT belum terdaftar...!!!");
const QString kAlreadyEntered = QStringLiteral("Data Jabong sudah pernah di inputkan...!!!");
const QString kNoGuarantee = QStringLiteral("Jaminan Bongkar Belum Diinputkan...!!!");
const QString kNoNumber = QStringLiteral("Nomor Jabong Harus Diisi...!!!");
const QString kTemplate = QStringLiteral("validasijabong");

Decimal amountOf(const QSqlRecord &row, const char *column)
{
    // A column without a decimal is shown as 0 rather than left blank.
    return Decimal::fromVariant(row.value(QString::fromLatin1(column))).value_or(Decimal());
}

} // namespace

GuaranteeCounterWindow::GuaranteeCounterWindow(QWidget *parent)
    : TaxEntryWindow(QStringLiteral("FormEntryvalidasiJabong"), QStringLiteral("Form Validasi Jabong"), parent)
    , slip_(new Dataset(QStringLiteral("ZQJABBPD"), kConnRecord, this))
{
    build();
    wireSkeleton(slip_);
}

void GuaranteeCounterWindow::showEvent(QShowEvent *event)
{
    TaxEntryWindow::showEvent(event);
    // the reprint is for operators with the right, checked again when pressed
    guarded::run(this, [this] { print_->setVisible(operatorMayReprint()); });
}

bool GuaranteeCounterWindow::byDay() const
{
    // isHidden() tells whether the picker itself was hidden. isVisible() would also be false while
    // the whole window is not on screen.
    return !search_.month->isHidden();
}

void GuaranteeCounterWindow::process()
{
    // Without a key the method returns before disarm(), so a record loaded earlier stays as it
    // was.
    const std::optional<AdvertisingKey> key = typedAdvertisingKey(search_, location_, byDay(), this);
    if (!key)
        return;
    // The previous record is dropped before the search, so a key that finds nothing cannot leave
    // the old one ready to save.
    disarm();
    clearFigures();
    const std::optional<QSqlRecord> record = findAdvertisingRecord(slip_->database(), *key);
    if (!record) {
        messages::info(kNotFound, this);
        return;
    }
    showOwnerAndAccount(zqdataview_, record->value(QStringLiteral("id")).toLongLong(), taxpayer_, search_);
    enteredOn_->setValue(WaktuServer().date());
    // The existing slip is looked for before the amount is checked. record_ is set here too, since
    // reprint() needs it for a slip written earlier.
    if (const std::optional<QSqlRecord> slip = guaranteeSlipOf(slip_->database(), *record)) {
        record_ = record;
        messages::info(kAlreadyEntered, this);
        showSlip(*slip);
        return;
    }
    const std::optional<Decimal> total = Decimal::fromVariant(record->value(QStringLiteral("RPANG4")));
    if (!total || *total <= Decimal(0)) {
        messages::info(kNoGuarantee, this);
        return;
    }
    // Set only once an amount above 0 is known, so save() has nothing to work on after the refusal
    // above. prepareSlip() reads record_ and needs it filled first.
    record_ = record;
    prepareSlip();
}

// A slip the counter wrote before: shown, not changed.
void GuaranteeCounterWindow::showSlip(const QSqlRecord &slip)
{
    // The slip stores its payment date in three parts with a two-digit year: 24, 3 and 5 become 5
    // March 2024. If one of them is missing or 0, the box stays empty as clearFigures() left it.
    const int yy = slip.value(QStringLiteral("THSET")).toInt();
    const int m = slip.value(QStringLiteral("BLSET")).toInt();
    const int d = slip.value(QStringLiteral("HRSET")).toInt();
    if (yy > 0 && m > 0 && d > 0)
        paidOn_->setValue(QDate(2000 + yy, m, d));
    removal_->setValue(amountOf(slip, "PAJAK"));
    cutOff_->setValue(amountOf(slip, "BUSKP"));
    total_->setValue(amountOf(slip, "RPSET"));
    number_->setText(slip.value(QStringLiteral("NOSSP")).toString());
    validated_->setCurrentText(slip.value(QStringLiteral("BPD")).toString());
    // A stored slip is read-only here; prepareSlip() enables both fields again.
    number_->setEnabled(false);
    validated_->setEnabled(false);
}

// A new slip of the recorded guarantee, paid today.
void GuaranteeCounterWindow::prepareSlip()
{
    // The date comes from the server's clock, so a wrong clock on the workstation does not reach
    // the slip.
    paidOn_->setValue(WaktuServer().date());
    removal_->setValue(amountOf(*record_, "RPANG1"));
    cutOff_->setValue(amountOf(*record_, "RPANG2"));
    total_->setValue(amountOf(*record_, "RPANG4"));
    // The record's NOSSP wins if it is more than blanks, then a NOJABONG above 0, otherwise the
    // field starts empty. A blank NOSSP with NOJABONG 125 suggests "125"; with NOJABONG 0 the
    // operator has to type a number before save() goes on.
    const QString paymentNumber = record_->value(QStringLiteral("NOSSP")).toString().trimmed();
    const QVariant guaranteeNumber = record_->value(QStringLiteral("NOJABONG"));
    number_->setText(!paymentNumber.isEmpty()           ? paymentNumber
                     : guaranteeNumber.toLongLong() > 0 ? guaranteeNumber.toString()
                                                        : QString());
    validated_->setCurrentIndex(0);
    number_->setEnabled(true);
    validated_->setEnabled(true);
    slip_->close();
    slip_->setSql(QStringLiteral("SELECT * FROM jabpd WHERE id = :id"));
    // The id of -1 is there to select no row: the dataset opens with the table's columns only, and
    // insert() then starts a blank one.
    slip_->setParam(QStringLiteral("id"), -1);
    slip_->open();
    slip_->insert();
    number_->setFocus();
}

void GuaranteeCounterWindow::save()
{
    if (!record_)
        return;
    // Only an exact "Y" goes on; any other choice writes nothing and leaves the record loaded, so
    // the operator can correct it and save again.
    if (validated_->currentText() != QLatin1String("Y")) {
        messages::info(payment_texts::validationEmpty(), this);
        validated_->setFocus();
        return;
    }
    if (number_->text().trimmed().isEmpty()) {
        messages::warning(kNoNumber, this);
        number_->setFocus();
        return;
    }
    // The amounts on the form are not passed on: the counter function reads them again from the
    // record under its lock.
    const CounterResult result = takeGuaranteeAtCounter(slip_->database(),
                                                        {.recordId = record_->value(QStringLiteral("id")).toLongLong(),
                                                         .paidOn = paidOn_->value(),
                                                         .number = number_->text().trimmed(),
                                                         .operatorName = loginState().NamaPengguna});
    switch (result) {
    case CounterResult::Saved:
        // Printing reads record_ and the account name on the form, so it comes before the window's
        // finishing step.
        printValidation();
        // Drops the row that prepareSlip() started. The slip is already stored, and posting this
        // row would be a second write.
        slip_->cancel();
        finishSave(RecordSaveResult::Saved);
        break;
    case CounterResult::AlreadyTaken:
        messages::info(kAlreadyEntered, this);
        // Once disarmed, another save stops at its first check until process() loads a record
        // again.
        disarm();
        break;
    case CounterResult::NoGuarantee:
        messages::info(kNoGuarantee, this);
        disarm();
        break;
    case CounterResult::Gone:
        messages::info(kNotFound, this);
        disarm();
        break;
    }
}

void GuaranteeCounterWindow::printValidation()
{
    // The shared report dataset is reloaded from the sptre record, not from the slip, with the
    // account name taken from the form.
    Dataset &rows = *mainReports().ZQreport;
    rows.close();
    rows.setSql(QStringLiteral("SELECT * FROM sptre WHERE id = :id"));
    rows.setParam(QStringLiteral("id"), record_->value(QStringLiteral("id")));
    rows.open();
    mainReports().setHeader({{QStringLiteral("nmrek"), search_.accountName->text()}});
    CetakLaporan(kTemplate, this);
}

void GuaranteeCounterWindow::reprint()
{
    // The right is tested again at the click, and a stored slip is required, so a slip that is
    // only prepared cannot be printed as validated.
    if (!operatorMayReprint() || !record_ || !guaranteeSlipOf(slip_->database(), *record_))
        return;
    printValidation();
}

// ---- the skeleton's steps --------------------------------------------------------

void GuaranteeCounterWindow::newRecord()
{
    resetWindow();
    search_.number->setFocus();
}

void GuaranteeCounterWindow::clearFigures()
{
    location_->clear();
    for (DateBox *box : {paidOn_, enteredOn_})
        box->setEmpty();
    // No value leaves these boxes blank, which sets a cleared form apart from an amount of 0.
    for (NumberBox *box : {removal_, cutOff_, total_})
        box->setValue(std::nullopt);
    number_->clear();
    validated_->setCurrentIndex(0);
}

void GuaranteeCounterWindow::showGroups(bool shown)
{
    Q_UNUSED(shown); // the slip's fields stay in view, empty until a record is loaded
}

void GuaranteeCounterWindow::disarm()
{
    // A row still being edited or inserted is cancelled before the dataset closes, so the
    // unfinished slip is given up explicitly. In other states there is nothing to cancel.
    if (slip_->state() == Dataset::State::Edit || slip_->state() == Dataset::State::Insert)
        slip_->cancel();
    slip_->close();
    record_.reset();
}
