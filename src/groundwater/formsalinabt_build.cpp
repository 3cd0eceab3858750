// The filters, the list, the target panel and the buttons of the groundwater copy window.
#include "groundwater/formsalinabt.h"

#include "ui/copy_source_list.h"
#include "ui/filter_fields.h"
#include "ui/window_build.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Creates every control the class points to, partly through buildFilters and buildTargetPanel, so
// no member pointer may be used before it has run. The widgets are made without a parent; the
// layouts and the tab widget give them one as they are put in place.
void TFormSalinABT::build()
{
    lblnamaform_ = named(new QLabel(QStringLiteral("Form Salin SPTPD AIR TANAH")), "lblnamaform");
    QFont heading = lblnamaform_->font();
    heading.setBold(true);
    // Scaled from the label's own font, so the heading follows the desktop's setting: 10 points
    // become 14.
    heading.setPointSizeF(heading.pointSizeF() * 1.4);
    lblnamaform_->setFont(heading);

    // This button only opens the target panel; the copy itself starts from that panel's OK button.
    cxButton1_ = named(new QPushButton(QStringLiteral("Proses Salin >>")), "cxButton1");
    btkeluar_ = named(new QPushButton(QStringLiteral("&Keluar")), "btkeluar");
    list_ = new CopySourceList;
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btkeluar_);
    buttons->addStretch();
    buttons->addWidget(cxButton1_);

    auto *tabs = named(new QTabWidget, "cxPageControl1");
    tabs->addTab(buildFilters(), QStringLiteral("  Pilih Data Sumber  "));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblnamaform_);
    layout->addWidget(tabs);
    // The stretch of 1 gives the list the spare height when the window grows.
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    // A hidden widget takes no room in a layout, so nothing shows below the buttons until the
    // panel is opened.
    layout->addWidget(buildTargetPanel());
}

QWidget *TFormSalinABT::buildFilters()
{
    // The pattern admits several numbers, such as "12, 15", and also an empty field.
    enomor_ = typedOnly("enomor", QStringLiteral("[0-9, ]*"));
    date1_ = periodPicker("date1", QStringLiteral("dd MMMM yyyy"));
    // The three combo boxes stay empty here and get their choices when the window is first shown.
    lookbu_ = named(new QComboBox, "lookbu");
    epemilik_ = named(new QLineEdit, "epemilik");
    ebadanusaha_ = named(new QLineEdit, "ebadanusaha");
    lookkec_ = named(new QComboBox, "lookkec");
    lookkel_ = named(new QComboBox, "lookkel");
    btcari_ = named(new QPushButton(QStringLiteral("Cari")), "btcari");

    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Nomor SPTPD"), enomor_);
    form->addRow(QStringLiteral("Tgl Penetapan Sebelumnya"), date1_);
    form->addRow(QStringLiteral("Janis Badan Usaha"), lookbu_);
    form->addRow(QStringLiteral("Nama Pemilik (Subyek)"), epemilik_);
    form->addRow(QStringLiteral("Nama Badan Usaha"), ebadanusaha_);
    form->addRow(QStringLiteral("Kecamatan"), lookkec_);
    form->addRow(QStringLiteral("Kelurahan"), lookkel_);
    form->addRow(QString(), btcari_);
    return page;
}

QWidget *TFormSalinABT::buildTargetPanel()
{
    datepenetapan_ = periodPicker("datepenetapan", QStringLiteral("dd MMMM yyyy"));
    datetarget_ = periodPicker("datetarget", QStringLiteral("MMMM yyyy"));
    btok_ = named(new QPushButton(QStringLiteral("OK")), "btok");
    // Made without a widget, so the fields get their parent only when the group box takes this
    // layout below.
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Tanggal Penetapan"), datepenetapan_);
    form->addRow(QStringLiteral("Tahun Bulan Pajak"), datetarget_);
    form->addRow(QString(), btok_);
    cxGroupBox2_ = named(new QGroupBox, "cxGroupBox2");
    cxGroupBox2_->setLayout(form);
    // Without this the panel would appear together with the window; a child hidden explicitly
    // stays so until showTargetPanel shows it.
    cxGroupBox2_->hide();
    return cxGroupBox2_;
}
