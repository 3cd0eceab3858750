/*
 * Drives the window in which one instalment term is looked up, reckoned and paid. enter() loads
 * the term into found_ and fills the boxes. From there a paid term shows its booked amounts and
 * can only be printed, while an unpaid one gets amounts for the server time, which recompute()
 * replaces when another reckoning date is chosen. save() sends the entry to the counter or the
 * transfer routine, rereads the term and goes on to print(). What the window offers (saving,
 * captions, where booked amounts come from, the print template) comes from settings_, so its
 * subclasses differ only in the settings they pass.
 */
#include "letters/instalment_payment_window.h"

#include "common/date_triple.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/npwpd_text.h"
#include "db/server_clock.h"
#include "db/triple_date_sql.h"
#include "payments/late_penalty.h"
#include "payments/payment_texts.h"
#include "shell/login_service.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "ui/access_guard.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/field_link.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/period_year_box.h"
#include "ui/status_line.h"
#include "ui/taxpayer_number_box.h"
#include "ui/window_build.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kFieldWidth = 220;

// Digits only; a full box hands the focus on to `next`.
QLineEdit *digitBox(const char *name, int length, QLineEdit *next = nullptr)
{
    // `next` is captured as a pointer, so that box must exist before this one is built; build()
    // therefore creates nopok_ ahead of month_.
    auto *box = named(new QLineEdit, name);
    limitTyping(box, length); // a longer paste the pattern refuses whole
    box->setMaximumWidth(30 + 12 * length);
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(length)), box));
    // textEdited fires for the operator's typing only, not for setText(), so filling the box from
    // code would not move the focus. With length 2, typing "07" jumps on at the second digit,
    // while "7" stays.
    if (next)
        QObject::connect(box, &QLineEdit::textEdited, box, [box, next, length](const QString &text) {
            if (text.size() == length)
                next->setFocus();
        });
    return box;
}

NumberBox *amountBox(const char *name)
{
    NumberBox *box = shownMoneyBox(name, ShownMoney::Greyed);
    box->setMaximumWidth(kFieldWidth);
    return box;
}

DateBox *shownDate(const char *name)
{
    auto *box = named(new DateBox, name);
    box->setEnabled(false);
    box->setMaximumWidth(kFieldWidth);
    return box;
}

QString rupiahText(const Decimal &amount)
{
    // Rounds with the same call save() uses for the penalty, so printed and stored amounts follow
    // one rounding.
    return BulatkanRupiah(amount, 0).toString();
}

} // namespace

// settings_ is a copy, so the window does not depend on the lifetime of the caller's object. It
// must be set before build(), which reads captions, names and the save mode from it.
InstalmentPaymentWindow::InstalmentPaymentWindow(const InstalmentPaymentSettings &settings, QWidget *parent)
    : QWidget(parent)
    , settings_(settings)
{
    setObjectName(settings_.windowName);
    setWindowTitle(settings_.caption);
    // The window deletes itself when closed: create it with new, and don't use the pointer after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    EnterNavigation::install(this);
    // the operator's rights are read when the window opens
    onFirstShow(this, [this] {
        // Without a save mode the button stays hidden whatever rights the operator has. It is
        // decided once, at the first show, which is why reprint() asks for the right again.
        printButton_->setVisible(settings_.save != InstalmentPaymentSettings::Save::None && mayReprint());
    });
}

// Creates the widgets first, then lays them out in two forms inside a scroll area, and connects
// the signals last. Boxes made with amountBox() and shownDate() are for display; the operator's
// input is the key fields, the payment number and the two dates at the end.
void InstalmentPaymentWindow::build()
{
    auto *heading = named(new QLabel, "lblnamaform");
    nopok_ = named(new TaxpayerNumberBox, "enopok");
    nopok_->setMaximumWidth(30 + 12 * TaxpayerNumberBox::kDigits);
    month_ = digitBox("datebulan", 2, nopok_);
    year_ = new PeriodYearBox("datetahun");
    // A completed year passes the focus to the month, and a full month passes it to the taxpayer
    // number, so the key can be typed without leaving the digits.
    connect(year_, &PeriodYearBox::completed, month_, [this] { month_->setFocus(); });
    term_ = named(new QSpinBox, "setoranke");
    term_->setRange(1, 99);
    auto *enterButton = named(new QPushButton(settings_.enterCaption), settings_.enterName);
    auto *key = new QFormLayout;
    key->addRow(QStringLiteral("Tahun"), year_);
    key->addRow(QStringLiteral("Bulan"), month_);
    key->addRow(QStringLiteral("Nomor Pokok"), nopok_);
    key->addRow(QStringLiteral("Setoran Ke "), line({term_, enterButton}));

    name_ = named(new QLabel, "LblSptnama");
    address_ = named(new QLabel, "LblSptalamat");
    accountCode_ = named(new QLineEdit, "cxButtonEdit1");
    accountCode_->setEnabled(false);
    accountCode_->setMaximumWidth(2 * kFieldWidth);
    accountName_ = named(new QLabel, "lblrekening");
    decidedOn_ = shownDate("dateskp");
    due_ = shownDate("datebatasskp");
    assessmentNumber_ = named(new QLineEdit, "cxDBTextEdit1");
    assessmentNumber_->setEnabled(false);
    assessmentNumber_->setMaximumWidth(kFieldWidth);
    assessmentTotal_ = amountBox("cxDBCurrencyEdit3");
    paidOn_ = shownDate("cxDateSTPD");
    instalment_ = amountBox("cxDBCurrencyEdit5");
    interest_ = amountBox("cxDBCurrencyEdit2");
    principal_ = amountBox("cxrptotalpokok");
    penaltyBox_ = amountBox("cxrpdenda");
    total_ = amountBox("cxrptotalsetoran");
    paymentNumber_ = named(new QLineEdit, "cxDBMaskEdit4");
    limitTyping(paymentNumber_, 50); // longer: the number's own check refuses it
    paymentNumber_->setMaximumWidth(kFieldWidth);
    // enter() looks at this enabled state later to decide whether the number box gets the focus.
    paymentNumber_->setEnabled(settings_.save != InstalmentPaymentSettings::Save::None);
    enteredOn_ = named(new DateBox, "cxDateEdit1");
    reckonedOn_ = named(new DateBox, "cxDateEdit2");
    enteredOn_->setMaximumWidth(kFieldWidth);
    reckonedOn_->setMaximumWidth(kFieldWidth);
    paidMark_ = named(new QLabel(payment_texts::paidBefore()), "Label42");
    paidMark_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    paidMark_->hide();

    auto *term = new QFormLayout;
    term->addRow(QStringLiteral("Nama"), name_);
    term->addRow(QStringLiteral("Alamat"), address_);
    term->addRow(QStringLiteral("Rekening"), accountCode_);
    term->addRow(QStringLiteral("Jenis Pajak"), accountName_);
    term->addRow(QStringLiteral("Tanggal SKP-A"), decidedOn_);
    term->addRow(QStringLiteral("Batas"), due_);
    term->addRow(QStringLiteral("Nomor Kohir"), assessmentNumber_);
    term->addRow(QStringLiteral("Jumlah Pajak"), assessmentTotal_);
    // the payment beside the term, so the buttons show on a small screen
    auto *payment = new QFormLayout;
    payment->addRow(QStringLiteral("Tangal Setor"), paidOn_);
    payment->addRow(settings_.principalCaption, instalment_);
    payment->addRow(QStringLiteral("Bunga"), interest_);
    payment->addRow(QStringLiteral("Jumlah Pokok"), principal_);
    payment->addRow(QStringLiteral("Denda"), penaltyBox_);
    payment->addRow(QStringLiteral("Total Setoran"), total_);
    // The simulation puts the reckoning date first, since it is the one payment field the operator
    // can change there; the entry date is locked along with the payment number.
    if (settings_.save == InstalmentPaymentSettings::Save::None) {
        payment->addRow(QStringLiteral("Tanggal Hitung Denda"), reckonedOn_);
        payment->addRow(QStringLiteral("Nomor Setoran"), paymentNumber_);
        payment->addRow(QStringLiteral("Tanggal Entry SSPD"), enteredOn_);
        enteredOn_->setEnabled(false);
    } else {
        payment->addRow(QStringLiteral("Nomor Setoran"), paymentNumber_);
        payment->addRow(QStringLiteral("Tanggal Entry SSPD"), enteredOn_);
        payment->addRow(QStringLiteral("Tanggal Hitung Denda"), reckonedOn_);
    }
    payment->addRow(QString(), paidMark_);
    auto *columns = new QHBoxLayout;
    columns->addLayout(term, 1);
    columns->addSpacing(16);
    columns->addLayout(payment, 1);

    saveButton_ = named(new QPushButton(QStringLiteral("&Simpan")), "btsimpan");
    // Disabled until enter() has loaded an unpaid term and reckoned its amounts.
    saveButton_->setEnabled(false);
    auto *closeButton = named(new QPushButton(QStringLiteral("&Keluar")), "btkeluar");
    printButton_ = named(new QPushButton(QStringLiteral("&Cetak SSPD Angsuran")), "btcetak");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton_);
    buttons->addWidget(printButton_);
    buttons->addWidget(closeButton);
    saveButton_->setVisible(settings_.save != InstalmentPaymentSettings::Save::None);

    auto *content = new QWidget;
    auto *inner = new QVBoxLayout(content);
    inner->addWidget(heading);
    inner->addWidget(group("GroupBox1", QStringLiteral("Validasi Penyetoran"), key));
    inner->addWidget(group("GroupBox2", QStringLiteral(" Perorangan "), columns));
    inner->addLayout(buttons);
    inner->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    connect(enterButton, &QPushButton::clicked, this, guarded::slot(this, &InstalmentPaymentWindow::enter));
    connect(reckonedOn_, &DateBox::closedUp, this, guarded::slot(this, &InstalmentPaymentWindow::recompute));
    connect(saveButton_, &QPushButton::clicked, this, access_guard::slot(this, &InstalmentPaymentWindow::save));
    // The right given here must stay the same as the one in mayReprint(), which decides whether
    // the button is visible and is checked again in reprint().
    connect(
        printButton_, &QPushButton::clicked, this,
        access_guard::slot(this, access_guard::right(QStringLiteral("admin"), 7), &InstalmentPaymentWindow::reprint));
    connect(closeButton, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));
}

bool InstalmentPaymentWindow::mayReprint() const
{
    return access_guard::holds(access_guard::right(QStringLiteral("admin"), 7));
}

// Forgets the loaded term before a new lookup. With found_ empty, recompute() and save() return at
// once, and with printable_ false reprint() only shows a status text, so a refused lookup leaves
// nothing to act on.
void InstalmentPaymentWindow::clearTerm()
{
    found_ = TermLookup();
    printable_ = false;
    penalty_ = Decimal();
    paidMark_->hide();
    saveButton_->setEnabled(false);
}

void InstalmentPaymentWindow::enter()
{
    clearTerm();
    if (!nopok_->accepted(this))
        return;
    if (!year_->year2()) {
        messages::warning(year_->refusal(), this);
        year_->setFocus();
        return;
    }
    // One flag serves both conversions: the month is only read when the taxpayer number converted.
    // An empty box fails toInt() too, so blank and non-numeric input end in the same warning.
    bool ok = true;
    const int nopok = nopok_->text().toInt(&ok);
    const int year = *year_->year2();
    const int month = ok ? month_->text().toInt(&ok) : 0;
    if (!ok) {
        messages::warning(QStringLiteral("Tahun, Bulan dan Nomor Pokok harus diisi angka."), this);
        return;
    }
    TermLookup found = lookUpTerm(recordDb(), nopok, year, month, term_->value());
    if (found.term.isEmpty()) {
        messages::warning(instalment_texts::termNotFound(), this);
        return;
    }
    // Taken over only now that the term exists; the returns above leave found_ empty as
    // clearTerm() set it.
    found_ = found;
    const QSqlRecord &t = found_.term;
    // Read once for the whole load, so the entry date, the default payment date, the reckoning
    // date and the penalty agree even when midnight passes meanwhile.
    const QDateTime now = WaktuServer();
    enteredOn_->setValue(now.date());
    due_->setValue(GabungTanggal(t.value("THBSKP"), t.value("BLBSKP"), t.value("HRBSKP")));
    const QDate stored = GabungTanggal(t.value("THSET"), t.value("BLSET"), t.value("HRSET"));
    // save() takes the payment date from this box, which the operator cannot edit: the date stored
    // with the term if it is valid, else the server's date at this load.
    paidOn_->setValue(stored.isValid() ? stored : now.date());
    decidedOn_->setValue(GabungTanggal(t.value("THSKP"), t.value("BLSKP"), t.value("HRSKP")));
    if (!found_.taxpayer.isEmpty()) {
        name_->setText(found_.taxpayer.value("BNAMA").toString());
        address_->setText(found_.taxpayer.value("BAL").toString());
    } else {
        // Cleared so the name and address of the term loaded before do not stand beside this one.
        name_->clear();
        address_->clear();
    }
    accountName_->setText(found_.accountName);
    accountCode_->setText(found_.accountCode);
    assessmentNumber_->setText(t.value("NOSKP").toString());
    // A NULL column, or a value that does not convert to Decimal, counts as 0.
    const auto amount = [&t](const char *column) {
        return t.value(QLatin1String(column)).isNull()
                   ? Decimal()
                   : Decimal::fromVariant(t.value(QLatin1String(column))).value_or(Decimal());
    };
    assessmentTotal_->setValue(amount("RPSKP"));
    instalment_->setValue(amount("RPANG"));
    interest_->setValue(amount("RPBUNGA"));
    paymentNumber_->setText(t.value("NOSET").toString());

    // The paid branch leaves the save button as clearTerm() set it, disabled. Its amounts are read
    // back from the bookings, not reckoned anew, and the reckoning date is emptied because no
    // reckoning took place.
    if (termIsPaid(t)) {
        messages::info(instalment_texts::termAlreadyPaid(), this);
        paidMark_->show();
        const TermPenalty booked = paidTermAmounts(recordDb(), t, settings_.paidFrom);
        showAmounts(booked);
        reckonedOn_->setEmpty();
        printable_ = true;
        return;
    }
    reckonedOn_->setValue(now.date());
    // Must run before the button is enabled: it throws for a term without a valid due date, and
    // saving then stays disabled.
    showAmounts(unpaidTermAmounts(t, now));
    saveButton_->setEnabled(settings_.save != InstalmentPaymentSettings::Save::None);
    printable_ = false;
    if (paymentNumber_->isEnabled())
        paymentNumber_->setFocus();
}

void InstalmentPaymentWindow::recompute()
{
    // Paid terms are left out so that picking a date cannot replace booked amounts with reckoned
    // ones.
    if (found_.term.isEmpty() || termIsPaid(found_.term) || reckonedOn_->isEmpty())
        return;
    // A picked date counts from its midnight, while enter() reckons at the full server time. A
    // term loaded at 14:30 is reckoned at 14:30; choosing that same day again reckons it at 00:00.
    showAmounts(unpaidTermAmounts(found_.term, penalty::atMidnight(reckonedOn_->value())));
}

void InstalmentPaymentWindow::showAmounts(const TermPenalty &amounts)
{
    // Kept beside the box because save() takes the penalty from here, so the stored penalty
    // belongs to the latest reckoning.
    penalty_ = amounts.penalty;
    principal_->setValue(amounts.principal);
    penaltyBox_->setValue(amounts.penalty);
    total_->setValue(amounts.total);
}

// Checks the input, writes the payment in one call, then rereads the term and prints. The checks
// return while the button is still enabled, so the operator can correct the entry and save again.
void InstalmentPaymentWindow::save()
{
    if (settings_.save == InstalmentPaymentSettings::Save::None || found_.term.isEmpty() || termIsPaid(found_.term))
        return;
    const QString number = paymentNumber_->text().trimmed();
    if (const QString problem = termPaymentNumberError(number); !problem.isEmpty()) {
        messages::warning(problem, this);
        paymentNumber_->setFocus();
        return;
    }
    // A number already used is a question, not a refusal: the operator may confirm and go on.
    if (termPaymentNumberUsed(recordDb(), found_.term, number)
        && !messages::ask(QStringLiteral("Nomor Setoran %1 sudah dipakai pada tahun ini. Tetap disimpan?").arg(number),
                          this))
        return;
    // Settles a date still being typed before its value is read below; a date that is not accepted
    // ends the save.
    if (!enteredOn_->acceptTyped())
        return;
    // Disabled before the write so a second click cannot start another payment. It is not enabled
    // again here, even when the term is gone or already paid: the operator has to load a term with
    // enter() first.
    saveButton_->setEnabled(false);

    TermPaymentEntry entry;
    entry.termId = found_.term.value("id").toLongLong();
    entry.noset = number;
    entry.paidOn = paidOn_->value();
    entry.enteredOn = enteredOn_->value();
    entry.penalty = BulatkanRupiah(penalty_, 0);
    entry.accountName = accountName_->text();
    entry.operatorName = loginState().NamaPengguna;
    entry.serverTime = WaktuServer();
    // Save::None returned at the top, so the other branch can only be the transfer.
    const TermSaveResult result = settings_.save == InstalmentPaymentSettings::Save::CounterSlip
                                      ? saveCounterTermPayment(recordDb(), entry)
                                      : saveTransferTermPayment(recordDb(), entry);
    if (result == TermSaveResult::TermGone) {
        messages::warning(instalment_texts::termNotFound(), this);
        return;
    }
    if (result == TermSaveResult::AlreadyPaid) {
        // Another workstation paid the term after it was loaded here. found_ still holds the
        // unpaid copy, so only the mark and the message tell the operator.
        paidMark_->show();
        messages::warning(instalment_texts::termAlreadyPaid(), this);
        return;
    }
    // The record in found_ was read before the payment and still counts as unpaid. Reading it
    // again lets the guards in save() and recompute() see the new state.
    found_.term = findTerm(recordDb(), {found_.term.value("TABEL").toString(),
                                        found_.term.value("NOPOK").toInt(),
                                        found_.term.value("THP").toInt(),
                                        found_.term.value("BLP").toInt(),
                                        {},
                                        found_.term.value("KE").toInt()});
    // Opens reprint() for this term. The first print follows directly and does not need the
    // reprint right.
    printable_ = true;
    print();
}

void InstalmentPaymentWindow::reprint()
{
    if (!mayReprint()) {
        printButton_->hide();
        messages::warning(QStringLiteral("Hanya operator dengan hak super admin yang boleh mencetak ulang."), this);
        return;
    }
    if (!printable_) {
        status_line::show(QStringLiteral("Belum ada setoran angsuran yang dapat dicetak."));
        return;
    }
    print();
}

void InstalmentPaymentWindow::print()
{
    // The dataset belongs to the shared main reports, so it is closed before its query is
    // replaced.
    Dataset &rows = *mainReports().ZQreport;
    rows.close();
    // The account name comes from a subquery with MIN, so several matching tblrek rows still give
    // one name and do not multiply the printed rows. The inner join returns nothing for a taxpayer
    // missing from wpr. The three fragments go into a single arg() call, which replaces all places
    // in one pass, so a percent sign inside one fragment is not taken for a place of the next.
    rows.setSql(
        QStringLiteral(
            // the taxpayer's columns first: the register's name and address win over the term's copies
            "SELECT w.BNAMA, w.BAL, w.BKEC, w.BKEL, w.PNAMA, w.PAL, w.BBU, %1 AS NPWPD, %2 AS TGLSET, a.*, "
            "(SELECT MIN(r.NMREK) FROM tblrek r WHERE r.PEND = a.PEND AND r.PAD = a.PAD AND r.PJK = a.PJK "
            "AND r.AYT = a.AYT AND r.JEN = a.JEN) AS NMREK, %3 AS MASAPAJAK "
            "FROM angsur a INNER JOIN wpr w ON w.NOPOK = a.NOPOK WHERE a.id = :id ORDER BY w.id")
            .arg(npwpd_text::sql(QStringLiteral("w")),
                 triple_date_sql::value(engineOf(recordDb()), QStringLiteral("a.THSET"), QStringLiteral("a.BLSET"),
                                        QStringLiteral("a.HRSET")),
                 triple_date_sql::period(QStringLiteral("a.THP"), QStringLiteral("a.BLP"), QStringLiteral("a.HRP"))));
    rows.setParam(QStringLiteral("id"), found_.term.value("id"));
    rows.open();
    const Decimal interest = interest_->value().value_or(Decimal());
    // The amounts come from the boxes, not from the query, so the print repeats what the window
    // shows: the reckoned amounts right after a save, the booked ones after loading a paid term.
    // An empty box prints as 0.
    mainReports().setHeader({{QStringLiteral("TGLSKP"), QStringLiteral("zevo")},
                             {QStringLiteral("NMREK"), QStringLiteral("OK")},
                             {QStringLiteral("BUNGA"), rupiahText(interest)},
                             {QStringLiteral("DENDA"), rupiahText(penaltyBox_->value().value_or(Decimal()))},
                             {QStringLiteral("TOTPJK"), rupiahText(total_->value().value_or(Decimal()))},
                             {QStringLiteral("berdasar"), QStringLiteral("skpd-a")}});
    CetakLaporan(settings_.templateName, this);
}
