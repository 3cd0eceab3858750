// The filters, the target panel and the buttons of the copy and letter window.
#include "returns/salinspt.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "ui/copy_source_list.h"
#include "ui/field_link.h"
#include "ui/filter_fields.h"
#include "ui/messages.h"
#include "ui/window_build.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The letter number is printed, never stored: as wide as a return's number.
constexpr int kLetterNumberWidth = 50;

} // namespace

// Creates every control the constructor connects, so it must run before the connections. The
// controls start without a parent; the layout installed on the window takes them over, and Qt
// deletes them with it.
void TFormSalinSPT::build()
{
    // This caption differs from the one letterMode() looks for, so the window starts in copy mode
    // until the caption is changed.
    cxButton1_ = named(new QPushButton(QStringLiteral("Proses Salin >>")), "cxButton1");
    btteguransemua_ = named(new QPushButton(QStringLiteral("&Cetak Teguran Semua")), "btteguransemua");
    // An explicit hide outlasts the showing of the window itself, so the button stays out of sight
    // until it is shown by a call of its own.
    btteguransemua_->hide();
    btkeluar_ = named(new QPushButton(QStringLiteral("&Keluar")), "btkeluar");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cxButton1_);
    buttons->addWidget(btteguransemua_);
    buttons->addStretch();
    buttons->addWidget(btkeluar_);

    auto *tabs = named(new QTabWidget, "cxPageControl1");
    tabs->addTab(buildFilters(), QStringLiteral("  Pilih Data Sumber  "));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buildTargetPanel());
    layout->addLayout(buttons);
    list_ = new CopySourceList;
    // The stretch gives the list the spare height, so the filters and buttons keep their size when
    // the window grows.
    layout->addWidget(list_, 1);
}

QWidget *TFormSalinSPT::buildFilters()
{
    lookpajak_ = named(new QComboBox, "lookpajak");
    date1_ = periodPicker("date1", QStringLiteral("yyyy MMMM"));
    // Digits and commas only, so several numbers can be entered, as in 12,305. The pattern also
    // accepts an empty box.
    enomor_ = typedOnly("enomor", QStringLiteral("[0-9,]*"));
    lookbu_ = named(new QComboBox, "lookbu");
    lookkec_ = named(new QComboBox, "lookkec");
    lookkel_ = named(new QComboBox, "lookkel");
    // the letter number is printed as typed ("973/001/TEG/2026")
    cxMaskEdit1_ = named(new QLineEdit, "cxMaskEdit1");
    limitTyping(cxMaskEdit1_, kLetterNumberWidth); // longer: refused at the print
    btcari_ = named(new QPushButton(QStringLiteral("Cari")), "btcari");

    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Jenis Pajak"), lookpajak_);
    form->addRow(QStringLiteral("Masa Pajak"), date1_);
    form->addRow(QStringLiteral("Nomor Pokok"), enomor_);
    form->addRow(QStringLiteral("Janis Badan Usaha"), lookbu_);
    form->addRow(QStringLiteral("Kecamatan"), lookkec_);
    form->addRow(QStringLiteral("Kelurahan"), lookkel_);
    form->addRow(QStringLiteral("Nomor Surat"), cxMaskEdit1_);
    form->addRow(QString(), btcari_);
    return page;
}

QWidget *TFormSalinSPT::buildTargetPanel()
{
    // Both pickers hold a full date, but salin() reads only the year of this one and only the
    // month of the next.
    datetargettahun_ = periodPicker("datetargettahun", QStringLiteral("yyyy"));
    datetargetbulan_ = periodPicker("datetargetbulan", QStringLiteral("MMMM"));
    btok_ = named(new QPushButton(QStringLiteral("OK")), "btok");
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Tahun Penetapan"), datetargettahun_);
    form->addRow(QStringLiteral("Bulan Penetapan"), datetargetbulan_);
    form->addRow(QString(), btok_);
    cxGroupBox2_ = named(new QGroupBox, "cxGroupBox2");
    cxGroupBox2_->setLayout(form);
    // The panel stays hidden until the action button is pressed in copy mode; salin() hides it
    // again as its first step.
    cxGroupBox2_->hide();
    return cxGroupBox2_;
}

// Runs at the window's first show. The tax list is opened before the place lists, so a database
// error on it leaves the place boxes unfilled too; the operator sees the message and the window
// stays open.
void TFormSalinSPT::openLists()
{
    try {
        ZQjenispajak_->open();
        // The box shows NMREK, while AYT goes along with each entry: chosenSource() reads it back
        // to find the tax's table.
        fillChoices(lookpajak_, ZQjenispajak_, QStringLiteral("NMREK"), {QStringLiteral("AYT")});
        fillPlaceChoices(lookbu_, lookkec_, lookkel_);
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}
