/*
 * Collects the details of a tax payment made by bank giro and prints the covering letter from
 * them. typed() gathers the boxes into one GiroLetter, which feeds both the printed header and the
 * description appended to the remark. An event filter on the remark box triggers that description,
 * and the print button leads to print(), which checks the amount and the date before it fills the
 * shared report header.
 */
#include "payments/formentrysetoranbg.h"

#include "db/server_clock.h"
#include "payments/giro_letter.h"
#include "shell/main_reports.h"
#include "shell/office_settings.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/received_amount.h"
#include "ui/window_build.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormEntrySetoranBG::TFormEntrySetoranBG(QWidget *parent)
    : QWidget(parent)
    , account_(named(new QLineEdit, "cxMaskEdit2"))
    , taxpayer_(named(new QLineEdit, "NamaWp"))
    , bank_(named(new QLineEdit, "NmBank"))
    , giroNumber_(named(new QLineEdit, "NoBG"))
    , giroDate_(named(new DateBox, "TGLBG"))
    , amount_(moneyBox("Jmlsetoran"))
    , remark_(named(new QPlainTextEdit, "Keterangan"))
{
    setObjectName(QStringLiteral("FormEntrySetoranBG"));
    setWindowTitle(QStringLiteral("Form Entry Setoran BG"));
    // Closing destroys the window, so it has to be created with new and pointers to it end with
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    // In the mask 4, 1 and the dashes are fixed, and each 9 takes a digit. text() drops the blanks
    // but keeps the fixed characters, so a box left untouched yields "4-1-1-" and not an empty
    // string.
    account_->setInputMask(QStringLiteral("4-1-1-99;_"));
    remark_->installEventFilter(this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Rekening"), account_);
    form->addRow(QStringLiteral("Nama WP"), taxpayer_);
    form->addRow(QStringLiteral("Nama Bank"), bank_);
    form->addRow(QStringLiteral("No Bukti Setor (BG)"), giroNumber_);
    form->addRow(QStringLiteral("Tanggal  BG"), giroDate_);
    form->addRow(QStringLiteral("Jumlah Setor"), amount_);
    form->addRow(QStringLiteral("Keterangan"), remark_);
    QGroupBox *box = group("cxGroupBox1", QStringLiteral("Setoran Pajak Lain-lain"), form);
    box->setMaximumWidth(640);

    auto *heading = named(new QLabel(QStringLiteral("Penambahan Setoran")), "lblnamaform");
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    heading->setFont(bold);
    auto *print = named(new QPushButton(QStringLiteral("&Cetak Kartu")), "btcetak");
    auto *close = named(new QPushButton(QStringLiteral("&Keluar")), "btkeluar");
    connect(print, &QPushButton::clicked, this, guarded::slot(this, &TFormEntrySetoranBG::print));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(close);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(box);
    layout->addLayout(buttons);
    layout->addStretch();
    EnterNavigation::install(this);
    onFirstShow(this, [this] { giroDate_->setValue(WaktuServer().date()); });
}

bool TFormEntrySetoranBG::eventFilter(QObject *watched, QEvent *event)
{
    // every entry into the remark adds the giro's description
    if (watched == remark_ && event->type() == QEvent::FocusIn) {
        guarded::run(this, [this] {
            // Moving to the end first also drops a selection, which insertPlainText would
            // otherwise replace, so text already typed is kept.
            remark_->moveCursor(QTextCursor::End);
            remark_->insertPlainText(giroRemark(typed(), office_settings::giroClearingBranch()));
        });
    }
    // The focus event is passed on, so the remark box still handles it and takes the focus as
    // usual.
    return QWidget::eventFilter(watched, event);
}

GiroLetter TFormEntrySetoranBG::typed() const
{
    // An amount box without a value gives empty digits instead of "0". The digits go to the amount
    // in words, while the box's own text is printed as the figure.
    const std::optional<Decimal> amount = amount_->value();
    return {account_->text(),    taxpayer_->text(),  bank_->text(),
            giroNumber_->text(), giroDate_->value(), amount ? amount->toString() : QString(),
            amount_->text()};
}

void TFormEntrySetoranBG::print()
{
    // the letter may leave the amount open; one typed is money deposited,
    // whose words name whole rupiah
    if (!amount_->isEmpty() && !receivedAmount(amount_, QStringLiteral("Jumlah Setor"), this))
        return;
    if (!giroDate_->acceptTyped()) // a giro date still being typed is not printed as the last one
        return;
    // typed() is read only now, after acceptTyped has had its chance to take over the date being
    // typed.
    mainReports().setHeader(giroLetterHeader(typed()));
    CetakLaporan(kGiroLetterTemplate, this);
}
