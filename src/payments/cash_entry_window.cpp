/*
 * Builds the treasurer's three cash entry windows from one base class and a settings value, and a
 * fourth window that corrects a slip by overriding the search and the save. Work goes in two
 * steps. The search checks the typed key, looks up the account and, for a slip, the taxpayer, and
 * keeps the result in open_, or in loaded_ when correcting. The save works from that kept result
 * and adds the typed amount, remark and slip number. Both searches clear the kept result first, so
 * after a failed search there is nothing to save.
 */
#include "payments/cash_entry_window.h"

#include "db/dataset.h"
#include "db/server_clock.h"
#include "payments/counter_payment.h"
#include "payments/slip_correction.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "ui/access_guard.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/entry_panels.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/received_amount.h"
#include "ui/stored_figures.h"
#include "ui/taxpayer_number_box.h"
#include "ui/window_build.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Shown by save() when sameKey() fails. A new search is needed because the lookup of earlier
// entries was made for the old key.
const QString kKeyChanged = QStringLiteral(
    "Tanggal, kode penyetor, setoran ke atau rekening telah diubah. Tekan Enter >> lagi...!!!");

QLineEdit *textBox(const char *name)
{
    return named(new QLineEdit, name);
}

// The kind is left out because both entries come from one window, whose settings_ do not change.
// Accounts are compared by the id of their tblrek row.
bool sameKey(const CashEntry &a, const CashEntry &b)
{
    return a.day == b.day && a.payer == b.payer && a.sequence == b.sequence
           && a.account.value(QStringLiteral("id")) == b.account.value(QStringLiteral("id"));
}

} // namespace

// Creates the input fields for every kind and hides what the settings turn off, so the shared
// methods can read any field without asking whether it is shown.
CashEntryWindow::CashEntryWindow(const CashEntrySettings &settings, QWidget *parent)
    : QWidget(parent)
    , settings_(settings)
    , day_(named(new DateBox, "datetahun"))
    , payer_(textBox(settings.payerName))
    , sequence_(named(new QSpinBox, "cxSpinEdit1"))
    , account_(textBox("cxMaskEdit2"))
    , enter_(named(new QPushButton(QStringLiteral("Enter >>")), "cxButton1"))
    , accountName_(named(new QLabel, "lblrekening"))
    , taxpayerName_(named(new QLabel, "LblSptnama"))
    , taxpayerAddress_(named(new QLabel, "LblSptalamat"))
    , remark_(named(new QPlainTextEdit, "cxDBMemo1"))
    , arrearsYear_(textBox("cxDBTextEdit5"))
    , bankCode_(textBox("cxDBTextEdit1"))
    , slipNumber_(textBox("cxDBTextEdit2"))
    , amount_(moneyBox("cxDBTextEdit3"))
    , validated_(named(new QComboBox, "cxComboBox1"))
    , print_(named(new QPushButton(QStringLiteral("&Cetak Kartu")), "btcetak"))
{
    setObjectName(QLatin1String(settings.windowName));
    setWindowTitle(settings.caption);
    setAttribute(Qt::WA_DeleteOnClose);

    taxpayer_number::guard(payer_);
    sequence_->setRange(0, kLargestSequence);
    const QString prefix = officeAccountPrefix(loginState().confIni());
    // The mask is set before the text because QLineEdit fits a text to the mask in force.
    account_->setInputMask(accountInputMask(prefix, settings.mask));
    account_->setText(emptyAccountText(prefix));
    account_->setMinimumWidth(account_->fontMetrics().horizontalAdvance(emptyAccountText(prefix)) + 24);
    remark_->setMaximumHeight(remark_->fontMetrics().lineSpacing() * 4);
    validated_->addItems({QStringLiteral("Y"), QStringLiteral("T")});
    // typedKey() reads this field even when it is hidden, so it has to hold the deposit's payer
    // number.
    if (!settings.payerShown)
        payer_->setText(QStringLiteral("0"));

    auto *keyForm = new QFormLayout;
    keyForm->addRow(QStringLiteral("Tanggal Setor"), line({day_}));
    keyForm->addRow(QStringLiteral("Kode penyetor"), line({payer_}));
    keyForm->addRow(QStringLiteral("Setoran Ke"), line({sequence_}));
    keyForm->addRow(QStringLiteral("Rekening"), line({account_, enter_}));
    // Form rows count from 0, so row 1 is the payer only while the day is the one row added before
    // it.
    if (!settings.payerShown)
        keyForm->setRowVisible(1, false); // the payer of a deposit is always 0

    auto *slipForm = new QFormLayout;
    slipForm->addRow(named(new QLabel(QStringLiteral("Penambahan Setoran")), "Label10"));
    if (settings.taxpayerShown) {
        slipForm->addRow(QStringLiteral("Nama"), taxpayerName_);
        slipForm->addRow(QStringLiteral("Alamat"), taxpayerAddress_);
    } else {
        taxpayerName_->hide();
        taxpayerAddress_->hide();
    }
    slipForm->addRow(QStringLiteral("Nama Rekening"), accountName_);
    slipForm->addRow(QStringLiteral("Keterangan"), remark_);
    slipForm->addRow(QStringLiteral("Tahun Tunggakan"), line({arrearsYear_}));
    slipForm->addRow(QStringLiteral("Kode BKP/Bank"), line({bankCode_}));
    slipForm->addRow(QStringLiteral("Bukti Setor"), slipNumber_);
    slipForm->addRow(QStringLiteral("Jumlah Setor"), line({amount_}));
    slipForm->addRow(QStringLiteral("Validasi  (Y/T)"), line({validated_}));
    // Kept in a member because the correction window adds its own rows to this group and hides it
    // until a slip is found.
    slipGroup_ = group("cxGroupBox2", QStringLiteral("Setoran Pajak Lain-lain"), slipForm);

    const EntryFrame frame = buildEntryFrame(
        this, {group("cxGroupBox1", QStringLiteral("Validasi Penyetoran"), keyForm), slipGroup_}, {true, 900});
    frame.showEditing(true);
    frame.buttons->insertWidget(frame.buttons->indexOf(frame.close), print_);
    heading_ = frame.heading;
    save_ = frame.save;
    // Nothing can be saved until a search succeeds; closeEntry() disables the button again.
    save_->setEnabled(false);
    print_->setVisible(settings.printShown);
    // search() and save() are virtual, so these member pointers reach the correction window's
    // overrides although the base class connects them.
    connect(enter_, &QPushButton::clicked, this, guarded::slot(this, &CashEntryWindow::search));
    connect(save_, &QPushButton::clicked, this, access_guard::slot(this, &CashEntryWindow::save));
    connect(print_, &QPushButton::clicked, this, guarded::slot(this, &CashEntryWindow::print));
    connect(frame.close, &QPushButton::clicked, this, &QWidget::close);
    EnterNavigation::install(this);
    // Enter in the account runs the search; in the treasurer's deposit the
    // sequence's Enter does too, elsewhere it moves on
    runOnEnter(account_, [this] { search(); });
    if (settings.kind == CashEntryKind::Deposit)
        runOnEnter(sequence_, [this] { search(); });
    onFirstShow(this, [this] { day_->setValue(WaktuServer().date()); });
}

CashEntry CashEntryWindow::typedKey() const
{
    CashEntry key;
    key.kind = settings_.kind;
    key.day = day_->value();
    // An empty or unreadable text becomes 0 here without an error, so the callers have to check
    // the field themselves before they use the number.
    key.payer = payer_->text().toLongLong();
    key.sequence = sequence_->value();
    return key;
}

bool CashEntryWindow::payerAccepted()
{
    // a payer never searched, saved or printed with a digit cut or a letter dropped
    return !settings_.payerShown || taxpayer_number::accepted(payer_, this);
}

// Opens an entry only after every check has passed. The field checks come before the database
// lookups, and save() can rely on open_ holding an account and, for a payment without assessment,
// a taxpayer.
bool CashEntryWindow::search()
{
    // Drops the entry of the previous search, so that a refusal below cannot leave the old one
    // open beside newly typed fields.
    closeEntry();
    if (!day_->acceptDate())
        return false;
    CashEntry entry = typedKey();
    // Without this test an empty field would be taken as payer 0, the number deposits are booked
    // under.
    if (settings_.payerShown && payer_->text().trimmed().isEmpty()) {
        messages::warning(office_texts::mustBeNumber().arg(QStringLiteral("Kode penyetor")), this);
        return false;
    }
    if (!payerAccepted())
        return false;
    const auto account = accountOf(account_);
    if (!account)
        return false;
    entry.account = *account;
    // Only a slip needs a registered taxpayer; the payer of another receipt is taken as typed and
    // a deposit has none.
    if (settings_.kind == CashEntryKind::WithoutAssessment) {
        const auto taxpayer = findTaxpayer(entry.payer);
        if (!taxpayer) {
            messages::warning(cash_texts::kTaxpayerMissing, this);
            return false;
        }
        entry.taxpayer = *taxpayer;
        taxpayerName_->setText(taxpayer->value(QStringLiteral("BNAMA")).toString());
        taxpayerAddress_->setText(taxpayer->value(QStringLiteral("BAL")).toString());
    }
    accountName_->setText(account->value(QStringLiteral("NMREK")).toString());

    bool replace = false;
    // The account must already be in the entry, because a deposit's earlier entries are matched by
    // account too.
    if (!earlierCashEntries(entry).isEmpty()) {
        messages::info(cash_texts::kAlreadyEntered, this);
        // a slip is never replaced here; a ledger entry on the operator's word
        replace = settings_.kind != CashEntryKind::WithoutAssessment
                  && messages::ask(cash_texts::kReplaceEarlier, this);
        if (!replace) {
            // With sequences 1, 2 and 5 used on that day the field becomes 6, not 3. The entry
            // stays closed, so the operator has to search again and the new number goes through
            // the same check.
            sequence_->setValue(nextFreeSequence(entry));
            sequence_->setFocus();
            return false;
        }
    }
    open_ = entry;
    // Only the operator's answer is kept here. Closing the window or searching again leaves the
    // earlier rows untouched.
    replaceEarlier_ = replace;
    // A deposit shows 20, the KDBANK of its ledger row; the other two kinds show 10.
    bankCode_->setText(settings_.kind == CashEntryKind::Deposit ? QStringLiteral("20") : QStringLiteral("10"));
    save_->setEnabled(true);
    remark_->setFocus();
    return true;
}

// Resets the three together: the entry, the permission to replace, which must not carry over to
// the next entry, and the button. The typed texts stay in their fields.
void CashEntryWindow::closeEntry()
{
    open_.reset();
    replaceEarlier_ = false;
    save_->setEnabled(false);
}

void CashEntryWindow::save()
{
    // The fields can be edited between the search and the save, so the day and the payer are
    // checked again.
    if (!open_ || !day_->acceptDate() || !payerAccepted())
        return;
    CashEntry key = typedKey();
    key.account = open_->account;
    // If sequence 2 was searched and the field now says 3, the save stops here: the search for
    // earlier entries says nothing about 3.
    if (!sameKey(key, *open_)) {
        messages::warning(kKeyChanged, this);
        return;
    }
    const std::optional<Decimal> amount = typedAmount();
    if (!amount)
        return;
    // Starts from the opened entry and not from the typed key, because only the opened one carries
    // the taxpayer's row.
    CashEntry entry = *open_;
    entry.remark = remark_->toPlainText();
    entry.slipNumber = slipNumber_->text();
    entry.amount = *amount;
    saveCashEntry(entry, loginState().NamaPengguna, replaceEarlier_);
    // Not reached when saveCashEntry() throws, so the entry stays open and can be saved again.
    // After a success it keeps a second click from writing the entry twice.
    closeEntry();
    arrearsYear_->setText(QStringLiteral("0"));
}

std::optional<QSqlRecord> CashEntryWindow::accountOf(const QLineEdit *field)
{
    // displayText() keeps the mask's blanks, which text() removes, so each part of a half-filled
    // account stays at its position for the parser.
    const AccountText parts = parseAccountText(field->displayText(), settings_.mask);
    if (!parts.ok()) {
        messages::warning(parts.error, this);
        return std::nullopt;
    }
    const auto account = findCashAccount(settings_.kind, parts);
    if (!account)
        messages::warning(cash_texts::kAccountMissing, this);
    return account;
}

// The amount is checked first and the slip number only when the amount is good, so the operator
// gets one message at a time. The correction window has the slip kind as well and so gets both
// checks.
std::optional<Decimal> CashEntryWindow::typedAmount()
{
    const std::optional<Decimal> amount = receivedAmount(amount_, QStringLiteral("Jumlah Setor"), this);
    if (!amount || settings_.kind != CashEntryKind::WithoutAssessment)
        return amount;
    // a slip is found and printed by its number
    const QString numberError = paymentNumberError(slipNumber_->text());
    if (numberError.isEmpty())
        return amount;
    messages::warning(numberError, this);
    slipNumber_->setFocus();
    return std::nullopt;
}

// Needs no open entry: the slips are selected by the payer and day in the fields, so the card can
// also be printed after a save has closed the entry.
void CashEntryWindow::print()
{
    if (!payerAccepted())
        return;
    const CashEntry key = typedKey();
    openBound(mainReports().ZQreport, slipsOfDay(key.payer, key.day));
    mainReports().setHeader({{QStringLiteral("TGLSKP"), QStringLiteral("zevo")},
                             {QStringLiteral("NMREK"), QString()},
                             {QStringLiteral("BUNGA"), QString()},
                             {QStringLiteral("DENDA"), QString()},
                             {QStringLiteral("TOTPJK"), QString()},
                             {QStringLiteral("berdasar"), QString()}});
    CetakLaporan(kSlipCardTemplate, this);
}

// The three closing flags are payerShown, taxpayerShown and printShown. With all of them off the
// payer stays hidden at 0.
TFormEntrySetoranBPDkeBKP::TFormEntrySetoranBPDkeBKP(QWidget *parent)
    : CashEntryWindow({CashEntryKind::Deposit, "FormEntrySetoranBPDkeBKP",
                       QStringLiteral("Form Entry Setoran BPD ke BKP"), AccountMask::TaxAndKind, "ENOPOK", false, false,
                       false},
                      parent)
{
}

// Shows the payer but no name or address, because search() looks up no taxpayer for this kind.
TFormEntrySetoranLain::TFormEntrySetoranLain(QWidget *parent)
    : CashEntryWindow({CashEntryKind::OtherReceipt, "FormEntrySetoranLain", QStringLiteral("Form Entry Setoran Lain"),
                       AccountMask::RevenueTaxAndKind, "edit812", true, false, false},
                      parent)
{
}

TFormEntrySetoranTanpaKetetapan::TFormEntrySetoranTanpaKetetapan(QWidget *parent)
    : CashEntryWindow({CashEntryKind::WithoutAssessment, "FormEntrySetoranTanpaKetetapan",
                       QStringLiteral("Form Entry Tanpa Ketetapan"), AccountMask::KindAndSubKind, "ENOPOK", true, true,
                       true},
                      parent)
{
}

// Uses the same kind and mask as the entry window for slips, so the inherited account and amount
// checks apply. The second set of key fields takes the corrected key.
TFormEditSetoranTanpaKetetapan::TFormEditSetoranTanpaKetetapan(QWidget *parent)
    : CashEntryWindow({CashEntryKind::WithoutAssessment, "FormEditSetoranTanpaKetetapan",
                       QStringLiteral("Form Edit Tanpa Ketetapan"), AccountMask::KindAndSubKind, "ENOPOK", true, true,
                       true},
                      parent)
    , newDay_(named(new DateBox, "Datetahun_edit"))
    , newPayer_(textBox("enopok_edit"))
    , newSequence_(named(new QSpinBox, "elokasi_edit"))
    , newAccount_(textBox("cxMaskEdit1"))
{
    taxpayer_number::guard(newPayer_);
    newSequence_->setRange(0, kLargestSequence);
    // The mask has to equal the searched account's, because accountOf() parses both fields with
    // settings_.mask.
    newAccount_->setInputMask(account_->inputMask());
    // The unchecked cast holds only while the base class builds the slip group on a QFormLayout.
    auto *form = static_cast<QFormLayout *>(slipGroup_->layout());
    // Row 0 is the heading the base class adds, so the new key fields go in at rows 1 to 4, above
    // the name and address.
    form->insertRow(1, QStringLiteral("Tanggal Setor"), line({newDay_}));
    form->insertRow(2, QStringLiteral("Kode penyetor"), line({newPayer_}));
    form->insertRow(3, QStringLiteral("Setoran Ke"), line({newSequence_}));
    form->insertRow(4, QStringLiteral("Rekening"), line({newAccount_}));
    slipGroup_->hide();
    // Enter in the new account searches again, as in the searched one
    runOnEnter(newAccount_, [this] { search(); });
}

// Unlike the base search, this one wants the slip to exist already. It fills loaded_ and leaves
// open_ empty.
bool TFormEditSetoranTanpaKetetapan::search()
{
    closeEntry();
    loaded_.reset();
    if (!day_->acceptDate() || !payerAccepted())
        return false;
    slipGroup_->show();
    const CashEntry key = typedKey();
    // Collects the refusals in one result, so the slip group is hidden again in one place; each
    // refusal has given its message by then.
    const bool found = [&] {
        const auto account = accountOf(account_);
        if (!account)
            return false;
        const auto taxpayer = findTaxpayer(key.payer);
        if (!taxpayer) {
            messages::warning(cash_texts::kTaxpayerMissing, this);
            return false;
        }
        accountName_->setText(account->value(QStringLiteral("NMREK")).toString());
        taxpayerName_->setText(taxpayer->value(QStringLiteral("BNAMA")).toString());
        taxpayerAddress_->setText(taxpayer->value(QStringLiteral("BAL")).toString());
        loaded_ = findSlipToCorrect(key.payer, key.day, key.sequence);
        // The test for a missing slip has to come first, since the second test reads through
        // loaded_.
        const QString refusal = !loaded_ ? kSlipNotEntered : isValidatedSlip(*loaded_) ? kSlipValidated : QString();
        if (!refusal.isEmpty()) {
            // A validated slip was loaded too and must be dropped, or save() would accept it.
            loaded_.reset();
            messages::warning(refusal, this);
            return false;
        }
        return true;
    }();
    if (!found) {
        slipGroup_->hide();
        return false;
    }
    const QSqlRecord &slip = *loaded_;
    // The new key starts as the old one, so the operator changes only what is to be corrected.
    newDay_->setValue(key.day);
    newPayer_->setText(payer_->text());
    newSequence_->setValue(slip.value(QStringLiteral("KEP")).toInt());
    newAccount_->setText(account_->displayText());
    remark_->setPlainText(slip.value(QStringLiteral("KET")).toString());
    slipNumber_->setText(slip.value(QStringLiteral("NOSSP")).toString());
    amount_->setValue(Decimal::fromVariant(slip.value(QStringLiteral("RPSET"))));
    bankCode_->setText(QStringLiteral("10"));
    save_->setEnabled(true);
    return true;
}

// The search fields are not read again. The slip comes from loaded_, so editing them after the
// search does not turn the correction to another slip.
void TFormEditSetoranTanpaKetetapan::save()
{
    if (!loaded_ || !newDay_->acceptDate())
        return;
    SlipCorrection correction;
    correction.slip = *loaded_;
    correction.day = newDay_->value();
    correction.sequence = newSequence_->value();
    if (!taxpayer_number::accepted(newPayer_, this))
        return;
    const auto taxpayer = findTaxpayer(newPayer_->text().toLongLong());
    // An empty field is looked up as number 0, so it is refused here whatever that lookup
    // returned.
    if (newPayer_->text().trimmed().isEmpty() || !taxpayer) {
        messages::warning(cash_texts::kTaxpayerMissing, this);
        return;
    }
    correction.taxpayer = *taxpayer;
    const auto account = accountOf(newAccount_);
    if (!account)
        return;
    correction.account = *account;
    const auto amount = typedAmount();
    if (!amount)
        return;
    correction.amount = *amount;
    correction.remark = remark_->toPlainText();
    correction.slipNumber = slipNumber_->text();
    saveSlipCorrection(correction, loginState().NamaPengguna);
    // Cleared separately because closeEntry() knows only the base class's state. If the save
    // throws, the slip stays loaded.
    loaded_.reset();
    closeEntry();
}
