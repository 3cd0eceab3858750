/*
 * Runs a bank teller's station: the typed key finds a slip, the slip is shown, and saving
 * validates it and prints its receipt. The settings decide which fields exist, how the account is
 * read and whether a station's own functions replace the tax slip ledger. Three members carry the
 * state between the steps: shown_ is the slip on screen, caption_ the kind for the receipt, and
 * pending_ tells whether that slip may be saved. Each lookup clears pending_ first and sets it
 * again only for a slip that is open and has an amount.
 */
#include "payments/bank_validation_window.h"

#include "common/date_triple.h"
#include "common/number_list.h"
#include "db/connection.h"
#include "db/server_clock.h"
#include "payments/bank_receipt.h"
#include "payments/payment_texts.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "ui/access_guard.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/entry_panels.h"
#include "ui/field_link.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/period_year_box.h"
#include "ui/taxpayer_number_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Blank or unreadable text gives no value, which keeps an untyped field apart from a typed 0.
std::optional<int> typedNumber(const QLineEdit *edit)
{
    const auto value = parseWholeNumber(edit->text().trimmed());
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

// The last `count` parts of the account field, each trimmed and read as a
// number; none when a part is not typed.
std::optional<QList<int>> typedAccountParts(const QString &text, int count)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    if (parts.size() < count)
        return std::nullopt;
    QList<int> numbers;
    // Counts from the end, so a fixed prefix of any length does no harm: the last four parts of
    // "4-1-4-23-0" are 1, 4, 23 and 0. One blank part rejects the whole account.
    for (int i = parts.size() - count; i < parts.size(); ++i) {
        const auto value = parseWholeNumber(parts.at(i).trimmed());
        if (!value)
            return std::nullopt;
        numbers << static_cast<int>(*value);
    }
    return numbers;
}

// The item and sub-item typed at the end of the account field ("...-10-001");
// a part not typed reads as 0 and finds no account.
std::pair<int, int> typedAccount(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    // Positions count from the end, so "...-10-001" gives item 10 from part 2 and sub-item 1 from
    // part 1.
    const auto part = [&](int fromEnd) {
        if (parts.size() < fromEnd)
            return 0;
        return static_cast<int>(parseWholeNumber(parts.at(parts.size() - fromEnd).trimmed()).value_or(0));
    };
    return {part(2), part(1)};
}

QDate dateOf(const QSqlRecord &slip, const char *year, const char *month, const char *day)
{
    return GabungTanggal(slip.value(QLatin1String(year)), slip.value(QLatin1String(month)),
                         slip.value(QLatin1String(day)));
}

// Moves the focus on once a field holds all it takes.
void advanceWhenFull(QLineEdit *from, QWidget *to)
{
    // textEdited fires for typing only, so filling a field from code does not move the focus.
    QObject::connect(from, &QLineEdit::textEdited, to, [from, to] {
        if (from->text().size() >= typingLimit(from))
            to->setFocus(Qt::TabFocusReason);
    });
}

} // namespace

BankValidationWindow::BankValidationWindow(const BankValidationSettings &settings, QWidget *parent)
    : QWidget(parent)
    , settings_(settings)
{
    setObjectName(settings.windowName);
    setWindowTitle(settings.caption);
    setAttribute(Qt::WA_DeleteOnClose);

    EntryFrameSettings frameSettings;
    frameSettings.maxWidth = 760;
    const EntryFrame frame = buildEntryFrame(this, {buildSearch(), buildSlip()}, frameSettings);
    heading_ = frame.heading;
    heading_->setText(settings.caption);
    save_ = frame.save;
    save_->setText(QStringLiteral("&Simpan"));
    print_ = new QPushButton(QStringLiteral("&Cetak Kartu"));
    print_->setObjectName(QStringLiteral("btcetak"));
    // Placed second in the button row and hidden until the first show decides whether this
    // operator may see it.
    frame.buttons->insertWidget(1, print_);
    print_->hide();

    connect(process_, &QPushButton::clicked, this, guarded::slot(this, &BankValidationWindow::lookUp));
    // Saving and reprinting go through the access guard, while looking up and closing need no
    // right.
    connect(save_, &QPushButton::clicked, this, access_guard::slot(this, &BankValidationWindow::save));
    connect(
        print_, &QPushButton::clicked, this,
        access_guard::slot(this, access_guard::right(QStringLiteral("admin"), 7), &BankValidationWindow::printReceipt));
    connect(frame.close, &QPushButton::clicked, this, &QWidget::close);
    connectKeys();
    // Starts with saving disabled; only a successful lookup enables it.
    setPending(false);
    // the reprint is for operators with the right, checked again when pressed
    onFirstShow(this, [this] { print_->setVisible(settings_.receiptButton && operatorMayReprint()); });
}

void BankValidationWindow::connectKeys()
{
    connect(year_, &PeriodYearBox::completed, month_, [this] { month_->setFocus(); });
    advanceWhenFull(month_, day_);
    // kindLetter_ is null at stations where the kind is not typed as a letter; the day field then
    // leads straight to the location.
    if (kindLetter_) {
        advanceWhenFull(day_, kindLetter_);
        advanceWhenFull(kindLetter_, location_);
    } else {
        advanceWhenFull(day_, location_);
    }
    EnterNavigation::install(this);
    // Enter in the account field, the last part of the key, starts the search without the button.
    runOnEnter(account_, [this] { lookUp(); });
    // the validation's Enter saves an open slip, and else moves on
    runOnEnter(validated_, [this] {
        if (save_->isEnabled())
            save();
        else
            moveFocusOn(validated_);
    });
}

// Gives the kind as the receipt names it and reports through known whether the letter was
// understood. " k " becomes "K", index 1, and so "SKPDKB"; "X" is not in the list and returns an
// empty text with known false. A blank letter counts as SPTPD.
QString BankValidationWindow::kindCaption(bool *known) const
{
    *known = true;
    if (settings_.kindEntry == BankValidationSettings::KindEntry::None)
        return settings_.kindWord;
    if (kindList_)
        return kindList_->currentText();
    // Reached only when there is neither a fixed kind nor a list, so the letter field must exist
    // here.
    const QString letter = kindLetter_->text().trimmed().toUpper();
    if (letter.isEmpty())
        return QStringLiteral("SPTPD");
    const QStringList letters{QStringLiteral("T"), QStringLiteral("K"), QStringLiteral("A")};
    const QStringList words{QStringLiteral("STPD"), QStringLiteral("SKPDKB"), QStringLiteral("SKPD-A")};
    const int at = letters.indexOf(letter);
    *known = at >= 0;
    return at >= 0 ? words.at(at) : QString();
}

// Checks the typed fields one after another. The first bad one gets a message and the focus, and
// no search is returned, so the caller stops before touching the ledger.
std::optional<SlipSearch> BankValidationWindow::typedSearch()
{
    // the number is refused whole before anything is looked up, never cut
    if (!taxpayer_number::accepted(nopok_, this))
        return std::nullopt;
    bool known = false;
    const QString caption = kindCaption(&known);
    if (!known) {
        messages::warning(payment_texts::unknownKindLetter(), this);
        kindLetter_->setFocus();
        return std::nullopt;
    }
    // Kept for the receipt, which must name the kind that was searched for, not what the field
    // holds at printing time.
    caption_ = caption;
    if (kindShown_)
        kindShown_->setText(caption);
    std::optional<QList<int>> fourParts;
    if (settings_.accountInFourParts) {
        // All four parts are required here, unlike in typedAccount, where a blank part turns into
        // 0.
        fourParts = typedAccountParts(account_->text(), 4);
        if (!fourParts) {
            messages::warning(office_texts::accountEmpty(), this);
            account_->setFocus();
            return std::nullopt;
        }
    }
    // The four parts are PAD, PJK, item and sub-item, so item and sub-item sit at 2 and 3. A
    // station that does not take a typed account searches with 0 for both.
    const auto [ayt, jen] = fourParts                ? std::pair{fourParts->at(2), fourParts->at(3)}
                            : settings_.accountTyped ? typedAccount(account_->text())
                                                     : std::pair{0, 0};
    accountName_->setText(settings_.accountTyped && !fourParts ? slipAccountName(recordDb(), ayt, jen) : QString());
    // A blank year passes and is searched as 0; a year that was typed but cannot be read is
    // refused.
    if (!year_->text().trimmed().isEmpty() && !year_->year2()) {
        messages::warning(year_->refusal(), this);
        year_->setFocus();
        return std::nullopt;
    }
    if (nopok_->text().trimmed().isEmpty()) {
        messages::warning(office_texts::nopokEmpty(), this);
        nopok_->setFocus();
        return std::nullopt;
    }

    SlipSearch search;
    search.nopok = typedNumber(nopok_).value_or(0);
    search.year = year_->year2().value_or(0);
    // Month, day and location stay optional, so the search can tell a blank field from a typed 0.
    search.month = typedNumber(month_);
    search.day = typedNumber(day_);
    search.location = typedNumber(location_);
    // without a letter the station looks for returns and assessments
    const bool noLetter = kindLetter_ && kindLetter_->text().trimmed().isEmpty();
    // Trimmed because the list entry "SKPD-A " ends in a space.
    search.kind = noLetter ? QString() : caption.trimmed();
    search.ayt = ayt;
    search.jen = jen;
    if (fourParts) {
        search.pad = fourParts->at(0);
        search.pjk = fourParts->at(1);
    }
    // The server's date decides what counts as today, whatever the workstation's clock says.
    search.today = WaktuServer().date();
    return search;
}

void BankValidationWindow::lookUp()
{
    // Withdrawn before anything is checked, so a refused or failed search cannot leave the
    // previous slip open for saving.
    setPending(false);
    // An earlier lookup of a booked or empty slip may have disabled the field.
    validated_->setEnabled(true);
    const std::optional<SlipSearch> search = typedSearch();
    if (!search)
        return;
    // The account name is not cleared, since typedSearch has just set it for the new key.
    clearShown();
    const SlipLookup found = settings_.ownSlips ? settings_.ownSlips->lookUp(recordDb(), *search)
                                                : lookUpSlip(recordDb(), settings_.search, *search);
    if (found.outcome == SlipLookup::Outcome::NotFound) {
        messages::warning(settings_.notFound, this);
        return;
    }
    if (found.outcome == SlipLookup::Outcome::Several) {
        messages::warning(settings_.severalFound, this);
        return;
    }
    // Shown before the two refusals below, so the teller sees which slip was meant. An already
    // booked slip also stays in shown_, which is what a reprint works from.
    showSlip(found);
    if (found.outcome == SlipLookup::Outcome::NothingToBook) {
        messages::warning(settings_.nothingToBook, this);
        validated_->setEnabled(false);
        return;
    }
    if (found.outcome == SlipLookup::Outcome::AlreadyBooked) {
        messages::warning(alreadyBookedText(), this);
        validated_->setEnabled(false);
        return;
    }
    // Where the save asks a question, that question decides, so "Y" is filled in beforehand.
    // Otherwise the field keeps the slip's own BPD value and the teller has to choose.
    if (settings_.asksBeforeSaving)
        validated_->setCurrentText(QStringLiteral("Y"));
    setPending(true);
    validated_->setFocus();
}

void BankValidationWindow::clearShown()
{
    shown_.reset();
    name_->clear();
    address_->clear();
    slipNumber_->clear();
    deposit_->setEmpty();
    entered_->setEmpty();
    for (NumberBox *box : {interest_, penalty_, tax_, total_})
        box->setValue(Decimal());
}

void BankValidationWindow::showSlip(const SlipLookup &found)
{
    shown_ = found;
    const QSqlRecord &slip = found.slip;
    name_->setText(found.taxpayerName);
    address_->setText(found.taxpayerAddress);
    // An empty name from the lookup must not wipe the one found from the typed account.
    if (!found.accountName.isEmpty())
        accountName_->setText(found.accountName);
    if (!settings_.accountTyped)
        account_->setText(found.accountCode);
    slipNumber_->setText(slip.value(QStringLiteral("NOSSP")).toString());
    validated_->setCurrentText(slip.value(QStringLiteral("BPD")).toString().trimmed());
    deposit_->setValue(dateOf(slip, "THSET", "BLSET", "HRSET"));
    // A slip without a valid entry date shows the server's day at stations whose search covers
    // today only; elsewhere the date stays invalid.
    QDate entry = dateOf(slip, "THESSP", "BLESSP", "HRESSP");
    if (!entry.isValid() && settings_.search.todayOnly)
        entry = WaktuServer().date();
    entered_->setValue(entry);
    interest_->setValue(found.booking.interest);
    penalty_->setValue(found.booking.penalty);
    tax_->setValue(found.booking.tax);
    total_->setValue(found.booking.received());
}

void BankValidationWindow::setPending(bool pending)
{
    pending_ = pending;
    save_->setEnabled(pending);
}

void BankValidationWindow::save()
{
    // Enter in the validation field calls this as well as the button, so the state is tested here
    // and not left to the disabled button.
    if (!pending_ || !shown_)
        return;
    if (settings_.asksBeforeSaving && !messages::ask(office_texts::askSave(), this))
        return;
    if (!settings_.asksBeforeSaving && validated_->currentText() != QLatin1String("Y")) {
        messages::info(payment_texts::validationEmpty(), this);
        validated_->setFocus();
        return;
    }
    const qint64 slipId = shown_->slip.value(QStringLiteral("id")).toLongLong();
    // Read once, so the validation and the receipt carry the same server day even around midnight.
    const QDateTime now = WaktuServer();
    const std::optional<SlipBooking> booked = settings_.ownSlips
                                                  ? settings_.ownSlips->validate(recordDb(), slipId,
                                                                                 loginState().NamaPengguna, now)
                                                  : validateSlip(recordDb(), slipId, settings_.search.how,
                                                                 loginState().NamaPengguna, now);
    // Cleared as soon as the booking call returns, whether it booked or not, so a second Enter
    // cannot book again. If the call throws, this is not reached and the slip stays open for
    // another try.
    setPending(false);
    // No booking means another workstation validated the slip between lookup and save; nothing is
    // printed.
    if (!booked) {
        validated_->setEnabled(false);
        messages::warning(alreadyBookedText(), this);
        return;
    }
    // The receipt amounts now come from what was booked, not from what the lookup had shown, and a
    // later reprint uses the same figures.
    shown_->booking = *booked;
    validated_->setCurrentText(QStringLiteral("Y"));
    if (settings_.ownSlips) {
        printOwnReceipt(now.date());
    } else if (booked->tax > Decimal()) {
        prepareBankReceipt(slipId, booked->received(), accountName_->text(), caption_, now.date());
        CetakLaporan(kBankReceiptTemplate, this);
    }
}

void BankValidationWindow::printReceipt()
{
    // clearShown empties shown_, so after a search that found nothing there is no earlier slip
    // left to print.
    if (!shown_ || !operatorMayReprint())
        return;
    if (settings_.ownSlips) {
        printOwnReceipt(WaktuServer().date());
        return;
    }
    prepareBankReceipt(shown_->slip.value(QStringLiteral("id")).toLongLong(), shown_->booking.received(),
                       accountName_->text(), caption_, WaktuServer().date());
    CetakLaporan(kBankReceiptTemplate, this);
}

// Needs both ownSlips and shown_ to be set, as they are used unchecked; save and printReceipt test
// them before calling.
void BankValidationWindow::printOwnReceipt(const QDate &serverDay)
{
    settings_.ownSlips->prepareReceipt(shown_->slip.value(QStringLiteral("id")).toLongLong(),
                                       shown_->booking.received(), accountName_->text(), serverDay);
    CetakLaporan(settings_.ownSlips->receiptTemplate, this);
}

QString BankValidationWindow::alreadyBookedText() const
{
    return settings_.alreadyBooked.isEmpty() ? payment_texts::alreadyBooked() : settings_.alreadyBooked;
}

QWidget *newBankValidationWindow(const BankValidationSettings &settings)
{
    return new BankValidationWindow(settings);
}

// The settings passed here are static, which meets the rule that they must outlive the window. The
// two classes below rely on the same.
TFormEntrySetoranBankBPDmanual::TFormEntrySetoranBankBPDmanual(QWidget *parent)
    : BankValidationWindow(bankValidationSettings(), parent)
{
}

TFormEntrySetoranBankBPDlama::TFormEntrySetoranBankBPDlama(QWidget *parent)
    : BankValidationWindow(olderBankValidationSettings(), parent)
{
}

TFormEntrySetoranKhususDendaBankBPDmanual::TFormEntrySetoranKhususDendaBankBPDmanual(QWidget *parent)
    : BankValidationWindow(penaltyOnlyValidationSettings(), parent)
{
}
