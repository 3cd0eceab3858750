#pragma once
#include <QSqlRecord>
#include <QVariant>
#include <QVector>

#include <memory>

class TextRows;

// The rows a paged dataset read by one statement, or a part of them: their
// values, or (PostgreSQL) the result in text form, each cell typed only as
// it is read. Copies and parts share the rows.
class PageRows {
public:
    PageRows() = default;
    explicit PageRows(QVector<QVector<QVariant>> values);
    explicit PageRows(std::shared_ptr<const TextRows> text);

    int size() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    QVector<QVariant> row(int i) const;
    QVariant value(int i, int column) const;
    // count rows from the row from (fewer where there are not as many)
    PageRows mid(int from, int count) const;
    // the rows, then other's
    PageRows &operator+=(const PageRows &other);
    // the same rows holding nothing more: a part of a larger result in text
    // form copied out of it, so that the result can go
    PageRows alone() const;
    // the first count rows, rows of width nulls added where there are fewer
    PageRows resized(int count, int width) const;
    // the fields of rows read in text form, names and types (else none)
    QSqlRecord shape() const;

private:
    QVector<QVector<QVariant>> values() const;

    QVector<QVector<QVariant>> values_;
    std::shared_ptr<const TextRows> text_;
    int first_ = 0; // of text_'s rows
    int count_ = 0;
};
