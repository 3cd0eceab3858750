/*
 * Shows, checks and prints the nil letter of one record. show() fills the boxes and remembers the
 * number it displayed, save() checks the boxes and passes them to saveNilLetter(), and saved()
 * prints the result. The context kept in loaded_ lets the print button work later without the
 * window's help. clear() has to run between records, since it drops that context and unlocks the
 * amount paid.
 */
#include "letters/nil_form.h"

#include "db/connection.h"
#include "db/row_version.h"
#include "letters/letter_fields.h"
#include "letters/letter_numbers.h"
#include "letters/letter_record.h"
#include "letters/nil_letter.h"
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
#include <QLineEdit>
#include <QPushButton>

namespace {

// Shared by the form row and the check in save(), so the message names the box as the operator
// sees it.
const QString kNumberCaption = QStringLiteral("NomorSKPDN");

} // namespace

QWidget *NilForm::build()
{
    printMonth_ = periodPicker("datetanggal", QStringLiteral("MMMM"));
    // Starts at the current month and is not touched by clear(), so a chosen month carries over to
    // the next record.
    printMonth_->setDate(QDate::currentDate());
    paid_ = moneyBox("cxDBCurrencyEdit3");
    auditNumber_ = named(new QLineEdit, "cxDBMaskEdit1");
    limitTyping(auditNumber_, 50);
    auditDate_ = named(new DateBox, "datetglperiksa");
    owed_ = moneyBox("edtpajakterhutang");
    number_ = named(new NumberBox(NumberBox::Kind::Whole), "cxDBMaskEdit4");
    letterDate_ = named(new DateBox, "datetglnihil");
    print_ = named(new QPushButton(QStringLiteral("&Cetak Kartu")), "btcetak");
    // Hidden until saved() shows it, so a card can be reprinted only after a save in this window.
    print_->hide();
    connect(print_, &QPushButton::clicked, this, access_guard::slot(print_, [this] { print(); }));

    auto *paid = new QFormLayout;
    paid->addRow(QStringLiteral("Jumlah Setor"), paid_);
    auto *form = new QFormLayout;
    form->addRow(group("grpSSPD", QStringLiteral("Setoran Pajak  (SSPD)"), paid));
    form->addRow(QStringLiteral("Nomor Pemeriksaan"), auditNumber_);
    form->addRow(QStringLiteral("Tanggal  Periksa"), auditDate_);
    form->addRow(QStringLiteral("Pajak Terhutang"), owed_);
    form->addRow(kNumberCaption, number_);
    form->addRow(QStringLiteral("Tanggal SKPDN"), letterDate_);
    return group("grpSKPDN", QStringLiteral("Pemeriksaan Pajak"), form);
}

QList<QPair<QString, QWidget *>> NilForm::headerRows() const
{
    // The frame inserts this row directly above the month being searched.
    return {{QStringLiteral("Bulan"), printMonth_}};
}

QList<QPushButton *> NilForm::buttons() const
{
    return {print_};
}

void NilForm::clear()
{
    loaded_.reset();
    for (NumberBox *box : {paid_, owed_, number_})
        box->clear();
    auditNumber_->clear();
    for (DateBox *box : {auditDate_, letterDate_})
        box->setEmpty();
    // Undoes the lock that show() puts on the amount when an audit date is stored.
    paid_->setEnabled(true);
    print_->hide();
}

bool NilForm::show(const LetterContext &c)
{
    const QSqlRecord &r = c.record;
    const QDate audited = storedDate(r, QStringLiteral("PER"));
    auditDate_->setValue(audited);
    // the amount paid stays as the audit found it
    paid_->setEnabled(!audited.isValid());
    paid_->setValue(storedMoney(r, "PAJAKP"));
    auditNumber_->setText(r.value("NOPER").toString());
    const QDate letter = storedDate(r, QStringLiteral("NI"));
    // A stored letter date is kept; a record without one is offered the server's date.
    letterDate_->setValue(letter.isValid() ? letter : c.today);
    owed_->setValue(storedMoney(r, "RPSPER"));
    const qint64 held = r.value("NONI").toLongLong();
    // Put in the box before the question below, so the existing number is visible even if the
    // operator declines to change the letter.
    if (held > 0)
        number_->setValue(Decimal(static_cast<long long>(held)));
    loaded_ = c;
    if (held > 0) {
        messages::info(QStringLiteral("Ketetapan Sudah Pernah Dibuat...!!!"), c.window);
        if (!messages::ask(office_texts::askChange(), c.window)) {
            paid_->setFocus();
            // Returning false keeps the window from opening the record for editing.
            return false;
        }
    }
    // Kept for save(), which compares the typed number with it. With 12 proposed, saving 12 counts
    // as untouched and 15 as typed by the operator. The real number is settled only inside the
    // save's transaction.
    shownNumber_ = held > 0
                       ? held
                       : proposeLetterNumber(recordDb(), {LetterNumberKind::Nil, c.table, r.value("THP").toInt(), 0});
    number_->setValue(Decimal(static_cast<long long>(shownNumber_)));
    if (paid_->isEnabled())
        paid_->setFocus();
    else
        auditNumber_->setFocus();
    return true;
}

// The checks run in turn and stop at the first failure, and nothing is written until all have
// passed. The letter date is compulsory here, while the audit date may be empty.
bool NilForm::save(const LetterContext &c)
{
    if (!textsFitTheirBoxes({auditNumber_}, c.window))
        return false;
    if (!amountsValid({{paid_, QStringLiteral("Jumlah Setor")}, {owed_, QStringLiteral("Pajak Terhutang")}}, c.window))
        return false;
    const std::optional<qint64> number = typedLetterNumber(number_, kNumberCaption, c.window);
    if (!number)
        return false;
    if (letterDate_->isEmpty()) {
        messages::warning(QStringLiteral("Tanggal SKPDN harus diisi...!"), c.window);
        letterDate_->setFocus();
        return false;
    }
    NilLetter letter;
    letter.paid = paid_->value();
    letter.noper = auditNumber_->text().trimmed();
    letter.audited = auditDate_->value();
    letter.owed = owed_->value();
    letter.noni = *number;
    letter.numberTyped = *number != shownNumber_;
    letter.letterDate = letterDate_->value();
    // The version comes from the record as it was loaded, not from a new read, so the update can
    // be tied to the row the operator saw.
    letter.loadedVersion = c.record.value(kRowVersion);
    // The number stored may differ from the one in the box, so both are handed over. A DbError
    // from the save leaves this method as an exception, not as false.
    showStoredNumber(number_, *number, saveNilLetter(recordDb(), c.table, c.id, letter, loginState().NamaPengguna),
                     c.window);
    return true;
}

void NilForm::saved(const LetterContext &c)
{
    // Takes the context made after the reload, which print() reads on the next line.
    loaded_ = c;
    print();
    print_->show();
}

void NilForm::print()
{
    if (!loaded_)
        return;
    // The searched month goes first and the month picked for printing second; swapping them would
    // exchange the two ends of the printed period.
    CetakLaporan(prepareNilPrint(loaded_->table, loaded_->id, loaded_->searchedMonth, printMonth_->date().month()),
                 loaded_->window);
}
