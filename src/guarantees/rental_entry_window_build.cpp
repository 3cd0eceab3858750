// The controls of the rental windows, under the names the menu and the tests
// address them by.
#include "guarantees/rental_entry_window.h"

#include "guarantees/guarantee_search.h"
#include "ui/date_box.h"
#include "ui/entry_panels.h"
#include "ui/field_link.h"
#include "ui/guarded.h"
#include "ui/number_box.h"
#include "ui/shown_boxes.h"
#include "ui/window_build.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Up to `length` characters of `allowed`; a longer paste is refused whole.
QLineEdit *typed(const char *name, const QString &allowed, int length)
{
    auto *box = named(new QLineEdit, name);
    // With "\\d" and 3 the pattern becomes \d{0,3}: "365" fits, "1000" does not, and an empty box
    // is acceptable too. A maximum length would cut a long paste down to a wrong number; the
    // validator makes the box keep its old text instead.
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("%1{0,%2}").arg(allowed).arg(length)), box));
    limitTyping(box, length);
    return box;
}

// An index: one of the office's values, or another one typed.
QComboBox *indexBox(const char *name, const QStringList &items)
{
    auto *box = named(new QComboBox, name);
    box->setEditable(true);
    box->addItems(items);
    // addItems on an empty combo box selects the first item, which here is "0". Clearing the
    // selection leaves the box blank, so an index nobody entered does not pass for a zero.
    box->setCurrentIndex(-1);
    return box;
}

} // namespace

// Builds the panels from top to bottom and connects the signals last. The connections use
// compute_, the index boxes and the other inputs, which are null until buildInput has run, and the
// location row needs the search panel to exist first.
void RentalEntryWindow::build()
{
    search_ = buildSearchPanel(
        {.processCaption = QStringLiteral("  &Proses  >>"), .period = SearchPanelSettings::Period::OneLine});
    search_.group->setTitle(QStringLiteral("Validasi Penyetoran"));
    search_.daily->hide();
    search_.account->setEnabled(false);
    search_.pickAccount->setVisible(false);
    location_ = addLocationRow(search_);
    taxpayer_ = buildTaxpayerPanel({.nameCaption = QStringLiteral("Nama"), .addressCaption = QStringLiteral("Alamat")});
    input_ = buildInput();
    auto *table = named(new QLabel(QStringLiteral("sptre")), "lblnmtabel");
    table->hide();
    frame_ = buildEntryFrame(this, {search_.group, taxpayer_.group, input_, table}, {.maxWidth = 900});
    frame_.heading->setText(settings_.caption);
    print_ = named(new QPushButton(QStringLiteral("&Cetak Ketetapan")), "btcetak");
    // Position 1 makes this the second item in the row of buttons the entry frame has already
    // made.
    frame_.buttons->insertWidget(1, print_);

    connect(compute_, &QPushButton::clicked, this, guarded::slot(this, &RentalEntryWindow::compute));
    connect(print_, &QPushButton::clicked, this, guarded::slot(this, &RentalEntryWindow::printAssessment));
    // editingFinished comes on Enter or when the box loses focus, so the rent is not recomputed on
    // half-typed figures. days_ is null unless the rental is daily, hence the check. Length, width
    // and units are left out because rentOf takes them from the record, not from the screen.
    for (QLineEdit *box :
         {static_cast<QLineEdit *>(basePrice_), days_, reduction_, indexS_->lineEdit(), indexK_->lineEdit()})
        if (box)
            connect(box, &QLineEdit::editingFinished, this, guarded::slot(this, &RentalEntryWindow::refreshRent));
    // activated reports only a choice made by the user. Filling the boxes from a record by code
    // does not trigger it, so loading does not refresh the rent halfway through.
    for (QComboBox *index : {indexS_, indexK_})
        connect(index, &QComboBox::activated, this, guarded::slot(this, &RentalEntryWindow::refreshRent));
}

QGroupBox *RentalEntryWindow::buildInput()
{
    auto *form = new QFormLayout;
    rentDate_ = named(new DateBox, "dateentrystp");
    form->addRow(QStringLiteral("Tanggal Sewa Aset"), rentDate_);
    form->addRow(new QLabel(settings_.formulaLine));
    basePrice_ = moneyBox("hrgsatuan");
    // figuresEditable governs the base price and both indexes together; the day count and the
    // reduction do not depend on it.
    basePrice_->setEnabled(settings_.figuresEditable);
    length_ = shownText("cxDBTextEdit2");
    width_ = shownText("cxDBTextEdit1");
    units_ = shownText("jmlpasang");
    QList<QWidget *> factors{basePrice_, new QLabel(QStringLiteral("x")), length_, new QLabel(QStringLiteral("x")),
                             width_,     new QLabel(QStringLiteral("x")), units_};
    // Without the daily setting days_ stays null, so other code must test it before use.
    if (settings_.daily) {
        days_ = typed("cxDBTextEdit3", QStringLiteral("\\d"), 3);
        factors << new QLabel(QStringLiteral("X")) << days_ << new QLabel(QStringLiteral("Hari"));
    }
    form->addRow(line(factors));
    indexS_ = indexBox("cxDBComboBox1",
                       {QStringLiteral("0"), QStringLiteral("1,5"), QStringLiteral("2"), QStringLiteral("2,5")});
    indexK_ = indexBox("cxDBComboBox2",
                       {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1,5"), QStringLiteral("2")});
    indexS_->setEnabled(settings_.figuresEditable);
    indexK_->setEnabled(settings_.figuresEditable);
    form->addRow(line({indexS_, new QLabel(QStringLiteral("x")), indexK_}));
    // Only the characters and the length are limited, not the form: "12,5" fits, but so does
    // "1,,2". The text has to be parsed before it counts as a percentage.
    reduction_ = typed("cxDBTextKeringanan", QStringLiteral("[0-9.,]"), 6);
    form->addRow(QStringLiteral("Keringanan"), line({reduction_, new QLabel(QStringLiteral("%"))}));
    rent_ = shownMoneyBox("cxDBCurrencyEdit2", ShownMoney::Greyed);
    form->addRow(QStringLiteral("Biaya Sewa Aset"), rent_);
    compute_ = named(new QPushButton(QStringLiteral("Hitung")), "cxButton3");
    form->addRow(QString(), compute_);
    return group("cxGroupBox2", QStringLiteral("Setoran Pajak Lain-lain"), form);
}
