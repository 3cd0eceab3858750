/*
 * Edits one database table row by row in a grid, with two buttons whose captions follow the
 * dataset's state. The dataset feeds the model and the model feeds the grid view; every state
 * change comes back through followState, which swaps the captions. The click handlers then read
 * those captions to choose between append and save, or between delete and cancel. The save button
 * and leaving an edited row both end in saveRow, which checks the required columns, then the key,
 * and posts inside one transaction.
 */
#include "register/reference_grid.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "register/choice_delegate.h"
#include "register/reference_editor.h"
#include "ui/access_guard.h"
#include "ui/dataset_grid_view.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ReferenceGrid::ReferenceGrid(const ReferenceTable &table, QWidget *parent)
    : QWidget(parent)
    , table_(table)
    , dataset_(new Dataset(table.names.dataset, kConnRecord, this))
{
    dataset_->setSql(table.sql);
    dataset_->setUpdateTable(table.table);
    model_ = new DatasetGridModel(dataset_, table.table, table.columns, this);
    model_->setEditable(true);
    grid_ = new DatasetGridView(this);
    grid_->setObjectName(table.names.grid);
    grid_->setGridModel(model_);
    // leaving an edited row saves it: the right of the save button, asked now
    grid_->leaveEditedRow = [this] { return access_guard::allows(this) && saveRow(); };

    baru_ = new QPushButton(QStringLiteral("&Baru"), this);
    baru_->setObjectName(table.names.baru);
    hapus_ = new QPushButton(QStringLiteral("&Hapus"), this);
    hapus_->setObjectName(table.names.hapus);
    connect(baru_, &QPushButton::clicked, this, access_guard::slot(this, &ReferenceGrid::baruClicked));
    connect(hapus_, &QPushButton::clicked, this, access_guard::slot(this, &ReferenceGrid::hapusClicked));
    connect(dataset_, &Dataset::stateChanged, this, &ReferenceGrid::followState);

    buttons_ = new QHBoxLayout;
    buttons_->addWidget(baru_);
    buttons_->addWidget(hapus_);
    buttons_->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    layout->addLayout(buttons_);
}

bool ReferenceGrid::open()
{
    for (ChoiceDelegate *delegate : std::as_const(choices_))
        delegate->reload();
    try {
        dataset_->open();
        return true;
    } catch (const DbError &e) {
        messages::error(e.message());
        return false;
    }
}

void ReferenceGrid::setChoices(const QString &field, ChoiceDelegate *delegate)
{
    // The grid view does not take ownership of a column delegate, so the delegate becomes a child
    // of this widget and lives as long as it does. Choices have to be set before open(), whose
    // reload loop covers only the delegates already in choices_.
    delegate->setParent(this);
    choices_.append(delegate);
    for (int c = 0; c < model_->columns().size(); ++c)
        if (model_->columns()[c].field.compare(field, Qt::CaseInsensitive) == 0)
            grid_->setItemDelegateForColumn(c, delegate);
}

void ReferenceGrid::followState()
{
    const Dataset::State s = dataset_->state();
    const bool editing = s == Dataset::State::Edit || s == Dataset::State::Insert;
    baru_->setText(editing ? QStringLiteral("&Simpan") : QStringLiteral("&Baru"));
    hapus_->setText(editing ? QStringLiteral("&Batal") : QStringLiteral("&Hapus"));
}

// Another row with the same key, read inside the saving transaction; the
// unique index of the table stays the last word.
bool ReferenceGrid::keyTaken()
{
    if (table_.uniqueKey.isEmpty())
        return false;
    // For a key of columns A and B an insert asks "A = ? AND B = ?". The values are appended in
    // the same order as the conditions, since the marks are bound by position. A null in the key
    // matches no row, because the = of SQL is not true for null.
    QStringList conditions;
    QVariantList values;
    for (const QString &column : table_.uniqueKey) {
        conditions << column + QStringLiteral(" = ?");
        values << dataset_->field(column);
    }
    // A row being edited is already stored under its own id, so without this condition it would
    // count as its own duplicate. An inserted row is not stored yet and needs no exclusion.
    if (dataset_->state() == Dataset::State::Edit) {
        conditions << QStringLiteral("id <> ?");
        values << dataset_->field(QStringLiteral("id"));
    }
    QSqlQuery q = runSql(
        dataset_->database(),
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table_.table, conditions.join(QStringLiteral(" AND "))),
        values);
    return q.next() && q.value(0).toLongLong() > 0;
}

bool ReferenceGrid::saveRow()
{
    // Nothing pending counts as success, so a caller may read false as: the row is still unsaved.
    if (dataset_->state() != Dataset::State::Edit && dataset_->state() != Dataset::State::Insert)
        return true;
    for (const QString &column : QStringList{table_.nameColumn} + table_.alsoRequired) {
        // an empty number column reads "0" as text: ask for the null first
        const QVariant value = dataset_->field(column);
        if (value.isNull() || value.toString().trimmed().isEmpty()) {
            messages::info(table_.requiredMessage.isEmpty() ? QString::fromUtf8(ReferenceEditor::kNamaKosong)
                                                            : table_.requiredMessage,
                           this);
            return false;
        }
    }
    try {
        Transaction tx(dataset_->database());
        if (keyTaken()) {
            messages::warning(table_.uniqueMessage, this);
            return false;
        }
        dataset_->post();
        tx.commit();
        return true;
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return false;
    }
}

void ReferenceGrid::baruClicked()
{
    // Text still in an open cell editor has to be handed over before saveRow checks the fields;
    // when that fails, neither save nor append happens.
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

void ReferenceGrid::hapusClicked()
{
    // Cancel drops the pending changes without a question; only a real delete asks.
    if (hapus_->text() == QLatin1String("&Batal")) {
        dataset_->cancel();
        return;
    }
    if (!messages::ask(office_texts::askDeleteRow(), this) || !dataset_->isOpen() || dataset_->isEmpty())
        return;
    try {
        dataset_->deleteRow();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}
