/*
 * Enters a new land and building tax overpayment letter. The dataset serves as the state switch:
 * when it goes into Insert, the boxes are emptied and the save button is enabled. save checks the
 * boxes in turn, stopping at the first problem, and writes through savePbbLetter rather than
 * through the dataset. It then cancels the dataset's insert and prints the stored row.
 */
#include "letters/pbb_letter_window.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/server_clock.h"
#include "letters/letter_amounts.h"
#include "letters/letter_fields.h"
#include "letters/pbb_letter.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "shell/office_settings.h"
#include "ui/access_guard.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kNumberCaption = QStringLiteral("NomorSKPDLB");

// An input mask that shows `text` as it is.
QString literal(const QString &text)
{
    // Characters with a meaning in a Qt input mask get a backslash in front. A prefix of 19.71.
    // becomes 1\9.71. because a bare 9 would open a place for typing instead of showing the digit.
    QString mask;
    for (const QChar c : text) {
        if (QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(c))
            mask += QLatin1Char('\\');
        mask += c;
    }
    return mask;
}

} // namespace

TFormEntrySKPDLBPBB::TFormEntrySKPDLBPBB(QWidget *parent)
    : QWidget(parent)
    , letter_(new Dataset(QStringLiteral("ZQSKPDLBPBB"), kConnRecord, this))
{
    setObjectName(QStringLiteral("FormEntrySKPDLBPBB"));
    setWindowTitle(QStringLiteral("Form Entry SKPDLB Pajak"));
    // The window deletes itself when closed, so a plain pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    letter_->setUpdateTable(QStringLiteral("tblskpdlb"));
    // Has to come before the connections, which use the buttons and boxes it creates.
    build();
    connect(frame_.save, &QPushButton::clicked, this, access_guard::slot(this, &TFormEntrySKPDLBPBB::save));
    connect(frame_.close, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));
    connect(letter_, &Dataset::stateChanged, this, [this] { guarded::run(this, [this] { stateChanged(); }); });
    for (NumberBox *amount : {paid_, owed_})
        connect(amount, &QLineEdit::editingFinished, this, guarded::slot(this, &TFormEntrySKPDLBPBB::recompute));
    EnterNavigation::install(this);
    stateChanged();
}

// Each 9 demands a digit, 13 in all after the region head, so hasAcceptableInput holds only for a
// complete number. The space after the semicolon is what an untyped place shows.
QString TFormEntrySKPDLBPBB::nopMask() const
{
    // digits not typed stay blank; the region head is the office's
    return literal(office_settings::nopRegionPrefix()) + QStringLiteral("999.999.999.9999; ");
}

void TFormEntrySKPDLBPBB::build()
{
    paid_ = moneyBox("cxDBCurrencyEdit1");
    number_ = named(new NumberBox(NumberBox::Kind::Whole), "cxDBMaskEdit4");
    letterDate_ = named(new DateBox, "dateentryskpdkb");
    overpaid_ = moneyBox("cxDBCurrencyEdit6");
    owed_ = moneyBox("cxDBCurrencyEdit2");
    taxYear_ = periodPicker("datekbawal", QStringLiteral("yyyy"));
    name_ = named(new QLineEdit, "cxDBTextEdit1");
    limitTyping(name_, 200);
    address_ = named(new QLineEdit, "cxDBTextEdit2");
    limitTyping(address_, 200);
    nop_ = named(new QLineEdit, "cxMaskEdit2");
    nop_->setInputMask(nopMask());
    auto *accountName = named(new QLabel(QStringLiteral("Pajak Bumi dan Bangunan Perdesaan dan Perkotaan")),
                              "lblrekening");
    auto *account = named(new QLineEdit(office_settings::pbbAccountText()), "cxButtonEdit1");
    account->setEnabled(false);

    auto *heading = new QFormLayout;
    heading->addRow(QStringLiteral("Kode Rekening"), account);
    heading->addRow(QString(), accountName);
    auto *received = new QFormLayout;
    received->addRow(QStringLiteral("Jumlah Penyetoran"), paid_);
    received->addRow(kNumberCaption, number_);
    received->addRow(QStringLiteral("Tanggal SKPDLB"), letterDate_);
    received->addRow(QStringLiteral("Jumlah Kelebihan"), overpaid_);
    auto *owed = new QFormLayout;
    owed->addRow(QStringLiteral("Pajak Terhutang"), owed_);
    owed->addRow(QStringLiteral("Tahun Pajak"), taxYear_);
    owed->addRow(QStringLiteral("Nama"), name_);
    owed->addRow(QStringLiteral("Alamat"), address_);
    owed->addRow(QStringLiteral("NOP PBB"), nop_);
    frame_ = buildEntryFrame(this,
                             {group("grpRekening", QStringLiteral("Rekening"), heading),
                              group("grpPenerimaan", QStringLiteral("Penerimaan Pajak"), received),
                              group("grpSetoran", QStringLiteral("Setoran Pajak (SSPD)"), owed)},
                             {});
}

// Decides both whether the save button is enabled and whether save does anything.
bool TFormEntrySKPDLBPBB::editing() const
{
    return letter_->state() == Dataset::State::Insert || letter_->state() == Dataset::State::Edit;
}

// Runs once at the end of construction to set the button, then on each change of the dataset's
// state. Only Insert empties the boxes; leaving it, as save does with cancel, keeps what was
// typed.
void TFormEntrySKPDLBPBB::stateChanged()
{
    frame_.save->setText(QStringLiteral("&Simpan"));
    frame_.save->setEnabled(editing());
    if (letter_->state() == Dataset::State::Insert)
        startLetter();
}

// A new letter starts from empty boxes, dated today.
void TFormEntrySKPDLBPBB::startLetter()
{
    for (NumberBox *box : {paid_, number_, overpaid_, owed_})
        box->clear();
    name_->clear();
    address_->clear();
    // The mask keeps its fixed characters, so the region head is still there after clearing.
    nop_->clear();
    // The day comes from the server, so a wrong workstation clock does not date the letter.
    const QDate today = WaktuServer().date();
    letterDate_->setValue(today);
    // The picker shows just the year, but the whole date goes to preparePbbPrint, which takes its
    // month for the header.
    taxYear_->setDate(today);
    paid_->setFocus();
}

// Takes an empty box as 0 so that the result can follow while the form is half filled; save
// refuses the blanks later. It runs when the paid or owed box is finished, so an overpayment typed
// by hand stands until then.
void TFormEntrySKPDLBPBB::recompute()
{
    overpaid_->setValue(pbbOverpayment(paid_->value().value_or(Decimal()), owed_->value().value_or(Decimal())));
}

void TFormEntrySKPDLBPBB::save()
{
    if (!editing())
        return;
    if (!textsFitTheirBoxes({name_, address_}, this))
        return;
    if (!amountsValid({{paid_, QStringLiteral("Jumlah Penyetoran")},
                       {owed_, QStringLiteral("Pajak Terhutang")},
                       {overpaid_, QStringLiteral("Jumlah Kelebihan")}},
                      this))
        return;
    const std::optional<qint64> number = typedLetterNumber(number_, kNumberCaption, this);
    if (!number)
        return;
    const QString required = QStringLiteral("%1 harus diisi...!!!");
    if (name_->text().trimmed().isEmpty()) {
        messages::warning(required.arg(QStringLiteral("Nama")), this);
        name_->setFocus();
        return;
    }
    // The region head is always in the box, so a test for empty text would never catch a missing
    // number. The mask's own check does, and it also stops a number with digits left out.
    if (!nop_->hasAcceptableInput()) {
        messages::warning(QStringLiteral("NOP PBB harus diisi lengkap...!!!"), this);
        nop_->setFocus();
        return;
    }
    if (letterDate_->isEmpty()) {
        messages::warning(required.arg(QStringLiteral("Tanggal SKPDLB")), this);
        letterDate_->setFocus();
        return;
    }
    // recompute counts a blank as 0, so an amount paid with nothing owed entered could still show
    // an overpayment. Both boxes must really hold a value, which also makes the dereferences below
    // valid.
    if (owed_->isEmpty() || paid_->isEmpty()) {
        messages::warning(required.arg(QStringLiteral("Pajak Terhutang dan Jumlah Penyetoran")), this);
        return;
    }
    // Catches an empty overpayment box as well, since it counts as 0.
    if (overpaid_->value().value_or(Decimal()) <= Decimal()) {
        messages::warning(office_texts::overpaymentAboveZero(), this);
        overpaid_->setFocus();
        return;
    }
    PbbLetter letter;
    letter.number = *number;
    letter.name = name_->text().trimmed();
    letter.address = address_->text().trimmed();
    // The text holds the region head and the dots along with the typed digits, so the object
    // number is stored in its punctuated form.
    letter.nop = nop_->text();
    letter.taxYear = taxYear_->date().year();
    letter.owed = *owed_->value();
    letter.paid = *paid_->value();
    letter.overpaid = *overpaid_->value();
    letter.letterDate = letterDate_->value();
    // When this throws, for instance because the number belongs to another letter, the lines below
    // are not reached: the dataset stays in Insert and the boxes keep their contents for another
    // try.
    const qint64 id = savePbbLetter(recordDb(), letter, loginState().NamaPengguna);
    // The row is already in the table through savePbbLetter, so the dataset's pending insert is
    // dropped; posting it would try to add a second row.
    letter_->cancel(); // stored: "&Simpan" waits for the next letter
    CetakLaporan(preparePbbPrint(id, taxYear_->date()), this);
}
