/*
 * Runs a payment window from the typed key to the printed slip. A lookup fills found_ and kind_,
 * and showing the record, recounting the penalty, saving and printing all work from those two, so
 * a lookup has to come before a save or a reprint. A change of kind drops the record again. The
 * settings choose the path: penalty-only and advertising payments branch off to functions of their
 * own, while counter slips and transfers share the code here. The Save button does not follow
 * found_ by itself; updateSaveButton has to run after a change to it.
 */
#include "payments/payment_window.h"

#include "common/date_triple.h"
#include "db/server_clock.h"
#include "payments/payment_figures.h"
#include "payments/payment_slip_print.h"
#include "payments/transfer_payment.h"
#include "shell/login_service.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "ui/access_guard.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/field_link.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/input_limits.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/period_year_box.h"
#include "ui/received_amount.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Shows a record's date where it has one; the box keeps what it showed otherwise.
void showDate(DateBox *box, const QSqlRecord &record, const char *prefix)
{
    const QDate date = recordDate(record, prefix);
    if (date.isValid())
        box->setValue(date);
}

QString textOf(const QSqlRecord &record, const char *column)
{
    // PostgreSQL's empty number reads as 0: empty, as SQLite's
    const QVariant value = record.value(QLatin1String(column));
    // A column the record does not have gives an invalid QVariant, which counts as null too, so
    // the caller gets an empty text and no error.
    return value.isNull() ? QString() : value.toString();
}

// Asks which location of the period is meant.
std::optional<qint64> askLocation(QWidget *parent, const QList<RecordLocation> &locations)
{
    QStringList items;
    for (const RecordLocation &l : locations)
        items << QStringLiteral("Lokasi %1").arg(l.ke);
    bool ok = false;
    const QString chosen = QInputDialog::getItem(parent, QStringLiteral("Pilih Lokasi"),
                                                 QStringLiteral("Wajib pajak ini punya beberapa lokasi pada masa ini:"),
                                                 items, 0, false, &ok);
    // Only ok tells a choice from a cancelled dialog; the returned text does not.
    if (!ok)
        return std::nullopt;
    // The items were added in the order of the locations, so a position in one list is the
    // position in the other. With locations 1 and 3, choosing "Lokasi 3" finds index 1 and returns
    // the id of the second location.
    return locations.at(items.indexOf(chosen)).id;
}

} // namespace

// The window keeps a reference to the settings, not a copy, so they must outlive it. The general
// wiring comes first and the penalty-only and advertising changes after it, because they alter
// controls that are already built and connected.
PaymentWindow::PaymentWindow(const PaymentWindowSettings &settings, QWidget *parent)
    : QWidget(parent)
    , settings_(settings)
{
    setObjectName(settings.windowName);
    setWindowTitle(settings.caption);
    c_ = buildPaymentWindow(this);
    c_.payment->hide();

    connect(c_.year, &PeriodYearBox::completed, this, [this] { handOn(c_.month); });
    advanceWhenFull(c_.month, c_.day);
    advanceWhenFull(c_.day, c_.kind);
    connect(c_.daily, &QCheckBox::toggled, c_.day, &QWidget::setEnabled);
    // toggled reports changes only, so the opening state is set by hand. While the day is
    // disabled, a full month box hands on to the kind.
    c_.day->setEnabled(false);
    connect(c_.enter, &QPushButton::clicked, this, guarded::slot(this, &PaymentWindow::lookUp));
    connect(c_.frame.save, &QPushButton::clicked, this, access_guard::slot(this, &PaymentWindow::save));
    connect(c_.frame.close, &QPushButton::clicked, this, &QWidget::close);
    connect(c_.reprint, &QPushButton::clicked, this,
            access_guard::slot(this, access_guard::right(QStringLiteral("admin"), 7), &PaymentWindow::reprint));
    connect(c_.penaltyDate, &DateBox::closedUp, this, guarded::slot(this, &PaymentWindow::recompute));
    // amounts shown for one kind are never saved as another's
    connect(c_.kind, &QComboBox::currentIndexChanged, this, &PaymentWindow::forgetRecord);
    if (settings.booking == PaymentBooking::AdminTransfer) {
        // the administrator types what was received; no penalty to recount
        c_.penaltyDate->hide();
        c_.principal->setReadOnly(false);
        // textEdited comes from the operator's typing, not from values set by the program, so
        // showAmounts does not set off this recount. With interest of 20,000 and 500,000 typed,
        // the total shows 520,000; a box without a value adds nothing.
        connect(c_.principal, &QLineEdit::textEdited, this,
                [this] { c_.total->setValue(found_.amounts.bunga + c_.principal->value().value_or(Decimal())); });
    }

    if (settings.penaltyOnly)
        setUpPenaltyOnly();
    // Has to follow the wiring above: it enables the day box again, which was disabled there for
    // the monthly windows.
    if (settings.advertising)
        adaptToAdvertising();

    EnterNavigation::install(this);
    runOnEnter(c_.nopok, [this] { lookUp(); });
    // the last two dates hand on to the buttons (leaving the box commits the date)
    for (QWidget *date : {c_.entryDate, c_.penaltyDate})
        runOnEnter(date, [this] { (c_.frame.save->isEnabled() ? c_.frame.save : c_.frame.close)->setFocus(); });
    updateSaveButton();
    onFirstShow(this, [this] { setOpeningDates(); });
}

// Moves on as soon as the box holds as many characters as it takes: with a limit of 2, "1" stays
// and "12" moves on. Texts set by the program do not move the focus, since only textEdited is
// heard.
void PaymentWindow::advanceWhenFull(QLineEdit *box, QWidget *next)
{
    connect(box, &QLineEdit::textEdited, this, [box, next, this] {
        if (box->text().size() >= typingLimit(box))
            handOn(next);
    });
}

// isVisibleTo asks whether the box would show with the window, so the answer also holds before the
// window itself is on screen. A disabled box is passed over like a hidden one: with the daily box
// unticked, the month leads straight to the kind.
void PaymentWindow::handOn(QWidget *next)
{
    // a hidden day hands on to the kind
    QWidget *target = next->isVisibleTo(this) && next->isEnabled() ? next : c_.kind;
    target->setFocus();
}

// ---- opening ------------------------------------------------------------

void PaymentWindow::setOpeningDates()
{
    // The right decides here whether the button is seen at all; reprint asks again when it is
    // pressed.
    c_.reprint->setVisible(operatorMayReprint());
    const QDate today = WaktuServer().date();
    // The dates start from the server's clock, so a wrong date on the workstation does not get
    // into a payment.
    for (DateBox *box : {c_.depositDate, c_.entryDate, c_.penaltyDate})
        box->setValue(today);
    c_.year->setFocus();
}

bool PaymentWindow::operatorMayReprint() const
{
    return access_guard::holds(access_guard::right(QStringLiteral("admin"), 7));
}

// ---- lookup -------------------------------------------------------------

std::optional<int> PaymentWindow::typedNumber(QLineEdit *box, const QString &caption)
{
    bool ok = false;
    // toInt refuses an empty text, letters and numbers too large for an int, and each of these
    // ends in the same message. Blanks around the number and leading zeros do no harm: " 07 "
    // gives 7. Zero and negative numbers pass, as no range is tested here.
    const int value = box->text().trimmed().toInt(&ok);
    if (!ok) {
        messages::warning(office_texts::mustBeNumber().arg(caption), this);
        box->setFocus();
        return std::nullopt;
    }
    return value;
}

std::optional<int> PaymentWindow::typedYear()
{
    // The year box judges its own text and words its own refusal, so no caption is passed as for
    // the other numbers.
    if (const std::optional<int> year = c_.year->year2())
        return year;
    messages::warning(c_.year->refusal(), this);
    c_.year->setFocus();
    return std::nullopt;
}

std::optional<int> PaymentWindow::typedNopok()
{
    // a number longer than the register takes is refused whole, never looked up cut
    if (!c_.nopok->accepted(this))
        return std::nullopt;
    return typedNumber(c_.nopok, QStringLiteral("Nomor Pokok"));
}

// Reads the boxes in the order year, month, day, taxpayer number and stops at the first bad one,
// so the operator gets one message at a time and the focus lands on the box it is about.
std::optional<PaymentKey> PaymentWindow::typedKey()
{
    PaymentKey key;
    key.table = c_.table->text();
    const auto year = typedYear();
    if (!year)
        return std::nullopt;
    const auto month = typedNumber(c_.month, QStringLiteral("Bulan"));
    if (!month)
        return std::nullopt;
    // The day joins the key only when the daily box is ticked. A day left behind in the disabled
    // box is not read, and key.day stays empty.
    if (c_.daily->isChecked()) {
        key.day = typedNumber(c_.day, QStringLiteral("Tanggal"));
        if (!key.day)
            return std::nullopt;
    }
    const auto nopok = typedNopok();
    if (!nopok)
        return std::nullopt;
    key.year2 = *year;
    key.month = *month;
    key.nopok = *nopok;
    return key;
}

void PaymentWindow::lookUp()
{
    if (settings_.advertising) {
        lookUpAdvertising();
        return;
    }
    const std::optional<PaymentKey> key = typedKey();
    if (!key)
        return;
    // The old record is dropped only once the key is good, so a typing mistake leaves the shown
    // record in place. It goes before the new search starts, so a search that breaks off cannot
    // leave the former record open to saving.
    found_ = {};
    updateSaveButton();
    // The kind is kept with the result. Saving, recounting and printing read kind_ and not the
    // combo box, so they use the kind the amounts were worked out for.
    kind_ = paymentKindOf(c_.kind->currentText());
    // One reading of the server's clock serves both the search and the display, so the two cannot
    // fall on different days around midnight.
    const QDateTime now = WaktuServer();
    const LocationChooser choose = [this](const QList<RecordLocation> &locations) {
        return askLocation(this, locations);
    };
    // Penalty-only is asked first because such windows book at the counter or by transfer as well;
    // testing the booking first would send them into the ordinary lookups.
    if (settings_.penaltyOnly)
        found_ = lookUpPenaltyOnly(*key, now, choose);
    else if (settings_.booking == PaymentBooking::Slip)
        found_ = lookUpPayment(settings_, *key, kind_, now, choose);
    else
        found_ = lookUpTransfer(settings_, transferBy(), *key, kind_, now, c_.entryDate->value(), choose);
    showLookup(now);
}

void PaymentWindow::showLookup(const QDateTime &now)
{
    // The messages of the lookup are shown before the window changes, whatever the outcome, so a
    // refusal is explained before the payment part disappears.
    for (const QString &message : std::as_const(found_.messages))
        messages::info(message, this);
    switch (found_.outcome) {
    case LookupOutcome::NotFound:
    case LookupOutcome::Refused:
    case LookupOutcome::Cancelled: hidePaymentPart(); break;
    case LookupOutcome::AlreadyPaid:
        // A paid record is shown in full but locked, and the focus returns to the year for the
        // next key.
        showRecord();
        showPaymentPart(false);
        c_.year->setFocus();
        break;
    case LookupOutcome::Open:
        showRecord();
        // a transfer keeps the typed transfer date from one payment to the next
        if (settings_.booking == PaymentBooking::Slip)
            c_.depositDate->setValue(now.date());
        // a penalty-only payment gets numbers of its own
        if (settings_.penaltyOnly)
            for (QLineEdit *number : {c_.nossp, c_.nosstp, c_.noskb})
                number->clear();
        showPaymentPart(true);
        c_.nossp->setFocus();
        break;
    }
    // Repeated here because lookUp set the button while found_ was still empty.
    updateSaveButton();
}

// Fills the window from found_ alone, for open and paid records alike. kind_ must already belong
// to this record, as it decides which dates are shown.
void PaymentWindow::showRecord()
{
    const QSqlRecord &r = found_.record;
    // The table decides which columns of the taxpayer hold the name and address; spttb has a pair
    // of its own.
    const bool personal = c_.table->text() == QLatin1String("spttb");
    c_.name->setText(textOf(found_.taxpayer, personal ? "PNAMA" : "BNAMA"));
    c_.address->setText(textOf(found_.taxpayer, personal ? "PAL" : "BAL"));
    c_.accountCode->setText(found_.accountCode);
    c_.accountName->setText(found_.accountName);
    showDate(c_.returnDate, r, "ESPT");
    showDate(c_.returnDue, r, "BSPT");
    if (kind_ == PaymentKind::Stpd)
        showDate(c_.letterDate, r, "STP");
    if (kind_ == PaymentKind::Skpdkb)
        showDate(c_.underpaymentDate, r, "KB");
    const std::pair<QLabel *, const char *> numbers[] = {
        {c_.returnNumber, "NOSPT"}, {c_.letterNumber, "NOSTP"}, {c_.underpaymentNumber, "NOKB"}};
    // Set without a test, unlike the dates: a null column empties the label, so no number of the
    // former record stays behind.
    for (const auto &[label, column] : numbers)
        label->setText(textOf(r, column));
    const std::pair<NumberBox *, const char *> figures[] = {
        {c_.returnInterest, "BUSPT"},        {c_.returnTax, "PAJAK"},
        {c_.letterInterest, "BUSTP"},        {c_.letterPenalty, "BU"},
        {c_.letterAmount, "RPSTP"},          {c_.underpaymentInterest, "BUKB"},
        {c_.underpaymentPenalty, "BUNGARP"}, {c_.underpaymentAmount, "RPKB"}};
    for (const auto &[box, column] : figures)
        box->setValue(recordAmount(r, column));

    QString place = textOf(r, "TPSET").trimmed();
    // A record without a place falls back to "B", but only when a taxpayer was found. A place
    // missing from the list makes findText return -1, which leaves the combo box without a choice.
    if (place.isEmpty() && !found_.taxpayer.isEmpty())
        place = QStringLiteral("B");
    c_.place->setCurrentIndex(c_.place->findText(place));
    c_.nossp->setText(textOf(r, "NOSSP"));
    c_.nosstp->setText(textOf(r, "NOSSTP"));
    c_.noskb->setText(textOf(r, "NOSKB"));
    // A paid record shows the date it was paid on. An open one keeps the dates in the boxes, which
    // showLookup then changes where needed.
    if (found_.outcome == LookupOutcome::AlreadyPaid) {
        showDate(c_.depositDate, r, "SSP");
        if (kind_ == PaymentKind::Skpdkb) {
            showDate(c_.entryDate, r, "SSP");
            showDate(c_.penaltyDate, r, "SSP");
        }
    }
    showAmounts(found_.amounts);
}

// Used after a lookup and after a recount. It only displays: what gets saved is taken from
// found_.amounts, so both must be given the same figures.
void PaymentWindow::showAmounts(const PaymentAmounts &amounts)
{
    c_.interest->setValue(amounts.bunga);
    c_.penalty->setValue(amounts.denda);
    c_.principal->setValue(amounts.principal);
    c_.total->setValue(amounts.total);
}

void PaymentWindow::showPaymentPart(bool editable)
{
    // the amounts are worked out, never typed; the slip numbers and the entry
    // date are typed only for a record still to be paid
    const QList<QWidget *> computed{c_.place, c_.depositDate, c_.interest, c_.penalty, c_.principal, c_.total};
    const QList<QWidget *> typed{c_.nossp, c_.nosstp, c_.noskb, c_.printChoice, c_.entryDate};
    for (QWidget *w : computed)
        w->setEnabled(false);
    for (QWidget *w : typed)
        w->setEnabled(editable);
    // Must come after the loops, which have just disabled the principal with the other computed
    // boxes. The administrator's entry is the one booking that opens it again.
    c_.principal->setEnabled(editable && settings_.booking == PaymentBooking::AdminTransfer);
    // A counter payment is deposited on the day it is taken, so its date stays locked; a transfer
    // carries a date the operator types.
    if (settings_.booking != PaymentBooking::Slip)
        c_.depositDate->setEnabled(editable);
    c_.alreadyExists->setVisible(!editable);
    c_.payment->show();
}

void PaymentWindow::hidePaymentPart()
{
    c_.payment->hide();
}

void PaymentWindow::forgetRecord()
{
    // With no record on display there is nothing to drop, so filling or clearing the kind list
    // while the window is being built ends here.
    if (found_.outcome == LookupOutcome::NotFound && found_.record.isEmpty())
        return;
    found_ = {};
    hidePaymentPart();
    updateSaveButton();
}

// Needs an open record, a lookup that may be saved and, for penalty-only windows, a total above
// zero. Elsewhere a total of zero does not by itself block the button.
void PaymentWindow::updateSaveButton()
{
    // a penalty-only payment of nothing is never saved
    const bool somethingToPay = !settings_.penaltyOnly || found_.amounts.total > Decimal();
    c_.frame.save->setEnabled(found_.outcome == LookupOutcome::Open && found_.savable() && somethingToPay);
}

// ---- recompute ------------------------------------------------------------

void PaymentWindow::recompute()
{
    // an already paid record, or none, has no amounts to recount
    if (found_.outcome != LookupOutcome::Open || !c_.penaltyDate->value().isValid())
        return;
    if (settings_.penaltyOnly) {
        recomputePenaltyOnly();
        return;
    }
    // The amounts count as not computed until the new ones are complete. If the calculation breaks
    // off, the old figures are not left marked as valid for the new date.
    found_.computed = false;
    updateSaveButton();
    // The penalty is counted to the start of the chosen day, so the hour at which the operator
    // picks the date makes no difference.
    const QDateTime reference = penalty::atMidnight(c_.penaltyDate->value());
    const PaymentAmounts full = settings_.advertising
                                    ? advertisingAmounts(settings_.penalty, kind_, found_.record, reference)
                                    : paymentAmounts(settings_.penalty, kind_, found_.record, reference, true);
    // Two steps: first the full amounts for the chosen date, then what is still due according to
    // the record. The second result is the one shown and saved.
    found_.amounts = amountsStillDue(found_.record, kind_, full);
    found_.computed = true;
    showAmounts(found_.amounts);
    updateSaveButton();
}

// ---- save and print -------------------------------------------------------

void PaymentWindow::save()
{
    if (settings_.penaltyOnly) {
        savePenaltyOnly();
        return;
    }
    const QString nossp = c_.nossp->text().trimmed();
    if (nossp.isEmpty()) {
        messages::warning(payment_texts::noPaymentNumber(), this);
        c_.nossp->setFocus();
        return;
    }
    // Tested again here, so that saving does not depend on the button's state alone.
    if (!found_.savable())
        return;
    if (!typedNumberAndDateValid(nossp))
        return;
    PaymentEntry entry = typedEntry(nossp);
    // Taken before the typed tax replaces it below; bookTransfer needs the assessed figure as well
    // as the received one.
    const Decimal assessedTax = entry.amounts.principal;
    // the administrator types the tax received
    if (settings_.booking == PaymentBooking::AdminTransfer) {
        const std::optional<Decimal> typed = receivedAmount(c_.principal, QStringLiteral("Pajak"), this);
        if (!typed)
            return;
        entry.amounts.principal = *typed;
        // The total has to follow the new principal, or the entry would contradict itself:
        // interest of 20,000 and a received tax of 500,000 make 520,000, whatever the assessment
        // was.
        entry.amounts.total = entry.amounts.bunga + *typed; // what the rows book
    }
    // what the save would refuse is refused before the questions
    const PrincipalSource principal = settings_.booking == PaymentBooking::AdminTransfer ? PrincipalSource::Typed
                                                                                         : PrincipalSource::Record;
    if (const QString refused = paymentEntryRefusal(entry, principal); !refused.isEmpty()) {
        messages::warning(refused, this);
        return;
    }
    const qint64 recordId = found_.record.value(QStringLiteral("id")).toLongLong();
    const int year2 = found_.record.value(QStringLiteral("THP")).toInt();
    // A number already in use is a question and not a refusal: the operator may go on with it. If
    // it is unused, only the confirmation below is asked.
    if (paymentNumberUsed(c_.table->text(), year2, nossp, recordId)
        && !messages::ask(payment_texts::numberUsed().arg(nossp), this))
        return;
    // a payment is a money fact: the operator confirms it
    if (!messages::ask(office_texts::askSave(), this))
        return;

    // typedEntry stamped the entry before the questions, and these may have stood open for
    // minutes.
    entry.serverTime = WaktuServer(); // the stamp of the answer
    // No result means that the payment was refused and the operator already told, so save stops
    // without a second message. The record then stays payable for another try.
    const std::optional<SaveResult> saved = settings_.advertising ? saveAdvertising(entry)
                                            : settings_.booking == PaymentBooking::Slip
                                                ? savePayment(entry)
                                                : bookTransfer(entry, assessedTax);
    if (!saved)
        return;
    // Cleared for every result that comes back, not just Saved: after a change by another
    // workstation the shown record is out of date and has to be looked up again.
    found_.payable = false;
    updateSaveButton();
    // the clerk is told what another workstation did meanwhile
    switch (*saved) {
    case SaveResult::Saved: break;
    case SaveResult::PaidMeanwhile:
        messages::warning(kind_ == PaymentKind::Skpdkb ? payment_texts::underpaymentAlreadyPaid()
                                                       : payment_texts::alreadyPaid(),
                          this);
        return;
    case SaveResult::InterestTakenMeanwhile: messages::warning(payment_texts::interestTakenMeanwhile(), this); return;
    case SaveResult::UnderInstalment: messages::warning(payment_texts::underInstalment(), this); return;
    case SaveResult::RecordGone: messages::warning(payment_texts::notFound(), this); return;
    case SaveResult::DocumentGone: messages::warning(payment_texts::documentGone(kind_), this); return;
    case SaveResult::DocumentChanged: messages::warning(office_texts::changedElsewhere(), this); return;
    }
    // Must precede printSlip, which reads found_.amounts and not the entry.
    found_.amounts = entry.amounts; // the administrator's typed tax is what prints
    printSlip();
    hidePaymentPart();
    c_.year->setFocus();
}

bool PaymentWindow::typedNumberAndDateValid(const QString &nossp)
{
    // An empty number passes here, since whether one is required is for the caller to decide; save
    // has refused it before this call.
    const QString numberError = nossp.isEmpty() ? QString() : paymentNumberError(nossp);
    if (!numberError.isEmpty()) {
        messages::warning(numberError, this);
        c_.nossp->setFocus();
        return false;
    }
    if (!textsFitTheirBoxes({c_.nosstp, c_.noskb}, this))
        return false;
    // The typed text is taken over first; testing for an empty date before that would judge the
    // box by its former value.
    if (!c_.entryDate->acceptTyped())
        return false;
    if (c_.entryDate->isEmpty()) {
        messages::warning(payment_texts::noEntryDate(), this);
        c_.entryDate->setFocus();
        return false;
    }
    // a date still being typed (or a bad one) is refused before anything is written
    if (!c_.depositDate->acceptDate())
        return false;
    // A window that hides the penalty date does not check it. isHidden looks at the box itself, so
    // the answer does not depend on whether the window is on screen.
    return c_.penaltyDate->isHidden() || c_.penaltyDate->acceptDate();
}

// Amounts, account and record id come from the lookup; numbers and dates come from the boxes. Call
// it after typedNumberAndDateValid, as the dates are taken here without a check.
PaymentEntry PaymentWindow::typedEntry(const QString &nossp) const
{
    PaymentEntry entry;
    entry.table = c_.table->text();
    entry.recordId = found_.record.value(QStringLiteral("id")).toLongLong();
    entry.kind = kind_;
    entry.nossp = nossp;
    entry.nosstp = c_.nosstp->text().trimmed();
    entry.noskb = c_.noskb->text().trimmed();
    entry.enteredOn = c_.entryDate->value();
    entry.depositOn = c_.depositDate->value();
    entry.amounts = found_.amounts;
    entry.accountName = found_.accountName;
    entry.operatorName = loginState().NamaPengguna;
    entry.serverTime = WaktuServer();
    entry.shown = found_.record;
    return entry;
}

// Whatever is not the administrator's booking counts as the office, a counter slip included, so it
// is meaningful for transfers only.
TransferBy PaymentWindow::transferBy() const
{
    return settings_.booking == PaymentBooking::AdminTransfer ? TransferBy::Administrator : TransferBy::Office;
}

// Turns the transfer's results into those save already reports on. A missing right has no
// counterpart there, so it is told here and gives no result.
std::optional<SaveResult> PaymentWindow::bookTransfer(const PaymentEntry &entry, const Decimal &assessedTax)
{
    switch (saveTransfer(transferBy(), entry, assessedTax)) {
    case TransferResult::NotAllowed: messages::warning(payment_texts::adminRightMissing(), this); return std::nullopt;
    case TransferResult::PaidMeanwhile: return SaveResult::PaidMeanwhile;
    case TransferResult::InterestTakenMeanwhile: return SaveResult::InterestTakenMeanwhile;
    case TransferResult::UnderInstalment: return SaveResult::UnderInstalment;
    case TransferResult::RecordGone: return SaveResult::RecordGone;
    case TransferResult::DocumentGone: return SaveResult::DocumentGone;
    case TransferResult::DocumentChanged: return SaveResult::DocumentChanged;
    case TransferResult::Saved: return SaveResult::Saved;
    }
    // Reached only by a value outside the cases. Without a default branch the compiler can warn
    // when a new result is left out above.
    return std::nullopt;
}

void PaymentWindow::reprint()
{
    // The right may have been withdrawn since the window was opened, so it is read again and the
    // button goes if it is gone.
    if (!operatorMayReprint()) {
        c_.reprint->hide();
        return;
    }
    if (found_.record.isEmpty()) {
        messages::info(payment_texts::notFound(), this);
        return;
    }
    printSlip();
}

// Each path prepares the print data first and gets back the name of the template to print. It
// works from found_, so it serves a fresh save and a reprint alike.
void PaymentWindow::printSlip()
{
    const qint64 recordId = found_.record.value(QStringLiteral("id")).toLongLong();
    // Penalty-only prints take this stamp for counter and transfer alike; an ordinary slip gets it
    // only when the payment was a transfer.
    const TransferStamp transferStamp{c_.month->text().trimmed(), WaktuServer()};
    if (settings_.penaltyOnly) {
        CetakLaporan(preparePenaltyOnlyPrint(penaltyOnlyBy(), c_.table->text(), recordId, found_.accountName,
                                             found_.amounts, kind_, c_.nossp->text().trimmed(), transferStamp),
                     this);
        return;
    }
    if (settings_.advertising) {
        printAdvertisingSlip();
        return;
    }
    const bool transfer = settings_.booking != PaymentBooking::Slip;
    const QString templateName = prepareSlipPrint(c_.table->text(), recordId, found_.accountName, found_.amounts,
                                                  paymentKindWord(kind_),
                                                  transfer ? std::optional(transferStamp) : std::nullopt);
    CetakLaporan(templateName, this);
}
