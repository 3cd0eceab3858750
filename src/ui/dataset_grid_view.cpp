/*
 * Keeps the grid's current row and the dataset's current record in step, in both directions. When
 * the operator moves, rowChanged first saves a row being edited, then moves the dataset; when the
 * dataset moves, followDataset brings the grid to its row. moving_ is set while either side is
 * being moved, so that the signals this causes do not start another round. setGridModel must come
 * before the other calls, as most of them use the model without a check.
 */
#include "ui/dataset_grid_view.h"

#include "db/dataset.h"
#include "db/db_error.h"
#include "ui/dataset_grid_model.h"
#include "ui/grid_column_sizer.h"
#include "ui/messages.h"

#include <QHeaderView>
#include <QMetaProperty>

DatasetGridView::DatasetGridView(QWidget *parent)
    : QTableView(parent)
{
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    columnSizer_ = new GridColumnSizer(this);
}

void DatasetGridView::setGridModel(DatasetGridModel *model)
{
    model_ = model;
    setModel(model);
    // Columns can be hidden only after setModel, when the header has its sections.
    for (int c = 0; c < model->columns().size(); ++c)
        setColumnHidden(c, model->columns()[c].hidden);
    if (model->isEditable()) {
        setSelectionBehavior(QAbstractItemView::SelectItems);
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                        | QAbstractItemView::AnyKeyPressed);
    } else {
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // setModel creates the selection model, so this connection must come after it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { rowChanged(current); });
    connect(model->dataset(), &Dataset::currentChanged, this, &DatasetGridView::followDataset);
    connect(model, &QAbstractItemModel::modelReset, this, &DatasetGridView::followDataset);
    // names and addresses show whole once rows arrive, not cut at a default width
    connect(model, &QAbstractItemModel::modelReset, columnSizer_, &GridColumnSizer::fit);
    // Only rows arriving at the top refit the widths. Later batches start further down and leave
    // the columns as they are.
    connect(model, &QAbstractItemModel::rowsInserted, columnSizer_, [this](const QModelIndex &, int first) {
        if (first == 0)
            columnSizer_->fit();
    });
    followDataset();
    columnSizer_->fit();
}

int DatasetGridView::firstVisibleColumn() const
{
    for (int c = 0; c < model_->columnCount(); ++c)
        if (!isColumnHidden(c))
            return c;
    return 0;
}

void DatasetGridView::showRow(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    // The cursor stays in its column when the row changes.
    const int column = currentIndex().isValid() ? currentIndex().column() : firstVisibleColumn();
    if (currentIndex().row() == row)
        return;
    moving_ = true;
    setCurrentIndex(model_->index(row, column));
    moving_ = false;
}

void DatasetGridView::followDataset()
{
    if (moving_ || !model_)
        return;
    // A row being inserted or edited wins over recNo, as a new record's row lies past the loaded
    // ones.
    const int editing = model_->editingRow();
    showRow(editing >= 0 ? editing : model_->dataset()->recNo());
}

bool DatasetGridView::postEditedRow()
{
    try {
        model_->dataset()->post();
        return true;
    } catch (const DbError &e) {
        messages::error(e.message());
        return false;
    }
}

void DatasetGridView::rowChanged(const QModelIndex &current)
{
    if (moving_ || !model_)
        return;
    Dataset *ds = model_->dataset();
    const int row = current.row();
    const int editing = model_->editingRow();
    // Posting and setRecNo can both make the dataset signal a change, which would pull the grid
    // back halfway through the move.
    moving_ = true;
    bool left = true;
    if (editing >= 0 && row != editing)
        left = leaveEditedRow ? leaveEditedRow() : postEditedRow();
    // The upper limit leaves out the extra insert row, which the dataset cannot be moved to.
    if (left && row >= 0 && row < ds->loadedRows() && row != ds->recNo()) {
        try {
            ds->setRecNo(row);
        } catch (const DbError &e) {
            messages::error(e.message());
        }
    }
    moving_ = false;
    followDataset(); // back on the row being edited when it could not be left
}

bool DatasetGridView::commitOpenEditor()
{
    const QModelIndex index = currentIndex();
    QWidget *editor = index.isValid() ? indexWidget(index) : nullptr;
    // With no editor open there is nothing to refuse, so this counts as success.
    if (!editor)
        return true;
    // what the item delegate would hand over, but with the model's answer
    const QByteArray property = editor->metaObject()->userProperty().name();
    const bool taken = model_->setData(index, editor->property(property.constData()), Qt::EditRole);
    // The editor closes even when the model refused the text; NoHint keeps the view from opening a
    // neighbouring cell.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return taken;
}

void DatasetGridView::editFirstCell()
{
    const int row = model_->editingRow();
    if (row < 0)
        return;
    // The cursor is placed without rowChanged running, so no save or dataset move is set off.
    moving_ = true;
    const QModelIndex index = model_->index(row, firstVisibleColumn());
    setCurrentIndex(index);
    moving_ = false;
    scrollTo(index);
    setFocus();
    edit(index);
}
