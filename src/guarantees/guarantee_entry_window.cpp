/*
 * Runs the entry of a removal guarantee on one advertising record, from the search to the write
 * and the receipt. process() finds the record and openRecord() loads it twice: into record_, a
 * snapshot that feeds the display, the computation, the audit text and the version check, and into
 * the dataset jabong_, which carries the edit state. Amounts go to the database through
 * saveGuarantee() and removeGuarantee(), not by posting the dataset. Controls that exist in one
 * kind of window only are null in the other, so the methods test the settings or the pointer
 * first.
 */
#include "guarantees/guarantee_entry_window.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/row_version.h"
#include "db/server_clock.h"
#include "guarantees/guarantee_search.h"
#include "guarantees/print_columns.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "ui/first_show.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/status_line.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

// Shown when a removal is refused as SlipTaken; the same result of a save goes to finishSave()
// instead.
const QString kCannotRemove = QStringLiteral("Data Tidak Dapat Dihapus, Karena Sudah dalam Proses Selanjutnya...!!!");
const QString kNoGuaranteeNumber = QStringLiteral("Nomor Jabong Harus Diisi...!!!");
const QString kNoRemovalWork = QStringLiteral("Jenis Biaya Bongkar Belum Dipilih...!!!");
const QString kNothingToPay = QStringLiteral("Biaya Pembongkaran harus lebih besar dari 0...!!!");

} // namespace

GuaranteeEntryWindow::GuaranteeEntryWindow(const GuaranteeEntrySettings &settings, QWidget *parent)
    : TaxEntryWindow(settings.windowName, settings.caption, parent)
    , settings_(settings)
    , jabong_(new Dataset(QStringLiteral("ZQjabong"), kConnRecord, this))
{
    build();
    auto *table = new QLabel(QStringLiteral("sptre"), this);
    table->setObjectName(QStringLiteral("lblnmtabel"));
    table->hide();
    wireSkeleton(jabong_);
    // the kinds of removal work are read when the window opens
    onFirstShow(this, [this] { loadRemovalWork(); });
    // Hides the input group, which build() must have created by now, until process() has a record
    // to show in it.
    showGroups(false);
}

// ---- the record ----------------------------------------------------------------

bool GuaranteeEntryWindow::byDay() const
{
    // isHidden() tells whether the picker itself was hidden, so the answer does not depend on the
    // window being on screen, as isVisible() would.
    return settings_.alwaysByDay || !search_.month->isHidden();
}

std::optional<AdvertisingObjectKey> GuaranteeEntryWindow::typedKey()
{
    return typedAdvertisingKey(search_, location_, byDay(), this);
}

void GuaranteeEntryWindow::process()
{
    const std::optional<AdvertisingObjectKey> key = typedKey();
    if (!key)
        return;
    // The former record is dropped before the lookup, so a search that finds nothing leaves no old
    // record that save() could still write.
    disarm();
    showGroups(false);
    const std::optional<QSqlRecord> found = findAdvertisingRecord(jabong_->database(), *key);
    if (!found) {
        messages::info(office_texts::returnReferenceNotRegistered(), this);
        return;
    }
    openRecord(found->value(QStringLiteral("id")).toLongLong());
    // openRecord() leaves record_ empty when the row is no longer there to be read, for example
    // when it went away after the lookup.
    if (!record_)
        return;
    if (hasGuarantee(*record_)) {
        messages::info(office_texts::guaranteeAlreadyEntered(), this);
        offerChange();
    } else {
        startNew();
    }
}

void GuaranteeEntryWindow::openRecord(qint64 id)
{
    QSqlQuery q = runSql(jabong_->database(), QStringLiteral("SELECT * FROM sptre WHERE id = ?"), {id});
    if (!q.next())
        return;
    // The snapshot includes the row version as it was read here; saving and removing pass that
    // version on as the state the operator saw.
    record_ = q.record();
    jabong_->close();
    jabong_->setSql(QStringLiteral("SELECT * FROM sptre WHERE id = :id"));
    jabong_->setParam(QStringLiteral("id"), id);
    jabong_->open();
    showOwnerAndAccount(zqdataview_, id, taxpayer_, search_);
}

// Reads a column of the snapshot as a number. Without a record, or when the value gives no number,
// the result is the default Decimal, so callers need no check for null.
Decimal GuaranteeEntryWindow::recordValue(const char *column) const
{
    if (!record_)
        return Decimal();
    return Decimal::fromVariant(record_->value(QString::fromLatin1(column))).value_or(Decimal());
}

void GuaranteeEntryWindow::startNew()
{
    jabong_->edit();
    showRecord();
    // Must follow showRecord(), which fills the same box from RPANG5 and would overwrite the price
    // found by JEN.
    if (!settings_.byRemovalWork)
        unitPrice_->setValue(incidentalUnitPrice(record_->value(QStringLiteral("JEN")).toInt()));
    showGroups(true);
    number_->setFocus();
}

// Yes shows the recorded guarantee for a change; no goes on to the question about removing it,
// where the settings offer that.
void GuaranteeEntryWindow::offerChange()
{
    if (messages::ask(office_texts::askChange(), this)) {
        showRecord();
        showGroups(true);
        // A paid record is shown but its dataset is not put into edit.
        if (isPaid(*record_))
            messages::info(office_texts::lockedFurtherProcess(), this);
        else
            jabong_->edit();
        return;
    }
    if (settings_.offersRemoval)
        removeRecorded();
}

void GuaranteeEntryWindow::removeRecorded()
{
    if (!messages::ask(office_texts::askDelete(), this))
        return;
    const qint64 id = record_->value(QStringLiteral("id")).toLongLong();
    // The window is reset only after a removal that was written; with the other results the record
    // stays loaded. The audit text is built from record_ and so has to be made before that reset.
    switch (removeGuarantee(jabong_->database(), id, record_->value(kRowVersion), loginState().NamaPengguna,
                            auditText(QStringLiteral("Hapus")))) {
    case GuaranteeWriteResult::Saved:
        resetWindow();
        status_line::showSaved();
        break;
    case GuaranteeWriteResult::SlipTaken: messages::info(kCannotRemove, this); break;
    case GuaranteeWriteResult::Gone: messages::info(office_texts::returnReferenceNotRegistered(), this); break;
    case GuaranteeWriteResult::Paid: break;
    }
}

// What the record holds: its guarantee number, the object's size and units
// and, for a recorded guarantee, its amounts and the kind of work priced.
void GuaranteeEntryWindow::showRecord()
{
    const QVariant number = record_->value(QStringLiteral("NOJABONG"));
    // Null, zero and negative numbers all mean that no guarantee number was given, and leave the
    // box empty for typing.
    number_->setText(number.isNull() || number.toLongLong() <= 0 ? QString() : number.toString());
    units_->setText(recordValue("JUMREK").toString());
    // The area of one unit: 4 by 2.5 gives 10, whatever JUMREK says. The number of units enters
    // only in the computation.
    area_->setText((recordValue("PANJANG") * recordValue("LEBAR")).format(Decimal::indonesian(), 2));
    unitPrice_->setValue(recordValue("RPANG5"));
    removal_->setValue(recordValue("RPANG1"));
    // The boxes filled below are created for the permanent window only and are null in the other.
    if (!settings_.byRemovalWork)
        return;
    cutPower_->setChecked(recordValue("RPANG2") > Decimal(0));
    cutOff_->setValue(recordValue("RPANG2"));
    total_->setValue(recordValue("RPANG4"));
    const Decimal difficulty = recordValue("TLPC");
    const Decimal price = recordValue("RPANG5");
    int chosen = -1;
    // The first kind with the recorded difficulty is taken, and a later one replaces it only if
    // its price matches too. With difficulty 2 and price 500 recorded, the kinds (2, 300), (2,
    // 500), (2, 700) give the second; if no price matches, the first stays. A difficulty of zero
    // chooses nothing.
    for (int i = 0; i < removalWork_.size() && difficulty > Decimal(0); ++i) {
        if (removalWork_[i].difficulty == difficulty && (chosen < 0 || removalWork_[i].unitPrice == price))
            chosen = i;
    }
    work_->setCurrentIndex(chosen);
    // Called directly because the combo box sends no signal when its index stays the same, as from
    // -1 to -1. With a kind chosen, its price from the list replaces the RPANG5 shown above.
    removalWorkChosen();
}

void GuaranteeEntryWindow::removalWorkChosen()
{
    const int i = work_->currentIndex();
    // The position in the combo box is also the position in removalWork_. Without a choice the
    // labels are cleared, but the unit price stays as it is, so a recorded price remains visible.
    if (i < 0 || i >= removalWork_.size()) {
        difficultyShown_->clear();
        indexShown_->clear();
        return;
    }
    const RemovalWork &w = removalWork_[i];
    difficultyShown_->setText(w.difficulty.toString());
    indexShown_->setText(w.difficulty.toString());
    unitPrice_->setValue(w.unitPrice);
}

// ---- computing and saving ---------------------------------------------------------

GuaranteeAmounts GuaranteeEntryWindow::computed() const
{
    if (settings_.byRemovalWork) {
        const int i = work_->currentIndex();
        // Without a choice an empty RemovalWork is priced, so this may be called before the
        // operator has chosen; save() insists on a choice.
        const RemovalWork w = i >= 0 && i < removalWork_.size() ? removalWork_[i] : RemovalWork{};
        return permanentGuarantee({.length = recordValue("PANJANG"),
                                   .width = recordValue("LEBAR"),
                                   .units = recordValue("JUMREK"),
                                   .unitPrice = w.unitPrice,
                                   .difficulty = w.difficulty,
                                   .cutPower = cutPower_->isChecked()});
    }
    // The unit price comes from the box here, while the permanent branch takes it from the chosen
    // kind. JEN is read from record_ directly, so a record must be loaded.
    return incidentalGuarantee({.jen = record_->value(QStringLiteral("JEN")).toInt(),
                                .length = recordValue("PANJANG"),
                                .width = recordValue("LEBAR"),
                                .units = recordValue("JUMREK"),
                                .unitPrice = unitPrice_->value().value_or(Decimal())});
}

void GuaranteeEntryWindow::compute()
{
    // Only fills the boxes and writes nothing; save() does not read these results back.
    if (!editing()) {
        messages::info(office_texts::notEditing(), this);
        return;
    }
    const GuaranteeAmounts a = computed();
    removal_->setValue(a.removal);
    if (settings_.byRemovalWork) {
        cutOff_->setValue(a.cutOff);
        total_->setValue(a.total);
    }
    frame_.save->setFocus();
}

void GuaranteeEntryWindow::save()
{
    if (!record_)
        return;
    // Text that is empty or no number converts to 0, so the one test below covers a missing number
    // as well as a zero.
    const qint64 number = number_->text().toLongLong();
    if (number <= 0) {
        messages::warning(kNoGuaranteeNumber, this);
        number_->setFocus();
        return;
    }
    // work_ is null in the incidental window, which has no kind of work to choose.
    if (work_ && work_->currentIndex() < 0) {
        messages::warning(kNoRemovalWork, this);
        work_->setFocus();
        return;
    }
    const GuaranteeAmounts amounts = computed();
    if (amounts.total <= Decimal(0)) {
        messages::warning(kNothingToPay, this);
        return;
    }
    // The three parts come from separate pickers and may form no real date, such as day 31 with
    // month 2. period is then invalid and the server's date is used instead.
    const QDate period(search_.year->date().year(), search_.month->date().month(), search_.day->date().day());
    GuaranteeWrite write{.recordId = record_->value(QStringLiteral("id")).toLongLong(),
                         .thp = record_->value(QStringLiteral("THP")).toInt(),
                         .number = number,
                         .amounts = amounts,
                         .guaranteeDate = settings_.datedByPeriod && period.isValid() ? period : WaktuServer().date(),
                         .operatorName = loginState().NamaPengguna,
                         .auditText = auditText(QStringLiteral("Simpan")),
                         .loadedVersion = record_->value(kRowVersion)};
    // The index is in range here: work_ exists exactly when byRemovalWork is set, and a missing
    // choice was turned away above.
    if (settings_.byRemovalWork)
        write.difficulty = removalWork_[work_->currentIndex()].difficulty;
    switch (saveGuarantee(jabong_->database(), write)) {
    case GuaranteeWriteResult::Saved:
        // The row has been written by saveGuarantee(), so the dataset's own pending edit is
        // dropped and not posted on top of it.
        jabong_->cancel();
        finishSave(RecordSaveResult::Saved);
        break;
    case GuaranteeWriteResult::Paid:
    // A paid guarantee and a slip already taken are both reported to the operator as a locked
    // record.
    case GuaranteeWriteResult::SlipTaken: finishSave(RecordSaveResult::Locked); break;
    case GuaranteeWriteResult::Gone: messages::info(office_texts::returnReferenceNotRegistered(), this); break;
    }
}

QString GuaranteeEntryWindow::auditText(const QString &what) const
{
    // All values are put in by one arg() call, so a percent sign inside a value is not taken for a
    // placeholder.
    return QStringLiteral("%1 Jabong NOPOK %2 THP %3 BLP %4 HRP %5 KE %6")
        .arg(what, record_->value(QStringLiteral("NOPOK")).toString(), record_->value(QStringLiteral("THP")).toString(),
             record_->value(QStringLiteral("BLP")).toString(), record_->value(QStringLiteral("HRP")).toString(),
             record_->value(QStringLiteral("KE")).toString());
}

// ---- the receipt ------------------------------------------------------------------

void GuaranteeEntryWindow::printReceipt()
{
    // The receipt goes by the key typed in the search panel and not by record_, so it can be
    // printed without loading the record first.
    const std::optional<AdvertisingObjectKey> key = typedKey();
    if (!key)
        return;
    // The statement stops at WHERE because openKeyedRecords() completes it from the alias and the
    // key. The period columns follow BAL directly and have to bring their own comma.
    openKeyedRecords(
        *mainReports().ZQreport,
        QStringLiteral("SELECT t.*, wpr.BNAMA, wpr.BAL%1 FROM sptre t JOIN wpr ON wpr.NOPOK = t.NOPOK WHERE")
            .arg(print_columns::period()),
        QStringLiteral("t"), *key);
    mainReports().setHeader({{QStringLiteral("nmrek"), search_.accountName->text()}});
    CetakLaporan(settings_.receiptTemplate, this);
}

// ---- the skeleton's steps --------------------------------------------------------

void GuaranteeEntryWindow::newRecord()
{
    resetWindow();
    search_.number->setFocus();
}

void GuaranteeEntryWindow::clearFigures()
{
    location_->clear();
    number_->clear();
    units_->clear();
    area_->clear();
    // cutOff_ and total_ are null in the incidental window. cutOffRate_ is left out on purpose of
    // its content: it shows a fixed rate, set once when the window is built.
    for (NumberBox *box : {unitPrice_, removal_, cutOff_, total_})
        if (box)
            box->setValue(std::nullopt);
    if (cutPower_)
        cutPower_->setChecked(false);
    // Moving the index to -1 also clears the two difficulty labels, through removalWorkChosen().
    if (work_)
        work_->setCurrentIndex(-1);
}

void GuaranteeEntryWindow::showGroups(bool shown)
{
    input_->setVisible(shown);
}

void GuaranteeEntryWindow::disarm()
{
    // An open edit is cancelled before the dataset is closed. Resetting record_ afterwards is what
    // makes isArmed() false and save() return at once.
    if (jabong_->state() == Dataset::State::Edit || jabong_->state() == Dataset::State::Insert)
        jabong_->cancel();
    jabong_->close();
    record_.reset();
}
