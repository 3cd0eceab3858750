/*
 * Copies a dataset's state and field values on construction and, on restore(), reopens the dataset
 * in that state and sets the values again.
 */
#include "taxrecord/edit_snapshot.h"

namespace {

bool isId(const QString &name)
{
    return name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0;
}

} // namespace

EditSnapshot::EditSnapshot(Dataset *query)
    : query_(query)
    , state_(query->state())
{
    for (const QString &name : query->fieldNames())
        values_.append({name, query->field(name)});
}

void EditSnapshot::restore() const
{
    // An unchanged state means the row is still being edited with its values in place, and
    // reopening would drop them.
    if (query_->state() == state_)
        return;
    query_->open(); // read the row again as the database still holds it
    if (state_ == Dataset::State::Insert) {
        query_->insert();
    } else {
        // When the row is no longer found, the dataset is left open but not in edit.
        if (!query_->locate(QStringLiteral("id"), value(QStringLiteral("id"))))
            return;
        query_->edit();
    }
    // The id is left to the reopened or newly inserted row.
    for (const auto &[name, value] : values_)
        if (!isId(name))
            query_->setField(name, value);
}

QVariant EditSnapshot::value(const QString &name) const
{
    for (const auto &[field, value] : values_)
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return QVariant();
}
