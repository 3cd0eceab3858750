/*
 * Runs a small window around one dataset of accounts: openAccounts() stores the caller's filter
 * and fills the grid, and Enter in the search box fills it again with the typed name added. Moving
 * through the grid refreshes the full name below it. Choosing a row calls the subclass's
 * takeAccount() and closes the window only if that succeeds. Showing the window disables the main
 * window and closing enables it again, so the two events must stay paired.
 */
#include "taxrecord/account_picker.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "shell/formutama.h"
#include "ui/dataset_grid_model.h"
#include "ui/dataset_grid_view.h"
#include "ui/enter_navigation.h"
#include "ui/guarded.h"
#include "ui/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

AccountPicker::AccountPicker(const QString &windowName, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , refrekening_(new Dataset(QStringLiteral("refrekening"), kConnRecord, this))
{
    setObjectName(windowName);
    setWindowTitle(QStringLiteral("PILIH REKENING LALU TEKAN ENTER"));
    // The window deletes itself once closed, and the dataset and model go with it as its children;
    // a pointer to the picker must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    QList<GridColumn> columns;
    for (const char *field : {"PEND", "PAD", "PJK", "AYT", "JEN", "NMREK"})
        columns.append({QString::fromLatin1(field), QString(), false});
    auto *model = new DatasetGridModel(refrekening_, QStringLiteral("tblrek"), columns, this);
    grid_ = new DatasetGridView(this);
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->setGridModel(model);
    runOnEnter(grid_, [this] { pilih(); });
    connect(grid_, &QAbstractItemView::doubleClicked, this, guarded::slot(this, &AccountPicker::pilih));

    nama_ = new QPlainTextEdit(this);
    nama_->setObjectName(QStringLiteral("cxDBMemo1"));
    nama_->setReadOnly(true);
    nama_->setMaximumHeight(nama_->fontMetrics().height() * 4);
    connect(refrekening_, &Dataset::currentChanged, this, &AccountPicker::showName);

    cari_ = new QLineEdit(this);
    cari_->setObjectName(QStringLiteral("edcari"));
    cari_->setPlaceholderText(QStringLiteral("< Tekan ENTER >"));
    cari_->setToolTip(QStringLiteral("< Tekan ENTER >"));
    // The list is read again only on Enter, not at each typed letter.
    runOnEnter(cari_, [this] { openList(); });

    auto *btnPilih = new QPushButton(QStringLiteral("Pilih"), this);
    btnPilih->setObjectName(QStringLiteral("btnPilih"));
    auto *btnKeluar = new QPushButton(QStringLiteral("Keluar"), this);
    btnKeluar->setObjectName(QStringLiteral("btnKeluar"));
    connect(btnPilih, &QPushButton::clicked, this, guarded::slot(this, &AccountPicker::pilih));
    connect(btnKeluar, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Cari"), this));
    bottom->addWidget(cari_, 1);
    bottom->addWidget(btnPilih);
    bottom->addWidget(btnKeluar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(nama_);
    layout->addLayout(bottom);
    resize(640, 480);
}

void AccountPicker::openAccounts(const AccountFilter &filter)
{
    // Kept unchanged as the base of every later search in this window.
    filter_ = filter;
    cari_->clear();
    openList();
}

// The caller's list, narrowed by the name typed in "Cari".
void AccountPicker::openList()
{
    // Works on a copy, so searches do not pile up: a second name replaces the first, and an empty
    // box brings back the caller's own list.
    AccountFilter f = filter_;
    if (!cari_->text().trimmed().isEmpty())
        f.nameContains = cari_->text();
    try {
        setAccountList(refrekening_, f);
        refrekening_->open();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

void AccountPicker::showName()
{
    // Row numbers start at 0, so a negative one means there is no current account and the box is
    // cleared.
    nama_->setPlainText(refrekening_->isOpen() && refrekening_->recNo() >= 0
                            ? refrekening_->fieldText(QStringLiteral("NMREK"))
                            : QString());
}

void AccountPicker::pilih()
{
    try {
        takeAccount();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        // Leaves before close(), so the operator can choose again or use "Keluar".
        return;
    }
    close();
}

void AccountPicker::showEvent(QShowEvent *event)
{
    if (Tformutama *main = formutama()) {
        main->setEnabled(false);
        // Puts centre on centre: at 640 by 480 the window's own centre is (319, 239), so a main
        // window centred at (700, 400) places it at (381, 161).
        move(main->geometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}

void AccountPicker::closeEvent(QCloseEvent *event)
{
    // Done here so that each way of closing, by choice or by "Keluar", gives the main window back.
    if (Tformutama *main = formutama())
        main->setEnabled(true);
    QWidget::closeEvent(event);
}
