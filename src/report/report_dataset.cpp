/*
 * Gives reports one way to read cells by row and field, from memory or from an item model, and
 * keeps a print's row sets by name. A read by field name finds the index through a table, then
 * uses the subclass's indexed read, which answers an invalid QVariant out of bounds. A model's row
 * count and field names are fixed at construction, while its cells are read on demand.
 */
#include "report/report_dataset.h"

#include <QAbstractItemModel>

namespace {

// A NULL reads as no value at all. PostgreSQL's driver gives a NULL number
// its column's type, which reads as "0" when turned into text; SQLite's gives
// no type. Both must print as nothing.
QVariant cellValue(const QVariant &value)
{
    return value.isNull() ? QVariant() : value;
}

} // namespace

int ReportDataSet::fieldIndex(const QString &name) const
{
    // Built once, so later changes to the names go unseen. For "Id", "Nama", "ID" the inserts run
    // 2, 1, 0, leaving "id" at 0.
    if (lookup_.isEmpty()) {
        const QStringList fields = fieldNames();
        for (int i = fields.size() - 1; i >= 0; --i) // the first of equal names wins
            lookup_.insert(fields[i].toLower(), i);
    }
    return lookup_.value(name.toLower(), -1);
}

QVariant ReportDataSet::value(int row, const QString &field) const
{
    const int index = fieldIndex(field);
    return index < 0 ? QVariant() : value(row, index);
}

MemoryDataSet::MemoryDataSet(QStringList fields, QList<QVariantList> rows)
    : fields_(std::move(fields))
    , rows_(std::move(rows))
{
}

void MemoryDataSet::addRow(QVariantList row)
{
    rows_.append(std::move(row));
}

QVariant MemoryDataSet::value(int row, int field) const
{
    if (row < 0 || row >= rows_.size())
        return {};
    const QVariantList &cells = rows_[row];
    // A row may be shorter than the field list; its absent cells read as no value.
    return field >= 0 && field < cells.size() ? cellValue(cells[field]) : QVariant();
}

void fetchAllRows(QAbstractItemModel *model)
{
    if (!model)
        return;
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
}

ModelDataSet::ModelDataSet(QAbstractItemModel *model)
    : model_(model)
{
    if (!model)
        return;
    // Must come before rowCount(), which counts only the rows fetched so far.
    fetchAllRows(model);
    rows_ = model->rowCount();
    for (int c = 0; c < model->columnCount(); ++c)
        fields_ << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
}

QVariant ModelDataSet::value(int row, int field) const
{
    // The QPointer turns null when the model is destroyed; cells then read as empty, though
    // rowCount() keeps its number.
    if (!model_ || row < 0 || row >= rows_ || field < 0 || field >= fields_.size())
        return {};
    return cellValue(model_->data(model_->index(row, field), Qt::EditRole));
}

const QStringList &ReportBindings::knownNames()
{
    static const QStringList names{reportnames::kRows,  reportnames::kHeader, reportnames::kWords,
                                   reportnames::kRows2, reportnames::kRows3,  reportnames::kDetail};
    return names;
}

void ReportBindings::bind(const QString &name, std::shared_ptr<const ReportDataSet> rows)
{
    // Rebinding swaps the set in place, keeping its position and the name's first spelling.
    for (auto &entry : sets_) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = std::move(rows);
            return;
        }
    }
    sets_.append({name, std::move(rows)});
}

void ReportBindings::bindModel(const QString &name, QAbstractItemModel *model)
{
    bind(name, std::make_shared<ModelDataSet>(model));
}

std::shared_ptr<const ReportDataSet> ReportBindings::find(const QString &name) const
{
    for (const auto &entry : sets_) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return nullptr;
}

QStringList ReportBindings::names() const
{
    QStringList result;
    for (const auto &entry : sets_)
        result << entry.first;
    return result;
}

void ReportBindings::linkDetail(const QString &detail, const QString &master, QList<QPair<QString, QString>> fields)
{
    // Neither name has to be bound yet; repeated calls add further entries.
    keys_.append({detail, master, std::move(fields)});
}
