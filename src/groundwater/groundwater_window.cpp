/*
 * Takes one taxpayer's month from search to saved record, by way of a few optional members that
 * say how far the operator has come. Processing finds the record, fills object_ and sets armed_ to
 * the record's key; compute() needs both, writes its figures into the record being edited and
 * keeps them in computed_; save() computes once more before it writes. Losing the edit state drops
 * computed_, and disarming drops the key, so later steps refuse to run on stale data. The record
 * lives in a query of the shared data module, which is how openRecord() can take over a row
 * another window has found.
 */
#include "groundwater/groundwater_window.h"

#include "db/data_module.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "groundwater/groundwater_dates.h"
#include "groundwater/groundwater_records.h"
#include "shell/login_state.h"
#include "taxrecord/account_list.h"
#include "taxrecord/formpilihrekening.h"
#include "taxrecord/month_record_start.h"
#include "taxrecord/return_calc.h"
#include "taxrecord/return_lookups.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/input_limits.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

const QString kNpaEmpty = QStringLiteral("Nilai Perolehan Air Tanah diisi dahulu");
// a record taxed on its acquisition value is changed only where it was entered
const QString kEnteredByValue = QStringLiteral(
    "Data ini dientri dengan Nilai Perolehan Air, ubah melalui menu Pajak Air Tanah 2017...!!!");
const QString kNpaMark = QStringLiteral("ENTRI_NPA");

QString numberName(const QString &field)
{
    // Only fields whose column name would puzzle the operator are listed; any other field is shown
    // under its own name.
    static const QHash<QString, QString> names{{QStringLiteral("VOLUM"), QStringLiteral("Volume")},
                                               {QStringLiteral("PCRING"), QStringLiteral("Keringanan")},
                                               {QStringLiteral("NPNA1"), QStringLiteral("NPA")}};
    return names.value(field, field);
}

// The first class of a list whose factor is `factor`; the first of all when
// none has it.
template <class List, class Factor>
int classOf(const List &list, const Decimal &factor, Factor factorOf)
{
    // The first match wins when two classes share a factor. An empty list also gives 0, so the
    // caller must not index the list with the result unchecked.
    for (int i = 0; i < list.size(); ++i)
        if (factorOf(list[i]) == factor)
            return i;
    return 0;
}

} // namespace

GroundwaterEntryWindow::GroundwaterEntryWindow(const GroundwaterWindowSettings &settings, QWidget *parent)
    : TaxEntryWindow(settings.windowName, settings.caption, parent)
    , settings_(settings)
    , record_(dm()->ZQpendataan, settings.taxpayerChecks.table)
    , history_(dm()->ZQkeringananpajak, ReductionHistory::Match::Record, settings.taxpayerChecks.taxKind)
{
    // The control pointers are null until they are built, so this has to come before the
    // connections below.
    build();
    onFirstShow(this, [this] { loadReference(); });
    wireSkeleton(record_.query());
    connect(search_.pickAccount, &QAction::triggered, this, guarded::slot(this, [this] {
                BukaPilihRekening(AccountFilter::forTaxKind(settings_.taxpayerChecks.taxKind));
            }));
    connect(compute_, &QPushButton::clicked, this, guarded::slot(this, [this] { compute(); }));
    connect(editReference_, &QPushButton::clicked, this, guarded::slot(this, &GroundwaterEntryWindow::editReference));
    connect(dates_.received, &DateBox::closedUp, this, guarded::slot(this, &GroundwaterEntryWindow::recountInterest));
    // QComboBox::activated fires only on the operator's choice, not on setCurrentIndex().
    // showChoices() can therefore set the boxes from within choiceChosen() without calling it
    // again.
    for (QComboBox *box : {source_, user_, recovery_})
        connect(box, &QComboBox::activated, this, guarded::slot(this, &GroundwaterEntryWindow::choiceChosen));
    // a changed input changes the figures that were computed from it
    for (NumberBox *box : {volume_, npa_, reduction_, price_})
        connect(box, &QLineEdit::editingFinished, this, guarded::slot(this, &GroundwaterEntryWindow::recomputeShown));
    // The label follows each keystroke here, while the figures wait for editingFinished. Once
    // something is computed the label keeps showing the computed total until the next computation.
    connect(npa_, &QLineEdit::textChanged, this, &GroundwaterEntryWindow::showAcquisitionValue);
    // Enter in the account goes on into the computation
    runOnEnter(search_.account, [this] { moveFocusInto(computation_, search_.account); });
    showGroups(false);
    stateChanged();
}

// ---- opening and Processing ------------------------------------------------

// The weights and classes of the computation, read when the window first
// shows (before the opening defaults of the entry skeleton).
void GroundwaterEntryWindow::loadReference()
{
    reference_ = loadGroundwaterReference(record_.query()->database(), settings_.referencePeriod,
                                          settings_.pricePeriod);
    sourceWeight_->setText(reference_.weights.source.toString());
    userWeight_->setText(reference_.weights.compensation.toString());
    recoveryWeight_->setText(reference_.weights.recovery.toString());
    // The boxes are filled in the order of the lists because choice() uses a box's current index
    // as the index into its list. Sorting a box or adding an entry of its own would pick the wrong
    // factor.
    for (const NamedFactor &s : reference_.sources)
        source_->addItem(s.name);
    for (const UserClass &u : reference_.userClasses)
        user_->addItem(u.name);
    for (const NamedFactor &r : reference_.recoveries)
        recovery_->addItem(r.name);
}

QDate GroundwaterEntryWindow::openingPeriod(const QDate &today) const
{
    // a reduction is mostly granted on the month just entered
    return settings_.reducesRecords ? TaxEntryWindow::openingPeriod(today) : defaultPeriod(today);
}

// The steps build on each other: the old state is cleared, the record is found, the taxpayer is
// checked, and only then are the object and the record opened. A taxpayer who is refused leaves
// the window disarmed, so save() will not run.
void GroundwaterEntryWindow::process()
{
    if (settings_.reducesRecords) {
        processForReduction();
        return;
    }
    total_->setValue(Decimal());
    disarm();
    clearFigures();
    const int nopok = search_.number->text().toInt();
    // Day 0 stands for a record of the whole month. With the day box ticked on the 5th the key
    // carries 5, which writeRecordColumns() later recognises by hrp > 0.
    const TaxRecordKey key = TaxRecordKey::of(nopok, searchedPeriod(),
                                              search_.daily->isChecked() ? search_.day->date().day() : 0);
    record_.find(key);
    // the taxpayer is checked before a placeholder of its period is touched
    if (!taxpayerAccepted(zqdataview_, zqtabbdu_, settings_.taxpayerChecks, search_, this))
        return;
    showBusiness(taxpayer_, *zqdataview_);
    // The answer is kept because the placeholder is still the record found: record_.isEmpty()
    // alone would send a replaced placeholder to askToChange(). After a No it does go there, like
    // any other existing record.
    const bool replacing = replacesPlaceholder();
    openObject(nopok);
    if (replacing || record_.isEmpty())
        startNewRecord(key);
    else
        askToChange();
}

// Asks only when the record found is an open placeholder; false means that the record, if there is
// one, stays as it is.
bool GroundwaterEntryWindow::replacesPlaceholder()
{
    // a paid or assessed record is no longer a placeholder to remove
    if (record_.isEmpty() || record_.isLocked() || !record_.isPlaceholder(settings_.taxpayerChecks.placeholder))
        return false;
    if (!messages::ask(settings_.askRemovePlaceholder, this))
        return false;
    // the new record's save removes it; a window left unsaved leaves it in place
    record_.replaceOnSave();
    return true;
}

// Keeps two copies of the water object: objectLoaded_ as it was stored, empty for a taxpayer
// without one, and object_ as the window changes it. save() compares them to decide whether the
// object must be written.
void GroundwaterEntryWindow::openObject(int nopok)
{
    objectLoaded_ = loadGroundwaterObject(record_.query()->database(), nopok);
    const bool isNew = !objectLoaded_;
    if (isNew) {
        // the first classes of each list until the operator chooses
        GroundwaterObject fresh;
        fresh.price = settings_.newObjectPrice;
        // value(0) gives a default-constructed entry when a list is empty, where indexing would go
        // out of range.
        const GroundwaterChoice first = GroundwaterChoice{
            reference_.sources.value(0).factor, reference_.userClasses.value(0), reference_.recoveries.value(0).factor};
        fresh.source = first.sourceFactor;
        // A user class has several factors; its first one serves as the stored mark of the class,
        // and showChoices() looks the class up by the same one.
        fresh.user = first.userClass.factors[0];
        fresh.recovery = first.recoveryFactor;
        object_ = fresh;
    } else {
        object_ = objectLoaded_;
    }
    price_->setValue(object_->price);
    // Price and classes are open for a new object only. editReference() can unlock the classes of
    // a stored object, but not its price.
    price_->setEnabled(isNew);
    for (QComboBox *box : {source_, user_, recovery_})
        box->setEnabled(isNew);
    showChoices();
}

void GroundwaterEntryWindow::startNewRecord(const TaxRecordKey &key)
{
    const QDate today = WaktuServer().date();
    // The key holds the year without its century: thp 17 and blp 3 give 1 March 2017.
    const QDate first(2000 + key.thp, key.blp, 1);
    const NewGroundwaterDates d = newGroundwaterDates(first.year(), first.month(), today);
    Dataset *record = record_.query();
    // The insert comes before the field writes below, which are meant for the new row and not for
    // the one the query stood on.
    record->insert();
    if (settings_.entersReminders)
        markPlaceholder();
    showGroups(true);
    turnoverFrom_->setValue(d.turnoverStart);
    turnoverTo_->setValue(d.turnoverEnd);
    cxDateSPT_->setValue(today);
    dates_.received->setValue(d.received);
    dates_.entered->setValue(d.entered);
    dates_.due->setValue(d.due);
    copyBusinessAccount(record, *zqtabbdu_);
    record->setField(QStringLiteral("JUMHR"), d.days);
    record->setField(QStringLiteral("CARA"), QStringLiteral("O"));
    // Without a preset HRGA is not touched here; the acquisition value settings put 600 into it.
    if (settings_.newRecordWaterPrice)
        record->setField(QStringLiteral("HRGA"), settings_.newRecordWaterPrice->toVariant());
    refreshBoxes();
    // Armed only after the record is filled: process() has disarmed the window, so if a step above
    // throws, save() still refuses the half-filled record.
    arm(key);
    cxDateSPT_->setFocus();
}

// Tells the operator that the record exists, asks, and tests the lock only after a Yes. A No
// leaves the window as it stands, while a locked record resets it; either way the caller just
// stops.
bool GroundwaterEntryWindow::changeConfirmed()
{
    messages::info(office_texts::alreadyEntered(), this);
    if (!messages::ask(office_texts::askChange(), this))
        return false;
    if (record_.isLocked()) {
        messages::info(office_texts::lockedFurtherProcess(), this);
        resetWindow();
        search_.number->setFocus();
        return false;
    }
    return true;
}

void GroundwaterEntryWindow::askToChange()
{
    if (!changeConfirmed())
        return;
    // the entry by volume bands would split a record taxed on its value
    const bool byBands = !settings_.typedAcquisitionValue && !settings_.entersReminders;
    // The check goes one way only. The window for typed values also opens a record without the
    // mark, computes it on its value and marks it when it is saved.
    if (byBands && recordIsByAcquisitionValue()) {
        messages::info(kEnteredByValue, this);
        resetWindow();
        search_.number->setFocus();
        return;
    }
    // The record must be in edit state before loadRecord(), because the compute() at its end does
    // nothing otherwise.
    record_.query()->edit();
    loadRecord();
}

void GroundwaterEntryWindow::openRecord()
{
    guarded::run(this, [this] {
        const TaxRecordKey key = openRecordForChange(record_, zqdataview_, zqtabbdu_, settings_.taxpayerChecks,
                                                     search_);
        showBusiness(taxpayer_, *zqdataview_);
        // The object has to be opened before loadRecord(), whose compute() returns at once while
        // object_ is empty.
        openObject(key.nopok);
        loadRecord();
    });
}

void GroundwaterEntryWindow::loadRecord()
{
    const TaxRecordKey key = record_.key();
    // The search boxes are set from the record's key, since the late interest is counted from
    // searchedPeriod() and not from the key. They must be right before compute() runs below.
    search_.year->setDate(QDate(2000 + key.thp, 1, 1));
    search_.month->setDate(QDate(2000 + key.thp, key.blp, 1));
    showGroups(true);
    showDates(record_, recordDates());
    refreshBoxes();
    // compute() refuses to work on an unarmed window, so arming comes first.
    arm(key);
    raise();
    // The result is ignored on purpose: a record that cannot be computed, for instance without a
    // volume, still opens after its message. The focus set next overrides any that compute() has
    // moved.
    compute();
    cxDateSPT_->setFocus();
}

// One table of box and column serves both loading and saving, so a date is written back to the
// column it was read from.
DateColumns GroundwaterEntryWindow::recordDates() const
{
    return {{turnoverFrom_, "MUJ"},    {turnoverTo_, "AKJ"}, {cxDateSPT_, "SPT"},
            {dates_.received, "TSPT"}, {dates_.due, "BSPT"}, {dates_.entered, "ESPT"}};
}

// ---- the computation -----------------------------------------------------------

GroundwaterChoice GroundwaterEntryWindow::choice() const
{
    // With nothing selected the index is -1, and value() then yields a default-constructed entry
    // instead of reading outside the list.
    return {reference_.sources.value(source_->currentIndex()).factor,
            reference_.userClasses.value(user_->currentIndex()),
            reference_.recoveries.value(recovery_->currentIndex()).factor};
}

Decimal GroundwaterEntryWindow::waterPrice() const
{
    // Reads the object and not the price box; for a new object computeBandsOfVolume() copies the
    // typed price over first.
    return object_ ? object_->price : Decimal();
}

Decimal GroundwaterEntryWindow::recordMoney(const char *field) const
{
    // A column that yields no number counts as zero.
    return Decimal::fromVariant(record_.query()->field(QString::fromLatin1(field))).value_or(Decimal());
}

bool GroundwaterEntryWindow::byAcquisitionValue() const
{
    // The record's own mark counts as much as the settings: a marked record that openRecord()
    // brings into the window for volume bands is still computed on its value.
    return settings_.typedAcquisitionValue || recordIsByAcquisitionValue();
}

bool GroundwaterEntryWindow::recordIsByAcquisitionValue() const
{
    // isOpen() is tested first so that the field is not read from a closed query.
    return record_.query()->isOpen() && record_.query()->field(kNpaMark).toInt() == 1;
}

// The computation line's middle figure: the record's whole acquisition value
// once computed (the sum of the bands), else the value typed.
void GroundwaterEntryWindow::showAcquisitionValue()
{
    const QString typed = npa_->text().trimmed();
    // With nothing computed and an empty box the label reads "%    x    NPA ".
    const QString shown = computed_         ? computed_->total.format(Decimal::indonesian(), 2)
                          : typed.isEmpty() ? QStringLiteral("NPA ")
                                            : typed;
    npaLabel_->setText(QStringLiteral("%    x    ") + shown);
}

bool GroundwaterEntryWindow::compute()
{
    // The one gate for all callers: there must be a processed key, a record being edited and a
    // water object. It fails silently, while the two computations below tell the operator what is
    // missing.
    if (!armed_ || !editing() || !object_)
        return false;
    return byAcquisitionValue() ? computeByAcquisitionValue() : computeBandsOfVolume();
}

bool GroundwaterEntryWindow::inputsValid()
{
    const QList<LimitedBox> limits{{volume_, QStringLiteral("Volume")},
                                   {npa_, QStringLiteral("NPA")},
                                   {price_, QStringLiteral("Harga Air Baku")},
                                   {reduction_, QStringLiteral("Keringanan"), LimitedBox::Limit::Percent}};
    // The limits are compared only when the first test has found every text to be a number.
    return numbersValid(numberName) && inputsWithinLimits(limits, this);
}

bool GroundwaterEntryWindow::computeByAcquisitionValue()
{
    if (npa_->isEmpty()) {
        messages::info(kNpaEmpty, this);
        npa_->setFocus();
        return false;
    }
    if (!inputsValid())
        return false;
    // The value can be dereferenced because an empty box and a text that is no number were turned
    // away above.
    const Decimal npa = *npa_->value();
    record_.query()->setField(QStringLiteral("NPNA1"), npa.toVariant());
    BandComputation c; // no bands: the typed value is the whole base
    c.total = npa;
    // computed_ is set before the tax is applied, since recountInterest() returns without doing
    // anything while it is empty.
    computed_ = std::move(c);
    applyTax(npa);
    showBands();
    return true;
}

bool GroundwaterEntryWindow::computeBandsOfVolume()
{
    if (volume_->isEmpty()) {
        messages::info(office_texts::volumeFirst(), this);
        // A read-only volume box gets no focus, as the operator could not type there.
        if (!volume_->isReadOnly())
            volume_->setFocus();
        return false;
    }
    if (!inputsValid())
        return false;
    // A stored object keeps its own price; the box only counts for a new one, where an empty price
    // stops the computation.
    if (object_->isNew()) {
        if (!price_->value()) {
            messages::warning(office_texts::mustBeNumber().arg(QStringLiteral("Harga Air Baku")), this);
            price_->setFocus();
            return false;
        }
        object_->price = *price_->value();
    }
    // Trouble with the reference rows comes up here, at the first computation by bands. The
    // computation on a typed value does not ask for them.
    if (!reference_.ok()) {
        messages::warning(reference_.error, this);
        return false;
    }
    const Decimal volume = *volume_->value();
    BandComputation c = computeBands(volume, reference_.bands, reference_.weights, choice(), waterPrice());
    // Nothing has been written to the record up to here, so a failed computation leaves its
    // columns and the earlier computed_ as they were.
    if (!c.ok()) {
        messages::warning(c.error, this);
        return false;
    }
    Dataset *record = record_.query();
    for (const auto &[column, value] : bandColumns(c, volume, waterPrice()))
        record->setField(column, value);
    // c is moved from here on, so the total must be read from computed_.
    computed_ = std::move(c);
    applyTax(computed_->total);
    showBands();
    return true;
}

void GroundwaterEntryWindow::applyTax(const Decimal &base)
{
    // A reduction has its own arithmetic and leaves before the interest is counted.
    if (settings_.reducesRecords) {
        applyReduction(base);
        return;
    }
    const Decimal tax = groundwaterTax(base, recordMoney("TARIFPC"), reduction_->value());
    // PAJAK must be in the record before recountInterest(), which reads the tax back from there.
    record_.query()->setField(QStringLiteral("PAJAK"), tax.toVariant());
    recountInterest();
}

// Runs after each tax computation and also when the calendar of the received date closes, which
// may happen before anything is computed; hence the test at the top.
void GroundwaterEntryWindow::recountInterest()
{
    if (!computed_ || !editing() || settings_.reducesRecords)
        return;
    const QDate first = searchedPeriod();
    // A failed count only warns: the interest is still written, using the months that came back
    // with the error.
    const LateMonthCount late = groundwaterLateMonths(first.year(), first.month(), dates_.received->value());
    if (!late.ok())
        messages::warning(late.error, this);
    const Decimal tax = recordMoney("PAJAK");
    const Decimal interest = lateInterest(tax, late.months);
    record_.query()->setField(QStringLiteral("BUSPT"), interest.toVariant());
    // The total is tax plus interest: a PAJAK of 100000 with an interest of 4000 shows 104000.
    total_->setValue(tax + interest);
    refreshBoxes();
}

void GroundwaterEntryWindow::recomputeShown()
{
    // Until the first computation a changed input stays quiet, so the operator can fill the boxes
    // in any order without messages about the missing ones.
    if (computed_ && editing())
        compute();
}

// Also called with nothing computed, which just empties the table. bandsTotal_ is not reached in
// that case, so clearFigures() clears it separately.
void GroundwaterEntryWindow::showBands()
{
    showAcquisitionValue();
    bands_->setRowCount(0);
    if (!computed_)
        return;
    const BandComputation &c = *computed_;
    const GroundwaterChoice chosen = choice();
    const GroundwaterWeights &w = reference_.weights;
    const QLocale locale = Decimal::indonesian();
    Decimal sum;
    // Only the bands the volume reaches get a row.
    for (int i = 0; i < c.reached; ++i) {
        const BandValue &b = c.bands[i];
        // Source and recovery factor are the same in each row, while the user factor comes from
        // the band. The order of the cells fixes the column numbers tested below.
        const QStringList cells{b.caption,
                                b.volume.format(locale),
                                w.source.toString(),
                                chosen.sourceFactor.toString(),
                                w.compensation.toString(),
                                b.userFactor.toString(),
                                w.recovery.toString(),
                                chosen.recoveryFactor.toString(),
                                reference_.basePrice.format(locale, 0),
                                b.fna.toString(),
                                b.amount.format(locale)};
        bands_->insertRow(i);
        for (int col = 0; col < cells.size(); ++col) {
            auto *item = new QTableWidgetItem(cells[col]);
            // Right-aligned are the volume in column 1 and, from column 8, the base price, the FNA
            // and the amount.
            if (col == 1 || col >= 8)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            bands_->setItem(i, col, item);
        }
        sum = sum + b.amount;
    }
    bandsTotal_->setText(sum.format(locale));
}

void GroundwaterEntryWindow::showChoices()
{
    if (!object_)
        return;
    const auto factor = [](const NamedFactor &f) { return f.factor; };
    // The object stores factors, not names, so each class is found again by its factor. A factor
    // missing from its list selects the first class, and choice() then hands that class to the
    // computation.
    source_->setCurrentIndex(classOf(reference_.sources, object_->source, factor));
    user_->setCurrentIndex(
        classOf(reference_.userClasses, object_->user, [](const UserClass &u) { return u.factors[0]; }));
    recovery_->setCurrentIndex(classOf(reference_.recoveries, object_->recovery, factor));
    // Read back from the boxes after they are set, so the values shown belong to the classes
    // actually selected.
    const GroundwaterChoice chosen = choice();
    sourceValue_->setText(chosen.sourceFactor.toString());
    userValue_->setText(chosen.userClass.factors[0].toString());
    recoveryValue_->setText(chosen.recoveryFactor.toString());
}

void GroundwaterEntryWindow::choiceChosen()
{
    if (!object_)
        return;
    const GroundwaterChoice chosen = choice();
    // Writing the choice into object_ is what makes it differ from objectLoaded_, and so gets the
    // object saved.
    object_->source = chosen.sourceFactor;
    object_->user = chosen.userClass.factors[0];
    object_->recovery = chosen.recoveryFactor;
    showChoices();
    recomputeShown();
}

void GroundwaterEntryWindow::editReference()
{
    if (!object_)
        return;
    // Unlocks the boxes and nothing more; the next openObject() locks them again for a stored
    // object.
    for (QComboBox *box : {source_, user_, recovery_})
        box->setEnabled(true);
}

// ---- saving ------------------------------------------------------------------

void GroundwaterEntryWindow::save()
{
    if (!armed_) {
        messages::warning(office_texts::notProcessedYet(), this);
        return;
    }
    // Reminders leave before the question and the computation, since they have no figures to bring
    // up to date.
    if (settings_.entersReminders) {
        saveReminder();
        return;
    }
    if (!messages::ask(office_texts::askSave(), this))
        return;
    // the figures saved are those of the inputs on screen
    if (!compute())
        return;
    // The columns are written only after a successful computation, so a refused save leaves dates
    // and key in the record untouched.
    writeRecordColumns();
    if (settings_.reducesRecords) {
        saveReduction();
        return;
    }
    // The object is written when none was stored or when sameChoices() finds a difference;
    // otherwise only the band rows go with the record.
    const bool objectChanged = !objectLoaded_ || !object_->sameChoices(*objectLoaded_);
    // Setting the mark on each save also converts a record that was entered without it.
    if (byAcquisitionValue())
        record_.query()->setField(kNpaMark, 1);
    saveRecord(writerOfObjectAndBands(objectChanged));
}

void GroundwaterEntryWindow::writeRecordColumns()
{
    writeDates(record_, recordDates());
    // The key is the one fixed at Processing, not what the search boxes say now. The second
    // argument is true for a daily record, for example hrp 5, and false for hrp 0.
    record_.setKey(*armed_, armed_->hrp > 0);
    writeTaxpayerColumns(record_.query(), *zqdataview_);
}

// Returns a function that writes the object and the band rows once the record's id is known; it
// must be built while computed_, object_ and armed_ are all set, because they are dereferenced at
// once.
std::function<void(const QVariant &)> GroundwaterEntryWindow::writerOfObjectAndBands(bool objectToo) const
{
    // what the save writes is fixed now, whatever the window shows meanwhile
    const BandComputation computed = *computed_;
    const GroundwaterObject object = *object_;
    const TaxRecordKey key = *armed_;
    const Decimal rate = recordMoney("TARIFPC");
    const GroundwaterChoice chosen = choice();
    const GroundwaterReference &reference = reference_;
    const QSqlDatabase db = record_.query()->database();
    const bool byValue = byAcquisitionValue();
    // All is captured by copy except the reference data, which stays the window's own reference_;
    // the function must therefore not outlive the window.
    return [=, &reference](const QVariant &recordId) {
        if (byValue) {
            if (objectToo)
                writeGroundwaterObjectWithoutBands(db, key.nopok, object);
            return; // a record taxed on its value has no band rows
        }
        if (objectToo)
            writeGroundwaterObject(db, key.nopok, object, computed, rate);
        // The band rows hang on the record's id, which is handed in at the time of saving and not
        // captured beforehand.
        replaceBandRows(db, {recordId.toLongLong(), key.nopok, key.thp, key.blp}, computed, reference.weights, chosen,
                        reference.basePrice);
    };
}

void GroundwaterEntryWindow::saveRecord(const std::function<void(const QVariant &)> &alsoWrite)
{
    try {
        // The audit text is an argument, so it is composed from the record before save() starts to
        // change anything.
        finishSave(record_.save(entryAuditText(*record_.query(), search_.accountName->text(), settings_.auditPrefix),
                                loginState().NamaPengguna, alsoWrite));
    } catch (...) {
        refreshBoxes(); // the record is back as typed, to be saved again
        // Passed on after the boxes are refreshed, so the caller still learns that the save
        // failed.
        throw;
    }
}

bool GroundwaterEntryWindow::openEmptyRecord()
{
    record_.find(TaxRecordKey{}); // no record has taxpayer number 0
    return true;
}

void GroundwaterEntryWindow::clearFigures()
{
    total_->setValue(Decimal());
    // The state is dropped before showBands(), which then finds nothing computed and leaves the
    // table empty.
    computed_.reset();
    object_.reset();
    objectLoaded_.reset();
    price_->setValue(std::nullopt);
    showBands();
    bandsTotal_->clear();
}

// ---- state -------------------------------------------------------------------

void GroundwaterEntryWindow::newRecord()
{
    // a reduction never creates a record: "&Baru" only clears the window
    if (settings_.reducesRecords)
        resetWindow();
    else
        TaxEntryWindow::newRecord();
}

void GroundwaterEntryWindow::showGroups(bool shown)
{
    computation_->setVisible(shown);
    // a reduction writes the record's dates back as loaded, never shown
    dates_.group->setVisible(shown && !settings_.reducesRecords);
}

void GroundwaterEntryWindow::stateChanged()
{
    TaxEntryWindow::stateChanged();
    // Without computed_ neither a changed input nor a changed date recomputes anything. Only the
    // label is redrawn here.
    if (!editing()) {
        computed_.reset(); // a dropped record drops its bands too
        showAcquisitionValue();
    }
}

void GroundwaterEntryWindow::arm(const TaxRecordKey &key)
{
    armed_ = key;
    // The key fields stay locked while armed, so what the window shows remains the key that will
    // be saved.
    setKeyFieldsEnabled(false);
    // The group is null in a window built without it. Where it exists, the history must already be
    // open at this point, or the group stays disabled.
    if (reductionEntry_)
        reductionEntry_->setEnabled(history_.isOpen());
}

void GroundwaterEntryWindow::disarm()
{
    // Undoes arm(): the key fields open for the next search, and the history of the record left
    // behind is closed.
    armed_.reset();
    setKeyFieldsEnabled(true);
    if (reductionEntry_) {
        history_.close();
        reductionEntry_->setEnabled(false);
    }
}
