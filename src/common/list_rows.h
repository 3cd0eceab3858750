#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Rows read completely: the field names and each row's values, packed.
// A print of a city's year holds a million rows: as value lists they took
// several hundred bytes a row, packed they take a few dozen. Each value
// keeps its type (a typed NULL stays typed); a value equal to the one a
// little above it in its column (the name of a taxpayer on each of its
// records) is kept once.
class ListRows {
public:
    explicit ListRows(QStringList fields = {});

    const QStringList &fields() const { return fields_; }
    int fieldIndex(const QString &name) const; // without regard to case; -1 when absent
    int rowCount() const { return static_cast<int>(rowStarts_.size()); }
    bool isEmpty() const { return rowStarts_.isEmpty(); }

    // Adds the next value, row after row, field after field.
    void addValue(const QVariant &value);

    QVariant value(int row, int field) const;
    QVariant value(int row, const QString &field) const;
    QVariantList row(int row) const;

private:
    struct Column {
        int literalRow = -1; // the last row that holds this column's value itself
        QVariant literal;
    };
    const char *cell(int row, int field) const;

    QStringList fields_;
    QVector<QByteArray> chunks_; // the rows' bytes, a fixed number of rows each
    QVector<quint32> rowStarts_; // where each row starts in its chunk
    QVector<Column> columns_;    // while adding
    int nextField_ = 0;
};
