/*
 * Runs the entry, change and reduction of a rental, with the differences between the windows read
 * from `settings_`. `process()` looks up the typed key and leads to `startNew()` or
 * `offerChange()`, which fill `source_`, the record that computing and saving work from. The
 * dataset `rental_` only carries the editing state: `save()` writes through `createRental()` or
 * `changeRental()` and then cancels the dataset. `disarm()` ends such a round, and without
 * `source_` nothing is computed or saved.
 */
#include "guarantees/rental_entry_window.h"

#include "common/date_triple.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "guarantees/guarantee_search.h"
#include "guarantees/print_columns.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "ui/date_box.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kAlreadyEntered = QStringLiteral("Data Sewa Aset sudah pernah di inputkan...!!!");
const QString kNotEntered = QStringLiteral(
    "Data Sewa Aset Belum pernah di inputkan, silahkan Hubungi Bagian Reklame...!!!");
const QString kRentLocked = QStringLiteral(
    "Sewa Aset sudah divalidasi di loket, nilai sewa tidak dapat diubah lagi...!!!");
const QString kTemplate = QStringLiteral("penetapan sewa aset");

// A column that is NULL, absent or not a number reads as 0, so callers that must tell NULL from 0
// test the field themselves.
Decimal valueOf(const QSqlRecord &r, const char *column)
{
    return Decimal::fromVariant(r.value(QString::fromLatin1(column))).value_or(Decimal());
}

// A number as the office types it ("1,5"); a point is read as the comma.
std::optional<Decimal> typedDecimal(const QString &text)
{
    QString t = text.trimmed();
    // An empty box is 0, not an error; only text that cannot be parsed gives no value.
    if (t.isEmpty())
        return Decimal();
    // "1.5" becomes "1,5" and is parsed as one and a half.
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return Decimal::parse(t, Decimal::indonesian());
}

// An index as the drop-down shows it: "1,5", and "0" for nothing.
QString indexText(const Decimal &value)
{
    // A whole value gets no decimals and others get one: 2 gives "2", 1.5 gives "1,5".
    return value.format(Decimal::indonesian(), value == value.roundedToRupiah() ? 0 : 1);
}

} // namespace

RentalEntryWindow::RentalEntryWindow(const RentalEntrySettings &settings, QWidget *parent)
    : TaxEntryWindow(settings.windowName, settings.caption, parent)
    , settings_(settings)
    , rental_(new Dataset(QStringLiteral("ZQsewaaset"), kConnRecord, this))
{
    build();
    wireSkeleton(rental_);
    showGroups(false);
}

bool RentalEntryWindow::byDay() const
{
    // `isHidden()` tells whether the box itself was hidden. `isVisible()` would also be false
    // while the window is not yet on screen.
    return !search_.month->isHidden();
}

// ---- loading -----------------------------------------------------------------------

void RentalEntryWindow::process()
{
    const std::optional<AdvertisingObjectKey> key = typedAdvertisingKey(search_, location_, byDay(), this);
    if (!key)
        return;
    // Drops the previous round before the new lookup, so that a failed search cannot leave the old
    // record ready to be saved.
    disarm();
    showGroups(false);
    const QSqlDatabase db = rental_->database();
    const std::optional<QSqlRecord> advertising = findAdvertisingRecord(db, *key);
    if (!advertising) {
        messages::info(office_texts::returnReferenceNotRegistered(), this);
        return;
    }
    showOwnerAndAccount(zqdataview_, advertising->value(QStringLiteral("id")).toLongLong(), taxpayer_, search_);
    // Today is the default; `offerChange()` replaces it when the rental has a valid date of its
    // own.
    rentDate_->setValue(WaktuServer().date());
    const std::optional<QSqlRecord> rental = findRental(db, *advertising);
    if (!rental) {
        if (settings_.creates)
            startNew(*advertising);
        else
            messages::info(kNotEntered, this);
        return;
    }
    // An entry window expects no rental yet, so it says that one exists before offering the
    // change. In the reduction window a stored rental is the normal case.
    if (settings_.creates)
        messages::info(kAlreadyEntered, this);
    offerChange(*rental);
}

void RentalEntryWindow::startNew(const QSqlRecord &advertising)
{
    // For a new rental `source_` is the advertising record, so its `id` is not a rental's id.
    // `save()` relies on `isNew_` to tell the two apart.
    source_ = advertising;
    isNew_ = true;
    showFigures(advertising, Decimal(settings_.newBasePrice));
    rental_->close();
    rental_->setSql(QStringLiteral("SELECT * FROM sptaset WHERE id = :id"));
    // The id -1 stands for no stored row: the query is opened only so that the dataset can go into
    // insert state.
    rental_->setParam(QStringLiteral("id"), -1);
    rental_->open();
    rental_->insert();
    showGroups(true);
    rentDate_->setFocus();
}

void RentalEntryWindow::offerChange(const QSqlRecord &rental)
{
    // From here `source_` is the rental itself, including the `row_version` that `save()` passes
    // on.
    source_ = rental;
    isNew_ = false;
    const QDate stored = GabungTanggal(rental.value(QStringLiteral("THASET")), rental.value(QStringLiteral("BLASET")),
                                       rental.value(QStringLiteral("HRASET")));
    if (stored.isValid())
        rentDate_->setValue(stored);
    showFigures(rental, valueOf(rental, "HDASET"));
    const qint64 id = rental.value(QStringLiteral("id")).toLongLong();
    rental_->close();
    rental_->setSql(QStringLiteral("SELECT * FROM sptaset WHERE id = :id"));
    rental_->setParam(QStringLiteral("id"), id);
    rental_->open();
    // The figures are already on screen when the question is asked. After a no, the dataset is not
    // put into edit state, so `compute()` and `refreshRent()` do nothing to the rent.
    if (!messages::ask(office_texts::askChange(), this))
        return;
    showGroups(true);
    // A rental with a slip is shown but not put into edit state, because its rent has already been
    // charged. A slip written later, while the user is editing, is reported by `changeRental()` as
    // `SlipWritten`.
    if (rentalSlipExists(rental_->database(), rental)) {
        messages::info(kRentLocked, this);
        return;
    }
    rental_->edit();
    rentDate_->setFocus();
}

// The object's size and units, the figures of a stored rental, the base price given.
void RentalEntryWindow::showFigures(const QSqlRecord &record, const Decimal &basePrice)
{
    basePrice_->setValue(basePrice);
    length_->setText(valueOf(record, "PANJANG").toString());
    width_->setText(valueOf(record, "LEBAR").toString());
    units_->setText(valueOf(record, "JUMREK").toString());
    // `days_` is null in a window without a day count. A NULL count shows as an empty box, not as
    // 0.
    if (days_)
        days_->setText(record.value(QStringLiteral("JUMHRASET")).isNull()
                           ? QString()
                           : record.value(QStringLiteral("JUMHRASET")).toString());
    // The RPASET column tells a rental from an advertising record, which `startNew()` passes in.
    // For the latter the indices and the reduction stay empty and the rent shows 0.
    const bool stored = record.contains(QStringLiteral("RPASET"));
    indexS_->setCurrentText(stored ? indexText(valueOf(record, "IDASETS")) : QString());
    indexK_->setCurrentText(stored ? indexText(valueOf(record, "IDASETK")) : QString());
    const QVariant percent = stored ? record.value(QStringLiteral("PCRINGANASET")) : QVariant();
    reduction_->setText(percent.isNull() ? QString() : valueOf(record, "PCRINGANASET").toString());
    rent_->setValue(stored ? valueOf(record, "RPASET") : Decimal());
}

// ---- computing and saving -----------------------------------------------------------

std::optional<RentalFigures> RentalEntryWindow::shownFigures(bool quiet)
{
    // Reads the boxes into figures and tries them in `rentOf()`, so a returned value is known to
    // give a rent. It dereferences `source_`, so callers must check that first. With `quiet` set,
    // a bad value gives no message and leaves the focus alone.
    RentalFigures f;
    f.basePrice = basePrice_->value().value_or(Decimal());
    const auto refuse = [this, quiet](QWidget *box, const QString &what) {
        if (!quiet) {
            messages::warning(QStringLiteral("%1 harus berupa angka...!!!").arg(what), this);
            box->setFocus();
        }
        return std::nullopt;
    };
    const std::optional<Decimal> s = typedDecimal(indexS_->currentText());
    if (!s)
        return refuse(indexS_, QStringLiteral("Index"));
    const std::optional<Decimal> k = typedDecimal(indexK_->currentText());
    if (!k)
        return refuse(indexK_, QStringLiteral("Index"));
    f.indexS = *s;
    f.indexK = *k;
    // An empty box leaves the reduction unset, which is different from a typed 0.
    if (!reduction_->text().trimmed().isEmpty()) {
        f.reductionPercent = typedDecimal(reduction_->text());
        if (!f.reductionPercent)
            return refuse(reduction_, QStringLiteral("Keringanan"));
    }
    if (days_) {
        bool ok = true;
        const QString typed = days_->text().trimmed();
        // An empty box counts as 0 days without touching `ok`; text such as "12a" clears `ok` and
        // is refused.
        f.days = typed.isEmpty() ? 0 : typed.toInt(&ok);
        if (!ok)
            return refuse(days_, QStringLiteral("Jumlah Hari"));
    } else if (source_ && source_->contains(QStringLiteral("JUMHRASET"))
               && !source_->value(QStringLiteral("JUMHRASET")).isNull()) {
        // a non-auction rental keeps its day factor wherever it is recomputed
        f.days = source_->value(QStringLiteral("JUMHRASET")).toInt();
    }
    const Rent rent = rentOf(*source_, f);
    if (!rent.ok()) {
        if (!quiet)
            messages::warning(rent.error, this);
        return std::nullopt;
    }
    return f;
}

void RentalEntryWindow::refreshRent()
{
    // Quiet recalculation: while a value is half typed or refused, the last valid rent stays on
    // display.
    if (!editing() || !source_)
        return;
    if (const std::optional<RentalFigures> f = shownFigures(true))
        rent_->setValue(rentOf(*source_, *f).rent);
}

void RentalEntryWindow::compute()
{
    if (!editing() || !source_) {
        messages::info(office_texts::notEditing(), this);
        return;
    }
    const std::optional<RentalFigures> f = shownFigures();
    if (!f)
        return;
    // Shows the day factor to two decimals before the rent is filled in.
    if (settings_.daily)
        messages::info(rentDayFactor(f->days.value_or(0)).format(Decimal::indonesian(), 2), this);
    rent_->setValue(rentOf(*source_, *f).rent);
    frame_.save->setFocus();
}

void RentalEntryWindow::save()
{
    if (!source_)
        return;
    // The figures are read again from the boxes, so a value changed after the last computation is
    // still saved correctly.
    const std::optional<RentalFigures> f = shownFigures();
    if (!f)
        return;
    const QSqlDatabase db = rental_->database();
    RentalWrite write{.figures = *f, .operatorName = loginState().NamaPengguna, .auditText = {}};
    RentalWriteResult result;
    if (isNew_) {
        write.auditText = rentalAuditText(QStringLiteral("Entry"), *source_);
        // The id passed here is the advertising record's; in the other branch it is the rental's.
        result = createRental(db, source_->value(QStringLiteral("id")).toLongLong(), settings_.copiesContractValue,
                              WaktuServer().date(), write);
    } else {
        write.auditText = rentalAuditText(settings_.creates ? QStringLiteral("Ubah") : QStringLiteral("Keringanan"),
                                          *source_);
        // The version is the one read along with the record on screen, not a fresh one.
        result = changeRental(db, source_->value(QStringLiteral("id")).toLongLong(),
                              source_->value(QStringLiteral("row_version")).toInt(), write);
    }
    switch (result) {
    case RentalWriteResult::Saved:
        // The row has already been written by the store functions, so the dataset's pending edit
        // is thrown away, not posted.
        rental_->cancel();
        finishSave(RecordSaveResult::Saved);
        break;
    // This and the outcomes below end the round and hide the input, so the user must look the key
    // up again before another attempt.
    case RentalWriteResult::AlreadyEntered:
        messages::info(kAlreadyEntered, this);
        disarm();
        showGroups(false);
        break;
    case RentalWriteResult::SlipWritten:
        messages::info(kRentLocked, this);
        disarm();
        showGroups(false);
        break;
    case RentalWriteResult::Gone:
        messages::info(office_texts::returnReferenceNotRegistered(), this);
        disarm();
        showGroups(false);
        break;
    }
}

// ---- the assessment letter ---------------------------------------------------------

void RentalEntryWindow::printAssessment()
{
    // Printing goes by the typed key, not by `source_`, so it also works when no rental has been
    // opened for editing.
    const std::optional<AdvertisingObjectKey> key = typedAdvertisingKey(search_, location_, byDay(), this);
    if (!key)
        return;
    // The SQL stops at WHERE; the alias `t` and the key are passed along to complete it. The
    // records and the header must be set before `CetakLaporan()` prints from the shared report
    // module.
    openKeyedRecords(*mainReports().ZQreport,
                     QStringLiteral("SELECT t.*, wpr.BNAMA, wpr.BAL, wpr.BKEC, wpr.BKEL%1 FROM sptaset t JOIN wpr ON "
                                    "wpr.NOPOK = t.NOPOK WHERE")
                         .arg(print_columns::rental()),
                     QStringLiteral("t"), *key);
    mainReports().setHeader({{QStringLiteral("nmrek"), search_.accountName->text()}});
    CetakLaporan(kTemplate, this);
}

// ---- the skeleton's steps --------------------------------------------------------

void RentalEntryWindow::clearFigures()
{
    location_->clear();
    rentDate_->setEmpty();
    // No value empties the box, whereas 0 would look like a computed amount.
    basePrice_->setValue(std::nullopt);
    rent_->setValue(std::nullopt);
    // The null check is needed for `days_`, which not every window has.
    for (QLineEdit *box : {length_, width_, units_, days_, reduction_})
        if (box)
            box->clear();
    indexS_->setCurrentText(QString());
    indexK_->setCurrentText(QString());
}

void RentalEntryWindow::showGroups(bool shown)
{
    input_->setVisible(shown);
}

void RentalEntryWindow::disarm()
{
    // The pending edit is cancelled before the dataset is closed. Clearing `source_` then makes
    // `save()`, `compute()` and `refreshRent()` return early until the next lookup.
    if (editing())
        rental_->cancel();
    rental_->close();
    source_.reset();
    isNew_ = false;
}
