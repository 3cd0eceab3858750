#pragma once
#include "assessment/issued_search.h"

#include <QAbstractTableModel>

// The rows of the edit and cancel grid, held as plain values: "NOMOR SKP",
// then the columns of the search. In the normal mode "NOMOR SKP" shows the
// record's number, in the manual mode it stays empty. An edit replaces its
// row in place, a cancellation takes it out.
class IssuedGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kNumber = 0;
    static constexpr int kFirstField = 1;

    explicit IssuedGridModel(QObject *parent = nullptr);

    void setRecords(const IssuedRecords &records, bool manual);
    const IssuedRecords &records() const { return records_; }
    // The record of a grid row, or nullptr outside the rows.
    const IssuedRecord *record(int row) const;
    // The row of a record id; -1 when it is not in the grid.
    int rowOf(qint64 id) const;
    QVariant value(int row, const char *column) const;
    // The "NOMOR SKP" cell.
    QString numberText(int row) const;

    // The record read again after an edit; its number follows the edit.
    void replaceRecord(const IssuedRecord &record);
    void removeRecord(qint64 id);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString storedNumber(const IssuedRecord &record) const;

    IssuedRecords records_;
    bool manual_ = false;
};
