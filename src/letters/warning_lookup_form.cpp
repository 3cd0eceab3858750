/*
 * Shows a tax record's assessment beside its warning letter. build() creates the boxes that
 * clear() and show() use, so it has to run first. show() fills them from the record and locks the
 * two warning letter boxes when a warning amount is already stored; clear() empties and unlocks
 * them. Nothing typed here is stored, as save() just returns false.
 */
#include "letters/warning_lookup_form.h"

#include "letters/letter_fields.h"
#include "letters/letter_record.h"
#include "ui/date_box.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/shown_boxes.h"
#include "ui/window_build.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

QWidget *WarningLookupForm::build()
{
    assessmentNumber_ = shownText("cxDBMaskEdit2");
    issued_ = shownDate("dateentryskp");
    due_ = shownDate("datebatasskp");
    tax_ = shownMoneyBox("cxDBCurrencyEdit3", ShownMoney::Skipped);
    paid_ = shownMoneyBox("cxDBCurrencyEdit2", ShownMoney::Skipped);
    number_ = named(new QLineEdit, "cxDBMaskEdit4");
    letterDate_ = named(new DateBox, "datebatasstp");

    auto *assessment = new QFormLayout;
    assessment->addRow(QStringLiteral("Nomor SKPD"), assessmentNumber_);
    assessment->addRow(QStringLiteral("Tanggal  Terbit SKPD"), issued_);
    assessment->addRow(QStringLiteral("Tanggal  Batas SKPD"), due_);
    assessment->addRow(QStringLiteral("Jumlah Pajak"), tax_);
    assessment->addRow(QStringLiteral("Jumlah Setoran"), paid_);
    auto *warning = new QFormLayout;
    warning->addRow(QStringLiteral("Nomor "), number_);
    warning->addRow(QStringLiteral("Tanggal Surat Teguran :"), letterDate_);
    auto *blocks = new QVBoxLayout;
    blocks->addWidget(group("grpSKPD", QStringLiteral("Ketetapan Pajak  (SKPD)"), assessment));
    blocks->addWidget(group("grpTeguran", QStringLiteral("Surat Teguran"), warning));
    return group("grpTeguranPajak", QString(), blocks);
}

void WarningLookupForm::clear()
{
    for (QLineEdit *box : {assessmentNumber_, number_})
        box->clear();
    for (NumberBox *box : {tax_, paid_})
        box->clear();
    for (DateBox *box : {issued_, due_, letterDate_})
        box->setEmpty();
    // Undoes the lock show() may have set; otherwise the next record would find both boxes
    // disabled.
    number_->setEnabled(true);
    letterDate_->setEnabled(true);
}

bool WarningLookupForm::show(const LetterContext &c)
{
    const QSqlRecord &r = c.record;
    assessmentNumber_->setText(r.value("NOSKP").toString());
    tax_->setValue(storedMoney(r, "RPSKP"));
    paid_->setValue(storedMoney(r, "RPSKP"));
    // Filled before the test below, so the number of an existing warning letter can be read
    // although its box gets disabled.
    number_->setText(r.value("NOSTP").toString());
    // The stored amount decides whether a warning letter exists, not its number: a number with an
    // amount of 0 leaves the boxes open.
    if (moneyOf(r, "RPSTP") > Decimal()) {
        messages::info(QStringLiteral("Surat Teguran sudah pernah di inputkan...!!!"), c.window);
        number_->setEnabled(false);
        letterDate_->setEnabled(false);
        return false;
    }
    issued_->setValue(storedDate(r, QStringLiteral("SKP")));
    letterDate_->setFocus();
    return true;
}
