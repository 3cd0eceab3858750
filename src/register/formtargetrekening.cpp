/*
 * Lists the yearly account targets through one dataset and lets the operator change an amount or
 * add a row. The kind and account combos move the current rows of two lookup datasets, and the
 * filter query takes its values from those rows. A double click copies the current target's id and
 * version into the change panel, whose save updates by them. Adding appends a row to the list
 * dataset as a scratch record, lets the picker fill it through takeAccount, stores it with
 * addAccountTarget and then cancels the scratch row. Years are stored less 2000 but shown in full.
 */
#include "register/formtargetrekening.h"

#include "common/decimal.h"
#include "db/bound_query.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/row_version.h"
#include "db/server_clock.h"
#include "db/transaction.h"
#include "register/account_targets.h"
#include "register/formpilihrekeningtarget.h"
#include "shell/formutama.h"
#include "shell/routines.h"
#include "taxrecord/account_list.h"
#include "ui/access_guard.h"
#include "ui/dataset_grid_model.h"
#include "ui/dataset_grid_view.h"
#include "ui/enter_navigation.h"
#include "ui/field_link.h"
#include "ui/first_show.h"
#include "ui/floating_window.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTargetTidakValid = QStringLiteral("Target Anggaran harus diisi angka.");

QSpinBox *yearBox(QWidget *parent, const QString &name)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    // The range keeps the stored number between 0 and 99, so 2025 becomes 25.
    box->setRange(2000, 2099); // stored as the year less 2000
    return box;
}

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// A list of the dataset's account names, after an empty first entry that
// stands for "not chosen".
void fillNames(QComboBox *box, Dataset *list)
{
    // Clearing and filling would otherwise emit currentIndexChanged and run the choice handlers on
    // a half-built list. The caller must therefore do itself whatever should follow a refill.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(QString());
    // A closed dataset leaves just the empty entry.
    const int rows = list->isOpen() ? list->rowCount() : 0;
    // The row number travels as item data because the empty entry shifts the positions: combo
    // entry 1 carries dataset row 0.
    for (int row = 0; row < rows; ++row)
        box->addItem(list->value(row, QStringLiteral("NMREK")).toString(), row);
}

// Gives no value when the trimmed text does not parse. Both callers then warn and return before
// anything is written.
std::optional<Decimal> typedAmount(const QLineEdit *edit)
{
    return Decimal::parse(edit->text().trimmed(), Decimal::indonesian());
}

} // namespace

Tformtargetrekening::Tformtargetrekening(QWidget *parent)
    : QWidget(parent)
    , zqtargetrekening_(new Dataset(QStringLiteral("zqtargetrekening"), kConnRecord, this))
    , jenisPajak_(new Dataset(QStringLiteral("ZQjenispajak"), kConnRecord, this))
    , subJenisPajak_(new Dataset(QStringLiteral("ZQsubjenispajak"), kConnRecord, this))
{
    setObjectName(QStringLiteral("formtargetrekening"));
    setWindowTitle(QStringLiteral("TARGET REKENING"));
    // Closing destroys the window together with its datasets, which are its children.
    setAttribute(Qt::WA_DeleteOnClose);
    EnterNavigation::install(this);

    jenisPajak_->setSql(QStringLiteral("SELECT * FROM tblrek WHERE PJK = 1 AND PAD = 1 AND JEN = 0 "
                                       "ORDER BY PEND, PAD, PJK, AYT, JEN"));
    // There is no condition on JEN here, so the kind's own row with JEN = 0 is listed along with
    // the accounts below it.
    subJenisPajak_->setSql(QStringLiteral("SELECT * FROM tblrek WHERE PEND = :PEND AND PAD = :PAD AND PJK = :PJK "
                                          "AND AYT = :AYT ORDER BY PEND, PAD, PJK, AYT, JEN, SUB"));

    QList<GridColumn> columns{{QStringLiteral("NMREK"), QStringLiteral("Nama Rekening"), false},
                              {QStringLiteral("THPD"), QStringLiteral("Tahun Anggaran"), false}};
    // The same targetParts() list drives these columns, the copy in takeAccount and the key built
    // in simpan, which keeps the three in step.
    for (const QString &part : targetParts())
        columns.append({part, QString(), false});
    columns.append({QStringLiteral("TARGETANGGARAN"), QStringLiteral("TARGET ANGGARAN"), false});
    model_ = new DatasetGridModel(zqtargetrekening_, QStringLiteral("tblrektarget"), columns, this);
    grid_ = new DatasetGridView(this);
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->setGridModel(model_);
    // showChange takes no index and reads the dataset's current row, so it relies on the grid and
    // the dataset standing on the same record.
    connect(grid_, &QAbstractItemView::doubleClicked, this, guarded::slot(this, &Tformtargetrekening::showChange));

    // The builders create filter_, ubah_ and tambah_, so they must run before the layout below
    // adds them.
    buildFilter();
    buildChangePanel();
    buildAddPanel();
    btnTambah_ = button(QStringLiteral("Tambah Rekening  >>"), QStringLiteral("btnTambah"), this);
    auto *keluar = button(QStringLiteral("&Keluar"), QStringLiteral("btnKeluar"), this);
    connect(btnTambah_, &QPushButton::clicked, this, guarded::slot(this, &Tformtargetrekening::tambah));
    connect(keluar, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnTambah_);
    bottom->addStretch();
    bottom->addWidget(keluar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filter_);
    layout->addWidget(grid_, 1);
    layout->addWidget(ubah_);
    layout->addWidget(tambah_);
    layout->addLayout(bottom);

    // the year and the tax kinds are read when the window opens
    onFirstShow(this, [this] {
        try {
            // The default year comes from the server's date, not from the workstation's.
            tahun_->setValue(WaktuServer().date().year());
            jenisPajak_->open();
            fillNames(jenis_, jenisPajak_);
            // fillNames keeps the combo silent, so the account list has to be loaded by a direct
            // call. Index 0 leaves the kind dataset on its current row.
            jenisChosen(0);
        } catch (const DbError &e) {
            messages::error(e.message(), this);
        }
    });
}

void Tformtargetrekening::buildFilter()
{
    filter_ = new QGroupBox(QStringLiteral("TARGET REKENING"), this);
    filter_->setObjectName(QStringLiteral("grpfilter"));
    jenis_ = new QComboBox(filter_);
    jenis_->setObjectName(QStringLiteral("cbjenispajak"));
    subJenis_ = new QComboBox(filter_);
    subJenis_->setObjectName(QStringLiteral("cbsubjenispajak"));
    tahun_ = yearBox(filter_, QStringLiteral("edtahunanggaran"));
    auto *proses = button(QStringLiteral("Proses Filter  >>"), QStringLiteral("btnFilter"), filter_);
    connect(jenis_, &QComboBox::currentIndexChanged, this, guarded::slot(this, &Tformtargetrekening::jenisChosen));
    connect(subJenis_, &QComboBox::currentIndexChanged, this,
            guarded::slot(this, &Tformtargetrekening::subJenisChosen));
    connect(proses, &QPushButton::clicked, this, guarded::slot(this, &Tformtargetrekening::prosesFilter));

    auto *form = new QFormLayout(filter_);
    form->addRow(QStringLiteral("Jenis Pajak"), jenis_);
    form->addRow(QStringLiteral("Sub Jenis Pajak"), subJenis_);
    form->addRow(QStringLiteral("Tahun Anggaran"), tahun_);
    form->addRow(QString(), proses);
}

void Tformtargetrekening::buildChangePanel()
{
    ubah_ = new QGroupBox(QStringLiteral("Validasi Penyetoran"), this);
    ubah_->setObjectName(QStringLiteral("grpubah"));
    ubahTahun_ = new QLineEdit(ubah_);
    ubahTahun_->setObjectName(QStringLiteral("edubahtahun"));
    ubahTahun_->setReadOnly(true);
    ubahNama_ = new QLineEdit(ubah_);
    ubahNama_->setObjectName(QStringLiteral("edubahnama"));
    ubahNama_->setReadOnly(true);
    ubahTarget_ = new QLineEdit(ubah_);
    ubahTarget_->setObjectName(QStringLiteral("edubahtarget"));
    auto *proses = button(QStringLiteral("&Proses Ubah Data>>"), QStringLiteral("btnProsesUbah"), ubah_);
    auto *tutup = button(QStringLiteral("&Tutup Form>>"), QStringLiteral("btnTutupUbah"), ubah_);
    // The two buttons that write to the database, this one and btnSimpan, are connected through
    // access_guard; the reading ones use guarded.
    connect(proses, &QPushButton::clicked, this, access_guard::slot(this, &Tformtargetrekening::prosesUbah));
    // Hiding is enough here: no row is in edit mode for this panel, and showChange refills its
    // boxes the next time.
    connect(tutup, &QPushButton::clicked, ubah_, &QWidget::hide);

    auto *form = new QFormLayout(ubah_);
    form->addRow(QStringLiteral("TH Anggaran"), ubahTahun_);
    form->addRow(QStringLiteral("Nama Rekening"), ubahNama_);
    form->addRow(QStringLiteral("Target Anggaran"), ubahTarget_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(proses);
    buttons->addWidget(tutup);
    form->addRow(QString(), buttons);
    ubah_->hide();
}

void Tformtargetrekening::buildAddPanel()
{
    tambah_ = new QGroupBox(QStringLiteral("Validasi Penyetoran"), this);
    tambah_->setObjectName(QStringLiteral("grptambah"));
    rekening_ = new QLineEdit(tambah_);
    rekening_->setObjectName(QStringLiteral("edrekening"));
    rekening_->setReadOnly(true);
    auto *pilih = new QToolButton(tambah_);
    pilih->setObjectName(QStringLiteral("btnpilihrekening"));
    pilih->setText(QStringLiteral("..."));
    connect(pilih, &QToolButton::clicked, this, guarded::slot(this, &Tformtargetrekening::pilihRekening));
    tambahNama_ = new QLineEdit(tambah_);
    tambahNama_->setObjectName(QStringLiteral("edtambahnama"));
    // simpan takes the name from the row's NMREK field and not from this box, so a typed name
    // reaches the save through this link. The amount and the year have no link and are read from
    // their boxes.
    new FieldLink(tambahNama_, zqtargetrekening_, QStringLiteral("NMREK"));
    tambahTarget_ = new QLineEdit(tambah_);
    tambahTarget_->setObjectName(QStringLiteral("edtambahtarget"));
    tambahTahun_ = yearBox(tambah_, QStringLiteral("edtambahtahun"));
    auto *simpan = button(QStringLiteral("&Simpan Data>>"), QStringLiteral("btnSimpan"), tambah_);
    auto *tutup = button(QStringLiteral("&Tutup Form>>"), QStringLiteral("btnTutupTambah"), tambah_);
    connect(simpan, &QPushButton::clicked, this, access_guard::slot(this, &Tformtargetrekening::simpan));
    // Unlike the change panel, this one cannot just be hidden: the appended row must be cancelled
    // and the list and filter enabled again.
    connect(tutup, &QPushButton::clicked, this, guarded::slot(this, &Tformtargetrekening::tutupTambah));

    auto *account = new QHBoxLayout;
    account->addWidget(rekening_, 1);
    account->addWidget(pilih);
    auto *form = new QFormLayout(tambah_);
    form->addRow(QStringLiteral("Rekening"), account);
    form->addRow(QStringLiteral("Nama Rekening"), tambahNama_);
    form->addRow(QStringLiteral("Target Anggaran"), tambahTarget_);
    form->addRow(QStringLiteral("TH Anggaran"), tambahTahun_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(simpan);
    buttons->addWidget(tutup);
    form->addRow(QString(), buttons);
    tambah_->hide();
}

// The accounts of the chosen tax kind; with no kind chosen the list keeps
// following the kind list's current row.
void Tformtargetrekening::jenisChosen(int index)
{
    try {
        // The empty entry has no item data, and toInt() would turn that into 0 and jump to the
        // first row. Entry 3, by contrast, carries row 2 and moves there.
        if (index > 0)
            jenisPajak_->setRecNo(jenis_->itemData(index).toInt());
        // The parameters bear the same names as the kind's key columns, so one loop copies all
        // four from its current row.
        for (const char *name : {"PEND", "PAD", "PJK", "AYT"})
            subJenisPajak_->setParam(QString::fromLatin1(name), jenisPajak_->field(QString::fromLatin1(name)));
        subJenisPajak_->open();
        // Refilling puts the account combo back on its empty entry, so a new kind also drops the
        // earlier account choice from the filter.
        fillNames(subJenis_, subJenisPajak_);
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

// Moves the account dataset to the chosen row, because prosesFilter reads JEN from there and not
// from the combo.
void Tformtargetrekening::subJenisChosen(int index)
{
    if (index > 0)
        subJenisPajak_->setRecNo(subJenis_->itemData(index).toInt());
}

// The combo texts decide which conditions apply, while the values come from the lookup datasets'
// current rows. With 2025, a kind whose AYT is 4 and no account, the query asks for THPD = 25 AND
// AYT = 4.
void Tformtargetrekening::prosesFilter()
{
    QString sql = QStringLiteral("SELECT * FROM tblrektarget WHERE THPD = :thpd");
    const bool byKind = !jenis_->currentText().trimmed().isEmpty();
    const bool byAccount = !subJenis_->currentText().trimmed().isEmpty();
    if (byKind)
        sql += QStringLiteral(" AND AYT = :ayt");
    if (byAccount)
        sql += QStringLiteral(" AND JEN = :jen");
    sql += QStringLiteral(" ORDER BY PEND, PAD, PJK, AYT, JEN");
    try {
        zqtargetrekening_->setSql(sql);
        zqtargetrekening_->setParam(QStringLiteral("thpd"), tahun_->value() - 2000);
        // Guarded by the same flags as the SQL above, so a parameter is set just when its
        // condition is in the text.
        if (byKind)
            zqtargetrekening_->setParam(QStringLiteral("ayt"), jenisPajak_->field(QStringLiteral("AYT")));
        if (byAccount)
            zqtargetrekening_->setParam(QStringLiteral("jen"), subJenisPajak_->field(QStringLiteral("JEN")));
        zqtargetrekening_->open();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

// Opens the change panel for the current target. A row still being added or edited, or a list
// without a current row, is ignored.
void Tformtargetrekening::showChange()
{
    if (zqtargetrekening_->state() != Dataset::State::Browse || zqtargetrekening_->recNo() < 0)
        return;
    // Id and version are copied now, so the save still hits this target and checks this version
    // even if the current row moves before the button is pressed.
    ubahId_ = zqtargetrekening_->field(QStringLiteral("id"));
    ubahVersion_ = zqtargetrekening_->field(kRowVersion);
    // A stored 25 is shown as 2025.
    ubahTahun_->setText(QString::number(zqtargetrekening_->field(QStringLiteral("THPD")).toInt() + 2000));
    ubahNama_->setText(zqtargetrekening_->fieldText(QStringLiteral("NMREK")));
    const auto target = Decimal::fromVariant(zqtargetrekening_->field(QStringLiteral("TARGETANGGARAN")));
    // An amount that does not convert leaves the box empty, and prosesUbah then refuses to save
    // until a number is typed.
    ubahTarget_->setText(target ? target->format(Decimal::indonesian(), 2) : QString());
    ubah_->show();
    ubahTarget_->setFocus();
}

// Checks the amount before asking for confirmation, so the question appears only for a value that
// can be stored. Each early return leaves the panel open with what was typed.
void Tformtargetrekening::prosesUbah()
{
    const std::optional<Decimal> target = typedAmount(ubahTarget_);
    if (!target) {
        messages::warning(kTargetTidakValid, this);
        return;
    }
    if (!messages::ask(office_texts::askChangeData(), this))
        return;
    try {
        // refused when another workstation changed or removed it meanwhile:
        // the typed target stays in the panel
        updateLoadedRow(zqtargetrekening_->database(), QStringLiteral("tblrektarget"),
                        {QStringLiteral("TARGETANGGARAN = ?")}, {target->toVariant()}, ubahId_, ubahVersion_);
        // Reads the list again so that it shows the new amount, and so that the next showChange
        // copies the current row version.
        zqtargetrekening_->refresh();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return;
    }
    ubah_->hide();
}

// Prepares a new row in three steps: make sure the list is open, append a row, then switch the
// window to adding. A failure on the way returns before setAdding, so the list and filter stay
// usable.
void Tformtargetrekening::tambah()
{
    if (!zqtargetrekening_->isOpen())
        prosesFilter(); // the new row needs the list open
    // prosesFilter reports its own error and returns normally, so the open state is the only sign
    // of whether it worked.
    if (!zqtargetrekening_->isOpen())
        return;
    try {
        // Asked before the append, so a failing server clock leaves no unfinished row behind.
        tambahTahun_->setValue(WaktuServer().date().year());
        model_->appendRow();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return;
    }
    // These two boxes are not linked to the row and would still show the previous entry; the name
    // box is left to its FieldLink.
    rekening_->clear();
    tambahTarget_->clear();
    setAdding(true);
}

// While a target is being added the list and the filter wait.
void Tformtargetrekening::setAdding(bool on)
{
    // The change panel belongs to a listed target, so it gives way to the add panel.
    if (on)
        ubah_->hide();
    tambah_->setVisible(on);
    filter_->setEnabled(!on);
    // The new row must stay current, since takeAccount and simpan work on whatever row the dataset
    // stands on. Disabling the grid also stops a double click from opening the change panel.
    grid_->setEnabled(!on);
    btnTambah_->setEnabled(!on);
}

void Tformtargetrekening::pilihRekening()
{
    // A picker that is already open is found by its object name and used again, so repeated clicks
    // do not pile up windows.
    auto *picker = qobject_cast<Tformpilihrekeningtarget *>(FindForm(QStringLiteral("formpilihrekeningtarget")));
    if (!picker)
        picker = new Tformpilihrekeningtarget(this);
    floating_window::closeOnEscape(picker);
    floating_window::showCentred(picker, formutama());
    picker->openAccounts(AccountFilter{}); // every tax account
}

// Called by the picker. Copies the key parts of its current account into the current target row
// and shows the account number.
void Tformtargetrekening::takeAccount(const Dataset &account)
{
    // During an add the row is already in Insert state and this is skipped; a row that is merely
    // browsed must enter edit mode before its fields are set.
    if (zqtargetrekening_->state() == Dataset::State::Browse)
        zqtargetrekening_->edit();
    // Without a current account the key parts become null and the number box is emptied, which
    // simpan then reports as no account chosen.
    const bool chosen = account.isOpen() && account.recNo() >= 0;
    for (const QString &part : targetParts())
        zqtargetrekening_->setField(part, chosen ? account.field(part) : QVariant());
    rekening_->setText(chosen ? account.fieldText(QStringLiteral("rekening")) : QString());
    // the account's own name until the operator types another
    if (chosen && tambahNama_->text().trimmed().isEmpty()) {
        const QString name = account.fieldText(QStringLiteral("NMREK"));
        // Both are set because simpan reads the field while the test above reads the box.
        zqtargetrekening_->setField(QStringLiteral("NMREK"), name);
        tambahNama_->setText(name);
    }
}

// Stores the new target through addAccountTarget and not by posting the dataset row, which serves
// only to collect the input. On a missing account, a bad amount, a database error or an existing
// target it returns with the panel still open and the entries kept.
void Tformtargetrekening::simpan()
{
    // With no appended row there is nothing to store, so only the adding mode ends.
    if (zqtargetrekening_->state() != Dataset::State::Insert) {
        setAdding(false);
        return;
    }
    QVariantList key;
    for (const QString &part : targetParts()) {
        // takeAccount fills all parts together, so a null one means that no account has been
        // picked for this row.
        if (zqtargetrekening_->field(part).isNull()) {
            messages::warning(QStringLiteral("Rekening belum dipilih."), this);
            return;
        }
        // The values follow the order of targetParts().
        key << zqtargetrekening_->field(part);
    }
    const std::optional<Decimal> target = typedAmount(tambahTarget_);
    if (!target) {
        messages::warning(kTargetTidakValid, this);
        return;
    }
    const int thpd = tambahTahun_->value() - 2000;
    bool taken = false;
    try {
        taken = addAccountTarget(zqtargetrekening_->database(), key, zqtargetrekening_->field(QStringLiteral("NMREK")),
                                 thpd, *target)
                == TargetAdded::Taken;
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return;
    }
    if (taken) {
        messages::warning(QStringLiteral("Target rekening %1 untuk tahun anggaran %2 sudah ada.")
                              .arg(rekening_->text())
                              .arg(tambahTahun_->value()),
                          this);
        // The row stays in Insert state, so the operator can pick another account or year and save
        // again.
        return;
    }
    // The target is already in the table, so the scratch row is dropped before the list is read
    // again. The last filter still applies: a target added for 2026 does not appear in a list
    // filtered on 2025.
    zqtargetrekening_->cancel();
    try {
        zqtargetrekening_->open();
    } catch (const DbError &e) {
        // A failed re-read is only reported; the target is stored, so the adding mode ends all the
        // same.
        messages::error(e.message(), this);
    }
    setAdding(false);
}

void Tformtargetrekening::tutupTambah()
{
    zqtargetrekening_->cancel();
    setAdding(false);
}

void Tformtargetrekening::closeEvent(QCloseEvent *event)
{
    // Drops a row still being added or edited; nothing is asked and the close is always accepted.
    guarded::run(this, [this] { zqtargetrekening_->cancel(); });
    // The picker is not a child of this window and would otherwise stay open with no target row to
    // hand its account to.
    if (QWidget *picker = FindForm(QStringLiteral("formpilihrekeningtarget")))
        picker->close();
    event->accept();
}
