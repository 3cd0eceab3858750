// The controls of the guarantee entry windows, under the names the menu and
// the tests address them by.
#include "guarantees/guarantee_entry_window.h"

#include "db/dataset.h"
#include "db/db_error.h"
#include "guarantees/guarantee_search.h"
#include "ui/entry_panels.h"
#include "ui/field_link.h"
#include "ui/guarded.h"
#include "ui/number_box.h"
#include "ui/window_build.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>

namespace {

// Makes a box for at most the given count of digits: a length of 9 gives the pattern \d{0,9}.
// Empty text passes the pattern too, so whoever needs a number must check for it, as save() does.
// The box owns its validator.
QLineEdit *digitsBox(const char *name, int length)
{
    auto *box = named(new QLineEdit, name);
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(length)), box));
    limitTyping(box, length); // a longer paste the pattern refuses whole
    return box;
}

} // namespace

void GuaranteeEntryWindow::build()
{
    // The panels come first, since the location row is added to the search panel and the frame
    // takes all three groups.
    search_ = buildSearchPanel(
        {.processCaption = QStringLiteral("  &Proses  >>"), .period = SearchPanelSettings::Period::OneLine});
    search_.daily->hide();
    search_.account->setEnabled(false);
    search_.pickAccount->setVisible(false);
    location_ = addLocationRow(search_);
    taxpayer_ = buildTaxpayerPanel({.nameCaption = QStringLiteral("Nama"), .addressCaption = QStringLiteral("Alamat")});
    input_ = buildInput();
    frame_ = buildEntryFrame(this, {search_.group, taxpayer_.group, input_}, {.maxWidth = 900});
    frame_.heading->setText(settings_.caption);
    print_ = named(new QPushButton(QStringLiteral("&Cetak Jabong")), "btcetak");
    // Position 1 puts the print button second in the frame's row of buttons.
    frame_.buttons->insertWidget(1, print_);

    connect(compute_, &QPushButton::clicked, this, guarded::slot(this, &GuaranteeEntryWindow::compute));
    connect(print_, &QPushButton::clicked, this, guarded::slot(this, &GuaranteeEntryWindow::printReceipt));
    // The signal is connected before the list is loaded on first show, which is why
    // loadRemovalWork() has to silence the combo box. The incidental window has none to connect.
    if (work_)
        connect(work_, &QComboBox::currentIndexChanged, this, [this] { removalWorkChosen(); });
}

// Builds one of two layouts. The incidental one leaves work_, the two difficulty labels,
// cutPower_, cutOffRate_, cutOff_ and total_ null, and the window's other methods depend on that.
QGroupBox *GuaranteeEntryWindow::buildInput()
{
    auto *form = new QFormLayout;
    number_ = digitsBox("cxDBTextEdit5", 9);
    form->addRow(QStringLiteral("Nomor Jabong"), number_);
    // The units, the area and the compute button belong to both layouts but stand in different
    // rows, so they are made before the branch and placed inside it.
    units_ = named(new QLineEdit, "cxDBTextEdit24");
    units_->setReadOnly(true);
    area_ = named(new QLineEdit, settings_.byRemovalWork ? "luas" : "edtluas");
    area_->setEnabled(false);
    compute_ = named(new QPushButton(QStringLiteral("&Hitung")), settings_.computeName);

    if (settings_.byRemovalWork) {
        work_ = named(new QComboBox, "cxLookupComboBox1");
        difficultyShown_ = named(new QLabel, "cxDBLabel3");
        form->addRow(QStringLiteral("Jenis Biaya Bongkar"), line({work_, difficultyShown_}));
        unitPrice_ = shownMoneyBox("hrgsatuan");
        indexShown_ = named(new QLabel, "cxDBLabel4");
        form->addRow(QStringLiteral("Harga Satuan"), unitPrice_);
        form->addRow(QStringLiteral("Luas"), area_);
        form->addRow(QStringLiteral("Index Kesulitan"), indexShown_);
        form->addRow(QStringLiteral("Jumlah pasang"), units_);
        form->addRow(new QLabel(settings_.computationLine));
        removal_ = shownMoneyBox("cxDBCurrencyEdit4");
        form->addRow(QStringLiteral("Biaya Pembongkaran"), removal_);
        cutPower_ = named(new QCheckBox(QStringLiteral("Pemutusan Hubungan Listrik")), "cxCheckBox1");
        cutOffRate_ = shownMoneyBox("cxCurrencyEdit2");
        // The rate is for display; the computation is told only whether the power is cut, by the
        // state of cutPower_.
        cutOffRate_->setValue(Decimal(kPowerCutOffRate));
        form->addRow(cutPower_, cutOffRate_);
        cutOff_ = shownMoneyBox("pemutusanhub");
        form->addRow(QStringLiteral("Pemutusan Hubungan Listrik x Jumlah pasang"), cutOff_);
        total_ = shownMoneyBox("cxDBCurrencyEdit28");
        form->addRow(QStringLiteral("Jumlah Jaminan Bongkar"), total_);
    } else {
        unitPrice_ = shownMoneyBox("cxDBCurrencyEdit27");
        form->addRow(QStringLiteral("Harga Satuan Pembongkaran"), unitPrice_);
        form->addRow(QStringLiteral("Jumlah Pemasangan"), units_);
        form->addRow(QStringLiteral("Luas Reklame"), area_);
        form->addRow(new QLabel(settings_.computationLine));
        // This object name belongs to the removal cost here, while in the permanent layout
        // cxDBCurrencyEdit28 is the total. Code that finds boxes by name must know which window it
        // has.
        removal_ = shownMoneyBox("cxDBCurrencyEdit28");
        form->addRow(QStringLiteral("Biaya Pembongkaran"), removal_);
    }
    form->addRow(QString(), compute_);
    return group("cxGroupBox2", settings_.groupTitle, form);
}

void GuaranteeEntryWindow::loadRemovalWork()
{
    if (!work_)
        return;
    QSqlQuery q = runSql(jabong_->database(),
                         QStringLiteral("SELECT refjabongreklame_uraian, refjabongreklame_idxkesulitan, "
                                        "refjabongreklame_harga FROM refjabongreklame ORDER BY id"));
    // Clearing the combo box and adding its first item both move the current index. Without the
    // blocker removalWorkChosen() would run in the middle of the refill and overwrite the labels
    // and the price.
    const QSignalBlocker quiet(work_);
    work_->clear();
    removalWork_.clear();
    while (q.next()) {
        const RemovalWork w{q.value(0).toString(), Decimal::fromVariant(q.value(1)).value_or(Decimal()),
                            Decimal::fromVariant(q.value(2)).value_or(Decimal())};
        // Both lists grow together in the order of the query, so an index of the combo box can be
        // used in removalWork_ directly.
        removalWork_.append(w);
        work_->addItem(QStringLiteral("%1  %2").arg(w.difficulty.toString(), w.description));
    }
    // The first item added became the current one by itself. Taking that back makes the operator
    // choose, and lets save() recognise a missing choice by the negative index.
    work_->setCurrentIndex(-1);
}
