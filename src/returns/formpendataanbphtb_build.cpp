// The controls of the BPHTB return window, under the names the menu, the
// account picker and the tax-data search address them by.
#include "returns/formpendataanbphtb.h"
#include "ui/window_build.h"

#include "common/decimal.h"
#include "returns/bphtb_nop.h"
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

namespace {

NumberBox *money(const char *name)
{
    return named(new NumberBox(NumberBox::Kind::Money), name);
}

// Widgets side by side with short texts between them.
QHBoxLayout *line(std::initializer_list<QObject *> parts)
{
    auto *row = new QHBoxLayout;
    for (QObject *part : parts) {
        if (auto *w = qobject_cast<QWidget *>(part))
            row->addWidget(w);
    }
    row->addStretch();
    return row;
}

} // namespace

void TFormpendataanbphtb::build()
{
    heading_ = named(new QLabel, "lblnamaform");
    QFont bold = heading_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    heading_->setFont(bold);

    // the boxes keep a readable width on a wide screen, as in the other return windows
    auto *form = new QWidget;
    form->setMaximumWidth(900);
    auto *column = new QVBoxLayout(form);
    column->addWidget(heading_);
    column->addWidget(buildSearchGroup());
    column->addWidget(buildPersonGroup());
    column->addWidget(buildObjectGroup());
    column->addWidget(buildDatesGroup());
    column->addLayout(buildButtons());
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

QWidget *TFormpendataanbphtb::buildSearchGroup()
{
    enopok_ = named(new QLineEdit, "enopok");
    enopok_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), enopok_));
    enopok_->setMaxLength(9);
    datetahun_ = periodPicker("datetahun", QStringLiteral("yyyy"));
    datebulan_ = periodPicker("datebulan", QStringLiteral("MMMM"));
    cxhari_ = named(new QCheckBox(QStringLiteral("Harian")), "cxhari");
    datehari_ = periodPicker("datehari", QStringLiteral("dd"));
    cxButton1_ = named(new QPushButton(QStringLiteral("  &Proses  >>")), "cxButton1");
    cxButtonEdit1_ = named(new QLineEdit, "cxButtonEdit1");
    cxButtonEdit1_->setReadOnly(true);
    QAction *ellipsis = cxButtonEdit1_->addAction(ellipsisIcon(), QLineEdit::TrailingPosition);
    ellipsis->setObjectName(QStringLiteral("cxButtonEdit1Ellipsis"));
    connect(ellipsis, &QAction::triggered, this, &TFormpendataanbphtb::pickAccount);
    lblrekening_ = named(new QLabel(QStringLiteral("Rekening")), "lblrekening");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("No. Pokok WP"), enopok_);
    form->addRow(QStringLiteral("Tahun"), datetahun_);
    form->addRow(QStringLiteral("Bulan"), datebulan_);
    form->addRow(QStringLiteral("Hari"), line({cxhari_, datehari_}));
    form->addRow(QString(), cxButton1_);
    form->addRow(QStringLiteral("Kode Rekening"), cxButtonEdit1_);
    form->addRow(QString(), lblrekening_);
    return group("grpPencarian", QStringLiteral("Pencarian Data"), form);
}

QWidget *TFormpendataanbphtb::buildPersonGroup()
{
    lblSptnama_ = named(new QLabel, "LblSptnama");
    lblSptalamat_ = named(new QLabel, "LblSptalamat");
    noSpt_ = named(new QLineEdit, "cxDBTextEdit1");
    cxDateSPT_ = named(new DateBox, "cxDateSPT");
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nama"), lblSptnama_);
    form->addRow(QStringLiteral("Alamat"), lblSptalamat_);
    form->addRow(QStringLiteral("No. SPT"), noSpt_);
    form->addRow(QStringLiteral("Tanggal SPT"), cxDateSPT_);
    return group("grpPerorangan", QStringLiteral(" Perorangan "), form);
}

QWidget *TFormpendataanbphtb::buildObjectGroup()
{
    keringanan_ = named(new NumberBox(NumberBox::Kind::Whole), "ekeringanan");
    nop_ = named(new QLineEdit, "cxMaskEdit2");
    nop_->setInputMask(kNopInputMask);
    nop_->setText(kEmptyNop);
    luasTanah_ = money("eluas_tanah");
    luasBangunan_ = money("eluas_bangunan");
    njopTanah_ = money("cxDBCurrencyEdit1");
    njopBangunan_ = money("cxDBCurrencyEdit2");
    njpbb_ = money("cxDBCurrencyEdit4");
    njpbb_->setEnabled(false);
    nilaiPasar_ = money("cxDBCurrencyEdit3");
    sertifikat_ = named(new QCheckBox(QStringLiteral("Dengan Sertifikat")), "cxCheckBox1");
    jenisPerolehan_ = named(new QLineEdit, "cxDBTextEdit2");
    noSertifikat_ = named(new QLineEdit, "eno_sertifikat");
    npop_ = money("eNPOP");
    npop2_ = money("eNPOP2");
    for (NumberBox *shown : {npop_, npop2_})
        shown->setReadOnly(true);
    tarif_ = money("eluas2");
    bayar_ = money("cxDBCurrencyEdit13");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Keringanan"), line({keringanan_, new QLabel(QStringLiteral("%"))}));
    form->addRow(QStringLiteral("No. Obyek Pajak"), nop_);
    form->addRow(QStringLiteral("Luas Tanah (Bumi)"), luasTanah_);
    form->addRow(QStringLiteral("Luas Bangunan"), luasBangunan_);
    form->addRow(QStringLiteral("NJOP Tanah"), njopTanah_);
    form->addRow(QStringLiteral("NJOP Bangunan"), njopBangunan_);
    form->addRow(QStringLiteral("NJPBB"), njpbb_);
    form->addRow(QStringLiteral("Nilai Pasar / Nilai Jual Beli"), line({nilaiPasar_, sertifikat_}));
    form->addRow(QStringLiteral("Jenis Perolehan hak atas tanah dan atau bangunan "), jenisPerolehan_);
    form->addRow(QStringLiteral("Nomor Sertifikat"), noSertifikat_);
    form->addRow(QStringLiteral("NPOP"), npop_);
    // the duty as its factors: the acquisition value less the threshold, times the rate
    form->addRow(QStringLiteral("Bayar"), line({npop2_, new QLabel(QStringLiteral("x")), tarif_,
                                                new QLabel(QStringLiteral("% =")), bayar_}));
    cxGroupBox1_ = group("cxGroupBox1", QStringLiteral("  Badan Usaha  "), form);
    return cxGroupBox1_;
}

QWidget *TFormpendataanbphtb::buildDatesGroup()
{
    tglTerima_ = named(new DateBox, "cxDateterimaspt");
    tglBatas_ = named(new DateBox, "cxDatebatasspt");
    tglEntry_ = named(new DateBox, "cxDateentryspt");
    cara_ = named(new QComboBox, "cxDBComboBox2");
    cara_->addItems({QString(), QStringLiteral("O"), QStringLiteral("S")});
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Tgl. Terima SPT"), tglTerima_);
    form->addRow(QStringLiteral("Tgl. Batas SPT"), tglBatas_);
    form->addRow(QStringLiteral("Tgl. Entry SPT"), tglEntry_);
    form->addRow(QStringLiteral("Cara Penghitungan"), cara_);
    cxGroupBox4_ = group("cxGroupBox4", QStringLiteral("Pencarian Data"), form);
    return cxGroupBox4_;
}

QLayout *TFormpendataanbphtb::buildButtons()
{
    btsimpan_ = named(new QPushButton(QStringLiteral("&Baru")), "btsimpan");
    btkeluar_ = named(new QPushButton(QStringLiteral("&Keluar")), "btkeluar");
    btcetak_ = named(new QPushButton(QStringLiteral("&Cetak Bukti Terima")), "btcetak");
    btcetak_->setEnabled(false);
    cxButton2_ = named(new QPushButton(QStringLiteral("&WP Baru")), "cxButton2");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cxButton2_);
    buttons->addStretch();
    buttons->addWidget(btcetak_);
    buttons->addWidget(btsimpan_);
    buttons->addWidget(btkeluar_);
    return buttons;
}

void TFormpendataanbphtb::bindControls()
{
    Dataset *record = record_.query();
    const QList<QPair<QWidget *, const char *>> texts{{noSpt_, "NOSPT"},
                                                      {jenisPerolehan_, "JENTB"},
                                                      {noSertifikat_, "NOSERTF"},
                                                      {cara_, "CARA"}};
    for (const auto &[editor, field] : texts) {
        links_ << new FieldLink(editor, record, QString::fromLatin1(field));
        limitToColumnWidth(editor, QStringLiteral("spttb"), QString::fromLatin1(field));
    }
    const QList<QPair<NumberBox *, const char *>> numbers{
        {keringanan_, "PCRING"}, {luasTanah_, "LUAST"},   {luasBangunan_, "LUASB"}, {njopTanah_, "NJOPT"},
        {njopBangunan_, "NJOPB"}, {njpbb_, "NJPBB"},       {nilaiPasar_, "NIPASAR"}, {tarif_, "TARIFPC"},
        {bayar_, "PAJAK"}};
    for (const auto &[box, field] : numbers) {
        box->bind(record, QString::fromLatin1(field));
        numbers_ << box;
    }
}
