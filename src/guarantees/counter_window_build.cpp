// The controls of the counter windows, under the names the menu and the
// tests address them by.
#include "guarantees/counter_window.h"

#include "guarantees/guarantee_search.h"
#include "ui/access_guard.h"
#include "ui/date_box.h"
#include "ui/entry_panels.h"
#include "ui/field_link.h"
#include "ui/guarded.h"
#include "ui/number_box.h"
#include "ui/window_build.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Creates the controls and keeps them in members, then joins the panels in one frame. The widget
// names are part of the contract: renaming one breaks whatever finds it by name.
void CounterWindow::build()
{
    search_ = buildSearchPanel(
        {.processCaption = QStringLiteral("  &Proses  >>"), .period = SearchPanelSettings::Period::OneLine});
    // The account can be neither typed nor picked in this window: its box is disabled and the pick
    // button is taken out of view.
    search_.daily->hide();
    search_.account->setEnabled(false);
    search_.pickAccount->setVisible(false);
    location_ = addLocationRow(search_);
    // the menu names the period "Tahun Pajak" or "Tanggal Pajak"
    if (auto *form = qobject_cast<QFormLayout *>(search_.group->layout()))
        if (QWidget *label = form->labelForField(form->itemAt(1, QFormLayout::FieldRole)->layout()))
            label->setObjectName(QStringLiteral("Label12"));
    taxpayer_ = buildTaxpayerPanel({.nameCaption = QStringLiteral("Nama"), .addressCaption = QStringLiteral("Alamat")});

    auto *form = new QFormLayout;
    paidOn_ = named(new DateBox, "datesetor");
    // Both dates are disabled, so the operator reads them and only code sets them.
    paidOn_->setEnabled(false);
    number_ = named(new QLineEdit, "cxDBTextEdit2");
    limitTyping(number_, 50); // longer: refused at the save
    enteredOn_ = named(new DateBox, "dateentrysspd");
    enteredOn_->setEnabled(false);
    validated_ = marks("cxDBComboBox1", {QStringLiteral("Y")});
    form->addRow(QStringLiteral("Tanggal Setor"), paidOn_);
    // One greyed box and one row per configured amount. amounts_ grows in the settings' order, so
    // an index into one is valid for the other; a skipped entry would shift the later ones.
    for (const CounterSettings::Amount &amount : settings_.amounts) {
        amounts_ << shownMoneyBox(amount.box, ShownMoney::Greyed);
        form->addRow(amount.caption, amounts_.last());
    }
    form->addRow(settings_.numberCaption, number_);
    form->addRow(QStringLiteral("Tanggal Entry SSPD"), enteredOn_);
    form->addRow(QStringLiteral("Validasi  (Y/T)"),
                 line({validated_, new QLabel(QStringLiteral("Y: Validasi, Kosong= Batal"))}));
    slipGroup_ = group("cxGroupBox2", settings_.groupTitle, form);

    auto *table = named(new QLabel(QStringLiteral("sptre")), "lblnmtabel");
    table->hide();
    // The frame has to exist before the print button is placed, because the button goes into the
    // frame's own button row.
    frame_ = buildEntryFrame(this, {search_.group, taxpayer_.group, slipGroup_, table}, {.maxWidth = 900});
    print_ = named(new QPushButton(QStringLiteral("&Cetak Validasi")), "btcetak");
    print_->hide();
    frame_.buttons->insertWidget(1, print_);
    // The click goes through the access guard and its right instead of straight to reprint().
    connect(print_, &QPushButton::clicked, this,
            access_guard::slot(this, access_guard::right(QStringLiteral("admin"), 7), &CounterWindow::reprint));
}
