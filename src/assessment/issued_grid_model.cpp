/*
 * Holds the issued records of one search as a table model, with a number column put before the
 * search's own columns. The setRecords method swaps the whole content; replaceRecord and
 * removeRecord then change one row found by its id. Cell text and value lookups go through record,
 * which answers out-of-range rows with nullptr, so callers get an empty value instead of a
 * failure. The mode flag set with the records decides whether stored numbers are shown.
 */
#include "assessment/issued_grid_model.h"

namespace {

const QString kNumberColumn = QStringLiteral("NOMOR SKP");
constexpr const char *kStoredNumber = "NOUSKP";

} // namespace

IssuedGridModel::IssuedGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void IssuedGridModel::setRecords(const IssuedRecords &records, bool manual)
{
    beginResetModel();
    records_ = records;
    manual_ = manual;
    endResetModel();
}

const IssuedRecord *IssuedGridModel::record(int row) const
{
    return row >= 0 && row < records_.rows.size() ? &records_.rows.at(row) : nullptr;
}

int IssuedGridModel::rowOf(qint64 id) const
{
    for (int row = 0; row < records_.rows.size(); ++row)
        if (records_.rows.at(row).id == id)
            return row;
    return -1;
}

QVariant IssuedGridModel::value(int row, const char *column) const
{
    const IssuedRecord *r = record(row);
    return r ? issuedValue(records_, *r, column) : QVariant();
}

QString IssuedGridModel::storedNumber(const IssuedRecord &record) const
{
    // The manual mode hides the number only in this column; value with "NOUSKP" still returns the
    // stored one.
    return manual_ ? QString() : issuedValue(records_, record, kStoredNumber).toString();
}

QString IssuedGridModel::numberText(int row) const
{
    const IssuedRecord *r = record(row);
    return r ? storedNumber(*r) : QString();
}

void IssuedGridModel::replaceRecord(const IssuedRecord &record)
{
    const int row = rowOf(record.id);
    if (row < 0)
        return;
    // The new record's values must follow the order of records_.columns, because cells are read by
    // position.
    records_.rows[row] = record;
    // The whole row is announced, since the number in column 0 is derived from the same record.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void IssuedGridModel::removeRecord(qint64 id)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    records_.rows.removeAt(row);
    endRemoveRows();
}

int IssuedGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(records_.rows.size());
}

int IssuedGridModel::columnCount(const QModelIndex &parent) const
{
    // With 30 search columns the grid has 31, the extra one being the number.
    return parent.isValid() ? 0 : kFirstField + int(records_.columns.size());
}

QVariant IssuedGridModel::data(const QModelIndex &index, int role) const
{
    const IssuedRecord *r = record(index.row());
    if (!r || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    if (index.column() == kNumber)
        return storedNumber(*r);
    // Grid column 1 is value 0; a position past the list gives an empty cell.
    const QVariant value = r->values.value(index.column() - kFirstField);
    return value.isNull() ? QVariant() : QVariant(value.toString());
}

QVariant IssuedGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == kNumber ? kNumberColumn : records_.columns.value(section - kFirstField);
}
