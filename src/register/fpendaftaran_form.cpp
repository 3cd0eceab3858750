// The controls of the registration window and their links to the row.
#include "register/fpendaftaran.h"

#include "db/dataset.h"
#include "register/registration_choice_link.h"
#include "register/registration_date_field.h"
#include "register/registration_scroll_area.h"
#include "register/registration_status_link.h"
#include "register/registration_text_case.h"
#include "ui/access_guard.h"
#include "ui/field_link.h"
#include "ui/guarded.h"
#include "ui/taxpayer_number_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Captions, object names, the DateFields array and the date triples share one index. Reordering
// one of them alone would store a date in another date's columns.
const QStringList kDateCaptions{QStringLiteral("Tgl. Pengukuhan"), QStringLiteral("Tgl. Formulir Diterima"),
                                QStringLiteral("Tgl. Formulir Entry")};
const QStringList kDateNames{QStringLiteral("tglku"), QStringLiteral("tgltri"), QStringLiteral("tglent")};

// Name and column are separate because two editors can show one column: NOKU_pribadi and
// NOKU_badan both edit NOKU. The name also matters to refuse(), which finds the editor to focus by
// it. The link is not kept here; refreshEditors() looks it up later.
QLineEdit *lineEdit(QWidget *parent, const QString &name, Dataset *row, const QString &column)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    limitToColumnWidth(edit, QStringLiteral("wpr"), column);
    new FieldLink(edit, row, column);
    return edit;
}

// Leaves the box empty and unlinked; the caller attaches a ChoiceLink that supplies the codes or
// the list.
QComboBox *dropDown(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

QString districtCaption(const Dataset &list, int row)
{
    return list.value(row, QStringLiteral("NMKEC")).toString();
}

QString subDistrictCaption(const Dataset &list, int row)
{
    return list.value(row, QStringLiteral("NMKEL")).toString();
}

// Joins code and name, so a KDBU of "AIR  " with the name "Sumur" reads "AIR - Sumur". Trimming
// affects the caption only, as the link is given the KDBU column separately.
QString businessTypeCaption(const Dataset &list, int row)
{
    return list.value(row, QStringLiteral("KDBU")).toString().trimmed() + QStringLiteral(" - ")
           + list.value(row, QStringLiteral("NMBU")).toString();
}

} // namespace

// Builds the boxes first and stacks them afterwards. Boxes created without a parent get one when
// the layout of the page takes them, and the page itself goes to the scroll area.
void Tfpendaftaran::buildForm()
{
    auto *page = new QWidget;
    heading_ = new QLabel(page);
    heading_->setObjectName(QStringLiteral("lblnamaform"));
    QFont big = heading_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading_->setFont(big);

    // Both data boxes come from one builder and differ in suffix, business type column and date
    // array. This call also creates flat_, which startFromMenu() and loadForEdit() use without a
    // null test.
    pribadi_ = buildDataBox(QStringLiteral("cxGroupBox4"), QStringLiteral("  Pendataan Pribadi"),
                            QStringLiteral("_pribadi"), QStringLiteral("PBU"), pribadiDates_);
    badan_ = buildDataBox(QStringLiteral("cxGroupBox6"), QStringLiteral("  Pendataan Badan Usaha "),
                          QStringLiteral("_badan"), QStringLiteral("BBU"), badanDates_);
    status_ = buildStatusBox();
    // An empty spacer whose height placeDataBox() sets, 0 or 40 pixels.
    dataBoxOffset_ = new QWidget(page);
    dataBoxOffset_->setFixedHeight(0);

    auto *addresses = new QHBoxLayout;
    addresses->addWidget(buildAddressBox(QLatin1Char('P'), QStringLiteral(" Perorangan ")));
    addresses->addWidget(buildAddressBox(QLatin1Char('B'), QStringLiteral("  Badan Usaha  ")));
    auto *column = new QVBoxLayout(page);
    column->setSpacing(10); // the status box stands 10 pixels below the data box
    column->addWidget(heading_);
    column->addWidget(buildChoices());
    column->addLayout(addresses);
    // Placed after the addresses, so its height moves the data and status boxes down and leaves
    // the boxes above in place.
    column->addWidget(dataBoxOffset_);
    // Both data boxes sit in the same column. A hidden widget takes no room in a layout, so the
    // one shown fills the same place in either layout.
    column->addWidget(pribadi_);
    column->addWidget(badan_);
    column->addWidget(status_);
    // Takes the spare height, so the boxes keep together at the top of a tall window.
    column->addStretch();

    scroll_ = new RegistrationScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ScrollBox1"));
    scroll_->setWidget(page);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(scroll_, 1);
    // The buttons stand outside the scroll area and stay in view while the page scrolls.
    outer->addWidget(buildButtons());
}

// Creates the controls that applyLayout(), setGroups() and rowStateChanged() later work on, which
// is why most of them are kept as members.
QGroupBox *Tfpendaftaran::buildChoices()
{
    auto *box = new QGroupBox(QStringLiteral(" Pilihan "));
    box->setObjectName(QStringLiteral("grpPilihan"));
    nopok_ = lineEdit(box, QStringLiteral("eform"), pendaftaran_, QStringLiteral("NOPOK"));
    taxpayer_number::guard(nopok_);
    nopok_->installEventFilter(this); // the duplicate test on leaving it
    pr_ = dropDown(box, QStringLiteral("PR"));
    (new ChoiceLink(pr_, pendaftaran_, QStringLiteral("PR")))->setCodes({QStringLiteral("P"), QStringLiteral("R")});
    gol_ = dropDown(box, QStringLiteral("cxDBComboBox5"));
    golLink_ = new ChoiceLink(gol_, pendaftaran_, QStringLiteral("GOL"));
    // A starting list of the four groups; setGroups() narrows it to those of the layout once a row
    // is started or loaded.
    golLink_->setCodes({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // Choosing a group narrows the business types, since both data boxes read their types from
    // tabbdu_.
    connect(golLink_, &ChoiceLink::shownChanged, this, guarded::slot(this, &Tfpendaftaran::filterBusinessTypes));
    auto *nofp = lineEdit(box, QStringLiteral("NOFP"), pendaftaran_, QStringLiteral("NOFP"));
    forceCase(nofp, TextCase::Upper);
    // Kept as a member because applyLayout() has to hide the caption together with its field;
    // hiding the field alone would leave the text standing.
    lblNoPemilik_ = new QLabel(QStringLiteral("No. Pemilik "), box);
    lblNoPemilik_->setObjectName(QStringLiteral("Lblnopemilik"));
    nopokl_ = lineEdit(box, QStringLiteral("cxDBTextEditnopokl"), pendaftaran_, QStringLiteral("NOPOKL"));
    forceCase(nopokl_, TextCase::Upper);

    auto *form = new QFormLayout(box);
    form->addRow(QStringLiteral("No. Pokok"), nopok_);
    form->addRow(QStringLiteral("Jenis Penerimaan"), pr_);
    form->addRow(QStringLiteral("Golongan"), gol_);
    form->addRow(QStringLiteral("No. Formulir"), nofp);
    form->addRow(lblNoPemilik_, nopokl_);
    return box;
}

// The owner's (prefix P) and the business's (prefix B) columns share one
// layout; only the owner's postcode is typed in lower case.
QGroupBox *Tfpendaftaran::buildAddressBox(QChar prefix, const QString &title)
{
    // The prefix makes both object names and column names, so "P" gives PAL, PKEC and PKEL, and
    // "B" gives BAL, BKEC and BKEL. Both sets of columns must therefore keep the same endings.
    const bool owner = prefix == QLatin1Char('P');
    const QString p(prefix);
    auto *box = new QGroupBox(title);
    box->setObjectName(owner ? QStringLiteral("grpPerorangan") : QStringLiteral("grpBadanUsaha"));

    auto *alamat = new QPlainTextEdit(box);
    alamat->setObjectName(p + QStringLiteral("AL"));
    // Tab moves on to the next control instead of entering a tab character into the address.
    alamat->setTabChangesFocus(true);
    alamat->setFixedHeight(alamat->fontMetrics().lineSpacing() * 4);
    new FieldLink(alamat, pendaftaran_, p + QStringLiteral("AL"));

    // The district and sub-district lists must come from the same side, because fillSubDistricts()
    // tells owner from business by the sub-district pointer.
    Dataset *districts = owner ? ownerDistricts_ : businessDistricts_;
    Dataset *subDistricts = owner ? ownerSubDistricts_ : businessSubDistricts_;
    auto *kec = dropDown(box, p + QStringLiteral("KEC"));
    auto *kecLink = new ChoiceLink(kec, pendaftaran_, p + QStringLiteral("KEC"));
    kecLink->setList(districts, QStringLiteral("KEC"), districtCaption);
    auto *kel = dropDown(box, p + QStringLiteral("KEL"));
    (new ChoiceLink(kel, pendaftaran_, p + QStringLiteral("KEL")))
        ->setList(subDistricts, QStringLiteral("KEL"), subDistrictCaption);
    // A local copy for the lambda below, which captures it by value because it runs long after
    // this function has returned.
    const QString kelColumn = p + QStringLiteral("KEL");
    // Clearing writes to the row, so it hangs on a choice and not on display: done whenever a
    // district is shown, it would wipe the stored sub-district of a row being loaded.
    connect(kecLink, &ChoiceLink::chosen, this,
            guarded::slot(this, [this, subDistricts, kelColumn](const QVariant &district) {
                clearSubDistrictOnNewDistrict(subDistricts, kelColumn, district);
            }));
    // The refill follows the district shown, so the sub-district list has its entries for a loaded
    // row too.
    connect(kecLink, &ChoiceLink::shownChanged, this,
            guarded::slot(
                this, [this, subDistricts](const QVariant &district) { fillSubDistricts(subDistricts, district); }));

    auto *areaCode = lineEdit(box, p + QStringLiteral("ATEL"), pendaftaran_, p + QStringLiteral("ATEL"));
    // Capped at twice the width of five digits, which leaves the rest of the line to the phone
    // number with its stretch of 1.
    areaCode->setMaximumWidth(areaCode->fontMetrics().horizontalAdvance(QStringLiteral("00000")) * 2);
    auto *phone = new QHBoxLayout;
    phone->addWidget(areaCode);
    phone->addWidget(lineEdit(box, p + QStringLiteral("TEL"), pendaftaran_, p + QStringLiteral("TEL")), 1);
    auto *postcode = lineEdit(box, p + QStringLiteral("POS"), pendaftaran_, p + QStringLiteral("POS"));
    if (owner)
        forceCase(postcode, TextCase::Lower);

    auto *form = new QFormLayout(box);
    form->addRow(QStringLiteral("Nama"),
                 lineEdit(box, p + QStringLiteral("NAMA"), pendaftaran_, p + QStringLiteral("NAMA")));
    form->addRow(QStringLiteral("Alamat"), alamat);
    form->addRow(QStringLiteral("RT/RW"),
                 lineEdit(box, p + QStringLiteral("RTRW"), pendaftaran_, p + QStringLiteral("RTRW")));
    form->addRow(QStringLiteral("Kecamatan"), kec);
    form->addRow(QStringLiteral("Kelurahan"), kel);
    form->addRow(QStringLiteral("Kota"),
                 lineEdit(box, p + QStringLiteral("KOTA"), pendaftaran_, p + QStringLiteral("KOTA")));
    form->addRow(QStringLiteral("No. Telpon"), phone);
    form->addRow(QStringLiteral("Kode Pos"), postcode);
    return box;
}

// Fills the caller's array with the three date fields. They have no link to the row: loadForEdit()
// reads the triples into them and writeDates() writes them back, so a date typed here reaches the
// row only on saving.
QGroupBox *Tfpendaftaran::buildDataBox(const QString &name, const QString &title, const QString &suffix,
                                       const QString &businessColumn, DateFields &dates)
{
    auto *box = new QGroupBox(title);
    box->setObjectName(name);
    auto *form = new QFormLayout(box);
    for (int i = 0; i < 3; ++i) {
        dates[i] = new RegistrationDateField(box);
        // Gives names such as "tglku_pribadi" and "tglku_badan"; without the suffix the two boxes
        // would hold controls of the same name.
        dates[i]->setObjectName(kDateNames[i] + suffix);
        form->addRow(kDateCaptions[i], dates[i]);
    }
    // Linked to the same NOKU column in both boxes, so the value carries over whichever box is
    // shown.
    auto *noku = lineEdit(box, QStringLiteral("NOKU") + suffix, pendaftaran_, QStringLiteral("NOKU"));
    forceCase(noku, TextCase::Upper);
    form->addRow(QStringLiteral("No. Pengukuhan"), noku);
    auto *cara = dropDown(box, QStringLiteral("CARA") + suffix);
    (new ChoiceLink(cara, pendaftaran_, QStringLiteral("CARA")))->setCodes({QStringLiteral("O"), QStringLiteral("S")});
    form->addRow(QStringLiteral("Cara Penghitungan"), cara);
    auto *bidang = dropDown(box, businessColumn);
    auto *bidangLink = new ChoiceLink(bidang, pendaftaran_, businessColumn);
    // Both boxes list from the one tabbdu_ dataset, so a change of its group filter reaches both.
    bidangLink->setList(tabbdu_, QStringLiteral("KDBU"), businessTypeCaption);
    form->addRow(QStringLiteral("Bidang Usaha"), bidang);

    // Only the box for PBU gets the flat-rate tick, so flat_ is created once and the business box
    // has none.
    if (businessColumn == QLatin1String("PBU")) {
        connect(bidangLink, &ChoiceLink::chosen, this, guarded::slot(this, &Tfpendaftaran::businessTypeChosen));
        flat_ = new QCheckBox(QStringLiteral("Status WP Pajak Air Tanah, Centang Jika Penetapan Flat"), box);
        flat_->setObjectName(QStringLiteral("DBCheckBox1"));
        new FieldLink(flat_, pendaftaran_, QStringLiteral("FLAT")); // "T" ticked, "F" not
        // Hidden until the business type "AIR" is chosen or loaded in the personal layout.
        flat_->hide();
        form->addRow(QString(), flat_);
    }
    return box;
}

// Used for stored taxpayers: the constructor hides this box and loadForEdit() shows it.
QGroupBox *Tfpendaftaran::buildStatusBox()
{
    auto *box = new QGroupBox(QStringLiteral(" Pilihan "));
    box->setObjectName(QStringLiteral("cxGroupBox5"));
    auto *aktif = new QCheckBox(QStringLiteral("Check  Bila user Aktif"), box);
    aktif->setObjectName(QStringLiteral("STA"));
    // Uses its own link type instead of FieldLink, so refreshEditors() has a separate loop for it.
    new StatusLink(aktif, pendaftaran_);
    auto *alasan = lineEdit(box, QStringLiteral("ALSNON"), pendaftaran_, QStringLiteral("ALSNON"));
    forceCase(alasan, TextCase::Upper);
    auto *form = new QFormLayout(box);
    form->addRow(QString(), aktif);
    form->addRow(QStringLiteral("Alasan Tidak Aktif"), alasan);
    return box;
}

QWidget *Tfpendaftaran::buildButtons()
{
    auto *bar = new QWidget(this);
    auto make = [bar](const QString &caption, const QString &name) {
        auto *b = new QPushButton(caption, bar);
        b->setObjectName(name);
        return b;
    };
    // A first caption only; rowStateChanged() switches it between "&Baru" and "&Simpan" with the
    // state of the row.
    simpan_ = make(QStringLiteral("&Baru"), QStringLiteral("btsimpan"));
    cetak_ = make(QStringLiteral("&Cetak Kartu"), QStringLiteral("btcetak"));
    keluar_ = make(QStringLiteral("&Keluar"), QStringLiteral("btkeluar"));
    // This button can write to the register, so it goes through access_guard, while printing and
    // closing use the plain guarded slot. The rights come from registrationWindow(), which marks
    // the window for its opener.
    connect(simpan_, &QPushButton::clicked, this, access_guard::slot(this, &Tfpendaftaran::btsimpanClick));
    // btcetakClick() does not test for a row itself; it relies on rowStateChanged() enabling the
    // button only while a stored row is being browsed.
    connect(cetak_, &QPushButton::clicked, this, guarded::slot(this, &Tfpendaftaran::btcetakClick));
    connect(keluar_, &QPushButton::clicked, this, guarded::slot(this, &Tfpendaftaran::btkeluarClick));
    auto *row = new QHBoxLayout(bar);
    row->addWidget(simpan_);
    row->addWidget(cetak_);
    // Pushes the close button to the far right, away from save and print.
    row->addStretch();
    row->addWidget(keluar_);
    return bar;
}
