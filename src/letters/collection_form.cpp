/*
 * Builds, fills and saves the entry form of one tax collection letter. show() copies the loaded
 * record into the boxes and keeps the context in loaded_, which monthsChanged() needs to reckon
 * interest from the record's tax. save() checks the typed number and the two dates, then hands a
 * CollectionLetter to saveCollectionLetter(), which does the database work. The month count itself
 * is not saved; it serves to work out the interest, and that amount is what gets stored.
 */
#include "letters/collection_form.h"

#include "db/connection.h"
#include "db/row_version.h"
#include "letters/collection_letter.h"
#include "letters/letter_amounts.h"
#include "letters/letter_fields.h"
#include "letters/letter_record.h"
#include "shell/login_state.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/shown_boxes.h"
#include "ui/window_build.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Shared by the form row and by the number check in save(), so the operator sees the same name in
// both places.
const QString kNumberCaption = QStringLiteral("Nomor STPD");

QGroupBox *block(const char *name, const QString &title, const QList<QPair<QString, QWidget *>> &rows)
{
    auto *form = new QFormLayout;
    for (const auto &[caption, field] : rows)
        form->addRow(caption, field);
    return group(name, title, form);
}

} // namespace

QWidget *CollectionForm::build()
{
    assessmentNumber_ = shownText("cxDBMaskEdit2", ShownBox::Skipped);
    assessmentDate_ = shownDate("dateentryskp", ShownBox::Skipped);
    assessedTax_ = shownMoneyBox("cxDBCurrencyEdit3", ShownMoney::Skipped);
    paymentNumber_ = shownText("cxDBMaskEdit1", ShownBox::Skipped);
    paymentDate_ = shownDate("dateentryspp", ShownBox::Skipped);
    paidTax_ = shownMoneyBox("cxDBCurrencyEdit2", ShownMoney::Skipped);
    auditNumber_ = shownText("cxDBMaskEdit3", ShownBox::Skipped);
    auditDate_ = shownDate("dateentryperiksa", ShownBox::Skipped);
    auditTax_ = shownMoneyBox("cxDBCurrencyEdit1", ShownMoney::Skipped);
    number_ = named(new NumberBox(NumberBox::Kind::Whole), "cxDBMaskEdit4");
    letterDate_ = named(new DateBox, "dateentrystp");
    months_ = named(new QSpinBox, "cxSpinEdit1");
    months_->setRange(0, 9999); // no cap on the months
    interest_ = shownMoneyBox("cxDBCurrencyEdit4", ShownMoney::Skipped);
    claimed_ = shownMoneyBox("cxDBCurrencyEdit5", ShownMoney::Skipped);
    dueDate_ = named(new DateBox, "datebatasstp");
    // Connected once the interest box exists, because the slot writes into it.
    connect(months_, &QSpinBox::valueChanged, this, guarded::slot(this, &CollectionForm::monthsChanged));

    const QString number = QStringLiteral("Nomor Pemeriksaan");
    const QString date = QStringLiteral("Tanggal  Periksa");
    auto *blocks = new QVBoxLayout;
    blocks->addWidget(
        block("grpSKPD", QStringLiteral("Ketetapan Pajak  (SKPD)"),
              {{number, assessmentNumber_}, {date, assessmentDate_}, {QStringLiteral("Jumlah Pajak"), assessedTax_}}));
    blocks->addWidget(
        block("grpSSPD", QStringLiteral("Setoran Pajak (SSPD)"),
              {{number, paymentNumber_}, {date, paymentDate_}, {QStringLiteral("Pajak Terhutang"), paidTax_}}));
    blocks->addWidget(block("grpPemeriksaan", QStringLiteral("Pemeriksaan Pajak"),
                            {{number, auditNumber_}, {date, auditDate_}, {QStringLiteral("Jumlah Pajak"), auditTax_}}));
    blocks->addWidget(block("grpSTPD", QStringLiteral("Tagihan Pajak (STPD)"),
                            {{kNumberCaption, number_},
                             {QStringLiteral("Tanggal STPD"), letterDate_},
                             {QStringLiteral("Jumlah Bulan"), months_},
                             {QStringLiteral("Jumlah Bunga"), interest_},
                             {QStringLiteral("Jumlah Tagihan"), claimed_},
                             {QStringLiteral("Tanggal Batas Pembayaran STPD :"), dueDate_}}));
    return group("grpSTPDPajak", QString(), blocks);
}

void CollectionForm::clear()
{
    // Forgetting the record first turns monthsChanged() into a no-op, so no interest is worked out
    // from a record that is no longer shown.
    loaded_.reset();
    for (QLineEdit *box : {assessmentNumber_, paymentNumber_, auditNumber_})
        box->clear();
    for (NumberBox *box : {assessedTax_, paidTax_, auditTax_, number_, interest_, claimed_})
        box->clear();
    for (DateBox *box : {assessmentDate_, paymentDate_, auditDate_, letterDate_, dueDate_})
        box->setEmpty();
    // Without the blocker, going from 3 months back to 0 would emit valueChanged while the form is
    // being emptied.
    const QSignalBlocker quiet(months_);
    months_->setValue(0);
}

bool CollectionForm::show(const LetterContext &c)
{
    const QSqlRecord &r = c.record;
    assessmentNumber_->setText(r.value("NOSKP").toString());
    assessmentDate_->setValue(storedDate(r, QStringLiteral("SKP")));
    assessedTax_->setValue(storedMoney(r, "RPSKP"));
    paymentNumber_->setText(r.value("NOSSP").toString());
    paymentDate_->setValue(storedDate(r, QStringLiteral("SSP")));
    paidTax_->setValue(storedMoney(r, "RPSSP"));
    auditNumber_->setText(r.value("NOPER").toString());
    auditDate_->setValue(storedDate(r, QStringLiteral("SPER")));
    auditTax_->setValue(storedMoney(r, "RPSPER"));
    // a letter keeps its number and dates; a new one is dated today
    const qint64 held = r.value("NOSTP").toString().toLongLong();
    // NOSTP is read as text, and an empty or non-numeric value converts to 0. The number box is
    // then left as it is for the operator to fill.
    if (held > 0)
        number_->setValue(Decimal(static_cast<long long>(held)));
    const QDate letter = storedDate(r, QStringLiteral("STP"));
    letterDate_->setValue(letter.isValid() ? letter : c.today);
    dueDate_->setValue(storedDate(r, QStringLiteral("BSTP")));
    // The stored interest is shown as it stands. The months box is not set here, so the interest
    // stays until the operator changes the month count.
    interest_->setValue(storedMoney(r, "BUSTP"));
    // The amount claimed is taken from the record's tax, not from an earlier RPSTP; save() reads
    // the same PAJAK column again and not this box.
    claimed_->setValue(moneyOf(r, "PAJAK"));
    // Set after the boxes are filled: until a context is held, a change of the months has no tax
    // to reckon with.
    loaded_ = c;
    number_->setFocus();
    return true;
}

void CollectionForm::monthsChanged()
{
    if (!loaded_)
        return;
    // Replaces whatever the interest box held, the stored figure included. At 2 % a month, 3
    // months on a tax of 1,000,000 give 60,000, and going back to 0 months gives no interest.
    interest_->setValue(collectionInterest(months_->value(), moneyOf(loaded_->record, "PAJAK")));
}

// Returns false when an entry is missing, before anything is written, so the operator can correct
// it and save again. For a missing date the focus goes to the box concerned.
bool CollectionForm::save(const LetterContext &c)
{
    const std::optional<qint64> number = typedLetterNumber(number_, kNumberCaption, c.window);
    if (!number)
        return false;
    if (letterDate_->isEmpty()) {
        messages::warning(QStringLiteral("Tanggal STPD harus diisi...!"), c.window);
        letterDate_->setFocus();
        return false;
    }
    if (dueDate_->isEmpty()) {
        messages::warning(QStringLiteral("Tanggal Batas Pembayaran STPD harus diisi...!"), c.window);
        dueDate_->setFocus();
        return false;
    }
    CollectionLetter letter;
    letter.number = *number;
    letter.letterDate = letterDate_->value();
    letter.dueDate = dueDate_->value();
    // An empty interest box is saved as zero.
    letter.interest = interest_->value().value_or(Decimal());
    letter.claimed = moneyOf(c.record, "PAJAK");
    // The version must be the one that came with the loaded record. Reading it afresh here would
    // hide a save made by another workstation in between.
    letter.loadedVersion = c.record.value(kRowVersion);
    // A refused save arrives as an exception, so the return of true below is reached only when the
    // letter has been stored.
    saveCollectionLetter(recordDb(), c.table, c.id, letter, loginState().NamaPengguna);
    return true;
}
