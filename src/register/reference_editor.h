#pragma once
#include "ui/dataset_grid_model.h"

#include <QList>
#include <QString>
#include <QWidget>

class Dataset;
class DatasetGridView;
class QPushButton;

// What one reference table editor edits: its table, the statement of its
// list, the column that every row must fill and the grid's columns.
struct ReferenceTable {
    QString windowName;
    QString caption;
    QString table;
    QString sql;
    QString nameColumn;
    QList<GridColumn> columns;
};

// The editor of one reference table: rows are typed into the grid. "&Baru"
// appends a row and reads "&Simpan" while a row is inserted or edited;
// "&Hapus" deletes the current row after a question and reads "&Batal"
// meanwhile. Every saved or deleted row is committed on its own; a row
// without a name is never saved.
class ReferenceEditor : public QWidget {
    Q_OBJECT
public:
    static const char *const kNamaKosong;

    explicit ReferenceEditor(const ReferenceTable &table, QWidget *parent = nullptr);

    Dataset *zqdata() const { return zqdata_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void baruClicked();
    void hapusClicked();
    bool saveRow();
    void followState();

    ReferenceTable table_;
    Dataset *zqdata_;
    DatasetGridModel *model_;
    DatasetGridView *grid_;
    QPushButton *baru_;
    QPushButton *hapus_;
    QPushButton *keluar_;
};
