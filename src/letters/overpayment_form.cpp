/*
 * Shows, recomputes and saves the overpayment letter of one tax record. show fills the boxes from
 * the record and its letter, or with defaults and a proposed number, and remembers the letter's
 * row version and the number shown. save checks the boxes and hands both on to
 * saveOverpaymentLetter, which uses them to notice a letter changed meanwhile and to tell a typed
 * number from a proposed one. saved prints the row whose id save kept, so it has to follow a
 * successful save.
 */
#include "letters/overpayment_form.h"

#include "db/connection.h"
#include "db/row_version.h"
#include "letters/letter_amounts.h"
#include "letters/letter_fields.h"
#include "letters/letter_numbers.h"
#include "letters/letter_record.h"
#include "letters/overpayment_letter.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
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

namespace {

const QString kNumberCaption = QStringLiteral("NomorSKPDLB");

std::optional<Decimal> stored(const QSqlRecord &letter, const char *column)
{
    // The joined name is a temporary that lives until the call returns, so the pointer from
    // constData must not be kept beyond this expression.
    return storedMoney(letter, (QByteArrayLiteral("REFLEBIHBAYAR_") + column).constData());
}

// Joins the three number columns of a date: 13, 6 and 5 give 5 June 2013. A missing or null part
// reads as 0 and gives a null date, as does a record without a letter. Parts that make no real
// day, such as 31 February, give an invalid date, so callers test isValid.
QDate storedLetterDate(const QSqlRecord &letter, const char *suffix)
{
    const QString prefix = QStringLiteral("REFLEBIHBAYAR_");
    const int year2 = letter.value(prefix + "TH" + suffix).toInt();
    const int month = letter.value(prefix + "BL" + suffix).toInt();
    const int day = letter.value(prefix + "HR" + suffix).toInt();
    if (year2 <= 0 || month <= 0 || day <= 0)
        return {};
    return QDate(2000 + year2, month, day);
}

} // namespace

QWidget *OverpaymentForm::build()
{
    assessedTax_ = shownMoneyBox("cxDBCurrencyEdit3", ShownMoney::Skipped);
    paid_ = advertising_ ? shownMoneyBox("cxDBCurrencyEdit2", ShownMoney::Skipped) : moneyBox("cxDBCurrencyEdit2");
    lastMonth_ = periodPicker("datekbakhir", QStringLiteral("MMMM"));
    firstMonth_ = periodPicker("datekbawal", QStringLiteral("MMMM"));
    auditNumber_ = named(new QLineEdit, "cxDBMaskEdit3");
    limitTyping(auditNumber_, 50);
    auditDate_ = named(new DateBox, "dateentryperiksa");
    auditTax_ = moneyBox("cxDBCurrencyEdit1");
    number_ = named(new NumberBox(NumberBox::Kind::Whole), "cxDBMaskEdit4");
    letterDate_ = named(new DateBox, "dateentryskpdkb");
    overpaid_ = moneyBox("cxDBCurrencyEdit6");
    // editingFinished comes from the user leaving or confirming a box, not from setValue. Filling
    // the boxes in show therefore leaves the stored overpayment as it is, and an overpayment typed
    // by hand stays until one of these two boxes is finished again.
    for (NumberBox *amount : {paid_, auditTax_})
        connect(amount, &QLineEdit::editingFinished, this, guarded::slot(this, &OverpaymentForm::recompute));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Jumlah Pajak (Ketetapan Pajak  (SKPD))"), assessedTax_);
    form->addRow(QStringLiteral("Nomor Pemeriksaan"), auditNumber_);
    form->addRow(QStringLiteral("Tanggal  Periksa"), auditDate_);
    form->addRow(QStringLiteral("Jumlah Pajak"), auditTax_);
    form->addRow(kNumberCaption, number_);
    form->addRow(QStringLiteral("Tanggal SKPDLB"), letterDate_);
    form->addRow(advertising_ ? QStringLiteral("Jumlah Kelebihan") : QStringLiteral("Jumlah kekurangan"), overpaid_);
    form->addRow(QStringLiteral("Pajak Terhutang (Setoran Pajak (SSPD))"), paid_);
    form->addRow(QStringLiteral("Masa Pajak Akhir"), lastMonth_);
    form->addRow(QStringLiteral("Masa Pajak Awal"), firstMonth_);
    if (advertising_) {
        // set and saved, not shown
        form->setRowVisible(lastMonth_, false);
        form->setRowVisible(firstMonth_, false);
    }
    return group("grpSKPDLB", QStringLiteral("Pemeriksaan Pajak"), form);
}

// Resetting loaded_ turns recompute off until the next show. The months, the letter version and
// the shown number keep their old values here, because show sets each of them again.
void OverpaymentForm::clear()
{
    loaded_.reset();
    letterId_ = 0;
    for (NumberBox *box : {assessedTax_, paid_, auditTax_, number_, overpaid_})
        box->clear();
    auditNumber_->clear();
    for (DateBox *box : {auditDate_, letterDate_})
        box->setEmpty();
}

bool OverpaymentForm::show(const LetterContext &c)
{
    const QSqlRecord &record = c.record;
    const int taxKind = recordTaxKind(c.table, record);
    // The tax kind is half of the letter's key beside the record id, so it has to be worked out
    // before the lookup.
    const QSqlRecord letter = overpaymentLetterOf(recordDb(), taxKind, c.id);
    assessedTax_->setValue(moneyOf(record, "PAJAK"));
    const QDate audited = storedLetterDate(letter, "PER");
    auditDate_->setValue(audited.isValid() ? audited : c.today);
    const QDate dated = storedLetterDate(letter, "LB");
    letterDate_->setValue(dated.isValid() ? dated : c.today);
    auditNumber_->setText(letter.value("REFLEBIHBAYAR_NOPER").toString());
    auditTax_->setValue(stored(letter, "PAJAKP"));
    overpaid_->setValue(stored(letter, "RPLB"));
    // the advertising window takes what the record says was paid
    paid_->setValue(advertising_ ? storedMoney(record, "RPSSP") : stored(letter, "TERBAYAR"));
    const int first = letter.value("REFLEBIHBAYAR_SPTLBAWAL").toInt();
    const int last = letter.value("REFLEBIHBAYAR_SPTLBAKHIR").toInt();
    // A month outside 1 to 12, including the 0 of a record without a letter, falls back to January
    // for the start and to the searched month for the end. Day 1 keeps the date valid in every
    // month; day 31 would fail in February.
    firstMonth_->setDate(QDate(c.today.year(), first >= 1 && first <= 12 ? first : 1, 1));
    lastMonth_->setDate(QDate(c.today.year(), last >= 1 && last <= 12 ? last : c.searchedMonth, 1));
    loaded_ = c;
    // Without a letter the record has no such field and the value is null, which
    // saveOverpaymentLetter reads as "there was none when loaded".
    letterVersion_ = letter.value(kRowVersion);
    if (!letter.isEmpty()) {
        letterId_ = letter.value("id").toLongLong();
        shownNumber_ = letter.value("REFLEBIHBAYAR_NOLB").toLongLong();
        number_->setValue(Decimal(static_cast<long long>(shownNumber_)));
        // Asked once the boxes are filled, so the operator sees the letter the question is about.
        // Declining returns false with the boxes still filled.
        if (!messages::ask(QStringLiteral("SKPDLB SUDAH PERNAH DIBUAT ,APAKAH DATA AKAN DIUBAH?"), c.window))
            return false;
    } else {
        shownNumber_ = proposeLetterNumber(
            recordDb(), {LetterNumberKind::Overpayment, QString(), record.value("THP").toInt(), taxKind});
        number_->setValue(Decimal(static_cast<long long>(shownNumber_)));
    }
    auditNumber_->setFocus();
    return true;
}

// Works out the overpayment anew from the two amounts, an empty box counting as 0. Advertising
// records have a formula of their own.
void OverpaymentForm::recompute()
{
    if (!loaded_)
        return;
    OverpaymentParts parts;
    parts.terbayar = paid_->value().value_or(Decimal());
    parts.pajakp = auditTax_->value().value_or(Decimal());
    overpaid_->setValue(advertising_ ? advertisingOverpayment(parts) : overpayment(parts));
}

bool OverpaymentForm::save(const LetterContext &c)
{
    if (!textsFitTheirBoxes({auditNumber_}, c.window))
        return false;
    if (!amountsValid({{auditTax_, QStringLiteral("Jumlah Pajak")},
                       {overpaid_, QStringLiteral("Jumlah kelebihan")},
                       {paid_, QStringLiteral("Pajak Terhutang")}},
                      c.window))
        return false;
    const std::optional<qint64> number = typedLetterNumber(number_, kNumberCaption, c.window);
    if (!number)
        return false;
    // An empty box counts as 0 and stops here too, so the overpaid value can be dereferenced below
    // without another test.
    if (overpaid_->value().value_or(Decimal()) <= Decimal()) {
        messages::warning(office_texts::overpaymentAboveZero(), c.window);
        overpaid_->setFocus();
        return false;
    }
    if (letterDate_->isEmpty()) {
        messages::warning(QStringLiteral("Tanggal SKPDLB harus diisi...!"), c.window);
        letterDate_->setFocus();
        return false;
    }
    OverpaymentLetter letter;
    letter.paid = paid_->value();
    letter.noper = auditNumber_->text().trimmed();
    letter.audited = auditDate_->value();
    letter.pajakp = auditTax_->value();
    letter.overpaid = *overpaid_->value();
    letter.number = *number;
    // Only a number that differs from the one shown counts as typed. With 12 shown, leaving 12
    // lets the save move on to the next free number if 12 was taken, while 15 is stored as 15 or
    // refused.
    letter.numberTyped = *number != shownNumber_;
    letter.letterDate = letterDate_->value();
    letter.firstMonth = firstMonth_->date().month();
    letter.lastMonth = lastMonth_->date().month();
    letter.loadedVersion = letterVersion_;
    const SavedOverpaymentLetter saved = saveOverpaymentLetter(recordDb(), c.table, c.id, letter,
                                                               loginState().NamaPengguna);
    letterId_ = saved.id;
    // The number stored may differ from the one sent when a proposed number was taken meanwhile,
    // so both are passed.
    showStoredNumber(number_, *number, saved.number, c.window);
    return true;
}

void OverpaymentForm::saved(const LetterContext &c)
{
    loaded_ = c;
    CetakLaporan(prepareOverpaymentPrint(letterId_, firstMonth_->date().month(), lastMonth_->date().month()), c.window);
}
