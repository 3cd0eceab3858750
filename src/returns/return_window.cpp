/*
 * Runs the entry of a monthly or daily tax return, from looking up the record to saving it.
 * Processing finds the record for the searched taxpayer and period, then either starts a new one
 * or, after a question, loads the old one; both paths end by arming the window with the record's
 * key. While armed, the period comes from that key, and saving is refused without it. Leaving a
 * turnover or percent box recomputes the figures into the record, and the save repeats the same
 * computation before it asks.
 */
#include "returns/return_window.h"

#include "db/connection.h"
#include "db/data_module.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "shell/login_state.h"
#include "shell/routines.h"
#include "taxrecord/account_list.h"
#include "taxrecord/formpilihrekening.h"
#include "taxrecord/month_record_start.h"
#include "taxrecord/return_lookups.h"
#include "ui/box_left.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/field_link.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <initializer_list>

namespace {

// The boxes of numbers and what they are called in a refusal.
QString numberName(const QString &field)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("RPOMT"), QStringLiteral("Omset Harian")},
        {QStringLiteral("JUMHR"), QStringLiteral("Jumlah Hari")},
        {QStringLiteral("RPOMZ"), QStringLiteral("Omset Bulanan")},
        {QStringLiteral("PCRING"), QStringLiteral("Keringanan")},
        {QStringLiteral("PAJAK"), QStringLiteral("Pajak")},
        {QStringLiteral("BUSPT"), QStringLiteral("Bunga")},
    };
    // A column missing from the table is named by its own column name, so a refusal always names
    // something.
    return names.value(field, field);
}

QString notANumber(const QString &field)
{
    return office_texts::mustBeNumber().arg(numberName(field));
}

} // namespace

// build() must come first, since the connections and filters below use the boxes it creates. The
// window opens with its entry groups hidden, until a record is started or loaded.
ReturnEntryWindow::ReturnEntryWindow(const ReturnWindowSettings &settings, QWidget *parent)
    : TaxEntryWindow(settings.windowName, settings.caption, parent)
    , settings_(settings)
    , record_(dm()->ZQpendataan, settings.table)
{
    build();
    wireSkeleton(record_.query());
    connect(dates_.received, &DateBox::closedUp, this, guarded::slot(this, &ReturnEntryWindow::receivedDateClosedUp));
    // the days run from the first turnover day to the last: either one recounts them
    for (DateBox *day : {computation_.turnoverFrom, computation_.turnoverTo})
        connect(day, &DateBox::closedUp, this, guarded::slot(this, &ReturnEntryWindow::lastTurnoverDayClosedUp));
    connect(computation_.dailyTurnover, &QLineEdit::textChanged, this,
            guarded::slot(this, &ReturnEntryWindow::turnoverTyped));
    connect(computation_.monthlyTurnover, &QLineEdit::textChanged, this,
            guarded::slot(this, &ReturnEntryWindow::turnoverTyped));
    // These three boxes recompute the figures when they are left, which eventFilter watches for.
    for (QWidget *box :
         {static_cast<QWidget *>(computation_.monthlyTurnover), static_cast<QWidget *>(computation_.dailyTurnover),
          static_cast<QWidget *>(computation_.reduction)})
        box->installEventFilter(this);
    showGroups(false);
    stateChanged();
}

// ---- opening and Processing ------------------------------------------------

QDate ReturnEntryWindow::openingPeriod(const QDate &today) const
{
    return defaultPeriod(today);
}

// Once a record is armed its key decides the period, whatever the search boxes show. The key holds
// the year without its century, so 24 stands for 2024.
QDate ReturnEntryWindow::period() const
{
    if (armed_)
        return QDate(2000 + armed_->thp, armed_->blp, 1);
    return searchedPeriod();
}

void ReturnEntryWindow::process()
{
    if (settings_.processResetsTotal)
        computation_.total->setValue(Decimal());
    setEntryBoxesEnabled(true); // a read-only view of a locked record ends here
    // Has to come before period() is asked for the new key: while the window is still armed,
    // period() would answer with the previous record's month.
    disarm();
    const int nopok = search_.number->text().toInt();
    // Day 0 in the key marks a monthly return; a daily one carries the day of the month.
    const TaxRecordKey key = TaxRecordKey::of(nopok, period(),
                                              search_.daily->isChecked() ? search_.day->date().day() : 0);
    record_.find(key);
    // the taxpayer is checked before a placeholder of its period is touched
    if (!taxpayerAccepted(zqdataview_, zqtabbdu_, settings_, search_, this))
        return;
    // The placeholder test runs first because a placeholder is a found record, yet leads to a new
    // one. If the operator declines its removal, it is treated like any other existing record.
    if (replacesPlaceholder() || record_.isEmpty())
        startNewRecord(key);
    else
        askToChange();
}

// True when the record found is only a placeholder and may give way to a new one. Nothing is
// deleted at this point; the record is only marked.
bool ReturnEntryWindow::replacesPlaceholder()
{
    if (record_.isEmpty() || !record_.isPlaceholder(settings_.placeholder))
        return false;
    if (settings_.placeholder.asks && !messages::ask(office_texts::askDelete(), this))
        return false;
    // the new record's save removes it; a window left unsaved leaves it in place
    record_.replaceOnSave();
    return true;
}

// Starts a record with proposed values: today as the received and entered date, a due date in the
// month after the period, and the business's account.
void ReturnEntryWindow::startNewRecord(const TaxRecordKey &key)
{
    const QDate today = WaktuServer().date();
    const QDate first = period();
    Dataset *record = record_.query();
    // The insert comes before the field writes below, which fill the new row.
    record->insert();
    showGroups(true);
    showNewMonthDates(
        computation_, cxDateSPT_, dates_, first,
        {.today = today, .entered = today, .due = proposedDueDate(first.year(), first.month(), settings_.dueDay)});
    showBusiness(taxpayer_, *zqdataview_);
    copyBusinessAccount(record, *zqtabbdu_);
    const int days = first.daysInMonth();
    // March gives 31 when the first and last day both count, otherwise 30, the same two ways
    // lastTurnoverDayClosedUp counts.
    record->setField(QStringLiteral("JUMHR"), settings_.dayCount == DayCount::Inclusive ? days : days - 1);
    record->setField(QStringLiteral("CARA"), QStringLiteral("S"));
    refreshBoxes();

    // Counted up to today, the received date just proposed. Choosing another received date counts
    // again.
    lateMonths_ = lateMonths(first.year(), first.month(), today, settings_.dueDay).months;
    arm(key);
    computation_.monthlyTurnover->setFocus();
}

// Reached with the window disarmed by process(), so a declined question or a locked record leaves
// nothing that save() would accept.
void ReturnEntryWindow::askToChange()
{
    messages::info(office_texts::alreadyEntered(), this);
    if (!messages::ask(office_texts::askChange(), this)) {
        focusAfterChange();
        return;
    }
    // Checked before edit(), so that a locked record is never opened for editing.
    if (record_.isLocked()) {
        messages::info(office_texts::lockedFurtherProcess(), this);
        if (settings_.lockedRecord == LockedRecord::ReadOnly)
            showLockedRecord();
        else
            showGroups(false);
        return;
    }
    record_.query()->edit();
    loadRecord();
}

// Opens a record without going through process() and its questions, then joins the same loading
// step as a confirmed change.
void ReturnEntryWindow::openRecord()
{
    guarded::run(this, [this] {
        openRecordForChange(record_, zqdataview_, zqtabbdu_, settings_, search_);
        loadRecord();
    });
}

// Fills the window from the record now open for change and arms it. The search boxes are set from
// the record's key, because openRecord() can arrive here with another period showing in them.
void ReturnEntryWindow::loadRecord()
{
    Dataset *record = record_.query();
    showGroups(true);
    // the turnover the record was computed from is shown, the other box emptied
    const Decimal monthly = Decimal::fromVariant(record->field(QStringLiteral("RPOMZ"))).value_or(Decimal());
    const Decimal daily = Decimal::fromVariant(record->field(QStringLiteral("RPOMT"))).value_or(Decimal());
    // With both turnovers stored the monthly one stays; the daily one stays only when it stands
    // alone; with neither, both boxes are emptied. Emptying matters because turnoverTyped() opens
    // a box only while the other is empty.
    if (monthly > Decimal() || daily <= Decimal())
        computation_.dailyTurnover->clear();
    if (monthly <= Decimal())
        computation_.monthlyTurnover->clear();

    showBusiness(taxpayer_, *zqdataview_);
    const auto amount = [&](const char *field) {
        return Decimal::fromVariant(record->field(QString::fromLatin1(field))).value_or(Decimal());
    };
    // The total is put together from the stored tax and interest, so opening a record does not
    // recompute its figures.
    computation_.total->setValue(amount("PAJAK") + amount("BUSPT"));

    const TaxRecordKey key = record_.key();
    search_.year->setDate(QDate(2000 + key.thp, 1, 1));
    search_.month->setDate(QDate(2000 + key.thp, key.blp, 1));
    showRecordDates();

    // Late months are counted from the stored received date, not from today, so an old return does
    // not gain interest by being reopened.
    const LateMonthCount late = lateMonths(2000 + key.thp, key.blp, record_.date(QStringLiteral("TSPT")),
                                           settings_.dueDay);
    if (!late.ok())
        messages::warning(late.error, this); // a stored record of no month: no interest is counted
    lateMonths_ = late.months;
    arm(key);
    raise();
    focusAfterChange();
}

// Shows the record without arming the window, so save() refuses it. The boxes stay disabled until
// process() enables them again.
void ReturnEntryWindow::showLockedRecord()
{
    // the record stays in browse state: its values are shown, nothing is saved
    setEntryBoxesEnabled(false);
    showRecordDates();
    showBusiness(taxpayer_, *zqdataview_);
    const auto amount = [&](const char *field) {
        return Decimal::fromVariant(record_.query()->field(QString::fromLatin1(field))).value_or(Decimal());
    };
    computation_.total->setValue(amount("PAJAK") + amount("BUSPT"));
    showGroups(true);
}

DateColumns ReturnEntryWindow::recordDates() const
{
    // Both showing and writing the dates use this one list, so a date box added here is loaded and
    // saved alike.
    return {{computation_.turnoverFrom, "MUJ"},
            {computation_.turnoverTo, "AKJ"},
            {cxDateSPT_, "SPT"},
            {dates_.received, "TSPT"},
            {dates_.due, "BSPT"},
            {dates_.entered, "ESPT"}};
}

void ReturnEntryWindow::showRecordDates()
{
    showDates(record_, recordDates());
}

void ReturnEntryWindow::focusAfterChange()
{
    // the turnover box cannot take the focus while its group is hidden
    if (settings_.changeFocus == ChangeFocus::MonthlyTurnover && computation_.group->isVisibleTo(this))
        computation_.monthlyTurnover->setFocus();
    else
        cxDateSPT_->setFocus();
}

void ReturnEntryWindow::pickAccount()
{
    Tformpilihrekening *picker = BukaPilihRekening(AccountFilter::forTaxKind(settings_.taxKind));
    // The labels are refreshed when the picker is destroyed. The unique connection keeps a second
    // click on the same picker from refreshing them twice.
    connect(picker, &QObject::destroyed, this, &ReturnEntryWindow::showPickedAccount, Qt::UniqueConnection);
}

void ReturnEntryWindow::showPickedAccount()
{
    // The picker writes the chosen account into the record; the labels follow
    // it here too, so that no window depends on being known to the picker.
    if (!editing())
        return;
    guarded::run(this, [this] {
        const RecordAccount account = accountOfRecord(*record_.query());
        // Nothing to do when the label already shows the record's account.
        if (account.rekening == search_.account->text())
            return;
        search_.accountName->setText(account.nmrek);
        search_.account->setText(account.rekening);
    });
}

// ---- computations ----------------------------------------------------------

bool ReturnEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (boxLeftForAnother(static_cast<QFocusEvent *>(event))) {
            guarded::run(this, [&] {
                if (watched == computation_.monthlyTurnover)
                    monthlyTurnoverLeft();
                else if (watched == computation_.dailyTurnover)
                    dailyTurnoverLeft();
                else if (watched == computation_.reduction)
                    reductionLeft();
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Takes the rate from the record and the percent from the box. A missing rate counts as 0, while
// an empty percent box stays empty and means no reduction.
TaxBasis ReturnEntryWindow::basis(int late) const
{
    TaxBasis b;
    b.ratePercent = Decimal::fromVariant(record_.query()->field(QStringLiteral("TARIFPC"))).value_or(Decimal());
    b.reductionPercent = computation_.reduction->value();
    b.lateMonths = late;
    return b;
}

// Writes computed amounts into the record and the total box. An absent reduction or tax leaves
// RPRING or PAJAK as it was; interest and total are replaced each time. The boxes are refreshed
// last, to show the fields just written.
void ReturnEntryWindow::apply(const ReturnAmounts &amounts)
{
    if (amounts.reduction)
        setField(QStringLiteral("RPRING"), amounts.reduction->toVariant());
    setField(QStringLiteral("BUSPT"), amounts.interest.toVariant());
    computation_.total->setValue(amounts.total);
    if (amounts.tax)
        setField(QStringLiteral("PAJAK"), amounts.tax->toVariant());
    refreshBoxes();
}

// A turnover box left: a turnover that cannot be taken is refused, else the
// figures shown follow it (0 gives 0), as the save will store them.
bool ReturnEntryWindow::turnoverAccepted(NumberBox *box)
{
    // Text that is no valid number is refused before its value is read. An empty box passes,
    // counting as 0.
    if (!box->isValid()) {
        messages::warning(box->refusal(numberName(box->field())), this);
        return false;
    }
    if (box->value().value_or(Decimal()).isNegative()) {
        messages::warning(office_texts::mustNotBeNegative().arg(numberName(box->field())), this);
        return false;
    }
    return percentValid();
}

// Shared by the boxes being left and by save(), so the figures seen while typing come from the
// same computation as those stored.
void ReturnEntryWindow::showSavedFigures()
{
    apply(savedReturn(computation_.monthlyTurnover->value(), computation_.dailyTurnover->value(),
                      computation_.days->value(), basis(lateMonths_)));
}

void ReturnEntryWindow::monthlyTurnoverLeft()
{
    if (!editing() || !turnoverAccepted(computation_.monthlyTurnover))
        return;
    showSavedFigures();
}

void ReturnEntryWindow::dailyTurnoverLeft()
{
    if (!editing() || !turnoverAccepted(computation_.dailyTurnover))
        return;
    // A daily turnover needs a day count to become a base. Only an empty count is refused here; a
    // typed 0 is a value and passes.
    if (computation_.dailyTurnover->value().value_or(Decimal()) > Decimal() && !computation_.days->value()) {
        messages::warning(notANumber(QStringLiteral("JUMHR")), this);
        return;
    }
    showSavedFigures();
}

// The check before saving, covering the day count as well as both turnovers. Empty boxes count as
// 0, and the focus goes back to the box refused.
bool ReturnEntryWindow::turnoverValid()
{
    for (NumberBox *box : {computation_.monthlyTurnover, computation_.dailyTurnover, computation_.days}) {
        if (box->value().value_or(Decimal()) < Decimal()) {
            messages::warning(office_texts::mustNotBeNegative().arg(numberName(box->field())), this);
            box->setFocus();
            return false;
        }
    }
    return true;
}

bool ReturnEntryWindow::percentValid()
{
    return reductionPercentAccepted(*computation_.reduction, this);
}

// A changed percent is handled as if the filled turnover box had been left. Without a turnover
// nothing is recomputed, and the percent is checked at the save.
void ReturnEntryWindow::reductionLeft()
{
    if (computation_.dailyTurnover->value().value_or(Decimal()) > Decimal())
        dailyTurnoverLeft();
    else if (computation_.monthlyTurnover->value().value_or(Decimal()) > Decimal())
        monthlyTurnoverLeft();
}

void ReturnEntryWindow::receivedDateClosedUp()
{
    if (!editing() || !computation_.monthlyTurnover->isValid() || !computation_.dailyTurnover->isValid())
        return;
    // the interest follows the received date shown, whichever box is left next
    const QDate first = period();
    lateMonths_ = lateMonths(first.year(), first.month(), dates_.received->value(), settings_.dueDay).months;
    const Decimal monthly = computation_.monthlyTurnover->value().value_or(Decimal());
    // only a monthly return's tax comes from the monthly turnover
    if (settings_.recountRewritesTax && monthly > Decimal()) {
        // monthlyReturn() gives no value only for a turnover of 0 or less, which the condition
        // above rules out, so the result can be used directly.
        apply(*monthlyReturn(monthly, basis(lateMonths_)));
        return;
    }
    // Otherwise the recount works from the return's base and the tax the record holds now.
    const Decimal base = returnBase(computation_.monthlyTurnover->value(), computation_.dailyTurnover->value(),
                                    computation_.days->value());
    const Decimal tax = Decimal::fromVariant(record_.query()->field(QStringLiteral("PAJAK"))).value_or(Decimal());
    apply(receivedDateRecount(base, tax, basis(lateMonths_)));
}

// From 1 to 31 March this stores 31 days when counting inclusively, otherwise 30. Reversed days
// give 0 or a negative count, and turnoverValid() refuses a negative one at the save. Only the day
// count changes here; the amounts follow when a turnover box is left or the record is saved.
void ReturnEntryWindow::lastTurnoverDayClosedUp()
{
    if (!editing() || computation_.turnoverFrom->isEmpty() || computation_.turnoverTo->isEmpty())
        return;
    const QDate first = computation_.turnoverFrom->value(), last = computation_.turnoverTo->value();
    const int days = settings_.dayCount == DayCount::Inclusive ? inclusiveDays(first, last)
                                                               : static_cast<int>(first.daysTo(last));
    setField(QStringLiteral("JUMHR"), days);
    refreshBoxes();
}

void ReturnEntryWindow::turnoverTyped()
{
    // a return declares either a monthly or a daily turnover
    computation_.monthlyTurnover->setEnabled(computation_.dailyTurnover->isEmpty());
    computation_.dailyTurnover->setEnabled(computation_.monthlyTurnover->isEmpty());
}

void ReturnEntryWindow::setEntryBoxesEnabled(bool enabled)
{
    for (QWidget *box : std::initializer_list<QWidget *>{
             computation_.dailyTurnover, computation_.days, computation_.monthlyTurnover, computation_.turnoverFrom,
             computation_.turnoverTo, computation_.books, computation_.cash, computation_.note, computation_.tax,
             computation_.interest, computation_.total, dates_.received, dates_.due, dates_.entered, dates_.method})
        box->setEnabled(enabled);
    // The percent box opens only for a tax whose settings let it be typed, even when all the
    // others are enabled.
    computation_.reduction->setEnabled(enabled && settings_.reductionTyped);
    // The loop above has opened both turnover boxes, so the one-or-the-other rule is applied
    // again.
    if (enabled)
        turnoverTyped(); // one turnover or the other stays open
}

void ReturnEntryWindow::setField(const QString &field, const QVariant &value)
{
    record_.query()->setField(field, value);
}

// ---- saving ------------------------------------------------------------------

void ReturnEntryWindow::save()
{
    if (!armed_) {
        messages::warning(office_texts::notProcessedYet(), this);
        return;
    }
    if (!numbersValid(numberName) || !turnoverValid() || !percentValid())
        return;
    // the stored figures come from the turnover stored, shown and checked
    // before the question: what it asks about is what is stored
    showSavedFigures();
    // Asked after the recomputation, because it judges the figures that showSavedFigures() has
    // just put into the record.
    const QString refused = record_.figuresRefusal();
    if (!refused.isEmpty()) {
        messages::warning(refused, this);
        return;
    }
    if (!messages::ask(office_texts::askSave(), this))
        return;
    Dataset *record = record_.query();
    writeRecordDates();
    // The key written is the one armed at Processing. The second argument is true for a daily
    // return, whose key has a day above 0.
    record_.setKey(*armed_, armed_->hrp > 0);
    writeTaxpayerIdentity(record, *zqdataview_);
    // The audit text is made from the record, so it comes after the dates, key and identity have
    // been written.
    finishSave(record_.save(entryAuditText(*record, search_.accountName->text()), loginState().NamaPengguna));
    // the removal is told once the save has made it
    if (record_.placeholderRemoved() && !settings_.placeholder.notice.isEmpty())
        messages::info(settings_.placeholder.notice, this);
}

void ReturnEntryWindow::writeRecordDates()
{
    writeDates(record_, recordDates());
    // The due date shown is stored a second time, in BSKP beside BSPT.
    if (settings_.writesAssessmentDueDate)
        writeDates(record_, {{dates_.due, "BSKP"}});
    // Only the month of the entered date is kept: 7 March gives BLSKP 3, with THSKP and HRSKP set
    // to 0. An empty date leaves all three untouched.
    if (settings_.writesAssessmentDate && !dates_.entered->isEmpty()) {
        setField(QStringLiteral("THSKP"), 0);
        setField(QStringLiteral("BLSKP"), dates_.entered->value().month());
        setField(QStringLiteral("HRSKP"), 0);
    }
}

bool ReturnEntryWindow::openEmptyRecord()
{
    record_.find(TaxRecordKey{}); // no record has taxpayer number 0
    return true;
}

void ReturnEntryWindow::clearFigures()
{
    // The total is set by hand throughout this window, so it is also reset by hand.
    computation_.total->setValue(Decimal());
}

// ---- state -------------------------------------------------------------------

void ReturnEntryWindow::showGroups(bool shown)
{
    computation_.group->setVisible(shown);
    dates_.group->setVisible(shown);
}

// Allows saving under this key and locks the search fields, so that they cannot move to another
// taxpayer or period while the record is open.
void ReturnEntryWindow::arm(const TaxRecordKey &key)
{
    armed_ = key;
    setKeyFieldsEnabled(false);
}

// Forgets the key, after which save() refuses and period() follows the search boxes again.
void ReturnEntryWindow::disarm()
{
    armed_.reset();
    setKeyFieldsEnabled(true);
}
