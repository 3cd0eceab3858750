/*
 * Runs the common cycle of a tax-record entry window and calls the virtual steps a concrete window
 * supplies. Processing leads through processTyped() to process(); the save button leads through
 * saveOrNew() to save() or newRecord(), depending on the state of recordSet_. A window reports the
 * outcome of its save to finishSave(), which resets, drops or keeps the record. wireSkeleton() has
 * to run before any of this, because recordSet_ is null until then.
 */
#include "ui/tax_entry_window.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/server_clock.h"
#include "ui/access_guard.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/field_link.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/status_line.h"
#include "ui/typed_input_guard.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TaxEntryWindow::TaxEntryWindow(const QString &windowName, const QString &caption, QWidget *parent)
    : QWidget(parent)
    , zqdataview_(new Dataset(QStringLiteral("zqdataview"), kConnRecord, this))
    , zqtabbdu_(new Dataset(QStringLiteral("Zqtabbdu"), kConnRecord, this))
{
    setObjectName(windowName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    // a record loaded before the window shows keeps its key
    onFirstShow(this, [this] {
        // These lead to virtual calls and to panel boxes; by the first show the derived
        // constructor has finished, so the window's own overrides run.
        if (!isArmed())
            setOpeningDefaults();
    });
}

void TaxEntryWindow::wireSkeleton(Dataset *record)
{
    recordSet_ = record;
    connect(search_.process, &QPushButton::clicked, this, guarded::slot(this, &TaxEntryWindow::processTyped));
    connect(frame_.save, &QPushButton::clicked, this, guarded::slot(this, &TaxEntryWindow::saveOrNew));
    connect(frame_.close, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));
    connect(record, &Dataset::stateChanged, this, [this] { stateChanged(); });
    // processing reads the taxpayer and the period, and drops what the record's boxes hold
    typed_input::readsOnly(search_.process, {search_.group});
    EnterNavigation::install(this);
}

void TaxEntryWindow::processTyped()
{
    // a number longer than the register takes is refused whole, never searched cut
    if (search_.number->accepted(this))
        process();
}

// ---- opening -----------------------------------------------------------------

QDate TaxEntryWindow::openingPeriod(const QDate &today) const
{
    return QDate(today.year(), today.month(), 1);
}

void TaxEntryWindow::setOpeningDefaults()
{
    const QDate today = WaktuServer().date();
    const QDate period = openingPeriod(today);
    search_.year->setDate(period);
    search_.month->setDate(period);
    // the day box shows the day only; January holds every day number
    search_.day->setDate(QDate(today.year(), 1, today.day()));
    for (DateBox *box : findChildren<DateBox *>())
        box->setEmptyPage(today);
}

QDate TaxEntryWindow::searchedPeriod() const
{
    // Year and month come from two separate boxes, so the day is fixed at 1, which exists in every
    // month: 2023 and February give 1 February 2023.
    return QDate(search_.year->date().year(), search_.month->date().month(), 1);
}

// ---- saving and the next record ------------------------------------------------

void TaxEntryWindow::saveOrNew()
{
    // One button serves both purposes: it saves while a record is being inserted or edited, and
    // otherwise starts a new one.
    if (editing()) {
        if (access_guard::allows(this))
            save();
    } else
        newRecord();
}

void TaxEntryWindow::finishSave(RecordSaveResult result)
{
    switch (result) {
    case RecordSaveResult::Saved:
        // The reset must come before the notice, because resetWindow() clears the status line and
        // would wipe it.
        afterSaved();
        status_line::showSaved();
        break;
    case RecordSaveResult::Locked:
        // another workstation assessed or paid it meanwhile
        messages::info(office_texts::lockedFurtherProcess(), this);
        // The typed changes are dropped before the rows are read again; disarming and hiding the
        // panels then sends the operator back to Processing.
        recordSet_->cancel();
        recordSet_->refresh();
        disarm();
        showGroups(false);
        break;
    case RecordSaveResult::Duplicate: messages::info(office_texts::alreadyEntered(), this); break;
    }
}

void TaxEntryWindow::afterSaved()
{
    resetWindow();
}

void TaxEntryWindow::newRecord()
{
    resetWindow();
    // With the default openEmptyRecord() a closed dataset ends here, with the cursor in the number
    // box, and the record starts from Processing instead.
    if (!recordSet_->isOpen() && !openEmptyRecord()) {
        search_.number->setFocus();
        return;
    }
    // Drops an insert or edit still pending, so that the new row does not start on top of it.
    recordSet_->cancel();
    recordSet_->insert();
}

void TaxEntryWindow::resetWindow()
{
    search_.clear();
    taxpayer_.clear();
    clearFigures();
    emptyDateBoxes();
    disarm();
    showGroups(false);
    frame_.scrollToTop();
    status_line::clear();
}

void TaxEntryWindow::emptyDateBoxes()
{
    // findChildren() searches recursively, so date boxes inside any panel are emptied too,
    // including those a window adds itself.
    for (DateBox *box : findChildren<DateBox *>())
        box->setEmpty();
}

// ---- state -----------------------------------------------------------------------

bool TaxEntryWindow::editing() const
{
    const Dataset::State state = recordSet_->state();
    return state == Dataset::State::Insert || state == Dataset::State::Edit;
}

// Keeps the save button in step with the record; an override that does not call this loses that.
void TaxEntryWindow::stateChanged()
{
    frame_.showEditing(editing());
}

void TaxEntryWindow::refreshBoxes()
{
    for (FieldLink *link : links_)
        link->refresh();
    // a box holding what it cannot take keeps it for the save to refuse by name
    for (NumberBox *box : numbers_)
        if (box->isValid())
            box->refresh();
}

bool TaxEntryWindow::numbersValid(const std::function<QString(const QString &)> &nameOf)
{
    // The order of numbers_ decides which box is refused first, since the check stops there.
    for (NumberBox *box : numbers_) {
        if (!box->isValid()) {
            messages::warning(box->refusal(nameOf(box->field())), this);
            box->setFocus();
            return false;
        }
    }
    return true;
}

void TaxEntryWindow::setKeyFieldsEnabled(bool enabled, bool withDay)
{
    // The casts give the list one common element type, which the loop needs to deduce it.
    for (QWidget *w : {static_cast<QWidget *>(search_.number), static_cast<QWidget *>(search_.year),
                       static_cast<QWidget *>(search_.month)})
        w->setEnabled(enabled);
    // When `withDay` is false the day boxes keep their present state; they are not disabled.
    if (withDay) {
        search_.daily->setEnabled(enabled);
        search_.day->setEnabled(enabled);
    }
}
