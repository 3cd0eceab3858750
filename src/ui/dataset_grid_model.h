#pragma once
#include "db/dataset.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

// One grid column: the dataset field it shows and its header.
struct GridColumn {
    QString field;
    QString caption; // empty: the field name is the header
    bool hidden = false;
    bool money = false; // shown as money whatever the table says (a sum the statement computes)
};

// A grid's view of a dataset with chosen columns and captions. While the
// dataset inserts, the new row shows as an extra last row. Numeric columns
// (as the table declares them) show in the Indonesian format: money with
// two decimals, counts whole. An editable
// grid writes what the operator types into the dataset's edit buffer, after
// checking that digit and number columns hold a number.
class DatasetGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // table: the table whose column types decide how values are shown and checked.
    DatasetGridModel(Dataset *dataset, const QString &table, const QList<GridColumn> &columns,
                     QObject *parent = nullptr);

    Dataset *dataset() const { return dataset_; }
    const QList<GridColumn> &columns() const { return columns_; }
    void setEditable(bool on) { editable_ = on; }
    bool isEditable() const { return editable_; }

    // Appends an empty row to the dataset (insert state) and to the grid.
    void appendRow();
    // The grid row of the record being inserted or edited, or -1.
    int editingRow() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

private:
    enum class Kind { Text, Digits, Number };
    Kind kindOf(int column) const;
    Kind readKindOf(int column) const;
    int fieldAt(int column) const;
    QVariant shown(const QVariant &value, Kind kind, const QString &field) const;
    bool isInsertRow(int row) const;
    void followState();
    void connectSource();

    QPointer<Dataset> dataset_;
    QString table_;
    QList<GridColumn> columns_;
    bool editable_ = false;
    bool insertRow_ = false; // the extra row of an insert is shown
    // The current row as it was before an insert started: while inserting,
    // the dataset answers for its current row with the new row's values.
    QHash<QString, QVariant> beforeInsert_; // by field, lower case
    int beforeInsertRow_ = -1;
    mutable QSqlRecord tableRecord_;
    mutable QList<std::optional<Kind>> kinds_;  // by column, once read
    mutable QList<std::optional<int>> fieldAt_; // each column's field in the dataset, once looked up
};
