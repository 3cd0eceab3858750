/*
 * Takes the hand entry of a reminder placeholder from the typed key to an editable record.
 * Processing releases the former record, resolves the table's settings, looks up the period and
 * checks the taxpayer; it then inserts a new placeholder or, if the user agrees and the record is
 * not locked, edits the one found. Both ways end in arm(), which keeps key, settings and record in
 * armed_ and closes the key fields. The handlers for closed date boxes write recounted values into
 * ZQpendataan while it is being edited, and stateChanged() releases the record once editing has
 * ended.
 */
#include "returns/teguran.h"

#include "common/number_list.h"
#include "db/connection.h"
#include "db/data_module.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "returns/teguran_record.h"
#include "returns/teguran_rules.h"
#include "taxrecord/account_list.h"
#include "taxrecord/formpilihrekening.h"
#include "taxrecord/month_record_start.h"
#include "taxrecord/return_calc.h"
#include "taxrecord/return_lookups.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/field_link.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

const QString kTabelTidakDikenal = QStringLiteral("Jenis pajak teguran belum dipilih dari menu...!!!");

} // namespace

TFormPendataanTeguranSPTPD::TFormPendataanTeguranSPTPD(QWidget *parent)
    : TaxEntryWindow(QStringLiteral("FormPendataanTeguranSPTPD"), QStringLiteral("Pendataan Teguran SPTPD"), parent)
{
    // Creates the controls that the lines below connect and hide, so it has to run first.
    build();
    wireSkeleton(dm()->ZQpendataan);
    connect(dates_.received, &DateBox::closedUp, this,
            guarded::slot(this, &TFormPendataanTeguranSPTPD::receivedDateClosedUp));
    // the days run from the first turnover day to the last: either one recounts them
    for (DateBox *day : {computation_.turnoverFrom, computation_.turnoverTo})
        connect(day, &DateBox::closedUp, this,
                guarded::slot(this, &TFormPendataanTeguranSPTPD::lastTurnoverDayClosedUp));
    showGroups(false);
    stateChanged();
}

// ---- opening and Processing ------------------------------------------------

// The window opens on the month now running (the skeleton's default): its
// placeholders are made before it ends.

QDate TFormPendataanTeguranSPTPD::period() const
{
    // While a record is armed its own key decides the month, not the search fields: thp 14 and blp
    // 5 give 1 May 2014.
    if (armed_)
        return QDate(2000 + armed_->key.thp, armed_->key.blp, 1);
    return searchedPeriod();
}

void TFormPendataanTeguranSPTPD::process()
{
    computation_.total->setValue(Decimal());
    // Must precede the call of period() below, which would otherwise return the month of the
    // record armed before instead of the one now searched.
    disarm();
    showGroups(false); // they show a record again once Processing has one
    const std::optional<ReturnWindowSettings> settings = teguranSettings(lblnamatabel_->text());
    if (!settings) {
        messages::warning(kTabelTidakDikenal, this);
        return;
    }
    // Text that is not a whole number counts as taxpayer 0; whether a number is acceptable is left
    // to taxpayerAccepted().
    const int nopok = static_cast<int>(parseWholeNumber(search_.number->text()).value_or(0));
    const TaxRecordKey key = TaxRecordKey::of(nopok, period());
    TaxRecord record(dm()->ZQpendataan, settings->table);
    findPeriodRecords(record, key);
    // the taxpayer is checked before a placeholder of its period is touched
    if (!taxpayerAccepted(zqdataview_, zqtabbdu_, *settings, search_, this))
        return;
    // The order matters: replacesPlaceholder() asks its question only if a placeholder was found,
    // and a yes starts a new one although the record is not empty. If the user says no, the found
    // placeholder is offered for change instead.
    if (replacesPlaceholder(record) || record.isEmpty())
        startPlaceholder(record, *settings, key);
    else
        askToChange(record, *settings, key);
}

bool TFormPendataanTeguranSPTPD::replacesPlaceholder(TaxRecord &record)
{
    if (record.isEmpty() || !record.isPlaceholder(PlaceholderRule{}))
        return false;
    if (!messages::ask(office_texts::askDelete(), this))
        return false;
    // the new placeholder's save removes this row, by its row id; a window
    // left unsaved leaves it in place
    record.replaceOnSave();
    return true;
}

// The dataset is put into insert state first because the following steps write fields into the new
// row. The boxes are refreshed after the last field is set, and arming comes at the end, once the
// record is complete.
void TFormPendataanTeguranSPTPD::startPlaceholder(const TaxRecord &record, const ReturnWindowSettings &settings,
                                                  const TaxRecordKey &key)
{
    const QDate first = period();
    Dataset *query = record.query();
    query->insert();
    showGroups(true);
    // For May 2014 the entry date is proposed as 1 June 2014 and the due date falls in June, on
    // day 10, or day 15 for spthi.
    showNewMonthDates(computation_, cxDateSPT_, dates_, first,
                      {.today = WaktuServer().date(),
                       .entered = first.addMonths(1),
                       .due = placeholderDueDate(settings.table, first.year(), first.month())});
    showBusiness(taxpayer_, *zqdataview_);
    copyBusinessAccount(query, *zqtabbdu_);
    // nothing is declared yet: no turnover, no tax, no late interest
    for (const char *zero : {"RPOMZ", "PAJAK", "BUSPT"})
        query->setField(QString::fromLatin1(zero), Decimal().toVariant());
    // The turnover period starts as the whole month, so May gives 31 days; closing either turnover
    // date box recounts it.
    query->setField(QStringLiteral("JUMHR"), first.daysInMonth());
    query->setField(QStringLiteral("CARA"), QStringLiteral("S"));
    refreshBoxes();
    arm(key, settings, record);
}

// A refusal or a locked record returns before edit(), so the dataset is not put into edit state,
// nothing is armed and the key fields stay open for another search.
void TFormPendataanTeguranSPTPD::askToChange(const TaxRecord &record, const ReturnWindowSettings &settings,
                                             const TaxRecordKey &key)
{
    messages::info(office_texts::alreadyEntered(), this);
    if (!messages::ask(office_texts::askChange(), this)) {
        cxDateSPT_->setFocus();
        return;
    }
    if (record.isLocked()) {
        messages::info(office_texts::lockedFurtherProcess(), this);
        showGroups(false);
        return;
    }
    // Editing has to start before arm(): stateChanged() releases an armed record whenever it finds
    // no editing under way.
    record.query()->edit();
    loadRecord(record);
    arm(key, settings, record);
    cxDateSPT_->setFocus();
}

void TFormPendataanTeguranSPTPD::loadRecord(const TaxRecord &record)
{
    Dataset *query = record.query();
    showGroups(true);
    showBusiness(taxpayer_, *zqdataview_);
    // A null or unreadable amount counts as zero, so the sum below can always be formed.
    const auto amount = [&](const char *field) {
        return Decimal::fromVariant(query->field(QString::fromLatin1(field))).value_or(Decimal());
    };
    // The total is tax plus late interest: PAJAK 100000 and BUSPT 2000 show 102000.
    computation_.total->setValue(amount("PAJAK") + amount("BUSPT"));
    refreshBoxes();

    // Each text is the ending of three columns: MUJ stands for THMUJ, BLMUJ and HRMUJ.
    showDates(record, {{computation_.turnoverFrom, "MUJ"},
                       {computation_.turnoverTo, "AKJ"},
                       {dates_.received, "TSPT"},
                       {dates_.due, "BSPT"}});
    // the return date is a placeholder's day 1 whatever day it holds; a
    // placeholder's entry day 0 is shown as the 1st of its entry month
    cxDateSPT_->setValue(firstOfTripleMonth(record, QStringLiteral("SPT")));
    const QDate entry = record.date(QStringLiteral("ESPT"));
    dates_.entered->setValue(entry.isValid() ? entry : firstOfTripleMonth(record, QStringLiteral("ESPT")));
    raise();
}

void TFormPendataanTeguranSPTPD::pickAccount()
{
    // the picker writes into the record: only into one that Processing prepared
    if (armed_)
        BukaPilihRekening(AccountFilter::forTaxKind(armed_->settings.taxKind));
}

// ---- what the dates change -----------------------------------------------------

void TFormPendataanTeguranSPTPD::receivedDateClosedUp()
{
    // Editing must be under way for the fields to be written, and armed_ supplies the month and
    // the due day used below.
    if (!editing() || !armed_)
        return;
    const QDate first = period();
    TaxBasis basis;
    basis.ratePercent = Decimal::fromVariant(dm()->ZQpendataan->field(QStringLiteral("TARIFPC"))).value_or(Decimal());
    basis.reductionPercent = computation_.reduction->value();
    basis.lateMonths =
        lateMonths(first.year(), first.month(), dates_.received->value(), armed_->settings.dueDay).months;
    const Decimal tax = Decimal::fromVariant(dm()->ZQpendataan->field(QStringLiteral("PAJAK"))).value_or(Decimal());
    // The recount starts from the turnover and day boxes and the tax stored in the record; the tax
    // itself is not written back.
    const ReturnAmounts amounts = receivedDateRecount(returnBase(computation_.monthlyTurnover->value(),
                                                                 computation_.dailyTurnover->value(),
                                                                 computation_.days->value()),
                                                      tax, basis);
    // The recount may return no reduction; RPRING then keeps its value, while the interest is
    // written in either case.
    if (amounts.reduction)
        dm()->ZQpendataan->setField(QStringLiteral("RPRING"), amounts.reduction->toVariant());
    dm()->ZQpendataan->setField(QStringLiteral("BUSPT"), amounts.interest.toVariant());
    computation_.total->setValue(amounts.total);
    refreshBoxes();
}

// Serves both turnover date boxes. With one of them empty JUMHR keeps its value; 1 May to 31 May
// counts as 31 days, the same as a new placeholder's whole month.
void TFormPendataanTeguranSPTPD::lastTurnoverDayClosedUp()
{
    if (!editing() || computation_.turnoverFrom->isEmpty() || computation_.turnoverTo->isEmpty())
        return;
    dm()->ZQpendataan->setField(QStringLiteral("JUMHR"),
                                inclusiveDays(computation_.turnoverFrom->value(), computation_.turnoverTo->value()));
    refreshBoxes();
}

// ---- state -----------------------------------------------------------------------

void TFormPendataanTeguranSPTPD::stateChanged()
{
    // a record dropped elsewhere (the menu closes it) frees the key fields
    if (!editing() && armed_)
        disarm();
    // The base class runs last, so it already sees isArmed() as false when the record has just
    // been released.
    TaxEntryWindow::stateChanged();
}

void TFormPendataanTeguranSPTPD::showGroups(bool shown)
{
    computation_.group->setVisible(shown);
    dates_.group->setVisible(shown);
}

// Stores copies of all three, so a mark such as the one set by replaceOnSave() has to be on the
// record before this call.
void TFormPendataanTeguranSPTPD::arm(const TaxRecordKey &key, const ReturnWindowSettings &settings,
                                     const TaxRecord &record)
{
    armed_ = Armed{key, settings, record};
    // the key stays as Processing found it until the record is saved
    setKeyFieldsEnabled(false, false);
}

// May be called with nothing armed, as process() does on a first search.
void TFormPendataanTeguranSPTPD::disarm()
{
    armed_.reset();
    setKeyFieldsEnabled(true, false);
}
