/*
 * Drives one cycle of search, load and save for a letter record. process() empties the window,
 * checks the table named in the hidden label, turns the typed boxes into a key, settles on one
 * matching row and hands it to the form. The row is read twice: into record_, which carries the
 * edit state, and into shown_, the copy passed on in each LetterContext. loaded_ holds the row id
 * and arms the window; it is set only once the row has been read, and save() does nothing without
 * it.
 */
#include "letters/letter_window.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/server_clock.h"
#include "letters/collection_form.h"
#include "letters/nil_form.h"
#include "letters/overpayment_form.h"
#include "letters/underpayment_form.h"
#include "letters/warning_lookup_form.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Both overpayment kinds share one form class, told apart by its flag. The constructor's build()
// uses the form without a null check, so a new LetterKind needs its own case here.
std::unique_ptr<LetterForm> makeForm(LetterKind kind)
{
    switch (kind) {
    case LetterKind::Underpayment: return std::make_unique<UnderpaymentForm>();
    case LetterKind::Nil: return std::make_unique<NilForm>();
    case LetterKind::Collection: return std::make_unique<CollectionForm>();
    case LetterKind::Overpayment: return std::make_unique<OverpaymentForm>(false);
    case LetterKind::AdvertisingOverpayment: return std::make_unique<OverpaymentForm>(true);
    case LetterKind::WarningLookup: return std::make_unique<WarningLookupForm>();
    }
    return nullptr;
}

} // namespace

LetterWindow::LetterWindow(const LetterWindowSettings &settings, QWidget *parent)
    : TaxEntryWindow(settings.windowName, settings.caption, parent)
    , settings_(settings)
    , form_(makeForm(settings.kind))
    , record_(new Dataset(QStringLiteral("ZQSKPDKB"), kConnRecord, this))
{
    // build() creates the search panel and the frame buttons that stateChanged() writes to, so it
    // has to come first.
    build();
    wireSkeleton(record_);
    // A reload asked for by the form runs the whole search again from the boxes as they stand,
    // including the choice among several matches.
    connect(form_.get(), &LetterForm::reloadRequested, this, guarded::slot(this, &LetterWindow::process));
    stateChanged();
}

LetterWindow::~LetterWindow() = default;

QString LetterWindow::table() const
{
    // Read afresh on each call, since the label is where the menu puts the table name; process()
    // checks it against the settings before using it in SQL.
    return tableMarker_->text().trimmed();
}

bool LetterWindow::eventFilter(QObject *watched, QEvent *event)
{
    // the tick box of the day goes with the day, which the menu shows or hides
    if (watched == search_.day && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        search_.daily->setVisible(event->type() == QEvent::ShowToParent);
    // The event is only observed, so the base class still gets to handle it.
    return TaxEntryWindow::eventFilter(watched, event);
}

// ---- Enter -----------------------------------------------------------------------

std::optional<LetterRecordKey> LetterWindow::typedKey()
{
    // Where the location is compulsory, one message covers both boxes; the check below then serves
    // the windows where an empty location is allowed.
    if (!settings_.locationRequired.isEmpty()
        && (location_->text().trimmed().isEmpty() || search_.number->text().trimmed().isEmpty())) {
        messages::warning(settings_.locationRequired, this);
        return std::nullopt;
    }
    if (search_.number->text().trimmed().isEmpty()) {
        messages::warning(office_texts::nopokNotTyped(), this);
        search_.number->setFocus();
        return std::nullopt;
    }
    bool ok = false;
    const int nopok = search_.number->text().toInt(&ok);
    // toInt() also fails on digits too large for an int, so such input gets the same message as
    // letters, zero or a negative number.
    if (!ok || nopok <= 0) {
        messages::warning(office_texts::nopokNotANumber(), this);
        search_.number->setFocus();
        return std::nullopt;
    }
    LetterRecordKey key;
    key.table = table();
    key.nopok = nopok;
    // Records are searched by the year counted from 2000: 2025 becomes 25.
    key.thp = search_.year->date().year() - 2000;
    // a hidden month asks for every record of the year (the yearly advertising records)
    if (!search_.month->isHidden() && (!monthTick_ || monthTick_->isChecked()))
        key.blp = search_.month->date().month();
    // An empty box gives 0, because toInt() returns 0 when it cannot convert.
    key.ke = location_->text().toInt();
    // Day 0 marks a monthly record, so monthlyOnly pins the search to it. Otherwise a day is set
    // only when the day row exists, is not hidden and is ticked; in the remaining cases hrp keeps
    // its initial value.
    if (settings_.monthlyOnly)
        key.hrp = 0;
    else if (settings_.showsDay && !search_.day->isHidden() && search_.daily->isChecked())
        key.hrp = search_.day->date().day();
    return key;
}

// Expects at least one match, as process() has already returned on an empty list. A single match
// is taken without asking.
std::optional<qint64> LetterWindow::chooseRecord(const QList<LetterRecordMatch> &matches)
{
    if (matches.size() == 1)
        return matches.first().id;
    QStringList items;
    for (const LetterRecordMatch &m : matches) {
        QString item = QStringLiteral("Bulan %1, hari %2, lokasi %3").arg(m.blp).arg(m.hrp).arg(m.ke);
        if (!m.kdre.isEmpty())
            item += QStringLiteral(", jenis %1").arg(m.kdre);
        // Items are added in the order of matches, so a position in one list is the position in
        // the other.
        items << item;
    }
    // The list is not editable, so after OK the returned text is one of the items and indexOf()
    // below finds it.
    bool ok = false;
    const QString chosen = QInputDialog::getItem(this, QStringLiteral("Pilih Data"),
                                                 QStringLiteral("Beberapa data cocok dengan pencarian ini:"), items, 0,
                                                 false, &ok);
    if (!ok)
        return std::nullopt;
    return matches.at(items.indexOf(chosen)).id;
}

void LetterWindow::process()
{
    // every load starts from empty boxes: nothing passes from one record to the next
    record_->cancel();
    // Disarming before any check means that a search which fails or is cancelled leaves nothing
    // for save() to write to.
    disarm();
    clearFigures();
    taxpayer_.clear();
    search_.account->clear();
    // The caption goes back to its default because showTaxpayerAndAccount() replaces it only when
    // the account has a name.
    search_.accountName->setText(QStringLiteral("Rekening"));
    // Only the tables listed for this letter pass, compared case-sensitively. This must stay ahead
    // of the queries, which put the name into their text.
    if (!settings_.tables.contains(table())) {
        messages::warning(office_texts::taxKindNotFromMenu(), this);
        return;
    }
    const std::optional<LetterRecordKey> key = typedKey();
    if (!key)
        return;
    const QSqlDatabase db = recordDb();
    const QList<LetterRecordMatch> matches = findLetterRecords(db, *key);
    if (matches.isEmpty()) {
        messages::info(settings_.notFoundText, this);
        return;
    }
    const std::optional<qint64> id = chooseRecord(matches);
    if (!id)
        return;
    record_->close();
    // A table name cannot be bound as a parameter, so it is inserted into the text; the id is
    // bound.
    record_->setSql(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(key->table));
    record_->setParam(QStringLiteral("id"), *id);
    record_->open();
    shown_ = loadLetterRecord(db, key->table, *id);
    // The row may have gone since the search found it; the window then stays disarmed.
    if (shown_.isEmpty()) {
        messages::info(settings_.notFoundText, this);
        return;
    }
    showTaxpayerAndAccount(shown_);
    // Set before context() is called, which takes the id from it.
    loaded_ = *id;
    // A form that answers false, for instance when the operator declines to change an existing
    // letter, stays on show but the record is not put into edit.
    if (form_->show(context()) && settings_.saves)
        record_->edit();
    stateChanged();
}

void LetterWindow::showTaxpayerAndAccount(const QSqlRecord &record)
{
    const QSqlDatabase db = recordDb();
    const int nopok = record.value(QStringLiteral("NOPOK")).toInt();
    const LetterTaxpayer taxpayer = letterTaxpayer(db, nopok);
    taxpayer_.name->setText(taxpayer.name);
    taxpayer_.address->setText(taxpayer.address);
    // The business type account is found from the taxpayer number alone, the other from the loaded
    // record.
    const LetterAccount account = settings_.accountByBusinessType ? businessTypeAccount(db, nopok)
                                                                  : letterAccount(db, record);
    search_.account->setText(account.number);
    if (!account.name.isEmpty())
        search_.accountName->setText(account.name);
}

LetterContext LetterWindow::context() const
{
    // Built anew on each call, so it reflects the current loaded_ and shown_; the id is 0 when
    // nothing is loaded.
    LetterContext c;
    c.window = const_cast<LetterWindow *>(this);
    c.table = table();
    c.id = loaded_.value_or(0);
    c.record = shown_;
    c.searchedMonth = search_.month->date().month();
    // The date comes from the server clock rather than from the workstation.
    c.today = WaktuServer().date();
    return c;
}

// ---- saving ------------------------------------------------------------------------

void LetterWindow::save()
{
    if (!loaded_ || !editing() || !settings_.saves)
        return;
    // When the form refuses, the edit stays open with the typed values, so the operator can
    // correct them and save again.
    if (!form_->save(context()))
        return;
    // The form has done the writing, so the edit on record_ is dropped rather than posted. The row
    // is then read again so that saved() receives it as now stored.
    record_->cancel();
    record_->refresh();
    shown_ = loadLetterRecord(recordDb(), table(), *loaded_);
    form_->saved(context());
}

// ---- state -------------------------------------------------------------------------

void LetterWindow::newRecord()
{
    // a letter is written on a record that exists: nothing to start
}

void LetterWindow::clearFigures()
{
    form_->clear();
}

void LetterWindow::stateChanged()
{
    frame_.save->setText(QStringLiteral("&Simpan"));
    frame_.save->setEnabled(settings_.saves && editing());
}

void LetterWindow::disarm()
{
    // Both are cleared together because context() pairs the id with the record.
    loaded_.reset();
    shown_ = QSqlRecord();
}
