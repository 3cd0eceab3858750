#pragma once
#include "ui/dataset_grid_model.h"

#include <QSet>

// A list window's grid: the tick column ".." first, then the dataset's
// columns, read only. Ticks belong to the rows' record ids, not to their
// places, so they follow a row when the grid is sorted. "Centang Semua"
// ticks every row the search found, read or not yet read: the model keeps
// the state of all rows and the ids that differ from it.
class TickedListModel : public DatasetGridModel {
    Q_OBJECT
public:
    static constexpr int kTickColumn = 0;
    // The raw value of a cell, for sorting.
    static constexpr int kSortRole = Qt::UserRole + 1;

    // rowIdField: the record row id of each row; keyField: its key (NOPOK).
    TickedListModel(Dataset *dataset, const QString &table, const QList<GridColumn> &columns, const QString &rowIdField,
                    const QString &keyField, QObject *parent = nullptr);

    QVariant rowId(int row) const;
    QVariant rowKey(int row) const;
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    // Every row ticked or unticked; forgets single ticks.
    void tickAll(bool ticked);
    // A new search: every row unticked.
    void clearTicks() { tickAll(false); }

    // The ticked rows: all rows but `exceptIds`, or only `ids`.
    bool allTicked() const { return allTicked_; }
    QList<QVariant> differingIds() const;
    bool anyTicked() const;
    // The ids of the ticked rows (or of every row) one by one, in the order
    // found; reads the rows not yet read.
    QList<QVariant> rowIds(bool tickedOnly);
    // The different keys of the ticked rows (or of every row), in the order
    // found; reads the rows not yet read.
    QList<QVariant> rowKeys(bool tickedOnly);

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QModelIndex sourceIndex(const QModelIndex &index) const;

    QString rowIdField_;
    QString keyField_;
    bool allTicked_ = false;
    QSet<qint64> differing_; // ids whose tick is not allTicked_
};
