/*
 * Loads one taxpayer row by number, lets its active status and reason be changed, and saves the
 * row with an audit entry in one transaction. proses reads the row, fills the boxes that are
 * looked up or computed, and puts the dataset into Edit state. That state drives the window: each
 * change reaches rowStateChanged, which enables the save button in Edit alone. A successful save
 * leaves Edit state, so the number must be processed again before a further change.
 */
#include "register/formubahstatuswp.h"

#include "db/audit.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "register/registration_keys.h"
#include "register/registration_scroll_area.h"
#include "register/registration_status_link.h"
#include "register/registration_text_case.h"
#include "shell/login_state.h"
#include "shell/routines.h"
#include "ui/access_guard.h"
#include "ui/enter_navigation.h"
#include "ui/field_link.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"
#include "ui/shown_boxes.h"
#include "ui/taxpayer_number_box.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One name serves as the control's object name and as the column it shows, so it must match a
// column of the loaded row.
QLineEdit *boundText(const char *name, Dataset *row)
{
    QLineEdit *edit = shownText(name);
    new FieldLink(edit, row, QString::fromLatin1(name));
    return edit;
}

QPushButton *button(QWidget *parent, const QString &caption, const QString &name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

Tformubahstatuswp::Tformubahstatuswp(QWidget *parent)
    : QWidget(parent)
    , pendaftaran_(new Dataset(QStringLiteral("ZQpendaftaran"), kConnRecord, this))
    , districts_(new Dataset(QStringLiteral("ZQtabkec"), kConnRecord, this))
    , subDistricts_(new Dataset(QStringLiteral("ZQtabkel"), kConnRecord, this))
{
    setObjectName(QStringLiteral("formubahstatuswp"));
    setWindowTitle(QStringLiteral("UBAH STATUS PENDAFTARAN"));
    setAttribute(Qt::WA_DeleteOnClose);
    pendaftaran_->setSql(QStringLiteral("SELECT * FROM wpr WHERE NOPOK = :nopok"));
    pendaftaran_->setUpdateTable(QStringLiteral("wpr"));
    districts_->setSql(QStringLiteral("SELECT * FROM tabkec ORDER BY KEC"));
    subDistricts_->setSql(QStringLiteral("SELECT * FROM tabkel WHERE KEC = :kec ORDER BY KEL"));

    auto *scroll = new RegistrationScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setWidget(buildPage());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(buildButtons());

    connect(pendaftaran_, &Dataset::stateChanged, this, &Tformubahstatuswp::rowStateChanged);
    // The signal reports later changes only, so this first call switches the save button off for
    // the unopened dataset. It needs simpan_ and keluar_, hence its place after both build calls.
    rowStateChanged();
    EnterNavigation::install(this);
    onFirstShow(this, [this] {
        // Opened once for the window's lifetime; showLoaded just searches this list, whereas the
        // sub-districts are read for each taxpayer.
        districts_->open();
        statusLine_->clear();
        nopok_->setFocus();
    });
}

QWidget *Tformubahstatuswp::buildPage()
{
    auto *page = new QWidget;
    nopok_ = new QLineEdit(page);
    nopok_->setObjectName(QStringLiteral("enopok"));
    taxpayer_number::guard(nopok_);
    auto *proses = button(page, QStringLiteral("  &Prosses  >>"), QStringLiteral("btproses"));
    connect(proses, &QPushButton::clicked, this, guarded::slot(this, &Tformubahstatuswp::proses));
    auto *number = new QHBoxLayout;
    number->addWidget(nopok_);
    number->addWidget(proses);
    number->addStretch();

    auto *aktif = new QCheckBox(QStringLiteral("Check  Bila user Aktif"), page);
    aktif->setObjectName(QStringLiteral("STA"));
    new StatusLink(aktif, pendaftaran_);
    auto *alasan = new QLineEdit(page);
    alasan->setObjectName(QStringLiteral("ALSNON"));
    forceCase(alasan, TextCase::Upper);
    new FieldLink(alasan, pendaftaran_, QStringLiteral("ALSNON"));

    statusLine_ = new QLabel(page);
    statusLine_->setObjectName(QStringLiteral("lblstatus"));
    QFont bold = statusLine_->font();
    bold.setBold(true);
    statusLine_->setFont(bold);
    // These three are not linked to the row: the number is computed from the register key, and the
    // row holds only codes for the district and sub-district. showLoaded fills them and clearShown
    // empties them.
    npwpd_ = shownText("NPWPD");
    districtName_ = shownText("BKEC");
    subDistrictName_ = shownText("BKEL");
    auto *phone = new QHBoxLayout;
    phone->addWidget(boundText("BATEL", pendaftaran_));
    phone->addWidget(boundText("BTEL", pendaftaran_), 2);

    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("No. Pokok"), number);
    form->addRow(QString(), statusLine_);
    form->addRow(QString(), aktif);
    form->addRow(QStringLiteral("Alasan Tidak Aktif"), alasan);
    form->addRow(QStringLiteral("NPWPD"), npwpd_);
    form->addRow(QStringLiteral("Nama Pemilik"), boundText("PNAMA", pendaftaran_));
    form->addRow(QStringLiteral("Alamat Pemilik"), boundText("PAL", pendaftaran_));
    form->addRow(QStringLiteral("Nama Badan Usaha"), boundText("BNAMA", pendaftaran_));
    form->addRow(QStringLiteral("Alamat Badan Usaha"), boundText("BAL", pendaftaran_));
    form->addRow(QStringLiteral("Kecamatan"), districtName_);
    form->addRow(QStringLiteral("Kelurahan"), subDistrictName_);
    form->addRow(QStringLiteral("Kode Pos"), boundText("BPOS", pendaftaran_));
    form->addRow(QStringLiteral("No. Telpon"), phone);
    form->addRow(QStringLiteral("RT/RW"), boundText("BRTRW", pendaftaran_));
    return page;
}

QWidget *Tformubahstatuswp::buildButtons()
{
    auto *bar = new QWidget(this);
    simpan_ = button(bar, QStringLiteral("&Baru"), QStringLiteral("btsimpan"));
    keluar_ = button(bar, QStringLiteral("&Keluar"), QStringLiteral("btkeluar"));
    auto *cetak = button(bar, QStringLiteral("&Cetak Kartu"), QStringLiteral("btcetak"));
    cetak->setEnabled(false); // the card is printed from the registration window
    connect(simpan_, &QPushButton::clicked, this, access_guard::slot(this, &Tformubahstatuswp::simpan));
    connect(keluar_, &QPushButton::clicked, this, guarded::slot(this, &Tformubahstatuswp::keluar));
    auto *row = new QHBoxLayout(bar);
    row->addWidget(simpan_);
    row->addWidget(cetak);
    row->addStretch();
    row->addWidget(keluar_);
    return bar;
}

// Runs on every state change of the row. The save caption turns from Baru to Simpan when the first
// taxpayer enters Edit state and then stays.
void Tformubahstatuswp::rowStateChanged()
{
    const Dataset::State state = pendaftaran_->state();
    if (state == Dataset::State::Edit)
        simpan_->setText(QStringLiteral("&Simpan"));
    if (state == Dataset::State::Browse)
        keluar_->setText(QStringLiteral("&Keluar"));
    simpan_->setEnabled(state == Dataset::State::Edit); // only a loaded taxpayer can be saved
}

// Replaces the shown taxpayer with the one whose number is typed. A blank or refused number
// returns early and leaves the current row, with its unsaved changes, as it was.
void Tformubahstatuswp::proses()
{
    if (nopok_->text().trimmed().isEmpty()) {
        messages::warning(office_texts::nopokNotANumber(), this);
        return;
    }
    if (!taxpayer_number::accepted(nopok_, this))
        return;
    const QVariant nopok = parseNopok(nopok_->text());
    try {
        // Leaves Edit state before the new row is read, so the save button is off in the meantime
        // and stays off if the read fails. Unsaved changes to the previous taxpayer are not kept.
        pendaftaran_->close();
        pendaftaran_->setParam(QStringLiteral("nopok"), nopok);
        pendaftaran_->open();
        if (pendaftaran_->isEmpty()) {
            pendaftaran_->close(); // nothing to change, and no row is made from the number
            // The unlinked boxes would otherwise go on showing the previous taxpayer.
            clearShown();
            messages::warning(office_texts::nopokNotRegistered(), this);
            return;
        }
        showLoaded();
        // Comes after showLoaded, so if a lookup throws, the row is not in Edit state and cannot
        // be saved.
        pendaftaran_->edit();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

void Tformubahstatuswp::showLoaded()
{
    // Uses the same StatusLink class as the checkbox, so both read STA alike. The line is set on
    // loading and does not follow the checkbox while the operator changes it.
    const bool active = StatusLink::isActive(pendaftaran_->field(QStringLiteral("STA")));
    statusLine_->setText(active ? QStringLiteral("<<  Status User saat ini : Masih Aktif  >>")
                                : QStringLiteral("<<  Status User saat ini : Tidak Aktif  >>"));
    npwpd_->setText(RegisterKey::of(*pendaftaran_).npwpd());

    const QVariant kec = pendaftaran_->field(QStringLiteral("BKEC"));
    // A null code, a closed list or an unknown code all end in an empty name. A successful locate
    // also moves the list to the district, and its KEC is read from there below.
    const bool districtFound = !kec.isNull() && districts_->isOpen() && districts_->locate(QStringLiteral("KEC"), kec);
    districtName_->setText(districtFound ? districts_->fieldText(QStringLiteral("NMKEC")) : QString());
    // the sub-districts of the district shown
    subDistricts_->setParam(QStringLiteral("kec"),
                            districtFound ? districts_->field(QStringLiteral("KEC")) : QVariant());
    // When no district was found the parameter is null; KEC = NULL matches no row in SQL, so the
    // list comes back empty and the sub-district name stays blank.
    subDistricts_->open();
    const QVariant kel = pendaftaran_->field(QStringLiteral("BKEL"));
    const bool subDistrictFound = !kel.isNull() && subDistricts_->locate(QStringLiteral("KEL"), kel);
    subDistrictName_->setText(subDistrictFound ? subDistricts_->fieldText(QStringLiteral("NMKEL")) : QString());
}

void Tformubahstatuswp::clearShown()
{
    statusLine_->clear();
    npwpd_->clear();
    districtName_->clear();
    subDistrictName_->clear();
}

// Writes the audit entry and the changed row as one unit. On an error before the row is posted,
// the dataset stays in Edit state with the operator's input, and the save can be tried again.
void Tformubahstatuswp::simpan()
{
    if (pendaftaran_->state() != Dataset::State::Edit)
        return; // nothing loaded to change
    const QString key = RegisterKey::of(*pendaftaran_).auditText();
    try {
        // Opened on the dataset's own connection, so that post() takes part in the same
        // transaction.
        Transaction tx(pendaftaran_->database());
        // The text already reports success although the row is posted afterwards; it holds because
        // the entry becomes permanent only with the commit below.
        SimpanHistoriProses(QStringLiteral("Update Status data Pendaftaran Berhasil, Nopok :") + key,
                            loginState().NamaPengguna, office_texts::auditInput());
        pendaftaran_->post();
        tx.commit();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        // Browse state means post() had already left Edit, so the row in memory shows values the
        // database did not keep and must be read again.
        if (pendaftaran_->state() == Dataset::State::Browse) {
            // The first error has already been shown, so a failure of this re-read is passed over
            // in silence.
            try {
                pendaftaran_->refresh(); // posted, then the commit failed
            } catch (const DbError &) {
            }
        }
    }
}

// The question belongs to this button alone; closing the window by its frame goes straight to
// closeEvent and asks nothing.
void Tformubahstatuswp::keluar()
{
    if (messages::ask(office_texts::askCloseRegistration(), this))
        close();
}

void Tformubahstatuswp::closeEvent(QCloseEvent *event)
{
    pendaftaran_->cancel(); // a change not saved is dropped
    ShowStatus(QString(), true);
    event->accept();
}
