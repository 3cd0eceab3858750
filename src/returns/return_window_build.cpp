// The controls of the return window, under the names the menu, the account
// picker and the tax-data search address them by.
#include "returns/return_window.h"
#include "ui/window_build.h"

#include "common/decimal.h"
#include "db/data_module.h"
#include "ui/date_box.h"
#include "ui/number_box.h"
#include "ui/field_link.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>


void ReturnEntryWindow::build()
{
    heading_ = named(new QLabel, "lblnamaform");
    QFont bold = heading_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    heading_->setFont(bold);

    btsimpan_ = named(new QPushButton(QStringLiteral("&Baru")), "btsimpan");
    btkeluar_ = named(new QPushButton(QStringLiteral("&Keluar")), "btkeluar");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btsimpan_);
    buttons->addWidget(btkeluar_);

    // the boxes keep a readable width on a wide screen
    auto *form = new QWidget;
    form->setMaximumWidth(820);
    auto *column = new QVBoxLayout(form);
    column->addWidget(heading_);
    column->addWidget(buildSearchGroup());
    column->addWidget(buildTaxpayerGroup());
    column->addWidget(buildCalculationGroup());
    column->addWidget(buildDatesGroup());
    column->addLayout(buttons);
    column->addStretch();
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->addWidget(form);
    row->addStretch();

    scroll_ = named(new QScrollArea, "ScrollBox1");
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);

    bindControls();
}

QWidget *ReturnEntryWindow::buildSearchGroup()
{
    enopok_ = named(new QLineEdit, "enopok");
    enopok_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), enopok_));
    enopok_->setMaxLength(9);
    datetahun_ = periodPicker("datetahun", QStringLiteral("yyyy"));
    datebulan_ = periodPicker("datebulan", QStringLiteral("MMMM"));
    cxhari_ = named(new QCheckBox(QStringLiteral("Harian")), "cxhari");
    datehari_ = periodPicker("datehari", QStringLiteral("dd"));
    cxButton1_ = named(new QPushButton(settings_.processCaption), "cxButton1");
    cxButtonEdit1_ = named(new QLineEdit, "cxButtonEdit1");
    cxButtonEdit1_->setReadOnly(true);
    QAction *ellipsis = cxButtonEdit1_->addAction(ellipsisIcon(), QLineEdit::TrailingPosition);
    ellipsis->setObjectName(QStringLiteral("cxButtonEdit1Ellipsis"));
    connect(ellipsis, &QAction::triggered, this, &ReturnEntryWindow::pickAccount);
    lblrekening_ = named(new QLabel(QStringLiteral("Rekening")), "lblrekening");

    auto *day = new QHBoxLayout;
    day->addWidget(cxhari_);
    day->addWidget(datehari_);
    day->addStretch();
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("No. Pokok WP"), enopok_);
    form->addRow(QStringLiteral("Tahun"), datetahun_);
    form->addRow(QStringLiteral("Bulan"), datebulan_);
    form->addRow(QStringLiteral("Hari"), day);
    form->addRow(QString(), cxButton1_);
    form->addRow(QStringLiteral("Kode Rekening"), cxButtonEdit1_);
    form->addRow(QString(), lblrekening_);
    return group("grpPencarian", QStringLiteral("Pencarian Data"), form);
}

QWidget *ReturnEntryWindow::buildTaxpayerGroup()
{
    lblSptnama_ = named(new QLabel, "LblSptnama");
    lblSptalamat_ = named(new QLabel, "LblSptalamat");
    noSpt_ = named(new QLineEdit, "cxDBTextEdit1");
    cxDateSPT_ = named(new DateBox, "cxDateSPT");
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nama Usaha"), lblSptnama_);
    form->addRow(QStringLiteral("Alamat Usaha"), lblSptalamat_);
    if (settings_.kindLabel.isEmpty()) {
        form->addRow(QStringLiteral("No. SPT"), noSpt_);
    } else {
        // the kind of the business beside the return number
        kind_ = marks("cxDBComboBox1", settings_.kindItems);
        auto *number = new QHBoxLayout;
        number->addWidget(noSpt_, 1);
        number->addWidget(new QLabel(settings_.kindLabel));
        number->addWidget(kind_);
        form->addRow(QStringLiteral("No. SPT"), number);
    }
    form->addRow(QStringLiteral("Tanggal SPT"), cxDateSPT_);
    return group("grpDataWajibPajak", QStringLiteral("Data Wajib Pajak"), form);
}

QWidget *ReturnEntryWindow::buildCalculationGroup()
{
    omsetHarian_ = named(new NumberBox(NumberBox::Kind::Money), "edbomsetharian");
    jumlahHari_ = named(new NumberBox(NumberBox::Kind::Whole), "ejumlahhari");
    omsetBulanan_ = named(new NumberBox(NumberBox::Kind::Money), "edbomsetbulanan");
    keringanan_ = named(new NumberBox(NumberBox::Kind::Whole), "edbkeringanan");
    keringanan_->setEnabled(settings_.reductionTyped);
    tglOmzAwal_ = named(new DateBox, "cxDatetglomzawal");
    tglOmzAkhir_ = named(new DateBox, "cxDatetglomzberakhir");
    buku_ = marks("cxDBComboBox3", {QStringLiteral("B")});
    kas_ = marks("cxDBComboBox4", {QStringLiteral("K"), QStringLiteral("R")});
    nota_ = marks("cxDBComboBox5", {QStringLiteral("N")});
    pajak_ = named(new NumberBox(NumberBox::Kind::Money), "cxDBCurrencyEdit1");
    bunga_ = named(new NumberBox(NumberBox::Kind::Money), "edbbungaspt");
    total_ = named(new NumberBox(NumberBox::Kind::Money), "cxedtpajak");
    total_->setReadOnly(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Omset Harian"), omsetHarian_);
    form->addRow(QStringLiteral("Jumlah Hari"), jumlahHari_);
    form->addRow(QStringLiteral("Omset Bulanan"), omsetBulanan_);
    form->addRow(QStringLiteral("Keringanan (%)"), keringanan_);
    form->addRow(QStringLiteral("Tanggal Awal Omset"), tglOmzAwal_);
    form->addRow(QStringLiteral("Tanggal Akhir Omset"), tglOmzAkhir_);
    form->addRow(QStringLiteral("Pajak"), pajak_);
    form->addRow(QStringLiteral("Bunga"), bunga_);
    form->addRow(QStringLiteral("Jumlah Bayar"), total_);
    form->addRow(QStringLiteral("Buku"), buku_);
    form->addRow(QStringLiteral("Kas"), kas_);
    form->addRow(QStringLiteral("Nota"), nota_);
    cxGroupBox1_ = group("cxGroupBox1", QStringLiteral("Data Perhitungan "), form);
    return cxGroupBox1_;
}

QWidget *ReturnEntryWindow::buildDatesGroup()
{
    tglTerima_ = named(new DateBox, "cxDateterimaspt");
    tglBatas_ = named(new DateBox, "cxDatebatasspt");
    tglEntry_ = named(new DateBox, "cxDateentryspt");
    cara_ = marks("cxDBComboBox6", {QStringLiteral("O"), QStringLiteral("S")});
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Tanggal Terima SPT"), tglTerima_);
    form->addRow(QStringLiteral("Batas Waktu SPT"), tglBatas_);
    form->addRow(QStringLiteral("Tanggal Entry SPT"), tglEntry_);
    form->addRow(QStringLiteral("Cara"), cara_);
    cxGroupBox4_ = group("cxGroupBox4", QStringLiteral("Dokumentasi Tanggal  "), form);
    return cxGroupBox4_;
}

void ReturnEntryWindow::bindControls()
{
    Dataset *record = record_.query();
    const QList<QPair<QWidget *, const char *>> texts{
        {noSpt_, "NOSPT"}, {buku_, "BUKU"}, {kas_, "KAS"}, {nota_, "NOTA"}, {cara_, "CARA"}};
    for (const auto &[editor, field] : texts) {
        links_ << new FieldLink(editor, record, QString::fromLatin1(field));
        limitToColumnWidth(editor, settings_.table, QString::fromLatin1(field));
    }
    if (kind_)
        links_ << new FieldLink(kind_, record, QStringLiteral("KDHR"));
    const QList<QPair<NumberBox *, const char *>> numbers{
        {omsetHarian_, "RPOMT"}, {jumlahHari_, "JUMHR"}, {omsetBulanan_, "RPOMZ"},
        {keringanan_, "PCRING"}, {pajak_, "PAJAK"},      {bunga_, "BUSPT"}};
    for (const auto &[box, field] : numbers) {
        box->bind(record, QString::fromLatin1(field));
        numbers_ << box;
    }
    total_->setValue(Decimal());
}
