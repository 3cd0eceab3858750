/*
 * Presents a dataset's rows to a table view as chosen columns, with one extra last row while an
 * insert is under way. The source model's row signals are passed on, and followState adds or drops
 * the extra row as the dataset's state changes. data() reads from the edit buffer, from a copy
 * made before the insert or from the loaded rows, depending on the row. setData() checks typed
 * text and writes it to the edit buffer; posting is left to others. Column kinds and field
 * positions are cached on first use, and a reset clears only the positions.
 */
#include "ui/dataset_grid_model.h"

#include "common/decimal.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "ui/grid_numbers.h"
#include "ui/messages.h"

#include <QSqlField>

// Both caches get one empty entry for each column and are indexed by column number, so they must
// stay as long as columns_. The dataset must exist here, since connectSource uses it at once;
// later methods allow for its having been destroyed.
DatasetGridModel::DatasetGridModel(Dataset *dataset, const QString &table, const QList<GridColumn> &columns,
                                   QObject *parent)
    : QAbstractTableModel(parent)
    , dataset_(dataset)
    , table_(table)
    , columns_(columns)
    , kinds_(columns.size())
    , fieldAt_(columns.size())
{
    connectSource();
}

void DatasetGridModel::connectSource()
{
    // The dataset's own model announces its row changes; the grid passes them
    // on unchanged, since the extra insert row always stays last.
    QAbstractItemModel *source = dataset_->model();
    // The row numbers fit without shifting. With 100 loaded rows and the new row shown at 100, a
    // batch of 100 more is announced as 100 to 199 and the extra row moves to 200.
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int first, int last) { beginInsertRows({}, first, last); });
    connect(source, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { beginRemoveRows({}, first, last); });
    connect(source, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        fieldAt_.fill(std::nullopt); // the dataset's fields may stand elsewhere now
        // The extra row can go without a removal signal because the reset makes the views read
        // everything again. It has to be cleared before endResetModel, when they ask for the row
        // count.
        insertRow_ = false;
        beforeInsertRow_ = -1;
        endResetModel();
    });
    // The source's columns are not the grid's, so only the rows are taken over and the full width
    // is announced.
    connect(source, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        emit dataChanged(index(from.row(), 0), index(to.row(), columnCount() - 1));
    });
    connect(dataset_, &Dataset::stateChanged, this, &DatasetGridModel::followState);
    // the edit buffer was replaced (insert, cancel, a move): repaint the rows
    connect(dataset_, &Dataset::currentChanged, this, [this] {
        // Without rows there is no valid last index to announce.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
}

// Compares the state with insertRow_, so a repeated signal for the same state does nothing. The
// flag changes between the begin and end calls because rowCount() counts by it, and views expect
// the count to change exactly there.
void DatasetGridModel::followState()
{
    const bool inserting = dataset_->state() == Dataset::State::Insert;
    const int row = dataset_->loadedRows();
    if (inserting && !insertRow_) {
        beginInsertRows({}, row, row);
        insertRow_ = true;
        endInsertRows();
    } else if (!inserting && insertRow_) {
        // a posted insert is already among the dataset's rows, before this one
        beginRemoveRows({}, row, row);
        insertRow_ = false;
        beforeInsertRow_ = -1;
        endRemoveRows();
    }
}

// The copy must be made before insert(), because from then on the dataset's fields answer for the
// new row.
void DatasetGridModel::appendRow()
{
    beforeInsert_.clear();
    beforeInsertRow_ = dataset_->recNo();
    // Without a current row there is nothing to copy, and the negative number matches no grid row
    // in data().
    if (beforeInsertRow_ >= 0) {
        for (const QString &f : dataset_->fieldNames())
            beforeInsert_.insert(f.toLower(), dataset_->field(f));
    }
    dataset_->insert();
}

// While inserting, the new record sits just past the loaded rows, so the loaded count is its row
// number.
int DatasetGridModel::editingRow() const
{
    if (!dataset_)
        return -1;
    switch (dataset_->state()) {
    case Dataset::State::Insert: return dataset_->loadedRows();
    case Dataset::State::Edit: return dataset_->recNo();
    default: return -1;
    }
}

bool DatasetGridModel::isInsertRow(int row) const
{
    return insertRow_ && row == dataset_->loadedRows();
}

int DatasetGridModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    if (parent.isValid() || !dataset_)
        return 0;
    return dataset_->loadedRows() + (insertRow_ ? 1 : 0);
}

int DatasetGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

DatasetGridModel::Kind DatasetGridModel::kindOf(int column) const
{
    // asked for every cell a grid paints or measures: each column's kind is
    // worked out from the table once, not by looking its field up every time
    if (!kinds_[column])
        kinds_[column] = readKindOf(column);
    return *kinds_[column];
}

int DatasetGridModel::fieldAt(int column) const
{
    // looked up once for each column until the dataset opens again, rather
    // than by name for every cell
    if (!fieldAt_[column])
        fieldAt_[column] = dataset_->fieldIndex(columns_[column].field);
    // A negative position is kept as well, and data() then leaves the column empty.
    return *fieldAt_[column];
}

DatasetGridModel::Kind DatasetGridModel::readKindOf(int column) const
{
    // Decided before the table is asked, because a computed sum has no column there to take a type
    // from.
    if (columns_[column].money)
        return Kind::Number;
    // One record serves all columns, so the table's description is read for the first of them and
    // reused.
    if (tableRecord_.isEmpty() && dataset_)
        tableRecord_ = dataset_->database().record(table_);
    const int i = tableRecord_.indexOf(columns_[column].field);
    // A field the table does not have is shown and stored as plain text.
    if (i < 0)
        return Kind::Text;
    switch (tableRecord_.field(i).metaType().id()) {
    case QMetaType::QString:
        // text-typed, but declared NUMERIC
        return dataset_ && dialect::isNumericColumn(dataset_->database(), table_, columns_[column].field) ? Kind::Number
                                                                                                          : Kind::Text;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short: return Kind::Digits;
    case QMetaType::Double: return Kind::Number;
    default: return Kind::Text;
    }
}

QVariant DatasetGridModel::shown(const QVariant &value, Kind kind, const QString &field) const
{
    if (kind != Kind::Number)
        return value;
    return grid_numbers::shown(value,
                               grid_numbers::isCount(field) ? grid_numbers::Kind::Count : grid_numbers::Kind::Money);
}

QVariant DatasetGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !dataset_ || index.column() >= columns_.size())
        return QVariant();
    // Views ask for many other roles for each cell; they are turned away before any lookup.
    if (role != Qt::TextAlignmentRole && role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const Kind kind = kindOf(index.column());
    if (role == Qt::TextAlignmentRole)
        return kind == Kind::Text ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    const QString &field = columns_[index.column()].field;
    const int at = fieldAt(index.column());
    if (at < 0)
        return QVariant();
    const int row = index.row();
    QVariant value;
    // Three sources, tried in this order. If row 4 of 10 was current when an insert began, row 10
    // reads the edit buffer, row 4 reads the copy from appendRow, and the others read the loaded
    // rows. Without the copy, row 4 would show the new record's values. The copy's keys are lower
    // case, hence toLower.
    if (isInsertRow(row))
        value = dataset_->field(field);
    else if (insertRow_ && row == beforeInsertRow_)
        value = beforeInsert_.value(field.toLower());
    else
        value = dataset_->value(row, at);
    // PostgreSQL's empty number is a typed NULL that reads as 0: empty, as SQLite's
    if (value.isNull())
        return role == Qt::EditRole ? QVariant(QString()) : QVariant();
    // The format is applied for editing too, so the editor opens with the notation that setData
    // parses.
    value = shown(value, kind, field);
    // typed as text (and checked in setData), whatever the column's type
    return role == Qt::EditRole ? QVariant(value.toString()) : value;
}

bool DatasetGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !editable_ || !dataset_)
        return false;
    // Compared in the edited form, so merely opening a cell neither puts the dataset into edit
    // state nor stores a formatted number again.
    if (value.toString() == data(index, Qt::EditRole).toString())
        return true; // the cell was opened and left as it was
    const int row = index.row();
    const GridColumn &column = columns_[index.column()];
    const QString text = value.toString().trimmed();
    // Stays null when the cell was cleared, so an emptied cell stores no value rather than 0 or an
    // empty text.
    QVariant stored;
    bool valid = true;
    switch (kindOf(index.column())) {
    // Whole numbers only: "12" is stored as 12, while "12a" clears valid and is refused below.
    case Kind::Digits:
        if (!text.isEmpty())
            stored = text.toLongLong(&valid);
        break;
    case Kind::Number:
        if (!text.isEmpty()) {
            const std::optional<Decimal> d = Decimal::parse(text, Decimal::indonesian());
            valid = d.has_value();
            if (d)
                stored = d->toVariant();
        }
        break;
    // Text is stored untrimmed, unlike the numbers, so spaces the operator typed are kept.
    case Kind::Text:
        if (!value.toString().isEmpty())
            stored = value.toString();
        break;
    }
    if (!valid) {
        const QString header = column.caption.isEmpty() ? column.field : column.caption;
        messages::warning(QStringLiteral("Kolom %1 harus diisi angka").arg(header));
        return false;
    }
    try {
        const int editing = editingRow();
        // The dataset edits its current record, so it must be moved to the row before edit(). When
        // a record is already being edited, another row is refused instead of moving away from it.
        if (editing < 0) {
            if (row != dataset_->recNo())
                dataset_->setRecNo(row);
            dataset_->edit();
        } else if (row != editing) {
            return false; // only the row being edited takes input
        }
        dataset_->setField(column.field, stored);
    } catch (const DbError &e) {
        messages::error(e.message());
        return false;
    }
    // The whole row is announced, not just the typed cell.
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    return true;
}

Qt::ItemFlags DatasetGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_ && index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

// A section outside the columns, another role or the vertical header gets Qt's default answer.
QVariant DatasetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size()) {
        const GridColumn &c = columns_[section];
        return c.caption.isEmpty() ? c.field : c.caption;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Rows arrive in batches from the source model. What fetchMore brings in reaches the views through
// the signals passed on in connectSource.
bool DatasetGridModel::canFetchMore(const QModelIndex &parent) const
{
    return dataset_ && dataset_->model()->canFetchMore(parent);
}

void DatasetGridModel::fetchMore(const QModelIndex &parent)
{
    if (dataset_)
        dataset_->model()->fetchMore(parent);
}
