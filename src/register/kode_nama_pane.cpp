/*
 * Edits a code-and-name table through a grid, two linked fields and two buttons that all work on
 * one Dataset. The dataset's state drives the pane: stateChanged calls followState(), which sets
 * the button captions, and the click handlers read those captions to choose between new and save,
 * or delete and cancel. save() and remove() each open a Transaction, run the owner's hook, then
 * post or delete and commit. A refusal or a DbError leaves without a commit and is shown to the
 * operator here.
 */
#include "register/kode_nama_pane.h"

#include "db/dataset.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "ui/access_guard.h"
#include "ui/dataset_grid_model.h"
#include "ui/dataset_grid_view.h"
#include "ui/field_link.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

KodeNamaPane::KodeNamaPane(Dataset *dataset, const QString &table, const QString &codeField, const QString &nameField,
                           const QString &noun, QWidget *parent)
    : QWidget(parent)
    , dataset_(dataset)
    , codeField_(codeField)
    , noun_(noun)
{
    // The noun ends each object name, which keeps two panes in one window apart: "Kecamatan" gives
    // "paneKecamatan", "gridKecamatan" and "btnBaruKecamatan".
    setObjectName(QStringLiteral("pane") + noun);
    model_ = new DatasetGridModel(dataset, table, {{codeField, QString(), false}, {nameField, QString(), false}}, this);
    grid_ = new DatasetGridView(this);
    grid_->setObjectName(QStringLiteral("grid") + noun);
    grid_->setGridModel(model_);
    // leaving an edited row saves it: the right of the save button, asked now
    grid_->leaveEditedRow = [this] { return access_guard::allows(this) && save(); };

    auto *group = new QGroupBox(QStringLiteral(" ") + noun, this);
    group->setObjectName(QStringLiteral("grp") + noun);
    kode_ = new QLineEdit(group);
    kode_->setObjectName(QStringLiteral("edtKode") + noun);
    nama_ = new QLineEdit(group);
    nama_->setObjectName(QStringLiteral("edtNama") + noun);
    new FieldLink(kode_, dataset, codeField);
    new FieldLink(nama_, dataset, nameField);
    baru_ = new QPushButton(QStringLiteral("Baru"), group);
    baru_->setObjectName(QStringLiteral("btnBaru") + noun);
    hapus_ = new QPushButton(QStringLiteral("Hapus"), group);
    hapus_->setObjectName(QStringLiteral("btnHapus") + noun);
    connect(baru_, &QPushButton::clicked, this, access_guard::slot(this, &KodeNamaPane::baruClicked));
    connect(hapus_, &QPushButton::clicked, this, access_guard::slot(this, &KodeNamaPane::hapusClicked));
    connect(dataset, &Dataset::stateChanged, this, &KodeNamaPane::followState);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kode"), kode_);
    fields->addRow(QStringLiteral("Nama"), nama_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(baru_);
    buttons->addWidget(hapus_);
    buttons->addStretch();
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(fields);
    groupLayout->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    layout->addWidget(group);
}

bool KodeNamaPane::isEditing() const
{
    return dataset_->state() == Dataset::State::Edit || dataset_->state() == Dataset::State::Insert;
}

// The captions set here are more than labels: baruClicked() and hapusClicked() compare against
// "Simpan" and "Batal", so a changed text has to change there too.
void KodeNamaPane::followState()
{
    baru_->setText(isEditing() ? QStringLiteral("Simpan") : QStringLiteral("Baru"));
    hapus_->setText(isEditing() ? QStringLiteral("Batal") : QStringLiteral("Hapus"));
}

void KodeNamaPane::baruClicked()
{
    kode_->setFocus();
    if (baru_->text() == QLatin1String("Simpan")) {
        save();
        return;
    }
    try {
        model_->appendRow();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

void KodeNamaPane::hapusClicked()
{
    if (hapus_->text() == QLatin1String("Batal"))
        dataset_->cancel();
    else
        remove();
}

bool KodeNamaPane::save()
{
    // Nothing to save counts as success, so a caller may ask without checking isEditing() first.
    if (!isEditing())
        return true;
    bool isNumber = false;
    // The whole trimmed text has to be a decimal integer: " 07 " becomes 7, while an empty text,
    // "7a" and "7.5" are refused.
    const qlonglong code = dataset_->fieldText(codeField_).trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        messages::warning(QStringLiteral("Kode %1 harus diisi angka").arg(noun_.toLower()), this);
        return false;
    }
    // Declared outside the try so that the warning comes after tx has gone out of scope. A message
    // box inside the block would hold the transaction open until the operator answers.
    QString refusal;
    try {
        Transaction tx(dataset_->database());
        // Written back before the hook runs, so that beforePost finds the parsed number in the
        // dataset and not the text as typed.
        dataset_->setField(codeField_, code);
        // The hooks are optional. Calling an empty std::function throws std::bad_function_call,
        // which the DbError handler would not catch.
        if (beforePost)
            refusal = beforePost();
        // On a refusal the row is neither posted nor cancelled here, which leaves the entry for
        // the operator to correct.
        if (refusal.isEmpty()) {
            dataset_->post();
            tx.commit();
        }
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return false;
    }
    if (!refusal.isEmpty()) {
        messages::warning(refusal, this);
        return false;
    }
    return true;
}

void KodeNamaPane::remove()
{
    // The dataset is tested after the question, in the state it has once the operator has
    // answered.
    if (!messages::ask(office_texts::askDeleteRow(), this) || !dataset_->isOpen() || dataset_->isEmpty())
        return;
    QString refusal;
    try {
        Transaction tx(dataset_->database());
        if (beforeDelete)
            refusal = beforeDelete();
        if (refusal.isEmpty()) {
            dataset_->deleteRow();
            tx.commit();
        }
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return;
    }
    if (!refusal.isEmpty())
        messages::warning(refusal, this);
}
