#include "register/reference_editor.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "shell/routines.h"
#include "ui/dataset_grid_view.h"
#include "ui/guarded.h"
#include "ui/messages.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

const char *const ReferenceEditor::kNamaKosong = "Nama jenis biaya tidak boleh kosong";

ReferenceEditor::ReferenceEditor(const ReferenceTable &table, QWidget *parent)
    : QWidget(parent), table_(table), zqdata_(new Dataset(QStringLiteral("zqdata"), kConnRecord, this))
{
    setObjectName(table.windowName);
    setWindowTitle(table.caption);
    setAttribute(Qt::WA_DeleteOnClose);

    zqdata_->setSql(table.sql);
    zqdata_->setUpdateTable(table.table);
    model_ = new DatasetGridModel(zqdata_, table.table, table.columns, this);
    model_->setEditable(true);
    grid_ = new DatasetGridView(this);
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->setGridModel(model_);
    grid_->leaveEditedRow = [this] { return saveRow(); };

    baru_ = new QPushButton(QStringLiteral("&Baru"), this);
    baru_->setObjectName(QStringLiteral("btnBaru"));
    hapus_ = new QPushButton(QStringLiteral("&Hapus"), this);
    hapus_->setObjectName(QStringLiteral("btnHapus"));
    keluar_ = new QPushButton(QStringLiteral("&Keluar"), this);
    keluar_->setObjectName(QStringLiteral("btnKeluar"));
    connect(baru_, &QPushButton::clicked, this, guarded::slot(this, &ReferenceEditor::baruClicked));
    connect(hapus_, &QPushButton::clicked, this, guarded::slot(this, &ReferenceEditor::hapusClicked));
    connect(keluar_, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));
    connect(zqdata_, &Dataset::stateChanged, this, &ReferenceEditor::followState);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(baru_);
    buttons->addWidget(hapus_);
    buttons->addStretch();
    buttons->addWidget(keluar_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);

    try {
        zqdata_->open();
        ShowStatus(QString::number(zqdata_->rowCount()) + QStringLiteral(" Data ditampilkan"), true);
    } catch (const DbError &e) {
        messages::error(e.message());
    }
}

void ReferenceEditor::followState()
{
    const Dataset::State s = zqdata_->state();
    const bool editing = s == Dataset::State::Edit || s == Dataset::State::Insert;
    baru_->setText(editing ? QStringLiteral("&Simpan") : QStringLiteral("&Baru"));
    hapus_->setText(editing ? QStringLiteral("&Batal") : QStringLiteral("&Hapus"));
}

bool ReferenceEditor::saveRow()
{
    if (zqdata_->state() != Dataset::State::Edit && zqdata_->state() != Dataset::State::Insert)
        return true;
    if (zqdata_->fieldText(table_.nameColumn).trimmed().isEmpty()) {
        messages::info(QString::fromUtf8(kNamaKosong), this);
        return false;
    }
    try {
        zqdata_->post();
        return true;
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return false;
    }
}

void ReferenceEditor::baruClicked()
{
    if (!grid_->commitOpenEditor())
        return;
    if (baru_->text() == QLatin1String("&Simpan")) {
        saveRow();
        return;
    }
    try {
        model_->appendRow();
        grid_->editFirstCell();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

void ReferenceEditor::hapusClicked()
{
    if (hapus_->text() == QLatin1String("&Batal")) {
        zqdata_->cancel();
        return;
    }
    if (!messages::ask(QStringLiteral("Yakin menghapus data?"), this) || !zqdata_->isOpen() || zqdata_->isEmpty())
        return;
    try {
        zqdata_->deleteRow();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

void ReferenceEditor::closeEvent(QCloseEvent *event)
{
    ShowStatus(QString(), false);
    guarded::run(this, [this] { zqdata_->cancel(); });
    event->accept();
}
