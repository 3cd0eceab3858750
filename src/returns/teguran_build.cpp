// The controls of the placeholder entry, under the names of the monthly
// return window's controls.
#include "returns/teguran.h"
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


void TFormPendataanTeguranSPTPD::build()
{
    auto *heading = named(new QLabel, "lblnamaform");
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    heading->setFont(bold);
    lblnamatabel_ = named(new QLabel, "lblnamatabel");
    lblnamatabel_->hide();

    btsimpan_ = named(new QPushButton(QStringLiteral("&Baru")), "btsimpan");
    btkeluar_ = named(new QPushButton(QStringLiteral("&Keluar")), "btkeluar");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btsimpan_);
    buttons->addWidget(btkeluar_);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->addWidget(heading);
    column->addWidget(lblnamatabel_);
    column->addWidget(buildSearchGroup());
    column->addWidget(buildTaxpayerGroup());
    column->addWidget(buildCalculationGroup());
    column->addWidget(buildDatesGroup());
    column->addLayout(buttons);
    column->addStretch();

    scroll_ = named(new QScrollArea, "ScrollBox1");
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);

    bindControls();
}

QWidget *TFormPendataanTeguranSPTPD::buildSearchGroup()
{
    enopok_ = named(new QLineEdit, "enopok");
    enopok_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), enopok_));
    enopok_->setMaxLength(9);
    datetahun_ = periodPicker("datetahun", QStringLiteral("yyyy"));
    datebulan_ = periodPicker("datebulan", QStringLiteral("MMMM"));
    // a placeholder is a monthly record: no period day
    cxhari_ = named(new QCheckBox(QStringLiteral("Harian")), "cxhari");
    datehari_ = periodPicker("datehari", QStringLiteral("dd"));
    cxhari_->hide();
    datehari_->hide();
    cxButton1_ = named(new QPushButton(QStringLiteral("  &Prosses  >>")), "cxButton1");
    cxButtonEdit1_ = named(new QLineEdit, "cxButtonEdit1");
    cxButtonEdit1_->setReadOnly(true);
    QAction *ellipsis = cxButtonEdit1_->addAction(ellipsisIcon(), QLineEdit::TrailingPosition);
    ellipsis->setObjectName(QStringLiteral("cxButtonEdit1Ellipsis"));
    connect(ellipsis, &QAction::triggered, this, &TFormPendataanTeguranSPTPD::pickAccount);
    lblrekening_ = named(new QLabel(QStringLiteral("Rekening")), "lblrekening");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("No. Pokok WP"), enopok_);
    form->addRow(QStringLiteral("Tahun"), datetahun_);
    form->addRow(QStringLiteral("Bulan"), datebulan_);
    form->addRow(cxhari_, datehari_);
    form->addRow(QString(), cxButton1_);
    form->addRow(QStringLiteral("Kode Rekening"), cxButtonEdit1_);
    form->addRow(QString(), lblrekening_);
    return group("grpPencarian", QStringLiteral("Pencarian Data"), form);
}

QWidget *TFormPendataanTeguranSPTPD::buildTaxpayerGroup()
{
    lblSptnama_ = named(new QLabel, "LblSptnama");
    lblSptalamat_ = named(new QLabel, "LblSptalamat");
    noSpt_ = named(new QLineEdit, "cxDBTextEdit1");
    cxDateSPT_ = named(new DateBox, "cxDateSPT");
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nama Usaha"), lblSptnama_);
    form->addRow(QStringLiteral("Alamat Usaha"), lblSptalamat_);
    form->addRow(QStringLiteral("No SPT"), noSpt_);
    form->addRow(QStringLiteral("Tanggal SPT"), cxDateSPT_);
    return group("grpDataWajibPajak", QStringLiteral("Data Wajib Pajak"), form);
}

QWidget *TFormPendataanTeguranSPTPD::buildCalculationGroup()
{
    omsetHarian_ = named(new NumberBox(NumberBox::Kind::Money), "edbomsetharian");
    jumlahHari_ = named(new NumberBox(NumberBox::Kind::Whole), "ejumlahhari");
    omsetBulanan_ = named(new NumberBox(NumberBox::Kind::Money), "edbomsetbulanan");
    keringanan_ = named(new NumberBox(NumberBox::Kind::Whole), "edbkeringanan");
    tglOmzAwal_ = named(new DateBox, "cxDatetglomzawal");
    tglOmzAkhir_ = named(new DateBox, "cxDatetglomzberakhir");
    buku_ = marks("cxDBComboBox3", {QStringLiteral("B")});
    kas_ = marks("cxDBComboBox4", {QStringLiteral("K"), QStringLiteral("R")});
    nota_ = marks("cxDBComboBox5", {QStringLiteral("N")});
    pajak_ = named(new NumberBox(NumberBox::Kind::Money), "cxDBCurrencyEdit1");
    bunga_ = named(new NumberBox(NumberBox::Kind::Money), "edbbungaspt");
    total_ = named(new NumberBox(NumberBox::Kind::Money), "cxedtpajak");
    total_->setReadOnly(true);
    // a placeholder declares no turnover and computes no tax
    for (NumberBox *closed : {omsetHarian_, omsetBulanan_, keringanan_, pajak_, bunga_})
        closed->setEnabled(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Omset Harian"), omsetHarian_);
    form->addRow(QStringLiteral("Jumlah hari"), jumlahHari_);
    form->addRow(QStringLiteral("Omset Bulanan"), omsetBulanan_);
    form->addRow(QStringLiteral("Keringanan (%)"), keringanan_);
    form->addRow(QStringLiteral("Tanggal Awal"), tglOmzAwal_);
    form->addRow(QStringLiteral("Tanggal Berakhir"), tglOmzAkhir_);
    form->addRow(QStringLiteral("Pajak"), pajak_);
    form->addRow(QStringLiteral("Bunga"), bunga_);
    form->addRow(QStringLiteral("Jumlah Bayar"), total_);
    form->addRow(QStringLiteral("Pembukuan"), buku_);
    form->addRow(QStringLiteral("Kas"), kas_);
    form->addRow(QStringLiteral("Nota"), nota_);
    cxGroupBox1_ = group("cxGroupBox1", QStringLiteral("Data Perhitungan "), form);
    return cxGroupBox1_;
}

QWidget *TFormPendataanTeguranSPTPD::buildDatesGroup()
{
    tglTerima_ = named(new DateBox, "cxDateterimaspt");
    tglBatas_ = named(new DateBox, "cxDatebatasspt");
    tglEntry_ = named(new DateBox, "cxDateentryspt");
    cara_ = marks("cxDBComboBox6", {QStringLiteral("O"), QStringLiteral("S")});
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Tgl. Terima SPT"), tglTerima_);
    form->addRow(QStringLiteral("Tgl. Batas SPT"), tglBatas_);
    form->addRow(QStringLiteral("Tgl. Entry SPT"), tglEntry_);
    form->addRow(QStringLiteral("Cara Penghitungan"), cara_);
    cxGroupBox4_ = group("cxGroupBox4", QStringLiteral("Dokumentasi Tanggal  "), form);
    return cxGroupBox4_;
}

void TFormPendataanTeguranSPTPD::bindControls()
{
    Dataset *record = dm()->ZQpendataan;
    const QList<QPair<QWidget *, const char *>> texts{
        {noSpt_, "NOSPT"}, {buku_, "BUKU"}, {kas_, "KAS"}, {nota_, "NOTA"}, {cara_, "CARA"}};
    for (const auto &[editor, field] : texts)
        links_ << new FieldLink(editor, record, QString::fromLatin1(field));
    const QList<QPair<NumberBox *, const char *>> numbers{
        {omsetHarian_, "RPOMT"}, {jumlahHari_, "JUMHR"}, {omsetBulanan_, "RPOMZ"},
        {keringanan_, "PCRING"}, {pajak_, "PAJAK"},      {bunga_, "BUSPT"}};
    for (const auto &[box, field] : numbers) {
        box->bind(record, QString::fromLatin1(field));
        numbers_ << box;
    }
    total_->setValue(Decimal());
}
