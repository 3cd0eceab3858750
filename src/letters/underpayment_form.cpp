/*
 * Carries one tax record's underpayment letter between the window's boxes and the database
 * functions. build() creates the widgets the other methods use, so it has to run first. show()
 * copies a record into them, keeps its context in loaded_ and, unless the user declines a change,
 * opens editing through editable_. save() checks the boxes, recalculates the total and hands a
 * filled UnderpaymentLetter to saveUnderpaymentLetter(); saved() closes editing and shows the
 * letter. Printing and cancelling work from loaded_, not from a context passed to them.
 */
#include "letters/underpayment_form.h"

#include "db/connection.h"
#include "db/row_version.h"
#include "letters/letter_amounts.h"
#include "letters/letter_fields.h"
#include "letters/letter_numbers.h"
#include "letters/letter_record.h"
#include "letters/underpayment_letter.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "ui/access_guard.h"
#include "ui/date_box.h"
#include "ui/field_link.h"
#include "ui/guarded.h"
#include "ui/input_limits.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/window_build.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Shared by the form row and the check of the typed number, so a message names the box as the
// screen does.
const QString kNumberCaption = QStringLiteral("NomorSKPDKB");

// Turns 0, which toLongLong() gives for a NULL NOKB, into no value, so that a missing letter
// number is not shown as number 0.
std::optional<Decimal> wholeNumber(qint64 number)
{
    if (number <= 0)
        return std::nullopt;
    return Decimal(static_cast<long long>(number));
}

} // namespace

QWidget *UnderpaymentForm::build()
{
    auditNumber_ = named(new QLineEdit, "cxDBMaskEdit3");
    limitTyping(auditNumber_, 50);
    auditDate_ = named(new DateBox, "dateentryperiksa");
    auditTax_ = moneyBox("cxDBCurrencyEdit1");
    number_ = named(new NumberBox(NumberBox::Kind::Whole), "cxDBMaskEdit4");
    letterDate_ = named(new DateBox, "dateentryskpdkb");
    interest_ = moneyBox("cxDBCurrencyEdit4");
    increase_ = moneyBox("cxDBCurrencyEdit5");
    fine_ = moneyBox("cxDBCurrencyEdit7");
    total_ = moneyBox("cxDBCurrencyEdit6");
    dueDate_ = named(new DateBox, "datebataskb");
    // Only the month name is shown. show() fills in the current year and day 1, and only month()
    // is read back.
    lastMonth_ = periodPicker("datekbakhir", QStringLiteral("MMMM"));
    firstMonth_ = periodPicker("datekbawal", QStringLiteral("MMMM"));
    assessedTax_ = named(new QLabel, "lblpajakskpd");
    paidTax_ = named(new QLabel, "lblpajaksspd");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Jumlah Pajak (Ketetapan Pajak  (SKPD))"), assessedTax_);
    form->addRow(QStringLiteral("Pajak Terhutang (Setoran Pajak (SSPD))"), paidTax_);
    form->addRow(QStringLiteral("Nomor Pemeriksaan"), auditNumber_);
    form->addRow(QStringLiteral("Tanggal  Periksa"), auditDate_);
    form->addRow(QStringLiteral("Jumlah Pajak"), auditTax_);
    form->addRow(kNumberCaption, number_);
    form->addRow(QStringLiteral("Tanggal SKPDKB"), letterDate_);
    form->addRow(QStringLiteral("Jumlah Bunga"),
                 line({interest_, new QLabel(QStringLiteral("Jumlah Bungan max 24 Bulan"))}));
    form->addRow(QStringLiteral("Jumlah Kenaikan"), increase_);
    form->addRow(QStringLiteral("Jumlah Denda"), fine_);
    form->addRow(QStringLiteral("Jumlah kekurangan"), total_);
    form->addRow(QStringLiteral("Tanggal Batas Pembayaran STPD :"), dueDate_);
    // the entry order: the last month of the span before the first
    form->addRow(QStringLiteral("Masa Pajak Akhir"), lastMonth_);
    form->addRow(QStringLiteral("Masa Pajak Awal"), firstMonth_);

    // The two buttons are not put in the form layout; buttons() hands them out to be placed
    // elsewhere.
    print_ = named(new QPushButton(QStringLiteral("&Cetak SKPDKB New")), "cxButton3");
    cancel_ = named(new QPushButton(QStringLiteral("&Pembatalan SKPDKB")), "cxButton4");
    // Stays hidden until show() meets a record with a letter and the user agrees to change it.
    cancel_->hide();
    connect(print_, &QPushButton::clicked, this, access_guard::slot(print_, [this] { print(); }));
    connect(cancel_, &QPushButton::clicked, this, access_guard::slot(cancel_, [this] { cancelLetter(); }));
    // the total follows every committed change of its parts
    for (NumberBox *amount : {auditTax_, interest_, increase_, fine_})
        connect(amount, &QLineEdit::editingFinished, this, guarded::slot(this, &UnderpaymentForm::recomputeTotal));
    return group("grpSKPDKB", QStringLiteral("Pemeriksaan Pajak"), form);
}

QList<QPushButton *> UnderpaymentForm::buttons() const
{
    return {print_, cancel_};
}

// With loaded_ empty, print() only gives a message, while cancelLetter() and recomputeTotal() do
// nothing until the next show(). The month pickers keep their months, which show() sets again for
// each record.
void UnderpaymentForm::clear()
{
    loaded_.reset();
    editable_ = false;
    auditNumber_->clear();
    for (NumberBox *box : {auditTax_, number_, interest_, increase_, fine_, total_})
        box->clear();
    for (DateBox *box : {auditDate_, letterDate_, dueDate_})
        box->setEmpty();
    assessedTax_->clear();
    paidTax_->clear();
    cancel_->hide();
}

bool UnderpaymentForm::show(const LetterContext &c)
{
    // Kept before the question below, so a letter the user declines to change can still be
    // printed.
    loaded_ = c;
    const QSqlRecord &record = c.record;
    // The due date gets no default: when the record has none, save() insists on one. The audit and
    // letter dates fall back to today.
    dueDate_->setValue(storedDate(record, QStringLiteral("BKB")));
    const QDate audited = storedDate(record, QStringLiteral("PER"));
    auditDate_->setValue(audited.isValid() ? audited : c.today);
    const QDate letter = storedDate(record, QStringLiteral("KB"));
    letterDate_->setValue(letter.isValid() ? letter : c.today);
    auditNumber_->setText(record.value("NOPER").toString());
    auditTax_->setValue(storedMoney(record, "PAJAKP"));
    interest_->setValue(storedMoney(record, "BUKB"));
    increase_->setValue(storedMoney(record, "NAKB"));
    fine_->setValue(storedMoney(record, "ADKB"));
    total_->setValue(storedMoney(record, "RPKB"));
    assessedTax_->setText(shownMoney(moneyOf(record, "PAJAK")));
    paidTax_->setText(shownMoney(moneyOf(record, "RPSSP")));
    const int first = record.value("SPT_BULANKBAWAL").toInt();
    const int last = record.value("SPT_BULANKBAKHIR").toInt();
    // A month outside 1 to 12, such as the 0 read from NULL, becomes January here and the searched
    // month below: with both unset and a search for month 5, the span is January to May. Day 1
    // exists in each month, so the date stays valid.
    firstMonth_->setDate(QDate(c.today.year(), first >= 1 && first <= 12 ? first : 1, 1));
    lastMonth_->setDate(QDate(c.today.year(), last >= 1 && last <= 12 ? last : c.searchedMonth, 1));

    const qint64 held = record.value("NOKB").toLongLong();
    // Set before the question, so that a declined change leaves the held number on screen and
    // proposes none.
    number_->setValue(wholeNumber(held));
    // An existing letter is recognised by its total, not its number. A record with a number but no
    // total raises no question and still keeps that number.
    if (moneyOf(record, "RPKB") > Decimal()) {
        messages::info(QStringLiteral("Data STPD sudah pernah di inputkan...!!!"), c.window);
        if (!messages::ask(office_texts::askChange(), c.window)) {
            auditNumber_->setFocus();
            return false; // shown, not to be changed
        }
        cancel_->show();
    }
    // a letter keeps its number; a new one is proposed here and taken at the save
    shownNumber_ = held > 0 ? held
                            : proposeLetterNumber(
                                recordDb(), {LetterNumberKind::Underpayment, c.table, record.value("THP").toInt(), 0});
    number_->setValue(wholeNumber(shownNumber_));
    editable_ = true;
    auditNumber_->setFocus();
    return true;
}

void UnderpaymentForm::recomputeTotal()
{
    // Without a record there is no BUSTP to read, and after a declined change, merely leaving a
    // box must not replace the stored total.
    if (!loaded_ || !editable_)
        return;
    UnderpaymentParts parts;
    parts.pajakp = auditTax_->value().value_or(Decimal());
    // BUSTP has no box on this form, so it comes from the loaded record; the other parts come from
    // the screen, an empty box counting as 0.
    parts.bustp = moneyOf(loaded_->record, "BUSTP");
    parts.bukb = interest_->value().value_or(Decimal());
    parts.nakb = increase_->value().value_or(Decimal());
    total_->setValue(underpaymentTotal(parts));
}

// Runs its checks in order and returns false at the first that fails, before anything is written.
// Errors thrown by saveUnderpaymentLetter(), such as a save conflict, pass on to the caller.
bool UnderpaymentForm::save(const LetterContext &c)
{
    if (!textsFitTheirBoxes({auditNumber_}, c.window))
        return false;
    // The only date that must be filled: an empty audit or letter date leaves its stored columns
    // unchanged.
    if (dueDate_->isEmpty()) {
        messages::warning(QStringLiteral("Tanggal batas harus Diisi...!"), c.window);
        dueDate_->setFocus();
        return false;
    }
    if (!amountsValid({{auditTax_, QStringLiteral("Jumlah Pajak")},
                       {interest_, QStringLiteral("Jumlah Bunga")},
                       {increase_, QStringLiteral("Jumlah Kenaikan")},
                       {fine_, QStringLiteral("Jumlah Denda")},
                       {total_, QStringLiteral("Jumlah kekurangan")}},
                      c.window))
        return false;
    const std::optional<qint64> number = typedLetterNumber(number_, kNumberCaption, c.window);
    if (!number)
        return false;
    // A box that still has the focus may not have sent editingFinished, so the total is worked out
    // again from what the boxes hold now. This replaces whatever total_ showed before.
    recomputeTotal();
    // a letter assesses something: a total of nothing is no letter
    if (total_->value().value_or(Decimal()) <= Decimal()) {
        messages::warning(office_texts::mustBeAboveZero().arg(QStringLiteral("Jumlah kekurangan")), c.window);
        auditTax_->setFocus();
        return false;
    }
    UnderpaymentLetter letter;
    letter.noper = auditNumber_->text().trimmed();
    letter.audited = auditDate_->value();
    letter.pajakp = auditTax_->value();
    letter.bukb = interest_->value();
    letter.nakb = increase_->value();
    letter.adkb = fine_->value();
    letter.rpkb = total_->value();
    letter.nokb = *number;
    // Tells a chosen number from a proposal. With 17 proposed, typing 20 sets this, and a 20 held
    // by another record is refused; leaving 17 lets the save move to the next free number.
    letter.numberTyped = *number != shownNumber_;
    letter.letterDate = letterDate_->value();
    letter.dueDate = dueDate_->value();
    letter.firstMonth = firstMonth_->date().month();
    letter.lastMonth = lastMonth_->date().month();
    // The update matches this version, so a record saved elsewhere since it was loaded raises a
    // conflict instead of being overwritten.
    letter.loadedVersion = c.record.value(kRowVersion);
    // The number returned is the one stored, which can differ from *number when a proposal was
    // taken meanwhile.
    showStoredNumber(number_, *number,
                     saveUnderpaymentLetter(recordDb(), c.table, c.id, letter, loginState().NamaPengguna), c.window);
    return true;
}

void UnderpaymentForm::saved(const LetterContext &c)
{
    // Later prints and cancels use this context, including its row version, in place of the one
    // from show().
    loaded_ = c;
    editable_ = false;
    cancel_->hide();
    showLetter(false);
}

void UnderpaymentForm::print()
{
    if (!loaded_) {
        messages::info(office_texts::referenceNotRegistered(), print_->window());
        return;
    }
    // Restricts the print to a stored letter with a number and a positive total; the print after a
    // save sets no such condition.
    showLetter(true);
}

void UnderpaymentForm::showLetter(bool numberedOnly)
{
    // The months in the report header come from the pickers, while the letter's row is read from
    // the database.
    CetakLaporan(prepareUnderpaymentPrint(loaded_->table, loaded_->id, firstMonth_->date().month(),
                                          lastMonth_->date().month(), numberedOnly),
                 loaded_->window);
}

void UnderpaymentForm::cancelLetter()
{
    if (!loaded_)
        return;
    QWidget *window = loaded_->window;
    const QSqlDatabase db = recordDb();
    const QString paid = underpaymentPaidText();
    // Asked early to spare the user a pointless question. cancelUnderpaymentLetter() tests again
    // inside its transaction, since a payment can arrive while the question is open.
    if (underpaymentPaid(db, loaded_->table, loaded_->id)) {
        messages::warning(paid, window);
        return;
    }
    if (!messages::ask(office_texts::askCancel(), window)) {
        auditNumber_->setFocus();
        return;
    }
    // Only Cancelled goes on; the other results give their message and leave the form and its
    // cancel button as they were.
    switch (cancelUnderpaymentLetter(db, loaded_->table, loaded_->id, loaded_->record.value(kRowVersion),
                                     loginState().NamaPengguna)) {
    case LetterCancel::Paid: messages::warning(paid, window); return;
    case LetterCancel::UnderInstalment: messages::warning(office_texts::underpaymentInInstalments(), window); return;
    case LetterCancel::Missing: messages::info(office_texts::referenceNotRegistered(), window); return;
    case LetterCancel::Cancelled: break;
    }
    cancel_->hide();
    messages::info(QStringLiteral("Pembatalan SKPDKB Berhasil !!!"), window);
    // Comes last because a reload may replace or reset loaded_.
    emit reloadRequested();
}
