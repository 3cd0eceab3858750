// The controls of the reduction window, under the names the menu and the
// account picker address them by.
#include "returns/keringanan_window.h"

#include "common/decimal.h"
#include "db/data_module.h"
#include "ui/date_box.h"
#include "ui/field_link.h"
#include "ui/guarded.h"
#include "ui/number_box.h"
#include "ui/reduction_panels.h"
#include "ui/window_build.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

// Creates the panels, puts their groups into one frame and then binds the boxes. bindControls
// finds the boxes by object name among the window's children, so it has to run after
// buildEntryFrame has been given the groups.
void ReductionWindow::build()
{
    search_ = buildSearchPanel({.processCaption = settings_.taxpayer.processCaption,
                                .dailyCaption = QString(),
                                .period = SearchPanelSettings::Period::OneLine});
    connect(search_.pickAccount, &QAction::triggered, this, guarded::slot(this, &ReductionWindow::pickAccount));
    taxpayer_ = buildTaxpayerPanel({.nameCaption = QStringLiteral("Nama"), .addressCaption = QStringLiteral("Alamat")});
    // The kind list is created for every tax, so that kind_ and kindLabel_ are always set. A tax
    // without a kind only has both hidden here, and bindControls then leaves the list unbound.
    kind_ = marks("cxDBComboBox1", {QStringLiteral("I"), QStringLiteral("T")});
    kindLabel_ = named(new QLabel(settings_.kindLabel), "lbljenis");
    taxpayer_.form->addRow(kindLabel_, kind_);
    kindLabel_->setVisible(settings_.showsKind);
    kind_->setVisible(settings_.showsKind);
    QWidget *calculation = buildCalculationGroup();
    // the return's dates: loaded and written back, never shown
    dates_ = buildDatesPanel({});
    cxDateSPT_ = named(new DateBox, "cxDateSPT");
    dates_.form->addRow(QStringLiteral("Tanggal SPT"), cxDateSPT_);
    dates_.form->addRow(QStringLiteral("No SPT"), named(new QLineEdit, "cxDBTextEdit1"));
    // The hidden group still goes into the frame below, because bindControls looks up
    // cxDBTextEdit1 by name to link it to NOSPT.
    dates_.group->hide();
    // These panels are built over the history row's dataset and not the record's. What is typed
    // there belongs to the reduction history, and bindControls does not touch it.
    const ReductionPanels reduction = buildReductionPanels(history_.query());
    tglKeringanan_ = reduction.date;
    noReg_ = reduction.registration;
    noSurat_ = reduction.letter;
    reductionGroup_ = reduction.entry;
    frame_ = buildEntryFrame(
        this, {search_.group, taxpayer_.group, calculation, dates_.group, reduction.entry, reduction.newAssessment},
        {.heading = false});
    bindControls();
    // The letter link and number boxes of the history row come ready made from
    // buildReductionPanels. Adding them here puts them in the same lists as the record's own links
    // and boxes.
    links_ << reduction.letterLink;
    numbers_ << reduction.numbers;
}

// Builds the boxes the reduction is computed from and shown in. Only the two turnovers and the
// percent are left open here; the day count, the turnover dates and the three marks are disabled.
// The object names given here are the ones bindControls searches for, so a name changed here must
// be changed there too.
QWidget *ReductionWindow::buildCalculationGroup()
{
    omsetHarian_ = moneyBox("edbomsetharian");
    omsetBulanan_ = moneyBox("edbomsetbulanan");
    jumlahHari_ = named(new NumberBox(NumberBox::Kind::Whole), "ejumlahhari");
    keringanan_ = named(new NumberBox(NumberBox::Kind::Whole), "edbkeringanan");
    tglOmzAwal_ = named(new DateBox, "cxDatetglomzawal");
    tglOmzAkhir_ = named(new DateBox, "cxDatetglomzberakhir");
    // shown from the record, never changed here
    for (QWidget *w : {static_cast<QWidget *>(jumlahHari_), static_cast<QWidget *>(tglOmzAwal_),
                       static_cast<QWidget *>(tglOmzAkhir_)})
        w->setEnabled(false);
    auto *buku = marks("cxDBComboBox3", {QStringLiteral("B")});
    auto *kas = marks("cxDBComboBox4", {QStringLiteral("K"), QStringLiteral("R")});
    auto *nota = marks("cxDBComboBox5", {QStringLiteral("N")});
    for (QComboBox *list : {buku, kas, nota})
        list->setEnabled(false);
    pajak_ = shownMoneyBox("cxDBCurrencyEdit1");
    bunga_ = shownMoneyBox("edbbungaspt");
    total_ = shownMoneyBox("cxedtpajak");

    auto *percent = new QHBoxLayout;
    percent->addWidget(keringanan_);
    percent->addWidget(new QLabel(QStringLiteral("%")));
    percent->addStretch();
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Penjualan/ Hari"), omsetHarian_);
    form->addRow(QStringLiteral("Jumlah hari"), jumlahHari_);
    form->addRow(QStringLiteral("Penjualan / Bulan"), omsetBulanan_);
    form->addRow(QStringLiteral("Keringanan"), percent);
    form->addRow(QStringLiteral("Tanggal Awal"), tglOmzAwal_);
    form->addRow(QStringLiteral("Tanggal Berakhir"), tglOmzAkhir_);
    form->addRow(QStringLiteral("Pembukuan"), buku);
    form->addRow(QStringLiteral("Kas"), kas);
    form->addRow(QStringLiteral("Nota"), nota);
    form->addRow(QStringLiteral("Pajak             RP  :"), pajak_);
    form->addRow(QStringLiteral("Bunga SPT   RP  :"), bunga_);
    form->addRow(QStringLiteral("Total Setor         RP  :"), total_);
    cxGroupBox1_ = group("cxGroupBox1", QStringLiteral("Data Perhitungan "), form);
    return cxGroupBox1_;
}

// Ties each named box to a column of the record. Text and mark boxes get a FieldLink and a width
// limit taken from the column of the tax's own table, while number boxes bind themselves and join
// numbers_.
void ReductionWindow::bindControls()
{
    Dataset *record = record_.query();
    QList<QPair<const char *, const char *>> texts{{"cxDBComboBox3", "BUKU"},
                                                   {"cxDBComboBox4", "KAS"},
                                                   {"cxDBComboBox5", "NOTA"},
                                                   {"cxDBComboBox6", "CARA"},
                                                   {"cxDBTextEdit1", "NOSPT"}};
    if (settings_.showsKind)
        texts.append(qMakePair("cxDBComboBox1", "KDHR")); // the parking table has no kind
    for (const auto &[name, field] : texts) {
        // The lookup result is used unchecked, so each name in the list must belong to a control
        // already placed in the window.
        QWidget *editor = findChild<QWidget *>(QString::fromLatin1(name));
        links_ << new FieldLink(editor, record, QString::fromLatin1(field));
        limitToColumnWidth(editor, settings_.taxpayer.table, QString::fromLatin1(field));
    }

    // Pairs of object name and column. The percent typed for the reduction is stored in PCRING,
    // the tax in PAJAK and the interest in BUSPT.
    const QList<QPair<const char *, const char *>> recordNumbers{
        {"edbomsetharian", "RPOMT"}, {"ejumlahhari", "JUMHR"},       {"edbomsetbulanan", "RPOMZ"},
        {"edbkeringanan", "PCRING"}, {"cxDBCurrencyEdit1", "PAJAK"}, {"edbbungaspt", "BUSPT"}};
    for (const auto &[name, field] : recordNumbers) {
        auto *box = findChild<NumberBox *>(QString::fromLatin1(name));
        box->bind(record, QString::fromLatin1(field));
        numbers_ << box;
    }
    // The total has no column in the list above, so no record fills it and it needs a starting
    // value of its own.
    total_->setValue(Decimal());
}
