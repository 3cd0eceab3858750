/*
 * Lists the operators and lets them be added, changed and deleted, with the access rights of the
 * current one beside the list. The zqoperator_ dataset holds the current record: its
 * currentChanged signal drives followDataset, which moves the grid, the system block and the
 * rights, while a click in the grid moves the dataset. Typed values wait in the dataset's pending
 * row, the password in its edit, until Simpan hands them to addOperator or changeOperator. Changes
 * and deletes pass the row version last read, so the list is refreshed after a write.
 */
#include "shell/formoperator.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/row_version.h"
#include "shell/formutama.h"
#include "shell/login_service.h"
#include "shell/navigation_panel.h"
#include "shell/operator_rights_editor.h"
#include "shell/operator_store.h"
#include "ui/access_guard.h"
#include "ui/enter_navigation.h"
#include "ui/field_link.h"
#include "ui/first_show.h"
#include "ui/grid_column_sizer.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/window_factory.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kUserId = QStringLiteral("tblpengguna_id");
const QString kNama = QStringLiteral("tblpengguna_nama");
const QString kBlokSistem = QStringLiteral("tblkendalibloksistem_id");
const QString kBlokSistemNama = QStringLiteral("tblkendalibloksistem_nama");

// The list's shown columns come first, in this order; the stored hash is
// never read, so the password column stays empty.
const QStringList kListCaptions = {QStringLiteral("Nama Lengkap"), QStringLiteral("User"), QStringLiteral("Password"),
                                   QStringLiteral("Blok Sistem")};
// The first four columns match kListCaptions by position. The last three are hidden in the grid
// but needed: id and row_version go with deletes and saves, the block's id feeds the drop-down.
// The LEFT JOIN keeps operators without a system block in the list.
const QString kOperatorSql = QStringLiteral(
    "SELECT p.tblpengguna_nama, p.tblpengguna_id, '' AS password, b.tblkendalibloksistem_nama, "
    "p.id, p.tblkendalibloksistem_id, p.row_version FROM tblpengguna p "
    "LEFT JOIN tblkendalibloksistem b ON b.tblkendalibloksistem_id = p.tblkendalibloksistem_id "
    "ORDER BY p.tblpengguna_id ASC");

class OperatorListModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < kListCaptions.size())
            return kListCaptions.at(section);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
    // a name or block too long for its column shows whole under the mouse
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::ToolTipRole && (index.column() == kNameColumn || index.column() == kBlockColumn))
            return QIdentityProxyModel::data(index, Qt::DisplayRole);
        return QIdentityProxyModel::data(index, role);
    }
    static constexpr int kNameColumn = 0;
    static constexpr int kBlockColumn = 3;
};

QPushButton *button(const char *caption, const char *name)
{
    auto *b = new QPushButton(QString::fromUtf8(caption));
    b->setObjectName(QLatin1String(name));
    return b;
}

QLineEdit *lineEdit(const char *name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// The navigation pane comes back when the window closes, in case the
// operator had dragged it shut to make room.
void reopenNavigationPane()
{
    Tformutama *main = formutama();
    auto *splitter = main ? main->findChild<QSplitter *>(QStringLiteral("splitter")) : nullptr;
    if (!splitter || splitter->count() < 2)
        return;
    // Sizes are in pixels, and a last pane dragged shut reports 0. With sizes of 1200 and 0 the
    // total is 1200, the navigation pane gets kWidth and the first pane the rest. qMax keeps that
    // rest from going negative when the total is below kWidth.
    const QList<int> sizes = splitter->sizes();
    if (sizes.last() > 0)
        return;
    const int total = sizes.first() + sizes.last();
    splitter->setSizes({qMax(0, total - NavigationPanel::kWidth), NavigationPanel::kWidth});
}

} // namespace

Tformoperator::Tformoperator(QWidget *parent)
    : QWidget(parent)
    , zqoperator_(new Dataset(QStringLiteral("zqoperator"), kConnUser, this))
    , zqbloksistem_(new Dataset(QStringLiteral("zqbloksistem"), kConnUser, this))
    , pages_(new QStackedWidget)
    , grid_(new QTableView)
    , password_(lineEdit("EdtPassword"))
    , blokSistem_(new QComboBox)
    , rights_(new OperatorRightsEditor)
    , baru_(button("&Baru", "btnBaru"))
    , ubah_(button("&Ubah", "btnUbah"))
    , hapus_(button("&Hapus", "btnHapus"))
{
    setObjectName(QStringLiteral("formoperator"));
    setWindowTitle(QStringLiteral("OPERATOR"));
    setAttribute(Qt::WA_DeleteOnClose);

    zqoperator_->setSql(kOperatorSql);
    zqbloksistem_->setSql(QStringLiteral("SELECT * FROM tblkendalibloksistem ORDER BY tblkendalibloksistem_id"));

    pages_->setObjectName(QStringLiteral("PageControl1"));
    // The order fixes the page numbers that showPage and editPageShown use: 0 for the list, 1 for
    // the edit page.
    pages_->addWidget(makeListPage());
    pages_->addWidget(makeEditPage());

    auto *simpanHak = button("Simpan Hak Akses", "btnSimpanHakAkses");
    auto *keluar = button("&Keluar", "btnKeluar");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {baru_, hapus_, ubah_, simpanHak})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(keluar);

    auto *body = new QHBoxLayout;
    body->addWidget(pages_, 3);
    body->addWidget(rights_, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);

    // The buttons that begin or store a change go through the check of operatorsRight(); leaving
    // the window needs no right.
    connect(baru_, &QPushButton::clicked, this, access_guard::slot(this, operatorsRight(), &Tformoperator::Baru));
    connect(ubah_, &QPushButton::clicked, this, access_guard::slot(this, operatorsRight(), &Tformoperator::Ubah));
    connect(hapus_, &QPushButton::clicked, this, access_guard::slot(this, operatorsRight(), &Tformoperator::Hapus));
    connect(simpanHak, &QPushButton::clicked, this,
            access_guard::slot(this, operatorsRight(), &Tformoperator::SimpanHakAkses));
    connect(keluar, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));
    connect(zqoperator_, &Dataset::currentChanged, this, &Tformoperator::followDataset);

    EnterNavigation::install(this);
    showPage(false);
    // the operators and their blocks are read when the window opens
    onFirstShow(this, [this] { openQueries(); });
}

QWidget *Tformoperator::makeListPage()
{
    auto *model = new OperatorListModel(this);
    model->setSourceModel(zqoperator_->model());
    grid_->setObjectName(QStringLiteral("GridOperator"));
    grid_->setModel(model);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSortingEnabled(false);
    // a name as long as its column allows (100 characters) is cut short with
    // "…" on one line rather than widen the window past the screen
    grid_->setWordWrap(false);
    auto *sizer = new GridColumnSizer(grid_);
    // the names give way first, then the blocks, down to their heading
    sizer->setYieldingColumn(OperatorListModel::kNameColumn);
    // The block column may shrink to the width of its heading plus 16 pixels. last() is the right
    // caption only as long as the block stays the last of the four.
    sizer->setYieldingColumn(OperatorListModel::kBlockColumn,
                             grid_->horizontalHeader()->fontMetrics().horizontalAdvance(kListCaptions.last()) + 16);
    connect(model, &QAbstractItemModel::modelReset, this, [this, sizer] {
        // With the seven columns of kOperatorSql and four captions this hides columns 4, 5 and 6.
        // It runs on a model reset rather than in the constructor, where the query has not been
        // opened yet.
        for (int column = kListCaptions.size(); column < grid_->model()->columnCount(); ++column)
            grid_->hideColumn(column);
        sizer->fit();
        // the users and blocks stay readable however small the window is
        // made; the names give way first
        grid_->setMinimumWidth(sizer->leastWidth());
    });
    // setModel gives the grid a new selection model, so this connection has to follow it.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded::slot(this, [this](const QModelIndex &current) {
                // followingGrid_ tells a move made by followDataset from one made by the user,
                // which stops the two from calling each other in a circle. Outside Browse the
                // record stays put, so a click cannot leave a row that is being edited. The grid
                // row serves as the record number because the proxy keeps the order.
                if (!followingGrid_ && current.isValid() && zqoperator_->state() == Dataset::State::Browse)
                    zqoperator_->setRecNo(current.row());
            }));
    return grid_;
}

QWidget *Tformoperator::makeEditPage()
{
    QLineEdit *nama = lineEdit("EdtNama");
    QLineEdit *user = lineEdit("EdtUser");
    // Name and user are tied to the dataset's fields. The password has no link: Simpan reads it
    // straight from the edit.
    new FieldLink(nama, zqoperator_, kNama);
    new FieldLink(user, zqoperator_, kUserId);
    // A new password replaces the stored one; left empty, the old one stays.
    password_->setEchoMode(QLineEdit::Password);
    blokSistem_->setObjectName(QStringLiteral("CmbBlokSistem"));
    // activated is sent only for a choice made by the user, so filling the list or showBlokSistem
    // setting the index does not start an edit.
    connect(blokSistem_, &QComboBox::activated, this, guarded::slot(this, &Tformoperator::chooseBlokSistem));

    auto *group = new QGroupBox(QStringLiteral("Operator"));
    group->setObjectName(QStringLiteral("TabOperator"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("NAMA LENGKAP"), nama);
    fields->addRow(QStringLiteral("USER"), user);
    fields->addRow(QStringLiteral("PASSWORD"), password_);
    fields->addRow(QStringLiteral("BLOK SISTEM"), blokSistem_);

    auto *simpan = button("&Simpan", "btnSimpan");
    auto *kembali = button("&Kembali", "btnKembali");
    connect(simpan, &QPushButton::clicked, this, access_guard::slot(this, operatorsRight(), &Tformoperator::Simpan));
    connect(kembali, &QPushButton::clicked, this, guarded::slot(this, &Tformoperator::Kembali));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(simpan);
    buttons->addWidget(kembali);

    auto *layout = new QVBoxLayout(group);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addStretch();
    return group;
}

void Tformoperator::openQueries()
{
    try {
        // The blocks come before the operators because showBlokSistem looks up the operator's
        // block among the drop-down's items. Each item carries the block's id as an integer, the
        // form findData is given there.
        zqbloksistem_->open();
        blokSistem_->clear();
        for (int row = 0; row < zqbloksistem_->rowCount(); ++row)
            blokSistem_->addItem(zqbloksistem_->value(row, kBlokSistemNama).toString(),
                                 zqbloksistem_->value(row, kBlokSistem).toInt());
        zqoperator_->open();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

bool Tformoperator::editPageShown() const
{
    return pages_->currentIndex() == 1;
}

void Tformoperator::showPage(bool editPage)
{
    pages_->setCurrentIndex(editPage ? 1 : 0);
    // The button for saving the rights stays visible on both pages; SimpanHakAkses itself refuses
    // while an operator is being typed.
    for (QPushButton *b : {baru_, ubah_, hapus_})
        b->setVisible(!editPage);
}

// The grid, the system block and the rights follow the current operator.
void Tformoperator::followDataset()
{
    // A negative record number means there is no current record. The grid moves only in Browse,
    // while the block and the rights are brought up to date in every state, so that those of the
    // previous operator do not linger.
    const int row = zqoperator_->recNo();
    if (zqoperator_->state() == Dataset::State::Browse && row >= 0) {
        followingGrid_ = true;
        grid_->setCurrentIndex(grid_->model()->index(row, 0));
        followingGrid_ = false;
    }
    showBlokSistem();
    loaditem();
}

void Tformoperator::showBlokSistem()
{
    const QVariant id = zqoperator_->isOpen() ? zqoperator_->field(kBlokSistem) : QVariant();
    // An index of -1 leaves the drop-down blank. A stored id that is not among the items ends the
    // same way, as findData then returns -1.
    blokSistem_->setCurrentIndex(id.isNull() ? -1 : blokSistem_->findData(id.toInt()));
}

void Tformoperator::chooseBlokSistem(int index)
{
    try {
        // Choosing a block is enough to start an edit of the current record. With no record the
        // state stays Browse and the choice is not stored.
        if (zqoperator_->state() == Dataset::State::Browse && zqoperator_->recNo() >= 0)
            zqoperator_->edit();
        if (zqoperator_->state() == Dataset::State::Edit || zqoperator_->state() == Dataset::State::Insert)
            zqoperator_->setField(kBlokSistem, blokSistem_->itemData(index));
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

// Shows the stored rights of the current operator; a new one has none yet.
void Tformoperator::loaditem()
{
    // The list stays empty when the query is closed, a new operator is being typed, no row is
    // current or the read fails. It is passed on even then, so the editor does not go on showing
    // another operator's rights.
    QList<HakAkses> rows;
    const int row = zqoperator_->recNo();
    if (zqoperator_->isOpen() && zqoperator_->state() != Dataset::State::Insert && row >= 0) {
        try {
            rows = readOperatorRights(zqoperator_->value(row, kUserId).toString());
        } catch (const DbError &e) {
            messages::error(e.message(), this);
        }
    }
    rights_->setRights(rows);
}

void Tformoperator::reloadList(const QString &userId)
{
    // A refresh can move rows, so the operator is found again by user id, not by row number.
    // Errors go up to the caller, which catches them apart from those of its save.
    zqoperator_->refresh();
    zqoperator_->locate(kUserId, userId);
}

void Tformoperator::Baru()
{
    try {
        zqoperator_->insert();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return;
    }
    password_->clear();
    showPage(true);
}

void Tformoperator::Ubah()
{
    try {
        if (zqoperator_->isEmpty())
            return;
        zqoperator_->edit();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return;
    }
    // Cleared because anything left here would be taken as a new password by Simpan.
    password_->clear();
    showPage(true);
}

void Tformoperator::Hapus()
{
    if (!messages::ask(QStringLiteral("Yakin menghapus operator?"), this))
        return;
    try {
        if (zqoperator_->isEmpty())
            return;
        removeOperator(zqoperator_->value(zqoperator_->recNo(), QStringLiteral("id")),
                       zqoperator_->value(zqoperator_->recNo(), kRowVersion));
        zqoperator_->refresh();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

void Tformoperator::Simpan()
{
    const Dataset::State state = zqoperator_->state();
    if (state != Dataset::State::Insert && state != Dataset::State::Edit)
        return;
    // A missing block stays null and does not turn into 0, which toInt() would give.
    const QVariant blok = zqoperator_->field(kBlokSistem);
    const OperatorData data{zqoperator_->fieldText(kUserId), zqoperator_->fieldText(kNama),
                            blok.isNull() ? QVariant() : QVariant(blok.toInt())};
    // A blank user or name ends the save without a message. Trimming is for this test alone; the
    // text is passed on as typed.
    if (data.userId.trimmed().isEmpty() || data.nama.trimmed().isEmpty())
        return;
    const QString password = password_->text();
    // A new operator needs a password; in an edit an empty one goes through to changeOperator.
    if (state == Dataset::State::Insert && password.isEmpty()) {
        messages::warning(QStringLiteral("Password tidak boleh kosong"), this);
        password_->setFocus();
        return;
    }
    try {
        if (state == Dataset::State::Insert)
            addOperator(data, password);
        else
            changeOperator(zqoperator_->value(zqoperator_->recNo(), QStringLiteral("id")),
                           zqoperator_->value(zqoperator_->recNo(), kRowVersion), data, password);
    } catch (const DbError &e) {
        // Nothing was written: the typed values stay for another try.
        messages::error(e.message(), this);
        return;
    }
    password_->clear();
    // The values have been written by now, so the pending row is dropped and the list read back
    // from the database. data was filled earlier and still holds the user id to look for.
    zqoperator_->cancel();
    try {
        reloadList(data.userId);
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

void Tformoperator::Kembali()
{
    zqoperator_->cancel();
    password_->clear();
    showPage(false);
    // the list shows what the database holds now, so a save refused because
    // another workstation changed the operator can be made again
    try {
        // The query can still be closed here if openQueries failed.
        if (zqoperator_->isOpen())
            zqoperator_->refresh();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

void Tformoperator::SimpanHakAkses()
{
    // an operator being typed is saved first: the rights save moves the
    // version that the operator's save checks
    if (zqoperator_->state() == Dataset::State::Insert || zqoperator_->state() == Dataset::State::Edit) {
        messages::warning(QStringLiteral("Simpan data operator terlebih dahulu"), this);
        return;
    }
    const int row = zqoperator_->recNo();
    if (!zqoperator_->isOpen() || row < 0)
        return;
    try {
        saveOperatorRights(zqoperator_->value(row, QStringLiteral("id")), zqoperator_->value(row, kRowVersion),
                           rights_->rights());
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return;
    }
    // the list holds the operator's new version, so the next save is checked against it
    try {
        // The user id is read from the old row before reloadList refreshes, since the row number
        // may mean another operator afterwards.
        reloadList(zqoperator_->value(row, kUserId).toString());
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

void Tformoperator::closeEvent(QCloseEvent *event)
{
    reopenNavigationPane();
    QWidget::closeEvent(event);
}

void registerOperatorWindow()
{
    // The window is made without a parent and as a plain window, so showWorkingWindow puts it in
    // the MDI area when there is a main window.
    window_factory::add("formoperator", [] { return new Tformoperator; });
}
