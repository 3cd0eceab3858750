// The controls of the bank teller's station.
#include "payments/bank_validation_window.h"

#include "shell/office_settings.h"
#include "ui/date_box.h"
#include "ui/entry_panels.h"
#include "ui/field_link.h"
#include "ui/number_box.h"
#include "ui/period_year_box.h"
#include "ui/shown_boxes.h"
#include "ui/taxpayer_number_box.h"
#include "ui/window_build.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// As wide as what the box takes, so a short field reads as short.
void fitDigits(QLineEdit *edit, int width)
{
    // Room for two characters more than the box takes, plus 16 pixels: a box for 4 digits is
    // measured on six zeros.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QString(width + 2, QLatin1Char('0'))) + 16);
}

// Empty text passes the pattern too, so the box can be cleared; whoever reads it must expect an
// empty string as well as 1 to width digits.
QLineEdit *digits(const char *name, int width)
{
    auto *edit = named(new QLineEdit, name);
    limitTyping(edit, width); // a longer paste the pattern refuses whole
    // The validator matches the whole text, so the pattern needs no anchors: width 2 gives
    // [0-9]{0,2}, which takes 7 or 07 but neither 123 nor 1a.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(width)), edit));
    fitDigits(edit, width);
    return edit;
}

// The account's fixed head as literal characters of an input mask.
QString maskLiteral(const QString &text)
{
    // These characters have a meaning of their own in a QLineEdit mask, so each one in the head
    // gets a backslash. Without it a 9 or 0 there would become a place to type: 9.0- turns into
    // \9.\0-, while 4-1- passes unchanged.
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\");
    QString mask;
    for (const QChar c : text) {
        if (special.contains(c))
            mask += QLatin1Char('\\');
        mask += c;
    }
    return mask;
}

} // namespace

QWidget *BankValidationWindow::buildSearch()
{
    year_ = new PeriodYearBox("datetahun");
    month_ = digits("datebulan", 2);
    day_ = digits("datehari", 2);
    location_ = digits("edtlokasi", 4);
    nopok_ = named(new TaxpayerNumberBox, "enosspd");
    fitDigits(nopok_, TaxpayerNumberBox::kDigits);
    account_ = named(new QLineEdit, "cxMaskEdit2");
    // One 9 for each digit of the last part, so 2 gives 99. In a mask 9 demands a digit, and the
    // closing ;_ shows an underscore at each place still empty.
    const QString subKind(settings_.subKindDigits, QLatin1Char('9'));
    // With four parts only the prefix and 4- are fixed; otherwise 4-1-1- is fixed as well and
    // typing starts at the two-digit part.
    if (settings_.accountInFourParts)
        account_->setInputMask(maskLiteral(office_settings::accountPrefix() + QStringLiteral("4-"))
                               + QStringLiteral("9-9-99-") + subKind + QStringLiteral(";_"));
    else
        account_->setInputMask(maskLiteral(office_settings::accountPrefix() + QStringLiteral("4-1-1-"))
                               + QStringLiteral("99-") + subKind + QStringLiteral(";_"));
    process_ = named(new QPushButton(QStringLiteral("  &Proses  >>")), "cxButton1");
    accountName_ = named(new QLabel, "lblrekening");

    auto *form = new QFormLayout;
    form->addRow(settings_.yearCaption, year_);
    form->addRow(QStringLiteral("Bulan"), month_);
    form->addRow(QStringLiteral("Tanggal"), day_);
    // A kind entry that is neither Letter nor List adds no row. Controls of a branch not taken
    // stay null, so test kindLetter_, kindShown_ and kindList_ before use.
    if (settings_.kindEntry == BankValidationSettings::KindEntry::Letter) {
        kindLetter_ = named(new QLineEdit, "edtnmsu");
        limitTyping(kindLetter_, 1); // a longer paste is no kind letter: refused at the search
        kindLetter_->setMaximumWidth(kindLetter_->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 16);
        kindShown_ = named(new QLabel, "lblnmsu");
        form->addRow(QStringLiteral("Jenis Setoran"), line({kindLetter_, kindShown_}));
    } else if (settings_.kindEntry == BankValidationSettings::KindEntry::List) {
        kindList_ = named(new QComboBox, "cxComboBox1");
        kindList_->addItems(settings_.kindChoices);
        form->addRow(QStringLiteral("Jenis Setoran"), kindList_);
    }
    form->addRow(QStringLiteral("Ke"), location_);
    form->addRow(QStringLiteral("NOPOK"), nopok_);
    form->addRow(QStringLiteral("Rekening"), account_);
    form->addRow(QString(), accountName_);
    form->addRow(QString(), process_);
    // Must follow addRow, since the form can only hide a row it already holds. The account box is
    // built even when its row is hidden, so account_ can be used either way.
    form->setRowVisible(account_, settings_.accountTyped);
    return group("grpPencarian", QStringLiteral("Validasi Penyetoran"), form);
}

QWidget *BankValidationWindow::buildSlip()
{
    name_ = named(new QLabel, "LblSptnama");
    address_ = named(new QLabel, "LblSptalamat");
    deposit_ = shownDate("datesetor");
    interest_ = shownMoneyBox("edtbunga");
    penalty_ = shownMoneyBox("edtdenda");
    tax_ = shownMoneyBox("edtpajak");
    total_ = shownMoneyBox("edtJumlahsetor");
    slipNumber_ = shownText("cxDBTextEdit1");
    entered_ = shownDate("dateentrysspd");
    for (DateBox *shown : {deposit_, entered_})
        shown->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The blank choice comes first and is therefore current until another is picked.
    validated_ = named(new QComboBox, "cxDBComboBox1");
    validated_->addItems({QString(), QStringLiteral("Y")});

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nama"), name_);
    form->addRow(QStringLiteral("Alamat"), address_);
    form->addRow(QStringLiteral("Tanggal Setor"), deposit_);
    // An empty caption hides the row, but its box is still built, so code that fills the amounts
    // needs no null check.
    for (const auto &[caption, box] :
         {std::pair{settings_.interestCaption, interest_}, std::pair{settings_.penaltyCaption, penalty_},
          std::pair{settings_.taxCaption, tax_}}) {
        form->addRow(caption, box);
        form->setRowVisible(box, !caption.isEmpty());
    }
    form->addRow(QStringLiteral("Jumlah Setor"), total_);
    form->addRow(QStringLiteral("Nomor SSPD"), slipNumber_);
    form->addRow(QStringLiteral("Tanggal Entry SSPD"), entered_);
    form->addRow(QStringLiteral("Validasi  (Y/T)"),
                 line({validated_, new QLabel(QStringLiteral("Y: Validasi, Kosong= Batal"))}));
    return group("cxGroupBox2", QStringLiteral("Setoran Pajak"), form);
}
