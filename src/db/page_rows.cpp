/*
 * Holds rows either as values of its own or as a window, first_ and count_, onto a shared text
 * result. Cutting a window copies no cells, while joining or lengthening rows goes through
 * values(), which reads the cells out and leaves the text form behind.
 */
#include "db/page_rows.h"

#include "db/libpq_access.h"

#include <algorithm>

PageRows::PageRows(QVector<QVector<QVariant>> values)
    : values_(std::move(values))
    , count_(static_cast<int>(values_.size()))
{
}

PageRows::PageRows(std::shared_ptr<const TextRows> text)
    : text_(std::move(text))
    , count_(text_ ? text_->count() : 0)
{
}

QVector<QVariant> PageRows::row(int i) const
{
    if (i < 0 || i >= count_)
        return {};
    return text_ ? text_->row(first_ + i) : values_[i];
}

QVariant PageRows::value(int i, int column) const
{
    if (i < 0 || i >= count_)
        return QVariant();
    return text_ ? text_->value(first_ + i, column) : values_[i].value(column);
}

PageRows PageRows::mid(int from, int count) const
{
    PageRows part;
    from = std::clamp(from, 0, count_);
    // Clamped after from: of 10 rows, mid(8, 5) gives 2 and mid(12, 5) none.
    part.count_ = std::clamp(count, 0, count_ - from);
    if (text_) {
        part.text_ = text_;
        // Offsets add up, so a part of a part still counts from the start of the result.
        part.first_ = first_ + from;
    } else {
        part.values_ = values_.mid(from, part.count_);
    }
    return part;
}

QVector<QVector<QVariant>> PageRows::values() const
{
    if (!text_)
        return values_;
    QVector<QVector<QVariant>> rows;
    rows.reserve(count_);
    for (int i = 0; i < count_; ++i)
        rows.append(text_->row(first_ + i));
    return rows;
}

PageRows &PageRows::operator+=(const PageRows &other)
{
    if (other.isEmpty())
        return *this;
    // Taking other whole keeps its text form, and with it shape(); a real join loses both.
    if (isEmpty()) {
        *this = other;
        return *this;
    }
    *this = PageRows(values() + other.values());
    return *this;
}

PageRows PageRows::alone() const
{
    // A window over the whole result has nothing to let go, so it stays shared.
    return text_ && text_->count() > count_ ? PageRows(values()) : *this;
}

PageRows PageRows::resized(int count, int width) const
{
    if (count <= count_)
        return mid(0, count);
    QVector<QVector<QVariant>> rows = values();
    rows.resize(count, QVector<QVariant>(width));
    return PageRows(std::move(rows));
}

QSqlRecord PageRows::shape() const
{
    return text_ ? text_->shape() : QSqlRecord();
}
