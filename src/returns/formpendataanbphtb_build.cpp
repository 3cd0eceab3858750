// The controls of the BPHTB return window, under the names the menu, the
// account picker and the tax-data search address them by.
#include "returns/formpendataanbphtb.h"

#include "common/decimal.h"
#include "returns/bphtb_nop.h"
#include "ui/date_box.h"
#include "ui/field_link.h"
#include "ui/guarded.h"
#include "ui/number_box.h"
#include "ui/typed_input_guard.h"
#include "ui/window_build.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Builds the panels first, then the frame that takes their groups, then the extra buttons.
// bindControls comes last because it reads the editor pointers set here and in buildObjectGroup,
// dates_.method among them, and would otherwise bind uninitialised ones. It appends to links_ and
// numbers_, so a second call would link every box twice.
void TFormpendataanbphtb::build()
{
    search_ = buildSearchPanel({.processCaption = QStringLiteral("  &Proses  >>")});
    connect(search_.pickAccount, &QAction::triggered, this, guarded::slot(this, &TFormpendataanbphtb::pickAccount));
    taxpayer_ = buildTaxpayerPanel({.nameCaption = QStringLiteral("Nama"),
                                    .addressCaption = QStringLiteral("Alamat"),
                                    .groupName = "grpPerorangan",
                                    .groupTitle = QStringLiteral(" Perorangan ")});
    noSpt_ = named(new QLineEdit, "cxDBTextEdit1");
    cxDateSPT_ = named(new DateBox, "cxDateSPT");
    taxpayer_.form->addRow(QStringLiteral("No. SPT"), noSpt_);
    taxpayer_.form->addRow(QStringLiteral("Tanggal SPT"), cxDateSPT_);
    QWidget *object = buildObjectGroup();
    dates_ = buildDatesPanel({.methodName = "cxDBComboBox2", .groupTitle = QStringLiteral("Pencarian Data")});
    // the boxes keep a readable width on a wide screen, as in the other return windows
    frame_ = buildEntryFrame(this, {search_.group, taxpayer_.group, object, dates_.group}, {.maxWidth = 900});

    btcetak_ = named(new QPushButton(QStringLiteral("&Cetak Bukti Terima")), "btcetak");
    // Starts disabled because a newly built window holds no saved record whose receipt could be
    // printed.
    btcetak_->setEnabled(false);
    cxButton2_ = named(new QPushButton(QStringLiteral("&WP Baru")), "cxButton2");
    // Inserting at 0 pushes the stretch from index 0 to 1, and so index 2 is the place right after
    // it for btcetak_. With the two insertions swapped, btcetak_ would land behind the save
    // button.
    frame_.buttons->insertWidget(0, cxButton2_); // before the stretch
    typed_input::readsOnly(cxButton2_, {});      // it opens the register, reading no box here
    frame_.buttons->insertWidget(2, btcetak_);   // after it, before the save
    bindControls();
}

// Creates the object's editors and lays them out in one form. The caller needs the returned group
// for the frame, and the editors stay reachable through the members for bindControls.
QWidget *TFormpendataanbphtb::buildObjectGroup()
{
    keringanan_ = named(new NumberBox(NumberBox::Kind::Whole), "ekeringanan");
    nop_ = named(new QLineEdit, "cxMaskEdit2");
    // The mask is set before the text so that the empty number is fitted to it.
    nop_->setInputMask(kNopInputMask);
    nop_->setText(kEmptyNop);
    luasTanah_ = moneyBox("eluas_tanah");
    luasBangunan_ = moneyBox("eluas_bangunan");
    njopTanah_ = moneyBox("cxDBCurrencyEdit1");
    njopBangunan_ = moneyBox("cxDBCurrencyEdit2");
    njpbb_ = shownMoneyBox("cxDBCurrencyEdit4", ShownMoney::Greyed);
    nilaiPasar_ = moneyBox("cxDBCurrencyEdit3");
    sertifikat_ = named(new QCheckBox(QStringLiteral("Dengan Sertifikat")), "cxCheckBox1");
    jenisPerolehan_ = named(new QLineEdit, "cxDBTextEdit2");
    noSertifikat_ = named(new QLineEdit, "eno_sertifikat");
    // npop_ and npop2_ show computed values and get no column in bindControls, unlike njpbb_,
    // which is also a shown box but is bound to NJPBB.
    npop_ = shownMoneyBox("eNPOP");
    npop2_ = shownMoneyBox("eNPOP2");
    // Holds a percentage, not a fraction: with 40,000,000 in npop2_ and 5 here, the row reads
    // 40,000,000 x 5 % = 2,000,000.
    tarif_ = moneyBox("eluas2");
    bayar_ = moneyBox("cxDBCurrencyEdit13");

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
    form->addRow(QStringLiteral("Bayar"),
                 line({npop2_, new QLabel(QStringLiteral("x")), tarif_, new QLabel(QStringLiteral("% =")), bayar_}));
    cxGroupBox1_ = group("cxGroupBox1", QStringLiteral("  Badan Usaha  "), form);
    return cxGroupBox1_;
}

// Ties editors to columns of the one Dataset behind record_: text editors through FieldLink
// objects kept in links_, number boxes through their own bind, kept in numbers_. The tax-object
// number, the return date and the certificate tick are in neither list, so their values have to be
// moved to and from the record separately.
void TFormpendataanbphtb::bindControls()
{
    Dataset *record = record_.query();
    const QList<QPair<QWidget *, const char *>> texts{
        {noSpt_, "NOSPT"}, {jenisPerolehan_, "JENTB"}, {noSertifikat_, "NOSERTF"}, {dates_.method, "CARA"}};
    for (const auto &[editor, field] : texts) {
        links_ << new FieldLink(editor, record, QString::fromLatin1(field));
        // The same name serves as dataset field and as spttb column, so a renamed entry has to
        // exist in both.
        limitToColumnWidth(editor, QStringLiteral("spttb"), QString::fromLatin1(field));
    }
    const QList<QPair<NumberBox *, const char *>> numbers{
        {keringanan_, "PCRING"},  {luasTanah_, "LUAST"},    {luasBangunan_, "LUASB"},
        {njopTanah_, "NJOPT"},    {njopBangunan_, "NJOPB"}, {njpbb_, "NJPBB"},
        {nilaiPasar_, "NIPASAR"}, {tarif_, "TARIFPC"},      {bayar_, "PAJAK"}};
    for (const auto &[box, field] : numbers) {
        box->bind(record, QString::fromLatin1(field));
        numbers_ << box;
    }
}
