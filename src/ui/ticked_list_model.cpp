/*
 * Puts a tick column in front of a dataset's grid and remembers the ticks as a default plus
 * exceptions: allTicked_ holds for every row except those whose ids are in differing_. Ticking
 * everything thus needs no visit to the rows and also covers rows not fetched yet. The view's
 * clicks arrive through setData() and setTicked(), while the remaining columns are passed to the
 * base model one position to the left.
 */
#include "ui/ticked_list_model.h"

#include <algorithm>

TickedListModel::TickedListModel(Dataset *dataset, const QString &table, const QList<GridColumn> &columns,
                                 const QString &rowIdField, const QString &keyField, QObject *parent)
    : DatasetGridModel(dataset, table, columns, parent)
    , rowIdField_(rowIdField)
    , keyField_(keyField)
{
}

QVariant TickedListModel::rowId(int row) const
{
    return dataset() ? dataset()->value(row, rowIdField_) : QVariant();
}

QVariant TickedListModel::rowKey(int row) const
{
    return dataset() && !keyField_.isEmpty() ? dataset()->value(row, keyField_) : QVariant();
}

bool TickedListModel::isTicked(int row) const
{
    // The two flags are compared as an exclusive or: with allTicked_ true, a row whose id is in
    // differing_ is unticked; with it false, that row is ticked.
    return allTicked_ != differing_.contains(rowId(row).toLongLong());
}

void TickedListModel::setTicked(int row, bool ticked)
{
    // Ticks follow the id, not the row position, so ids must be unique: rows sharing one would be
    // ticked together.
    const qint64 id = rowId(row).toLongLong();
    if (ticked == allTicked_)
        differing_.remove(id);
    else
        differing_.insert(id);
    emit dataChanged(index(row, kTickColumn), index(row, kTickColumn), {Qt::CheckStateRole});
}

void TickedListModel::tickAll(bool ticked)
{
    allTicked_ = ticked;
    differing_.clear();
    // An empty model has no last row to name in the signal.
    if (rowCount() > 0)
        emit dataChanged(index(0, kTickColumn), index(rowCount() - 1, kTickColumn), {Qt::CheckStateRole});
}

// What the ids mean depends on allTicked_: the ticked rows when it is false, the unticked ones
// when it is true. Sorting makes the result independent of the set's order.
QList<QVariant> TickedListModel::differingIds() const
{
    QList<qint64> ids(differing_.begin(), differing_.end());
    std::sort(ids.begin(), ids.end());
    QList<QVariant> list;
    for (qint64 id : ids)
        list << id;
    return list;
}

bool TickedListModel::anyTicked() const
{
    if (!allTicked_)
        return !differing_.isEmpty();
    Dataset *rows = dataset();
    // Compares with the dataset's own count, as rowCount() may cover only the rows fetched so far:
    // of 10 rows with 9 unticked, one is still ticked.
    return rows && rows->isOpen() && differing_.size() < rows->countRows();
}

QList<QVariant> TickedListModel::rowIds(bool tickedOnly)
{
    // Loads the remaining rows first, or the loop below would miss them.
    while (canFetchMore())
        fetchMore();
    QList<QVariant> ids;
    for (int r = 0; r < rowCount(); ++r) {
        if (!tickedOnly || isTicked(r))
            ids << rowId(r).toLongLong();
    }
    return ids;
}

QList<QVariant> TickedListModel::rowKeys(bool tickedOnly)
{
    while (canFetchMore())
        fetchMore();
    QList<QVariant> keys;
    for (int r = 0; r < rowCount(); ++r) {
        const QVariant key = rowKey(r);
        // Null keys are left out and a key shared by several rows is listed once, at its first
        // place.
        if ((!tickedOnly || isTicked(r)) && !key.isNull() && !keys.contains(key))
            keys << key;
    }
    return keys;
}

int TickedListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : DatasetGridModel::columnCount() + 1;
}

QModelIndex TickedListModel::sourceIndex(const QModelIndex &index) const
{
    // Must not be given an index of the tick column, which would end up at column -1.
    return createIndex(index.row(), index.column() - 1);
}

QVariant TickedListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (index.column() == kTickColumn) {
        if (role == Qt::CheckStateRole)
            return isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
        if (role == kSortRole)
            return isTicked(index.row());
        return QVariant();
    }
    // Sorting gets the dataset's raw value, not the text the base model displays.
    if (role == kSortRole) {
        const GridColumn &column = columns().at(index.column() - 1);
        return dataset() ? dataset()->value(index.row(), column.field) : QVariant();
    }
    return DatasetGridModel::data(sourceIndex(index), role);
}

bool TickedListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != kTickColumn || role != Qt::CheckStateRole)
        return false;
    // Any state other than fully checked clears the tick.
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TickedListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && index.column() == kTickColumn)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TickedListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == kTickColumn)
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("..")) : QVariant();
    if (orientation == Qt::Horizontal)
        return DatasetGridModel::headerData(section - 1, orientation, role);
    // Vertical sections are row numbers, so they are not shifted.
    return DatasetGridModel::headerData(section, orientation, role);
}
